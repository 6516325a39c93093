/*
 * Exercises the visibility checks (the invisible bit, a leading dot, ".hidden" lists and names
 * ending in "~") and the two make-visible routines against real files. Each case gets its own
 * numbered folder from makeCase, so a ".hidden" file or a blocking name set up for one row never
 * reaches another. The bit lives in an AppleDouble companion beside the item, so several checks
 * also assert whether that companion exists afterwards. Standard error is captured around calls
 * that may log, and the make-visible rows compare the final path, the surviving files and the
 * exact log text.
 */
#include <tzkit/Carbon/FSRef.h>
#include <tzkit/Carbon/AppleDouble.h>
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerFileIsVisible.h>
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerSetHFSInvisible.h>

#include "support/StdErrCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Succeeds only when the file opens for writing, which truncates any old content, and every byte
// is written; a short write counts as failure.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Visibility marks and the make-visible renames, in real folders: one fresh folder per case.
class TestFileIsVisible : public QObject
{
    Q_OBJECT

    QTemporaryDir _dir;
    // Counter behind the caseN folder names; it is incremented before use, so the first folder is
    // case1.
    int _serial = 0;

    // A fresh folder holding `name` (a folder when the name ends in "/"), its ".hidden" file when
    // given, and the blocking items.
    QString makeCase(const QString& name, bool bit, const QString& dotHidden, const QStringList& occupied = {})
    {
        // mkpath also succeeds on an existing folder, so it is the serial that keeps each case
        // folder new within one run.
        const QString folder = _dir.path() + u"/case"_s + QString::number(++_serial);
        if (!QDir().mkpath(folder))
            return {};
        // A trailing "/" selects a folder, e.g. "stuff/" makes the folder "stuff", while
        // "notes.txt" makes a file holding "data".
        const bool isFolder = name.endsWith(u'/');
        const QString path = folder + u'/' + (isFolder ? name.chopped(1) : name);
        if (isFolder ? !QDir().mkdir(path) : !writeAll(path, "data"))
            return {};
        // A null dotHidden means no ".hidden" file at all; an empty but non-null one would still
        // write an empty list.
        if (!dotHidden.isNull() && !writeAll(folder + u"/.hidden"_s, dotHidden.toUtf8()))
            return {};
        for (const QString& item : occupied) {
            if (!writeAll(folder + u'/' + item, "occupied"))
                return {};
        }
        // Any failed step returns a null string, which every caller rejects with QVERIFY before
        // checking anything else.
        if (bit && !tz::setFileInvisibleBit(path, true))
            return {};
        return path;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(_dir.isValid()); }

    void rootListDefaults()
    {
        // The defaults checked here hold only when no /.hidden file can be read, so such a machine
        // skips the test.
        if (QFileInfo(u"/.hidden"_s).isReadable())
            QSKIP("this machine has a /.hidden file");
        // The list is one newline-separated text; splitting it counts and indexes its names, and
        // the whole text must equal the built-in default.
        const QStringList names = tz::rootHiddenList().split(u'\n');
        QCOMPARE(names.size(), 21);
        QCOMPARE(names.first(), u"automount"_s);
        QCOMPARE(names.at(8), u"lost+found"_s);
        QCOMPARE(names.last(), u"Volumes"_s);
        QCOMPARE(tz::rootHiddenList(), tz::defaultRootHiddenList());
    }

