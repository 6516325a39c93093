/*
 * Exercises ConstructDirectoryAtPath in real temporary folders. It covers making missing folder
 * chains, leaving an existing folder alone, expanding ~, moving a file that is in the way aside
 * with a dated notice, and failing when the blocking item may not or cannot be moved. With false
 * as the second argument a blocking item makes the call fail, and with true a blocking file is
 * renamed. The main bundle path points at a fake app folder, whose name appears in the notice.
 * StdErrCapture collects what the function logs, so a case can check the exact text or that
 * nothing was logged.
 */
#include <tzkit/Foundation/Date.h>
#include <tzkit/Foundation_Additions/NSBundle/Bundle.h>
#include <tzkit/Foundation_Additions/NSFileManager/ConstructDirectoryAtPath.h>
#include <tzkit/Graphics/TzNSDateFilenameLegalDate.h>

#include "support/LockedFolder.h"
#include "support/StdErrCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // True only when the whole text was written.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, so comparisons fail instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList namesIn(const QString& folder)
{
    // Hidden and system entries are listed too, so no stray file can escape a comparison. Sorting
    // by name keeps the lists in a stable order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Building folder paths in real temporary folders, one fresh folder per case.
class tst_ConstructDirectoryAtPath : public QObject
{
    Q_OBJECT

    QTemporaryDir _dir;
    int _serial = 0;

    QString freshFolder()
    {
        // Each case gets case1, case2 and so on, so what one case leaves behind never affects
        // another. An empty string means mkpath failed.
        const QString path = _dir.path() + u"/case"_s + QString::number(++_serial);
        return QDir().mkpath(path) ? path : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        QVERIFY(QDir().mkpath(_dir.path() + u"/Burner Catalogue.app"_s));
        tz::bundle::setMainBundlePath(_dir.path() + u"/Burner Catalogue.app"_s);
    }
    // Clears the bundle path so nothing later still points into the removed temporary folder.
    void cleanupTestCase() { tz::bundle::setMainBundlePath({}); }

    void missingFoldersAreMade_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("made");
        QTest::newRow("three levels") << u"a/b/c"_s << u"a/b/c"_s;
        QTest::newRow("trailing and doubled slashes") << u"a//b/"_s << u"a/b"_s;
        QTest::newRow("through a link to a folder") << u"link/new"_s << u"real/new"_s;
    }
    void missingFoldersAreMade()
    {
        QFETCH(QString, relative);
        QFETCH(QString, made);
        const QString folder = freshFolder();
        QVERIFY(QDir().mkdir(folder + u"/real"_s));
        QVERIFY(QFile::link(folder + u"/real"_s, folder + u"/link"_s));
        StdErrCapture capture;
        QVERIFY(tz::ConstructDirectoryAtPath(folder + u'/' + relative, false));
        QVERIFY(QFileInfo(folder + u'/' + made).isDir());
        QVERIFY(!QFileInfo(folder + u'/' + made).isSymLink());
        // A successful build with nothing in the way logs nothing.
        QCOMPARE(capture.lineCount(), 0);
    }

    void anExistingFolderIsLeftAlone()
    {
        const QString folder = freshFolder();
        QVERIFY(QDir().mkpath(folder + u"/a/b"_s));
        QVERIFY(writeText(folder + u"/a/b/keep"_s, "kept"));
        const QStringList before = namesIn(folder + u"/a"_s);
        QVERIFY(tz::ConstructDirectoryAtPath(folder + u"/a/b"_s, true));
        // Moving is allowed here, but b is already a folder, so neither a nor b may change.
        QCOMPARE(namesIn(folder + u"/a"_s), before);
        QCOMPARE(namesIn(folder + u"/a/b"_s), QStringList{u"keep"_s});
    }

    void homeIsExpanded()
    {
        const QString folder = freshFolder();
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(folder));
        const bool made = tz::ConstructDirectoryAtPath(u"~/x/y"_s, false);
        // HOME is restored before any check, since a failing QVERIFY returns at once and would
        // leave it changed.
        qputenv("HOME", home);
        QVERIFY(made);
        QVERIFY(QFileInfo(folder + u"/x/y"_s).isDir());
    }

    void aFileInTheWayIsMovedAside()
    {
        const QString folder = freshFolder();
        const QString mid = folder + u"/mid"_s;
        QVERIFY(writeText(mid, "old contents"));
        // The time is read before and after the call because it can move on during the call. The
        // dates in the new names must match one of the two readings.
        const QString before = tz::filenameLegalDateTime(*tz::Date::now());
        QVERIFY(!before.isEmpty());
        StdErrCapture capture;
        QVERIFY(tz::ConstructDirectoryAtPath(mid + u"/c/d"_s, true));
        const QString after = tz::filenameLegalDateTime(*tz::Date::now());
        QVERIFY(QFileInfo(mid + u"/c/d"_s).isDir());

        const QStringList names = namesIn(folder);
        // Three entries: the renamed file, the notice file and the new mid folder.
        QCOMPARE(names.size(), 3);
        const auto dateIn = [&](const QString& pattern) {
            const QRegularExpression expression(pattern);
            for (const QString& name : names) {
                const QRegularExpressionMatch match = expression.match(name);
                if (match.hasMatch())
                    return match.captured(1);
            }
            return QString();
        };
        // Both patterns capture only the date, so the renamed file and the notice can be checked
        // against before and after separately.
        const QString movedDate = dateIn(u"^X (.+) mid$"_s);
        const QString noticeDate = dateIn(u"^mid NOTICE (.+) \\.txt$"_s);
        QVERIFY2(movedDate == before || movedDate == after, qPrintable(names.join(u" | "_s)));
        QVERIFY(noticeDate == before || noticeDate == after);
        // The date in a filename must hold no path separator and no colon.
        QVERIFY(!movedDate.contains(u'/') && !movedDate.contains(u':'));

        const QString moved = folder + u"/X "_s + movedDate + u" mid"_s;
        QCOMPARE(contents(moved), QByteArray("old contents"));
        // %1 is mid and appears twice, as the old name and as the folder that needed the place. %2
        // is the name the file was moved to.
        const QString notice =
            u"file \"%1\"\nrenamed by Burner Catalogue.app to:\n\"%2\"\n to allow creation of folder\n\"%1\""_s.arg(
                mid, moved);
        QCOMPARE(QString::fromUtf8(contents(folder + u"/mid NOTICE "_s + noticeDate + u" .txt"_s)), notice);
        const QByteArray log = capture.text();
        // The log line has to carry the source file name and the function tag, followed by the
        // notice text.
        QVERIFY(log.contains("\"ConstructDirectoryAtPath.cpp\",#"));
        QVERIFY(log.contains("(ConstructDirectoryAtPath) " + notice.toUtf8()));
    }

    void aConflictWithoutMovingFails()
    {
        const QString folder = freshFolder();
        const QString mid = folder + u"/mid"_s;
        // A link to a name that does not exist still blocks the path, even though it is broken.
        QVERIFY(QFile::link(u"nowhere"_s, mid)); // a broken link is in the way too
        StdErrCapture capture;
        QVERIFY(!tz::ConstructDirectoryAtPath(mid + u"/c"_s, false));
        QVERIFY(capture.text().endsWith("(ConstructDirectoryAtPath) Could not create directory at "
                                        + QFile::encodeName(mid) + " because of name-conflict with file\n"));
        // On failure nothing is renamed or created, and the link stays where it was.
        QCOMPARE(namesIn(folder), QStringList{u"mid"_s});
        QVERIFY(QFileInfo(mid).isSymLink());
    }

    void aRefusedMoveFails()
    {
        const QString folder = freshFolder();
        const QString mid = folder + u"/mid"_s;
        QVERIFY(writeText(mid, "stays"));
        const LockedFolder locked(folder);
        QVERIFY2(locked.isLocked(), qPrintable(locked.error()));
        StdErrCapture capture;
        QVERIFY(!tz::ConstructDirectoryAtPath(mid + u"/c"_s, true));
        // A refused move fails without logging, unlike the case where moving is not allowed.
        QCOMPARE(capture.lineCount(), 0);
        QCOMPARE(namesIn(folder), QStringList{u"mid"_s});
        QCOMPARE(contents(mid), QByteArray("stays"));
    }

    void aFolderThatCannotBeMadeFails()
    {
        const QString folder = freshFolder();
        const LockedFolder locked(folder);
        QVERIFY2(locked.isLocked(), qPrintable(locked.error()));
        QVERIFY(!tz::ConstructDirectoryAtPath(folder + u"/new/deeper"_s, true));
        // An empty path also fails.
        QVERIFY(!tz::ConstructDirectoryAtPath(QString(), true));
    }
};

QTEST_GUILESS_MAIN(tst_ConstructDirectoryAtPath)
#include "tst_ConstructDirectoryAtPath.moc"
