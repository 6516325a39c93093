/*
 * Checks how DriveValueText turns drive values into text. Speeds are shown as a multiple of the
 * medium's 1x rate followed by the raw KB/s. Sizes use binary units, lists are joined with commas,
 * and track lists are a count followed by one indented line per track. speeds runs once per row of
 * speeds_data, while valuesByKey calls forKey directly. valuesByKey also requires a null result
 * for keys, and for value kinds, that forKey does not format.
 */
#include "app/DriveValueText.h"
#include "app/DiscRecording/DRConstants.h"

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/String.h>

#include <QTest>

class tst_DriveValueText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The expected strings fix each 1x rate. For CD media 7056 / 40 gives 176.4 KB/s, for DVD
    // 22160 / 16 gives 1385, and for BD 53940 / 12 gives 4495.
    void speeds_data()
    {
        QTest::addColumn<qint64>("speed");
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("text");

        QTest::newRow("CD 40x") << qint64(7056) << DRDeviceMediaTypeCDR << QStringLiteral("40x (7,056 KB/s)");
        // A null media type must fall back to the CD rate: 8467 / 176.4 ≈ 47.998, which is shown
        // as 48x.
        QTest::newRow("no medium counts in CD speeds") << qint64(8467) << QString() << QStringLiteral("48x (8,467 KB/s)");
        // 706 / 176.4 ≈ 4.002 must show as 4x, not 4.0x.
        QTest::newRow("audio CD") << qint64(706) << DRDeviceMediaTypeAudioCD << QStringLiteral("4x (706 KB/s)");
        QTest::newRow("DVD 16x") << qint64(22160) << DRDeviceMediaTypeDVDPlusR << QStringLiteral("16x (22,160 KB/s)");
        // 3324 / 1385 is exactly 2.4, and one decimal is kept below 10x. For BD, 4495 / 4495 = 1
        // is shown as 1x with no trailing .0.
        QTest::newRow("DVD 2.4x") << qint64(3324) << DRDeviceMediaTypeDVDPlusRW << QStringLiteral("2.4x (3,324 KB/s)");
        QTest::newRow("BD 12x") << qint64(53940) << DRDeviceMediaTypeBDR << QStringLiteral("12x (53,940 KB/s)");
        QTest::newRow("BD 1x") << qint64(4495) << DRDeviceMediaTypeBDRE << QStringLiteral("1x (4,495 KB/s)");
        // 1940 / 176.4 ≈ 10.998, which is above 10x, so it must come out as the whole number 11x
        // rather than 11.0x.
        QTest::newRow("above 10x rounds to whole") << qint64(1940) << DRDeviceMediaTypeCDRW
                                                   << QStringLiteral("11x (1,940 KB/s)");
        // A zero speed still gives a multiple and a rate, with no division trouble.
        QTest::newRow("zero") << qint64(0) << DRDeviceMediaTypeCDR << QStringLiteral("0x (0 KB/s)");
    }
    void speeds()
    {
        QFETCH(qint64, speed);
        QFETCH(QString, mediaType);
        // QTEST compares the result with the "text" column of the current data row.
        QTEST(DriveValueText::speedText(speed, DriveValueText::speedOfOneX(mediaType)), "text");
    }

    void valuesByKey()
    {
        // A null media type gives the CD 1x rate, which the speed list below is divided by.
        const double cd = DriveValueText::speedOfOneX({});
        // 4,700,372,992 bytes / 1024³ ≈ 4.378, so the expected "4.38gb" fixes binary units with
        // two decimals.
        QCOMPARE(DriveValueText::forKey(DRDeviceMediaCapacityKey, tz::num(std::int64_t(4700372992)), cd),
                 QStringLiteral("4.38gb"));
        QCOMPARE(DriveValueText::forKey(DRDeviceWriteModesKey,
                                        tz::Array::make({tz::str(QStringLiteral("TAO")), tz::str(QStringLiteral("SAO"))}),
                                        cd),
                 QStringLiteral("TAO, SAO"));
        // Each element is formatted as speedText does and joined with ", ". 1411 / 176.4 ≈ 7.999,
        // which becomes 8x.
        QCOMPARE(DriveValueText::forKey(DRDeviceWriteSpeedsKey, tz::Array::make({tz::num(7056), tz::num(1411)}), cd),
                 QStringLiteral("40x (7,056 KB/s), 8x (1,411 KB/s)"));
        const tz::Id track = tz::Dictionary::make({
            {tz::str(DRDeviceTrackNumberKey), tz::num(2)},
            {tz::str(DRDeviceTrackTypeKey), tz::str(DRDeviceTrackTypeData)},
            {tz::str(DRDeviceTrackStartKey), tz::num(1000)},
            {tz::str(DRDeviceTrackLengthKey), tz::num(512)},
        });
        // The first line is the track count. Length 512 blocks × 2048 bytes = 1,048,576 bytes =
        // 1024.00kb, and the start block gets a thousands separator.
        QCOMPARE(DriveValueText::forKey(DRDeviceMediaTracksKey, tz::Array::make({track}), cd),
                 QStringLiteral("1\n    Track 2: Data, 1024.00kb (512 blocks) from block 1,000"));
        // Other keys, and values not of their key's kind, are left to the formatter.
        QVERIFY(DriveValueText::forKey(DRDeviceVendorNameKey, tz::str(QStringLiteral("x")), cd).isNull());
        // A speed key holding a string instead of a number must give a null result.
        QVERIFY(DriveValueText::forKey(DRDeviceMaximumReadSpeedKey, tz::str(QStringLiteral("fast")), cd).isNull());
        // The tracks key holding a number instead of an array must give a null result.
        QVERIFY(DriveValueText::forKey(DRDeviceMediaTracksKey, tz::num(3), cd).isNull());
    }
};

QTEST_APPLESS_MAIN(tst_DriveValueText)
#include "tst_DriveValueText.moc"
