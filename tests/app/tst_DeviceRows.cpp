/*
 * Tests DeviceRows against hand-built profiles made of tz dictionaries and arrays. The personality
 * and entry helpers build one profile entry from test columns, leaving out any key whose value is
 * absent, so each test can drop exactly the field it exercises. The manufacturer test checks how
 * the actual vendor, vendor name and alternate names are trimmed and joined with " / ". Other
 * tests check that supportedRowsFromProfile turns each personality into one row, skips malformed
 * entries and roots, and writes a stderr line when a row key has no value; StdErrCapture collects
 * that output for the checks.
 */
#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/PropertyList.h>
#include <tzkit/Foundation/String.h>
#include "support/StdErrCapture.h"
#include "app/DeviceRows.h"
#include "app/DeviceSupportProfile.h"

#include <QTest>

namespace {

// Builds a QStringList from UTF-8 literals so that test rows can state name lists briefly.
QStringList names(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// A personality from test columns: a null text or an invalid variant leaves the key out.
tz::Id personality(const QString& vendor, const QVariant& alternates, const QString& product = {})
{
    QList<tz::Dictionary::Entry> entries;
    if (!vendor.isNull())
        entries.append({tz::str(TzDRDeviceVendorNameKey), tz::str(vendor)});
    // A QStringList variant is stored as an array of strings, and any other valid variant as a
    // single string, so both shapes of the alternate-names value are covered.
    if (alternates.typeId() == QMetaType::QStringList) {
        QList<tz::Id> names;
        for (const QString& name : alternates.toStringList())
            names.append(tz::str(name));
        entries.append({tz::str(DRDeviceAlternateVendorNamesKey), tz::Array::make(names)});
    } else if (alternates.isValid()) {
        entries.append({tz::str(DRDeviceAlternateVendorNamesKey), tz::str(alternates.toString())});
    }
    if (!product.isNull())
        entries.append({tz::str(TzDRDeviceProductNameKey), tz::str(product)});
    return tz::Dictionary::make(entries);
}

// A null personalities or profile id leaves its key out, which lets tests build entries that lack
// either one.
tz::Id entry(const tz::Id& personalities, const tz::Id& profile)
{
    QList<tz::Dictionary::Entry> entries;
    if (personalities)
        entries.append({tz::str(DRPersonalitiesKey), personalities});
    if (profile)
        entries.append({tz::str(DRDeviceProfileKey), profile});
    return tz::Dictionary::make(entries);
}

// Lists a row's keys as text, in the order allKeys returns them; the comparisons below depend on
// that order.
QStringList keysOf(const tz::Id& row)
{
    QStringList keys;
    for (const tz::Id& key : tz::as<tz::Dictionary>(row)->allKeys())
        keys.append(tz::textOf(key));
    return keys;
}

} // namespace

class tst_DeviceRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void manufacturer_data();
    void manufacturer();
    void personalitiesGiveOneRowEach();
    void entriesWithoutRowsAndOtherRoots();
    void missingProductNameLeavesModelOutAndLogs();
};

void tst_DeviceRows::manufacturer_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QVariant>("alternates");
    QTest::addColumn<QString>("expected");

    const QString none;
    // The parts go in this order: actual vendor, vendor name, then each alternate. Each part is
    // trimmed and joined with " / ".
    QTest::newRow("all four, actual vendor trimmed")
        << QStringLiteral("  Maker\t") << QStringLiteral("VEND") << QVariant(names({"Alt1", "Alt2"}))
        << QStringLiteral("Maker / VEND / Alt1 / Alt2");
    // The alternates " A " and " B " are joined to " A  /  B " and only then trimmed, so the inner
    // spaces remain.
    QTest::newRow("alternates joined, then trimmed as a whole")
        << none << none << QVariant(names({" A ", " B "})) << QStringLiteral("A  /  B");
    QTest::newRow("nothing but an empty vendor")
        << none << QStringLiteral("") << QVariant() << QStringLiteral("[UNKNOWN MANUFACTURER]");
    QTest::newRow("alternates as one string alone")
        << none << none << QVariant(QStringLiteral(" Alt Name ")) << QStringLiteral("Alt Name");
    QTest::newRow("actual vendor and an empty vendor")
        << QStringLiteral("Maker") << QStringLiteral("") << QVariant() << QStringLiteral("Maker");
    QTest::newRow("vendor alone") << none << QStringLiteral(" VEND ") << QVariant() << QStringLiteral("VEND");
    // A vendor and an alternate that are blank after trimming count as empty, which gives the
    // placeholder.
    QTest::newRow("blank vendor counts as empty")
        << none << QStringLiteral("  ") << QVariant(QStringLiteral(" ")) << QStringLiteral("[UNKNOWN MANUFACTURER]");
    QTest::newRow("actual vendor and alternates")
        << QStringLiteral("Maker") << none << QVariant(names({"Alt"})) << QStringLiteral("Maker / Alt");
    // As the expected text shows, the blank alternate adds nothing, but the divider that follows
    // it stays.
    QTest::newRow("blank first alternate keeps the divider after it")
        << none << QStringLiteral("VEND") << QVariant(names({" ", "B"})) << QStringLiteral("VEND / / B");
    // Four 300-character parts check that long names are joined in full and not cut short.
    const QString longName(300, u'x');
    QTest::newRow("longer than a short buffer")
        << longName << longName << QVariant(QStringList{longName, longName})
        << QStringList{longName, longName, longName, longName}.join(QStringLiteral(" / "));
    // An empty alternates array adds no part and no divider.
    QTest::newRow("empty alternates array")
        << none << QStringLiteral("VEND") << QVariant(names({})) << QStringLiteral("VEND");
}

