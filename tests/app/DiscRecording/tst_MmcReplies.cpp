// The MMC reply parsers against replies laid out as the command descriptions give them: the
// test drives' replies built field by field, a few written out byte by byte, and replies cut
// short, padded or announcing more than they hold.
#include "app/DiscRecording/MmcCapabilitiesPage.h"
#include "app/DiscRecording/MmcCapacity.h"
#include "app/DiscRecording/MmcConfiguration.h"
#include "app/DiscRecording/MmcDiscInformation.h"
#include "app/DiscRecording/MmcToc.h"
#include "app/DiscRecording/MmcWriteSpeeds.h"
#include "support/MmcReplies.h"

#include <QTest>

using namespace DiscRecording::mmc;
using namespace mmcreplies;

// Lets QTest columns hold optional values, which the capabilities rows use for speeds and buffer
// sizes a drive may not report.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qint64>)

class tst_MmcReplies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a GET CONFIGURATION reply, whether it parses, the current profile, the number
    // of profiles, the write modes in order, the buffer underrun flag and whether a write feature
    // was found.
    void parsesConfiguration_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("profiles");
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<bool>("buf");
        QTest::addColumn<bool>("hasWriteFeature");

        const QStringList dvdModes{QStringLiteral("Restricted Overwrite"), QStringLiteral("TAO"), QStringLiteral("SAO"),
                                   QStringLiteral("RAW"), QStringLiteral("DAO"), QStringLiteral("Layer Jump")};
        // The blank DVD+R drive's reply from the shared test replies, reused with padding further
        // down.
        const QByteArray dvd = dvdWriterWithBlankDvdPlusR().value(GetConfiguration);
        QTest::newRow("DVD writer, DVD+R current") << dvd << true << 0x1B << 12 << dvdModes << true << true;
        // The BD writer lists SAO but no RAW, so its modes are Restricted Overwrite, TAO, SAO and
        // DAO, with 10 profiles.
        QTest::newRow("BD writer: SAO without raw")
            << bdWriterWithHalfWrittenBdR().value(GetConfiguration) << true << 0x41 << 10
            << QStringList{QStringLiteral("Restricted Overwrite"), QStringLiteral("TAO"), QStringLiteral("SAO"),
                           QStringLiteral("DAO")}
            << true << true;
        // Header (length 12, profile 9 = CD-R), then Track at Once with length 4 and only BUF set.
        QTest::newRow("written out: CD-R, TAO with BUF")
            << QByteArray::fromHex("0000000c00000009002d030440000000") << true << 9 << 0
            << QStringList{QStringLiteral("TAO")} << true << true;
        // The same descriptor with BUF clear: TAO is still listed and only the flag differs.
        QTest::newRow("written out: TAO without BUF")
            << QByteArray::fromHex("0000000c00000009002d030400000000") << true << 9 << 0
            << QStringList{QStringLiteral("TAO")} << false << true;
        // A header with no features still parses, with no current profile, no modes and no write
        // feature.
        QTest::newRow("header only: no medium") << QByteArray::fromHex("0000000400000000") << true << 0 << 0
                                                << QStringList() << false << false;
        // The header's length covers only itself, so the TAO descriptor after it is ignored
        // although its bytes are there.
        QTest::newRow("the header's length cuts the features off")
            << QByteArray::fromHex("0000000400000009002d030440000000") << true << 9 << 0 << QStringList() << false
            << false;
        // A header length past the end of the reply and a descriptor reaching past the end: the
        // profile is read, but the cut descriptor adds nothing.
        QTest::newRow("a descriptor longer than the reply")
            << QByteArray::fromHex("000000ff00000009002d0330400000") << true << 9 << 0 << QStringList() << false
            << false;
        // Zero bytes after the last feature change nothing in the result.
        QTest::newRow("padded with zeros after the features")
            << dvd + QByteArray(64, '\0') << true << 0x1B << 12 << dvdModes << true << true;
        // Seven bytes, one short of the eight-byte header, give no result; neither does an empty
        // reply.
        QTest::newRow("shorter than the header") << QByteArray::fromHex("00000004000000") << false << 0 << 0
                                                 << QStringList() << false << false;
        QTest::newRow("empty") << QByteArray() << false << 0 << 0 << QStringList() << false << false;
    }
    // Returns right after the has_value check when a reply is refused, since the other columns are
    // placeholders then. QTEST compares each field with the named column of the current row.
    void parsesConfiguration()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, parsed);
        const std::optional<Configuration> c = parseConfiguration(reply);
        QCOMPARE(c.has_value(), parsed);
        if (!c)
            return;
        QTEST(c->currentProfile, "current");
        QTEST(int(c->profiles.size()), "profiles");
        QTEST(c->writeModes, "modes");
        QTEST(c->bufferUnderrunProtection, "buf");
        QTEST(c->hasWriteFeature, "hasWriteFeature");
    }

    // With an audio CD in, the DVD writer still lists its profiles in the drive's order, equal to
    // dvdWriterProfiles, and its current profile is 0x08 instead of the DVD+R row's 0x1B.
    void profileListKeepsTheDrivesOrder()
    {
        const std::optional<Configuration> c = parseConfiguration(dvdWriterWithAudioCd().value(GetConfiguration));
        QVERIFY(c);
        QCOMPARE(c->profiles, dvdWriterProfiles);
        QCOMPARE(c->currentProfile, 0x08);
    }

    // Each row gives a MODE SENSE reply and the capabilities values it must yield; an unreported
    // speed or buffer is an empty optional, and an unknown mechanism is an empty string.
    void parsesCapabilitiesPage_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<std::optional<int>>("maxRead");
        QTest::addColumn<std::optional<int>>("maxWrite");
        QTest::addColumn<std::optional<qint64>>("buffer");
        QTest::addColumn<QString>("mechanism");

        // Arguments are mechanism, read speed, buffer, write speed and speed table; the buffer is
        // in KiB, so 1024 becomes 1048576 bytes.
        const QByteArray dvd = capabilitiesPage(1, 22160, 1024, 33240, {33240, 22160});
        QTest::newRow("tray, 16x read, 24x write, 1 MiB")
            << dvd << true << std::optional(22160) << std::optional(33240) << std::optional<qint64>(1048576)
            << QStringLiteral("Tray");
        // Puts eight bytes before the page, sets header byte 7 to 8 and raises byte 1 by 8 so the
        // header's lengths include them. The parser must skip them and find the same values.
        QByteArray withDescriptor = dvd;
        withDescriptor.insert(8, QByteArray(8, '\x01'));
        withDescriptor[7] = 8;
        withDescriptor[1] = char(withDescriptor[1] + 8);
        QTest::newRow("after a block descriptor") << withDescriptor << true << std::optional(22160)
                                                  << std::optional(33240) << std::optional<qint64>(1048576)
                                                  << QStringLiteral("Tray");
        // The table's fastest entry, 8467, wins over the old write field's 7056; a buffer of 2048
        // KiB gives 2097152 bytes.
        QTest::newRow("the speed table is faster than the old field")
            << capabilitiesPage(2, 8467, 2048, 7056, {4234, 8467, 0}) << true << std::optional(8467)
            << std::optional(8467) << std::optional<qint64>(2097152) << QStringLiteral("PopUp");
        // Zero speeds and a zero buffer leave the optionals empty; mechanism 0 is a caddy, and 3,
        // a reserved value, gives no name.
        QTest::newRow("caddy, no speeds, no buffer")
            << capabilitiesPage(0, 0, 0, 0, {}) << true << std::optional<int>() << std::optional<int>()
            << std::optional<qint64>() << QStringLiteral("Caddy");
        QTest::newRow("reserved mechanism") << capabilitiesPage(3, 0, 0, 0, {}) << true << std::optional<int>()
                                            << std::optional<int>() << std::optional<qint64>() << QString();
        // An old drive's 20-byte page: up to the maximum write speed, no table.
        const QByteArray old = QByteArray::fromHex("001a000000000000" "2a12000000002900" "0b0200ff" "0200" "0b02"
                                                   "0000" "0584");
        // An old drive's page ends after the maximum write speed, with no speed table, and still
        // parses; its buffer comes out as 512 KiB.
        QTest::newRow("written out: old 20-byte page")
            << old << true << std::optional(2818) << std::optional(1412) << std::optional<qint64>(512 * 1024)
            << QStringLiteral("Tray");
        // Byte 31 of the page, after the eight-byte header, is made to count 64 table entries the
        // page doesn't hold. The reply still parses, and the old fields give read 100 and write
        // 200.
        QTest::newRow("a table count beyond the page")
            << capabilitiesPage(1, 100, 1, 200, {}).replace(8 + 31, 1, "\x40") << true << std::optional(100)
            << std::optional(200) << std::optional<qint64>(1024) << QStringLiteral("Tray");
        // Byte 8, the first after the header, is changed to name another page, and the reply is
        // refused.
        QByteArray otherPage = dvd;
        otherPage[8] = 0x05;
        QTest::newRow("another page") << otherPage << false << std::optional<int>() << std::optional<int>()
                                      << std::optional<qint64>() << QString();
        // A block descriptor length reaching past a ten-byte reply is refused, as is a header with
        // no page after it.
        QTest::newRow("block descriptors past the end")
            << QByteArray::fromHex("00080000000000ff2a00") << false << std::optional<int>() << std::optional<int>()
            << std::optional<qint64>() << QString();
        QTest::newRow("header only") << QByteArray::fromHex("0006000000000000") << false << std::optional<int>()
                                     << std::optional<int>() << std::optional<qint64>() << QString();
    }
    void parsesCapabilitiesPage()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, parsed);
        const std::optional<CapabilitiesPage> page = parseCapabilitiesPage(reply);
        QCOMPARE(page.has_value(), parsed);
        if (!page)
            return;
        QTEST(page->maxReadSpeed, "maxRead");
        QTEST(page->maxWriteSpeed, "maxWrite");
        QTEST(page->bufferSize, "buffer");
        QTEST(page->loadingMechanism, "mechanism");
    }

    // Each row gives a write speed reply and the expected speeds, each listed once, none zero,
    // fastest first.
    void parsesWriteSpeeds_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QList<int>>("speeds");

        // Four speeds with 33240 twice come back as three, sorted from fast to slow.
        QTest::newRow("unordered, repeated, fastest first")
            << writeSpeeds(2295103, {11080, 33240, 22160, 33240}) << true << QList<int>{33240, 22160, 11080};
        QTest::newRow("no descriptors") << writeSpeeds(0, {}) << true << QList<int>();
        QTest::newRow("zero speeds left out") << writeSpeeds(0, {0, 7056}) << true << QList<int>{7056};
        // Dropping the last byte cuts the second descriptor, so only 7056 is kept.
        QTest::newRow("a cut descriptor is left out")
            << writeSpeeds(0, {7056, 8467}).chopped(1) << true << QList<int>{7056};
        // The header's first four bytes are set to a length that covers only the first descriptor,
        // so 8467 is not read.
        QTest::newRow("the header's length cuts the second off")
            << writeSpeeds(0, {7056, 8467}).replace(0, 4, QByteArray::fromHex("00000014")) << true
            << QList<int>{7056};
        // Bytes 12 to 15 of the first descriptor after the eight-byte header are set to all ones,
        // a value beyond int, so that speed is dropped and the list is empty.
        QTest::newRow("a speed beyond int is left out")
            << writeSpeeds(0, {7056}).replace(8 + 12, 4, QByteArray::fromHex("ffffffff")) << true << QList<int>();
        // Four bytes are less than a header and give no result.
        QTest::newRow("shorter than the header") << QByteArray::fromHex("00000004") << false << QList<int>();
    }
    void parsesWriteSpeeds()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, parsed);
        const std::optional<QList<int>> speeds = parseWriteSpeeds(reply);
        QCOMPARE(speeds.has_value(), parsed);
        if (speeds)
            QTEST(*speeds, "speeds");
    }

    // Each row gives a READ DISC INFORMATION reply, whether it parses, and the status, erasable
    // flag, session count and last track in the last session.
    void parsesDiscInformation_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("erasable");
        QTest::addColumn<int>("sessions");
        QTest::addColumn<int>("lastTrack");

        using S = DiscInformation::Status;
        // The status column is an int, so each row casts the parser's enum value to compare it.
        QTest::newRow("blank") << discInformation(Empty, false, 1, 1, 1) << true << int(S::Blank) << false << 1 << 1;
        QTest::newRow("appendable, erasable") << discInformation(Incomplete, true, 2, 3, 3) << true
                                              << int(S::Appendable) << true << 2 << 3;
        QTest::newRow("complete") << discInformation(Finished, false, 1, 1, 12) << true << int(S::Complete) << false
                                  << 1 << 12;
        QTest::newRow("other (random writable)") << discInformation(Others, true, 1, 1, 1) << true << int(S::Other)
                                                 << true << 1 << 1;
        // 300 sessions and a last track of 301 come out right only when the high bytes of both
        // counts are read.
        QTest::newRow("counts above 255 use their high bytes")
            << discInformation(Incomplete, false, 300, 299, 301) << true << int(S::Appendable) << false << 300 << 301;
        // Length 32, complete and erasable (0x1e), first track 1, one session, tracks 1 to 2.
        QTest::newRow("written out: CD-RW, two tracks")
            << QByteArray::fromHex("00201e0101010220000000000000000000000000000000000000000000000000000000")
            << true << int(S::Complete) << true << 1 << 2;
        // Byte 2 set to 0x20 marks track resources information, a different kind of reply, which
        // the parser refuses.
        QTest::newRow("track resources information")
            << discInformation(Empty, false, 1, 1, 1).replace(2, 1, "\x20") << false << 0 << false << 0 << 0;
        // Eleven bytes are refused, and so is a header length of 8, which ends before the high
        // bytes.
        QTest::newRow("shorter than the fields") << discInformation(Empty, false, 1, 1, 1).first(11) << false << 0
                                                 << false << 0 << 0;
        QTest::newRow("the header's length cuts the high bytes off")
            << discInformation(Empty, false, 1, 1, 1).replace(0, 2, QByteArray::fromHex("0008")) << false << 0
            << false << 0 << 0;
    }
    // Checks the fields only when the reply parsed; refused rows carry zero placeholders.
    void parsesDiscInformation()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, parsed);
        const std::optional<DiscInformation> d = parseDiscInformation(reply);
        QCOMPARE(d.has_value(), parsed);
        if (!d)
            return;
        QTEST(int(d->status), "status");
        QTEST(d->erasable, "erasable");
        QTEST(d->sessions, "sessions");
        QTEST(d->lastTrackInLastSession, "lastTrack");
    }

    // An open third track starting at 6109696 blocks, with as many free, lies just past two tracks
    // of 3054848 blocks. Track 300 is read right only with the number's high byte.
    void trackInformationAndCapacity()
    {
        const std::optional<TrackInformation> open =
            parseTrackInformation(trackInformation(3, 3, 6109696, 6109696, 6109696, true));
        QVERIFY(open);
        QCOMPARE(open->track, 3);
        QCOMPARE(open->start, 6109696u);
        QCOMPARE(open->freeBlocks, 6109696u);
        QCOMPARE(open->size, 6109696u);
        QVERIFY(open->blank);

        const std::optional<TrackInformation> many = parseTrackInformation(trackInformation(300, 2, 0, 0, 10, false));
        QVERIFY(many);
        QCOMPARE(many->track, 300);
        QVERIFY(!many->blank);
        // A 36-byte reply of an older drive: no high bytes of the numbers.
        const std::optional<TrackInformation> older =
            parseTrackInformation(trackInformation(5, 1, 0, 0, 10, false).first(36).replace(0, 2, QByteArray::fromHex("0022")));
        QVERIFY(older);
        QCOMPARE(older->track, 5);
        // A reply cut to 27 bytes gives no result, and so does one whose header length is zero.
        QVERIFY(!parseTrackInformation(trackInformation(1, 1, 0, 0, 0, true).first(27)));
        QVERIFY(!parseTrackInformation(trackInformation(1, 1, 0, 0, 0, true).replace(0, 2, QByteArray(2, '\0'))));

        // A last block of 53024 means 53025 blocks of 2048 bytes, which is the audio CD's lead-out
        // in the TOC rows; seven bytes are refused.
        const std::optional<Capacity> c = parseCapacity(QByteArray::fromHex("0000cf2000000800"));
        QVERIFY(c);
        QCOMPARE(c->lastBlock, 53024u);
        QCOMPARE(c->blockLength, 2048u);
        QVERIFY(!parseCapacity(QByteArray::fromHex("0000cf20000008")));
    }

    // Each row gives a READ TOC reply and the tracks expected: number, audio or data, start and
    // length in blocks.
    void parsesToc_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QList<bool>>("audio");
        QTest::addColumn<QList<quint32>>("starts");
        QTest::addColumn<QList<quint32>>("lengths");

        // Each length is the next start, or the lead-out for the last track, minus the track's own
        // start: 18900 − 0, 32775 − 18900 = 13875, 53025 − 32775 = 20250.
        QTest::newRow("audio CD") << toc({{1, false, 0}, {2, false, 18900}, {3, false, 32775}}, 53025) << true
                                  << QList<int>{1, 2, 3} << QList<bool>{true, true, true}
                                  << QList<quint32>{0, 18900, 32775} << QList<quint32>{18900, 13875, 20250};
        // The second value of each track marks data, so track 2 is not audio; its length is 40000
        // − 30000 = 10000.
        QTest::newRow("enhanced CD: audio, then data")
            << toc({{1, false, 0}, {2, true, 30000}}, 40000) << true << QList<int>{1, 2} << QList<bool>{true, false}
            << QList<quint32>{0, 30000} << QList<quint32>{30000, 10000};
        // Header (length 18, tracks 1 to 1), track 1 data at 0, lead-out at 2048.
        QTest::newRow("written out: one data track")
            << QByteArray::fromHex("0012010100140100000000000014aa0000000800") << true << QList<int>{1}
            << QList<bool>{false} << QList<quint32>{0} << QList<quint32>{2048};
        // Dropping the last eight bytes removes the lead-out descriptor, and byte 1 shrinks the
        // header length to match, so the last track's length is unknown and reads as 0.
        QTest::newRow("no lead-out: the last length unknown")
            << toc({{1, false, 0}, {2, false, 100}}, 200).chopped(8).replace(1, 1, "\x12") << true
            << QList<int>{1, 2} << QList<bool>{true, true} << QList<quint32>{0, 100} << QList<quint32>{100, 0};
        // Track 2 starts before track 1 and the lead-out before both, so no difference is taken
        // and both lengths are 0.
        QTest::newRow("starts out of order give no length")
            << toc({{1, true, 500}, {2, true, 100}}, 50) << true << QList<int>{1, 2} << QList<bool>{false, false}
            << QList<quint32>{500, 100} << QList<quint32>{0, 0};
        // Cutting three bytes leaves the lead-out descriptor incomplete, so it is not read and
        // track 1's length stays 0.
        QTest::newRow("a cut descriptor is left out")
            << toc({{1, false, 0}}, 300).chopped(3) << true << QList<int>{1} << QList<bool>{true} << QList<quint32>{0}
            << QList<quint32>{0};
        // A four-byte header with no descriptors parses to an empty list, while three bytes are
        // refused.
        QTest::newRow("header only") << QByteArray::fromHex("00020101") << true << QList<int>() << QList<bool>()
                                     << QList<quint32>() << QList<quint32>();
        QTest::newRow("shorter than the header") << QByteArray::fromHex("000201") << false << QList<int>()
                                                 << QList<bool>() << QList<quint32>() << QList<quint32>();
    }
    // Splits the tracks into one list per field so each list can be compared with its column.
    void parsesToc()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, parsed);
        const std::optional<QList<TocTrack>> tracks = parseToc(reply);
        QCOMPARE(tracks.has_value(), parsed);
        if (!tracks)
            return;
        QList<int> numbers;
        QList<bool> audio;
        QList<quint32> starts;
        QList<quint32> lengths;
        for (const TocTrack& t : *tracks) {
            numbers.append(t.number);
            audio.append(t.audio);
            starts.append(t.start);
            lengths.append(t.length);
        }
        QTEST(numbers, "numbers");
        QTEST(audio, "audio");
        QTEST(starts, "starts");
        QTEST(lengths, "lengths");
    }
};

// No application object is made; the parsers need none.
QTEST_APPLESS_MAIN(tst_MmcReplies)
#include "tst_MmcReplies.moc"
