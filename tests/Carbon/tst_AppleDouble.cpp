/*
 * Exercises the AppleDouble companion code: how a companion path is named, how hand-made and
 * laid-out byte images parse, the writer's exact layout, refusal of malformed input with the
 * output emptied, and the file-level helpers that read and write Finder information and copy,
 * move, remove or exchange companions. Every test works in its own temporary directory. It makes a
 * plain file with newFile, puts a "._" companion beside it with writeAll, and uses readAll
 * afterwards to see whether a call left the companion untouched. laidOut builds companions with
 * arbitrary descriptors, so that overlaps with each other, with the header or with the descriptors
 * can be tested byte for byte.
 */
#include <tzkit/Carbon/AppleDouble.h>
#include "support/HandMade.h"
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerSetHFSInvisible.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

using handmade::be16;
using handmade::be32;
using HandMade = handmade::Companion;

// Gives an empty array when the file can't be opened, so a missing companion never equals
// non-empty expected bytes.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte went out.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One descriptor as the format stores it: the entry id, its byte offset from the start of the file
// and its length, each written by laidOut as a big-endian 32-bit value.
struct Descriptor
{
    quint32 id, offset, length;
};

// A companion of `size` bytes with these descriptors; every byte after the descriptors differs
// from its neighbours, so any shifted or lost byte shows.
QByteArray laidOut(const QList<Descriptor>& descriptors, qsizetype size)
{
    // The header takes 26 bytes: magic, version, 16 zero filler bytes and a 16-bit descriptor
    // count. Each descriptor adds 12 more, so two descriptors end at 26 + 24 = 50.
    QByteArray bytes = be32(0x00051607) + be32(0x00020000) + QByteArray(16, '\0') + be16(quint16(descriptors.size()));
    for (const Descriptor& d : descriptors)
        bytes += be32(d.id) + be32(d.offset) + be32(d.length);
    // Each filler byte is 'A' + i % 53 for its absolute position i. If size is not past the
    // descriptors, nothing is appended and the result can be shorter than size.
    for (qsizetype i = bytes.size(); i < size; ++i)
        bytes += char('A' + i % 53);
    return bytes;
}

} // namespace

class TestAppleDouble : public QObject
{
    Q_OBJECT