    void marks_data()
    {
        // The last three columns differ on purpose: root-list and "~" names split the answers of
        // the listing check, the visibility check and the browser check.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bit");
        QTest::addColumn<QString>("dotHidden");
        QTest::addColumn<bool>("listed");       // inDotHiddenFile
        QTest::addColumn<bool>("isVisible");    // fileIsVisible
        QTest::addColumn<bool>("browserShows"); // visibleFileAtPath

        QTest::newRow("plain") << u"notes.txt"_s << false << QString() << false << true << true;
        QTest::newRow("leading dot") << u".notes.txt"_s << false << QString() << false << false << false;
        QTest::newRow("invisible bit") << u"notes.txt"_s << true << QString() << false << false << false;
        QTest::newRow("folder with the bit") << u"stuff/"_s << true << QString() << false << false << false;
        // A name in the root list counts as listed and not visible, yet visibleFileAtPath still
        // shows it; an exact line in the folder's own ".hidden" hides it from both.
        QTest::newRow("root list name") << u"usr"_s << false << QString() << true << false << true;
        // Matching is against the whole list text rather than line by line: "sr" inside "usr" and
        // "bin\ncores" spanning two lines both count as listed, while the case-changed "USR" does
        // not.
        QTest::newRow("part of a root list name") << u"sr"_s << false << QString() << true << false << true;
        QTest::newRow("root list name with a blank") << u"Desktop DB"_s << false << QString() << true << false << true;
        QTest::newRow("root list across a line end") << u"bin\ncores"_s << false << QString() << true << false << true;
        QTest::newRow("root list is case-sensitive") << u"USR"_s << false << QString() << false << true << true;
        QTest::newRow("folder list line") << u"notes.txt"_s << false << u"a\nnotes.txt\nb"_s << true << false << false;
        // "notes" is listed because it occurs inside the line "notes.txt", but unlike the exact
        // line in the row above it is still shown.
        QTest::newRow("part of a folder list line") << u"notes"_s << false << u"notes.txt\n"_s << true << false << true;
        // A name ending in "~" passes fileIsVisible but visibleFileAtPath hides it.
        QTest::newRow("backup name") << u"notes.txt~"_s << false << QString() << false << true << false;
    }
    void marks()
    {
        QFETCH(QString, name);
        QFETCH(bool, bit);
        QFETCH(QString, dotHidden);
        QFETCH(bool, listed);
        QFETCH(bool, isVisible);
        QFETCH(bool, browserShows);
        const QString path = makeCase(name, bit, dotHidden);
        QVERIFY(!path.isNull());
        // Reading the bit back first confirms makeCase produced the intended starting state.
        QCOMPARE(tz::fileInvisibleBitSet(path), bit);
        QCOMPARE(tz::inDotHiddenFile(path), listed);
        QCOMPARE(tz::fileIsVisible(path), isVisible);
        QCOMPARE(tz::visibleFileAtPath(path), browserShows);
    }

    void nothingAtThePath()
    {
        // Nothing is ever created at this path, so each call below must report failure.
        const QString path = _dir.path() + u"/missing"_s;
        QVERIFY(!tz::fileInvisibleBitSet(path));
        QVERIFY(!tz::setFileInvisibleBit(path, true));
        QVERIFY(!tz::visibleFileAtPath(path));
        QVERIFY(!tz::setInvisibleForFileAtPath(path));
        QVERIFY(!tz::setVisibleForFileAtPath(path));
        // A failed setter must not leave an AppleDouble companion for the missing item.
        QVERIFY(!QFile::exists(_dir.path() + u"/._missing"_s));
        // Everything from here on, including the failing renames, must write nothing to standard
        // error, which the last check asserts.
        StdErrCapture capture;
        QString inOut = path;
        QVERIFY(!tz::makeFileVisible(&inOut));
        QVERIFY(!tz::makeFileVisibleLite(&inOut));
        // A failed make-visible leaves the caller's path string unchanged.
        QCOMPARE(inOut, path);

        // A NUL would cut the path short at an existing item: nothing is there either.
        const QString dotted = makeCase(u".dotted"_s, false, QString());
        // The string holds the real ".dotted" path followed by a NUL and "x"; the calls must treat
        // it as missing instead of acting on ".dotted".
        inOut = dotted + QChar(u'\0') + u"x"_s;
        QVERIFY(!tz::makeFileVisible(&inOut));
        QVERIFY(!tz::setInvisibleForFileAtPath(inOut));
        QVERIFY(QFileInfo::exists(dotted));
        QVERIFY(!QFile::exists(tz::appleDoubleCompanionPath(dotted)));
        QCOMPARE(capture.text(), QByteArray());
    }