void tst_DeviceRows::manufacturer()
{
    QFETCH(QString, actual);
    QFETCH(QString, vendor);
    QFETCH(QVariant, alternates);
    QFETCH(QString, expected);
    QCOMPARE(DeviceRows::manufacturerForPersonality(actual, personality(vendor, alternates)), expected);
}

void tst_DeviceRows::personalitiesGiveOneRowEach()
{
    // The profile's actual vendor " LG " is trimmed and comes before the personality's vendor,
    // which gives "LG / HL-DT-ST".
    const auto profileA = tz::Dictionary::make({{DRDeviceActualVendorNameKey, tz::str(QStringLiteral(" LG "))}});
    const auto profileB = tz::Dictionary::make();
    // The first entry holds a single personality dictionary and the second an array of three, so
    // the expected total is 1 + 3 = 4 rows.
    const auto root = tz::Array::make({
        entry(personality(QStringLiteral("HL-DT-ST"), {}, QStringLiteral("GH24NSD1")), profileA),
        entry(tz::Array::make({personality(QStringLiteral("ASUS"), {}, QStringLiteral("One")),
                               personality(QStringLiteral("ASUS"), {}, QStringLiteral("Two")),
                               personality({}, names({"Brand"}), QStringLiteral("Three"))}),
              profileB),
    });

    const QList<tz::Id> rows = DeviceRows::supportedRowsFromProfile(root);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(keysOf(rows[0]), (QStringList{modelKey, manufacturerKey, infoKey}));

    const auto* first = tz::as<tz::Dictionary>(rows[0]);
    QCOMPARE(tz::textOf(first->objectForKey(modelKey)), QStringLiteral("GH24NSD1"));
    QCOMPARE(tz::textOf(first->objectForKey(manufacturerKey)), QStringLiteral("LG / HL-DT-ST"));
    QCOMPARE(first->objectForKey(infoKey), tz::Id(profileA));

    QStringList models;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const auto* row = tz::as<tz::Dictionary>(rows[i]);
        models.append(tz::textOf(row->objectForKey(modelKey)));
        QCOMPARE(row->objectForKey(infoKey), tz::Id(profileB)); // the same object, shared
    }
    QCOMPARE(models, (names({"One", "Two", "Three"})));
    // The third personality has only alternate names, and profileB has no actual vendor, so the
    // alternate alone is the manufacturer.
    QCOMPARE(tz::textOf(tz::as<tz::Dictionary>(rows[3])->objectForKey(manufacturerKey)), QStringLiteral("Brand"));
}

void tst_DeviceRows::entriesWithoutRowsAndOtherRoots()
{
    const auto profile = tz::Dictionary::make();
    // Only the last item can yield a row. The other entries have no usable personality, and the
    // plain string is not an entry at all.
    const auto root = tz::Array::make({
        entry({}, profile),                                           // no personalities
        entry(tz::str(QStringLiteral("not a personality")), profile), // neither dictionary nor array
        entry(tz::Array::make(), profile),                            // no personality in the array
        tz::str(QStringLiteral("not an entry")),
        entry(personality(QStringLiteral("V"), {}, QStringLiteral("P")), {}), // no profile: row without INFO
    });
    // The capture collects what supportedRowsFromProfile writes to stderr, such as the note about
    // a missing INFO value.
    StdErrCapture capture;
    const QList<tz::Id> rows = DeviceRows::supportedRowsFromProfile(root);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(keysOf(rows[0]), (QStringList{modelKey, manufacturerKey}));
    QVERIFY(capture.text().contains("for  key INFO"));

    // A null root, a dictionary root and a string root each give no rows.
    QVERIFY(DeviceRows::supportedRowsFromProfile({}).isEmpty());
    QVERIFY(DeviceRows::supportedRowsFromProfile(profile).isEmpty());
    QVERIFY(DeviceRows::supportedRowsFromProfile(tz::str(QStringLiteral("text"))).isEmpty());
}

void tst_DeviceRows::missingProductNameLeavesModelOutAndLogs()
{
    // The personality has a vendor but no product name, so its row cannot have a model.
    const auto root = tz::Array::make({entry(personality(QStringLiteral("V"), {}), tz::Dictionary::make())});
    StdErrCapture capture;
    const QList<tz::Id> rows = DeviceRows::supportedRowsFromProfile(root);
    const QByteArray log = capture.text();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(keysOf(rows[0]), (QStringList{manufacturerKey, infoKey}));
    // Exactly one log line is expected, for the missing MODEL value and nothing else.
    QCOMPARE(log.count("\n"), 1);
    QVERIFY2(log.contains("Attempt to set object (null) for  key MODEL"), log.constData());
}

QTEST_APPLESS_MAIN(tst_DeviceRows)
#include "tst_DeviceRows.moc"