    QTemporaryDir _dir;
    QString at(const QString& name) const { return _dir.path() + u'/' + name; }
    // Writes "data" under the name and gives null if the write fails, so later checks on the path
    // fail visibly.
    QString newFile(const QString& name) const
    {
        const QString path = at(name);
        return writeAll(path, "data") ? path : QString();
    }

private Q_SLOTS:
    void companionPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("companion");
        QTest::newRow("absolute") << u"/a/b/name.txt"_s << u"/a/b/._name.txt"_s;
        QTest::newRow("relative, no folder") << u"name"_s << u"._name"_s;
        // A trailing slash names the folder itself, so its companion sits in the parent folder.
        QTest::newRow("folder with trailing slash") << u"/a/folder/"_s << u"/a/._folder"_s;
        // An empty path has no companion and gives a null string; the second compare checks
        // nullness apart from emptiness.
        QTest::newRow("empty") << QString() << QString();
    }
    void companionPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, companion);
        QCOMPARE(tz::appleDoubleCompanionPath(path), companion);
        QCOMPARE(tz::appleDoubleCompanionPath(path).isNull(), companion.isNull());
    }

    void readsAHandMadeCompanion()
    {
        const HandMade made;
        tz::AppleDouble file;
        // The hand-made companion lists ids 9, 4, 2 in that order, and the reader keeps file order
        // rather than sorting by id.
        QCOMPARE(tz::parseAppleDouble(made.bytes(), &file), tz::AppleDoubleStatus::Ok);
        QCOMPARE(file.filler, QByteArray("Mac OS X        "));
        QCOMPARE(file.entries.size(), 3);
        QCOMPARE(file.entries.at(0).id, 9u);
        QCOMPARE(file.entries.at(1).id, 4u);
        QCOMPARE(file.entries.at(2).id, 2u);
        QCOMPARE(file.entry(tz::appleDoubleFinderInfoEntry), made.finderInfo);
        QCOMPARE(file.entry(4), made.comment);
        QCOMPARE(file.entry(tz::appleDoubleResourceForkEntry), made.fork);
        // An id that isn't present reads as a null array, unlike a present but empty entry.
        QVERIFY(file.entry(3).isNull());
        QVERIFY(!file.isEmpty());
        // Packed in file order, the hand-made layout is exactly what the writer produces.
        QCOMPARE(tz::serializeAppleDouble(file), made.bytes());
    }

    void writerLayoutFieldByField()
    {
        tz::AppleDouble file;
        file.setEntry(tz::appleDoubleResourceForkEntry, "fork");
        // The Finder information (id 9) is written first although it is set after the fork.
        file.setEntry(tz::appleDoubleFinderInfoEntry, QByteArray(32, 'f')); // goes in front of the fork
        file.setEntry(7, QByteArray());                                     // present, empty
        const QByteArray bytes = tz::serializeAppleDouble(file);
        // A 26-byte header, three 12-byte descriptors, 32 bytes of Finder information and 4 of
        // fork; the empty entry adds no data.
        QCOMPARE(bytes.size(), 26 + 3 * 12 + 32 + 4);
        QCOMPARE(qFromBigEndian<quint32>(bytes.constData()), 0x00051607u);
        QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 4), 0x00020000u);
        QCOMPARE(bytes.mid(8, 16), QByteArray(16, '\0'));
        QCOMPARE(qFromBigEndian<quint16>(bytes.constData() + 24), quint16(3));
        // Data starts right after the descriptors at 26 + 36 = 62. Finder information covers
        // 62..94 and the fork 94..98, and the empty entry 7 gets offset 98, the end, with length
        // 0.
        const quint32 expected[3][3] = {{9, 62, 32}, {2, 94, 4}, {7, 98, 0}};
        for (int i = 0; i < 3; ++i) {
            for (int field = 0; field < 3; ++field)
                QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 26 + i * 12 + field * 4), expected[i][field]);
        }
        QCOMPARE(bytes.mid(62, 32), QByteArray(32, 'f'));
        QCOMPARE(bytes.mid(94, 4), QByteArray("fork"));

        tz::AppleDouble back;
        QCOMPARE(tz::parseAppleDouble(bytes, &back), tz::AppleDoubleStatus::Ok);
        // After the round trip entry 7 is present and empty, not null.
        QVERIFY(!back.entry(7).isNull());
        QVERIFY(back.entry(7).isEmpty());
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = HandMade().bytes();
        QByteArray wrongMagic = good;
        // Byte 3 is the last byte of the magic.
        wrongMagic[3] = '\x00';
        QByteArray versionOne = good;
        // The version bytes 4 to 7 go from 00 02 00 00 to 00 01 00 00.
        versionOne[5] = '\x01';
        versionOne[6] = '\x00';
        QByteArray tooManyEntries = good;
        // 200 descriptors would need 26 + 2400 bytes, more than the image holds.
        tooManyEntries.replace(24, 2, be16(200));
        QByteArray entryPastTheEnd = good;
        // 26 + 2 * 12 + 8 is the length field of the third descriptor.
        entryPastTheEnd.replace(26 + 2 * 12 + 8, 4, be32(1000));
        QByteArray wrappingOffset = good;
        // Overwrites the first descriptor's offset and length. 0xFFFFFFF0 + 0x20 wraps to 0x10 in
        // 32 bits, an end that looks in range.
        wrappingOffset.replace(26 + 4, 8, be32(0xFFFFFFF0) + be32(0x20));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header cut") << good.first(25);
        QTest::newRow("descriptors cut") << good.first(26 + 12 + 5);
        QTest::newRow("data cut") << good.chopped(1);
        QTest::newRow("wrong magic") << wrongMagic;
        QTest::newRow("other version") << versionOne;
        QTest::newRow("more descriptors than bytes") << tooManyEntries;
        QTest::newRow("entry past the end") << entryPastTheEnd;
        QTest::newRow("offset plus length wraps") << wrappingOffset;
        // As strict as the format: no entry over the header or the descriptors, no id 0, no id twice.
        QTest::newRow("Finder information over the header") << laidOut({{9, 0, 32}, {2, 50, 10}}, 60);
        // With one descriptor the header and descriptors end at 38, and offset 20 still lies
        // within the 26-byte header.
        QTest::newRow("entry reaching into the header") << laidOut({{9, 20, 32}}, 60);
        // Two descriptors end at 50, so an entry starting at 40 covers descriptor bytes.
        QTest::newRow("entry over the descriptors") << laidOut({{9, 40, 32}, {2, 72, 4}}, 80);
        // One descriptor ends at 38, so offset 37 covers its last byte.
        QTest::newRow("entry over its own descriptor") << laidOut({{2, 37, 4}}, 60);
        QTest::newRow("entry id 0") << laidOut({{0, 38, 4}}, 60);
        QTest::newRow("id given twice") << laidOut({{9, 50, 32}, {9, 82, 32}}, 114);
    }
    void malformed()
    {
        QFETCH(QByteArray, bytes);
        tz::AppleDouble file;
        // A stale entry is set first, so the test also shows that a refusal clears what the output
        // held.
        file.setEntry(1, "stale");
        QCOMPARE(tz::parseAppleDouble(bytes, &file), tz::AppleDoubleStatus::Malformed);
        QVERIFY(file.entries.isEmpty());
    }

    void overlappingEntriesAreEachCopied()
    {
        // The descriptors end at 62. Entry 2 at 70..110 overlaps entry 9 at 62..94, and entry 3
        // has offset 0 and length 0.
        const QByteArray bytes = laidOut({{9, 62, 32}, {2, 70, 40}, {3, 0, 0}}, 110);
        tz::AppleDouble file;
        QCOMPARE(tz::parseAppleDouble(bytes, &file), tz::AppleDoubleStatus::Ok);
        QCOMPARE(file.entry(9), bytes.sliced(62, 32));
        QCOMPARE(file.entry(2), bytes.sliced(70, 40));
        QVERIFY(!file.entry(3).isNull()); // an empty entry covers no byte of the header
    }

    // Finder information read from the header would be the header's own bytes as type and creator,
    // and setting a flag would write them back as plausible information.
    void entryOverTheHeaderFailsReadsAndIsNeverOverwritten()
    {
        // The companion puts Finder information at offset 0, over the header, so both reading and
        // flag setting must refuse it.
        const QString path = newFile(u"over"_s);
        const QByteArray bytes = laidOut({{9, 0, 32}}, 60);
        QVERIFY(writeAll(at(u"._over"_s), bytes));
        QByteArray info;
        QCOMPARE(tz::readFinderInfo(path, &info), tz::AppleDoubleStatus::Malformed);
        // Even when refused, the output is set to 32 zero bytes.
        QCOMPARE(info, QByteArray(32, '\0'));
        QVERIFY(!tz::setInvisibleForFileAtPath(path));
        QCOMPARE(readAll(at(u"._over"_s)), bytes);
    }

    void writerRefusesWhatTheReaderRefuses()
    {
        const QString path = newFile(u"ids"_s);
        tz::AppleDouble idZero;
        // An id of 0 and an id given twice are both refused, and neither write may leave a
        // companion behind.
        idZero.entries.append({0, "zero"});
        tz::AppleDouble twice;
        twice.entries.append({9, QByteArray(32, 'a')});
        twice.entries.append({9, QByteArray(32, 'b')});
        QVERIFY(!tz::writeAppleDouble(path, idZero));
        QVERIFY(!tz::writeAppleDouble(path, twice));
        QVERIFY(!QFile::exists(at(u"._ids"_s)));
    }

    // Entries 2 and 9 sharing bytes, either way round: clearing the invisible bit rewrites the
    // companion packed, and every byte either entry covered is still read from it.
    void rewriteKeepsEveryByteOfOverlappingEntries_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Two descriptors end at 50, so data starts there in every row, and size is the furthest
        // entry end, here 50 + 48 = 98.
        QTest::newRow("fork inside the Finder information") << laidOut({{9, 50, 48}, {2, 66, 16}}, 98);
        QTest::newRow("Finder information over the fork's end") << laidOut({{2, 50, 32}, {9, 66, 32}}, 98);
        QTest::newRow("Finder information inside the fork") << laidOut({{2, 50, 64}, {9, 58, 32}}, 114);
        QTest::newRow("same start, fork shorter") << laidOut({{9, 50, 32}, {2, 50, 16}}, 82);
    }
    void rewriteKeepsEveryByteOfOverlappingEntries()
    {
        QFETCH(QByteArray, bytes);
        const QString path = newFile(u"shared"_s);
        QVERIFY(writeAll(at(u"._shared"_s), bytes));
        tz::AppleDouble before;
        QCOMPARE(tz::parseAppleDouble(bytes, &before), tz::AppleDoubleStatus::Ok);

        QVERIFY(tz::setVisibleForFileAtPath(path));
        tz::AppleDouble after;
        QCOMPARE(tz::readAppleDouble(path, &after), tz::AppleDoubleStatus::Ok);
        QCOMPARE(after.entries.size(), before.entries.size());
        QCOMPARE(after.entry(2), before.entry(2));
        // In the first row entry 9 starts at 50, so its byte 8 is file byte 58, 'A' + 58 % 53 =
        // 0x46, which has bit 0x40 set.
        QByteArray expected = before.entry(9);
        QVERIFY(expected.at(8) & 0x40); // the fixture's byte has the invisible bit set
        expected[8] = char(expected.at(8) & ~0x40);
        QCOMPARE(after.entry(9), expected);
        // The packed size counts both entries in full, storing the shared bytes once per entry.
        // For the first row that is 50 + 16 + 48 = 114.
        const qsizetype packed = 26 + 2 * 12 + before.entry(2).size() + before.entry(9).size();
        QCOMPARE(readAll(at(u"._shared"_s)).size(), packed);
    }

    void finderInfoWithoutCompanion()
    {
        const QString path = newFile(u"plain"_s);
        QVERIFY(!path.isNull());
        QByteArray info("x");
        // Absent, and the output is overwritten with 32 zero bytes although it held "x".
        QCOMPARE(tz::readFinderInfo(path, &info), tz::AppleDoubleStatus::Absent);
        QCOMPARE(info, QByteArray(32, '\0'));
        // No companion means a fork size of 0; a malformed companion gives -1, as checked further
        // on.
        QCOMPARE(tz::resourceForkSize(path), 0);

        // Setting a flag creates a companion with entry 9 only; clearing it removes the companion.
        QByteArray flagged(32, '\0');
        flagged[8] = '\x40';
        QVERIFY(tz::writeFinderInfo(path, flagged));
        tz::AppleDouble file;
        QCOMPARE(tz::readAppleDouble(path, &file), tz::AppleDoubleStatus::Ok);
        QCOMPARE(file.entries.size(), 1);
        QCOMPARE(file.entries.at(0).id, 9u);
        QCOMPARE(tz::readFinderInfo(path, &info), tz::AppleDoubleStatus::Ok);
        QCOMPARE(info, flagged);
        QVERIFY(tz::writeFinderInfo(path, QByteArray(32, '\0')));
        // All-zero Finder information with no other entries leaves no companion at all.
        QVERIFY(!QFile::exists(at(u"._plain"_s)));

        // Finder information must be exactly 32 bytes, and a file that doesn't exist gets no
        // companion.
        QVERIFY(!tz::writeFinderInfo(path, QByteArray(31, '\0')));
        QVERIFY(!tz::writeFinderInfo(at(u"nothing here"_s), flagged));
        QVERIFY(!QFile::exists(at(u"._nothing here"_s)));
    }

    void rewriteKeepsUnknownEntriesOrderAndExtraFinderBytes()
    {
        const QString path = newFile(u"mac"_s);
        const HandMade made;
        QVERIFY(writeAll(at(u"._mac"_s), made.bytes()));
        QCOMPARE(tz::resourceForkSize(path), made.fork.size());

        QByteArray info;
        QCOMPARE(tz::readFinderInfo(path, &info), tz::AppleDoubleStatus::Ok);
        // The hand-made Finder information is longer than 32 bytes. The reader gives only the
        // first 32, and the rewrite must keep the extra bytes after them.
        QCOMPARE(info, made.finderInfo.first(32));
        info[9] = '\x00'; // clear the invisible bit
        QVERIFY(tz::writeFinderInfo(path, info));

        tz::AppleDouble file;
        QCOMPARE(tz::readAppleDouble(path, &file), tz::AppleDoubleStatus::Ok);
        QCOMPARE(file.filler, QByteArray("Mac OS X        "));
        QCOMPARE(file.entries.size(), 3);
        // Entry order, the comment and the fork survive, and the extra Finder bytes follow the new
        // 32.
        QCOMPARE(file.entries.at(0).data, info + made.finderInfo.sliced(32));
        QCOMPARE(file.entries.at(1).data, made.comment);
        QCOMPARE(file.entries.at(2).data, made.fork);
    }

    void shortFinderInfoReadsZeroFilled()
    {
        const QString path = newFile(u"short"_s);
        tz::AppleDouble file;
        file.setEntry(9, "TEXT");
        QVERIFY(tz::writeAppleDouble(path, file));
        QByteArray info;
        QCOMPARE(tz::readFinderInfo(path, &info), tz::AppleDoubleStatus::Ok);
        // A shorter entry 9 is read padded with zeros to 32 bytes.
        QCOMPARE(info, QByteArray("TEXT") + QByteArray(28, '\0'));
    }

    void malformedCompanionIsNeverOverwritten()
    {
        const QString path = newFile(u"broken"_s);
        const QByteArray junk = "not an AppleDouble file at all";
        QVERIFY(writeAll(at(u"._broken"_s), junk));
        QByteArray info;
        QCOMPARE(tz::readFinderInfo(path, &info), tz::AppleDoubleStatus::Malformed);
        QCOMPARE(info, QByteArray(32, '\0'));
        // A malformed companion makes the fork size -1, against 0 for no companion.
        QCOMPARE(tz::resourceForkSize(path), -1);
        QVERIFY(!tz::writeFinderInfo(path, QByteArray(32, '\x01')));
        QVERIFY(!tz::writeAppleDouble(path, tz::AppleDouble{}));
        // Exchange also refuses when one side's companion is malformed, and the junk stays byte
        // for byte.
        QVERIFY(!tz::exchangeAppleDoubleCompanions(path, newFile(u"other"_s)));
        QCOMPARE(readAll(at(u"._broken"_s)), junk);
    }

    // A NUL would cut the path short in a system call and reach another item: refused.
    void pathsWithNulAreRefused()
    {
        const QString real = newFile(u"nul"_s);
        const QString cut = real + QChar(u'\0') + u"x"_s;
        QVERIFY(!tz::writeFinderInfo(cut, QByteArray(32, '\x01')));
        QVERIFY(!QFile::exists(at(u"._nul"_s)));
        QVERIFY(tz::writeFinderInfo(real, QByteArray(32, '\x01')));
        // A NUL in the destination is refused as well, and the companion written just before stays
        // in place.
        QVERIFY(!tz::moveAppleDoubleCompanion(real, at(u"other"_s) + QChar(u'\0')));
        QVERIFY(!tz::removeAppleDoubleCompanion(cut));
        QVERIFY(QFile::exists(at(u"._nul"_s)));
    }

    void companionsFollowTheirFiles()
    {
        const QString a = newFile(u"a"_s);
        const QString b = newFile(u"b"_s);
        const QString c = newFile(u"c"_s);
        const HandMade made;
        QVERIFY(writeAll(at(u"._a"_s), made.bytes()));

        QVERIFY(tz::copyAppleDoubleCompanion(a, b));
        QCOMPARE(readAll(at(u"._b"_s)), made.bytes());
        QVERIFY(tz::moveAppleDoubleCompanion(b, c));
        QVERIFY(!QFile::exists(at(u"._b"_s)));
        QCOMPARE(readAll(at(u"._c"_s)), made.bytes());
        // A file without companion moved over c leaves no stale companion behind.
        QVERIFY(tz::moveAppleDoubleCompanion(b, c));
        QVERIFY(!QFile::exists(at(u"._c"_s)));
        QVERIFY(tz::removeAppleDoubleCompanion(a));
        QVERIFY(!QFile::exists(at(u"._a"_s)));
        // Removing a companion that is already gone still succeeds.
        QVERIFY(tz::removeAppleDoubleCompanion(a));
        // At this point neither a nor b has a companion. Copying and exchanging then succeed and
        // create none.
        QVERIFY(tz::copyAppleDoubleCompanion(a, b));
        QVERIFY(tz::exchangeAppleDoubleCompanions(a, b));
        QVERIFY(!QFile::exists(at(u"._a"_s)) && !QFile::exists(at(u"._b"_s)));
    }

    void exchangeSwapsForksAndKeepsFinderInfo()
    {
        const QString a = newFile(u"xa"_s);
        const QString b = newFile(u"xb"_s);
        const HandMade made;
        QVERIFY(writeAll(at(u"._xa"_s), made.bytes()));
        QByteArray infoB(32, '\0');
        infoB[0] = 'B';
        QVERIFY(tz::writeFinderInfo(b, infoB));

        // In this exchange only the fork (entry 2) moves: a keeps its Finder information and
        // comment, and b keeps its own Finder information.
        QVERIFY(tz::exchangeAppleDoubleCompanions(a, b));
        tz::AppleDouble fileA;
        tz::AppleDouble fileB;
        QCOMPARE(tz::readAppleDouble(a, &fileA), tz::AppleDoubleStatus::Ok);
        QCOMPARE(tz::readAppleDouble(b, &fileB), tz::AppleDoubleStatus::Ok);
        QVERIFY(fileA.entry(2).isNull());
        QCOMPARE(fileA.entry(9), made.finderInfo);
        QCOMPARE(fileA.entry(4), made.comment);
        QCOMPARE(fileB.entry(2), made.fork);
        QCOMPARE(fileB.entry(9), infoB);
        // The fork b receives is placed after its existing entries.
        QCOMPARE(fileB.entries.last().id, 2u);

        // Back again: b had only Finder information and a fork, so it keeps the information.
        QVERIFY(tz::exchangeAppleDoubleCompanions(a, b));
        // Exchanging back restores a's companion to the exact hand-made bytes, layout and order
        // included.
        QCOMPARE(readAll(at(u"._xa"_s)), made.bytes());
        QCOMPARE(tz::readAppleDouble(b, &fileB), tz::AppleDoubleStatus::Ok);
        // Having given up the fork, b holds only entry 9.
        QCOMPARE(fileB.entries.size(), 1);
        QCOMPARE(fileB.entry(9), infoB);
    }
};

// Runs the test class without creating a GUI application.
QTEST_GUILESS_MAIN(TestAppleDouble)
#include "tst_AppleDouble.moc"