    void bitSettersKeepOtherFlags()
    {
        const QString path = makeCase(u"flags"_s, false, QString());
        // 32 bytes of Finder information: the first 8 hold "TEXTttxt", and bytes 8 and 9 hold
        // flags, here 0x01 in byte 8 and 0x10 in byte 9.
        QByteArray info(32, '\0');
        info.replace(0, 8, "TEXTttxt");
        info[8] = '\x01'; // another flag in the high byte
        info[9] = '\x10';
        QVERIFY(tz::writeFinderInfo(path, info));
        QVERIFY(tz::setInvisibleForFileAtPath(path));
        QByteArray read;
        QCOMPARE(tz::readFinderInfo(path, &read), tz::AppleDoubleStatus::Ok);
        // The invisible bit is 0x40 of byte 8: 0x01 | 0x40 gives 0x41, while the first 8 bytes and
        // byte 9 stay as written.
        QCOMPARE(quint8(read[8]), quint8(0x41));
        QCOMPARE(read.first(8), QByteArray("TEXTttxt"));
        QCOMPARE(quint8(read[9]), quint8(0x10));
        QVERIFY(tz::setVisibleForFileAtPath(path));
        QCOMPARE(tz::readFinderInfo(path, &read), tz::AppleDoubleStatus::Ok);
        // Clearing the bit restores all 32 bytes exactly as first written.
        QCOMPARE(read, info);

        // Only the bit in the companion: clearing it leaves no companion behind.
        const QString bare = makeCase(u"bare"_s, true, QString());
        // makeCase set the bit, which created a companion holding only that Finder information.
        QVERIFY(QFile::exists(tz::appleDoubleCompanionPath(bare)));
        QVERIFY(tz::setVisibleForFileAtPath(bare));
        QVERIFY(!QFile::exists(tz::appleDoubleCompanionPath(bare)));

        // A companion we cannot parse is left alone and the setter says so.
        const QString broken = makeCase(u"broken"_s, false, QString());
        QVERIFY(writeAll(tz::appleDoubleCompanionPath(broken), "junk"));
        // The setter fails on the junk companion, and reading the bit then reports it unset.
        QVERIFY(!tz::setInvisibleForFileAtPath(broken));
        QVERIFY(!tz::fileInvisibleBitSet(broken));
    }

    void finderFlagChangesThroughReferences()
    {
        const QString path = makeCase(u"referenced"_s, false, QString());
        tz::FSRef ref;
        QVERIFY(tz::getFSRef(path, &ref));
        // Setting 0x0401 puts 0x04 into byte 8 and 0x01 into byte 9; SetInvisible then adds 0x40,
        // so byte 8 reads 0x44.
        QCOMPARE(tz::MoreFiles_X_FSChangeFinderFlags(ref, true, 0x0401), tz::fsNoError);
        QCOMPARE(tz::MoreFiles_X_FSSetInvisible(ref), tz::fsNoError);
        QByteArray info;
        QCOMPARE(tz::readFinderInfo(path, &info), tz::AppleDoubleStatus::Ok);
        QCOMPARE(quint8(info[8]), quint8(0x44));
        QCOMPARE(quint8(info[9]), quint8(0x01));
        // Clearing 0x0400 drops the 0x04 and leaves 0x40; SetVisible clears that, so byte 8
        // returns to 0x00 while byte 9 keeps its 0x01.
        QCOMPARE(tz::MoreFiles_X_FSChangeFinderFlags(ref, false, 0x0400), tz::fsNoError);
        QCOMPARE(tz::MoreFiles_X_FSSetVisible(ref), tz::fsNoError);
        QCOMPARE(tz::readFinderInfo(path, &info), tz::AppleDoubleStatus::Ok);
        QCOMPARE(quint8(info[8]), quint8(0x00));
        QCOMPARE(quint8(info[9]), quint8(0x01));

        // A reference to an item that was replaced since fails without writing anything.
        QVERIFY(writeAll(path + u".new"_s, "replacement")); // made while the old one lives: another inode
        QVERIFY(QFile::remove(path));
        // The companion is removed too, so any write through the stale reference would show up as
        // a new companion, which the last check rules out.
        QVERIFY(QFile::remove(tz::appleDoubleCompanionPath(path)));
        QVERIFY(QFile::rename(path + u".new"_s, path));
        // The reference still names the removed item, not the one now at the path, so the call
        // must fail.
        QVERIFY(tz::MoreFiles_X_FSSetInvisible(ref) != tz::fsNoError);
        QVERIFY(!QFile::exists(tz::appleDoubleCompanionPath(path)));
    }

    // Starting state -> result, final name, bit and log text. Every item has a companion holding
    // a resource fork, which must end up beside the final name.
    void makeVisible_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bit");
        QTest::addColumn<QString>("dotHidden");
        QTest::addColumn<QStringList>("occupied");
        QTest::addColumn<bool>("lite");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("finalName");
        QTest::addColumn<QString>("log");  // "" for none; %1 the folder, %2 the starting name, %3 the new name
        QTest::addColumn<bool>("logLine"); // with the log-line prefix

        const QStringList none;
        const QString noList;
        // Rename-failure message; the rows below fill only %3 here and leave %1 and %2 for
        // makeVisible to fill with the folder and starting name.
        const QString failed = u"Could not rename %1/%2 to %1/%3"_s;
        // The full rename wraps the base name in a marker per reason and keeps the extension:
        // ".notes.txt" becomes "dot(.notes).txt", while the lite form only swaps the leading dot
        // for "(.)".
        QTest::newRow("dot name") << u".notes.txt"_s << false << noList << none << false << true << u"dot(.notes).txt"_s
                                  << u""_s << false;
        QTest::newRow("dot name, lite") << u".notes.txt"_s << false << noList << none << true << true
                                        << u"(.)notes.txt"_s << u""_s << false;
        QTest::newRow("dot name, no extension")
            << u".profile"_s << false << noList << none << false << true << u"dot(.profile)"_s << u""_s << false;
        QTest::newRow("dot name, no extension, lite")
            << u".profile"_s << false << noList << none << true << true << u"(.)profile"_s << u""_s << false;
        QTest::newRow("dot folder") << u".cache/"_s << false << noList << none << false << true << u"dot(.cache)"_s
                                    << u""_s << false;
        // With only the bit set, both forms clear it and keep the name, so no rename and no log
        // line.
        QTest::newRow("bit only") << u"notes.txt"_s << true << noList << none << false << true << u"notes.txt"_s
                                  << u""_s << false;
        QTest::newRow("bit only, lite") << u"notes.txt"_s << true << noList << none << true << true << u"notes.txt"_s
                                        << u""_s << false;
        // Markers nest dot innermost, then the bit, then the ".hidden" listing, as ".all.cfg"
        // shows; the lite form renames only for the dot, though the bit still ends cleared.
        QTest::newRow("dot and bit") << u".both.txt"_s << true << noList << none << false << true
                                     << u"inv isible_bit(dot(.both)).txt"_s << u""_s << false;
        QTest::newRow("dot and bit, lite")
            << u".both.txt"_s << true << noList << none << true << true << u"(.)both.txt"_s << u""_s << false;
        QTest::newRow("listed") << u"listed.txt"_s << false << u"listed.txt\n"_s << none << false << true
                                << u"in_dot_hiddenfile(listed).txt"_s << u""_s << false;
        // The lite form leaves a listed name as it is and only logs it as a system invisible file.
        QTest::newRow("listed, lite") << u"listed.txt"_s << false << u"listed.txt\n"_s << none << true << true
                                      << u"listed.txt"_s << u"System invisible file at path: %1/%2"_s << false;
        QTest::newRow("all three marks") << u".all.cfg"_s << true << u".all.cfg"_s << none << false << true
                                         << u"in_dot_hiddenfile(inv isible_bit(dot(.all))).cfg"_s << u""_s << false;
        QTest::newRow("listed and bit, lite")
            << u"listed.txt"_s << true << u"listed.txt"_s << none << true << true << u"listed.txt"_s << u""_s << false;
        // A "~" name is kept by both forms, each logging it with its own message.
        QTest::newRow("backup name") << u"notes~"_s << false << noList << none << false << true << u"notes~"_s
                                     << u"Mysteriously invisible file at path: %1/%2"_s << false;
        QTest::newRow("backup name, lite") << u"notes~"_s << false << noList << none << true << true << u"notes~"_s
                                           << u"System invisible file at path: %1/%2"_s << false;
        // A root-list name outside the root folder is already shown, so it stays untouched and
        // nothing is logged.
        QTest::newRow("root list name is shown")
            << u"usr"_s << false << noList << none << false << true << u"usr"_s << u""_s << false;
        // When the new name is taken the call fails and the path stays; only the full form's
        // message carries the log-line prefix.
        QTest::newRow("new name taken") << u".taken.txt"_s << false << noList << QStringList{u"dot(.taken).txt"_s}
                                        << false << false << u".taken.txt"_s
                                        << failed.arg(u"%1"_s, u"%2"_s, u"dot(.taken).txt"_s) << true;
        QTest::newRow("new name taken, lite")
            << u".taken.txt"_s << false << noList << QStringList{u"(.)taken.txt"_s} << true << false << u".taken.txt"_s
            << failed.arg(u"%1"_s, u"%2"_s, u"(.)taken.txt"_s) << false;
        // Even when the rename fails, the bit cleared before it is not set again.
        QTest::newRow("new name taken, bit stays cleared")
            << u".taken.txt"_s << true << noList << QStringList{u"inv isible_bit(dot(.taken)).txt"_s} << false << false
            << u".taken.txt"_s << failed.arg(u"%1"_s, u"%2"_s, u"inv isible_bit(dot(.taken)).txt"_s) << true;
    }
    void makeVisible()
    {
        QFETCH(QString, name);
        QFETCH(bool, bit);
        QFETCH(QString, dotHidden);
        QFETCH(QStringList, occupied);
        QFETCH(bool, lite);
        QFETCH(bool, result);
        QFETCH(QString, finalName);
        QFETCH(QString, log);
        QFETCH(bool, logLine);

        // The occupied names go in the same case folder, where they block the intended new name.
        const QString start = makeCase(name, bit, dotHidden, occupied);
        QVERIFY(!start.isNull());
        tz::AppleDouble companion;
        // makeCase writes a companion only when it sets the bit, so without the bit none exists
        // yet.
        QCOMPARE(tz::readAppleDouble(start, &companion),
                 bit ? tz::AppleDoubleStatus::Ok : tz::AppleDoubleStatus::Absent);
        // A 4-byte resource fork on every item lets the test check that the companion follows a
        // rename.
        companion.setEntry(tz::appleDoubleResourceForkEntry, "fork");
        QVERIFY(tz::writeAppleDouble(start, companion));
        const QString folder = QFileInfo(start).path();

        QString path = start;
        StdErrCapture capture;
        // The capture starts just before the call, so only this call's log lines are counted.
        QCOMPARE(lite ? tz::makeFileVisibleLite(&path) : tz::makeFileVisible(&path), result);
        const QString text = QString::fromUtf8(capture.text());

        const QString finalPath = folder + u'/' + (finalName.endsWith(u'/') ? finalName.chopped(1) : finalName);
        // On success the path argument holds the final name; on failure it must still hold the
        // starting path.
        QCOMPARE(path, result ? finalPath : start);
        QVERIFY(QFileInfo::exists(finalPath));
        // The old name survives only when no rename took place.
        QCOMPARE(QFileInfo::exists(start), start == finalPath);
        QVERIFY(!tz::fileInvisibleBitSet(finalPath));
        // The 4 bytes of "fork" must be readable at the final name, and the starting name's
        // companion must be gone whenever the name changed.
        QCOMPARE(tz::resourceForkSize(finalPath), 4);
        if (start != finalPath)
            QVERIFY(!QFile::exists(tz::appleDoubleCompanionPath(start)));

        if (log.isEmpty()) {
            QCOMPARE(text, QString());
            return;
        }
        const QString message = log.arg(folder, QFileInfo(start).fileName());
        QCOMPARE(capture.lineCount(), 1);
        // Without the log-line prefix the text must end with "] " and the message; rows with
        // logLine skip this and use the stricter pattern below.
        QVERIFY2(text.endsWith(u"] "_s + message + u'\n') || logLine, qPrintable(text));
        if (logLine) {
            // The prefix names the source file, a line number after "#" and the method, then the
            // message, escaped so its "/" or "(" match literally.
            const QRegularExpression prefix(
                uR"(\] "TzNSFileManagerFileIsVisible\.cpp",#\d+ \(\+\[NSFileManager\(fileIsVisible\) makeFileVisible:\]\) )"_s
                + QRegularExpression::escape(message) + u"\n$"_s);
            QVERIFY2(prefix.match(text).hasMatch(), qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestFileIsVisible)
#include "tst_TzNSFileManagerFileIsVisible.moc"
