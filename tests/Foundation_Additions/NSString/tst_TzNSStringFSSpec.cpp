/*
 * Checks tz::getFSRef and tz::getFSSpec. The first turns a path into a file reference; the second
 * turns it into a record of volume, parent id and length-prefixed older name. Both log one line to
 * standard error for each lookup that fails. Temporary folders supply real paths. StdErrCapture
 * collects what is written to standard error while it lives, so each test can require silence on
 * success or exact lines on failure. The expected volume and parent id for the spec test come from
 * tz::FSPathMakeRef, FSGetCatalogInfo and FSGetVRefNum on the parent folder.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringFSSpec.h>

#include <tzkit/Carbon/FSCatalogInfo.h>
#include <tzkit/Carbon/FSVolumes.h>
#include "support/StdErrCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestFSSpec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void existingPathGivesItsReferenceQuietly()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The path is resolved with canonicalPath so it has the same form as ref.path, which it is
        // compared against.
        const QString path = QDir(dir.path()).canonicalPath();
        // The capture is created before the call, so anything getFSRef writes to standard error is
        // caught.
        StdErrCapture capture;
        const tz::FSRef ref = tz::getFSRef(path);
        QCOMPARE(ref.path, path);
        QVERIFY(tz::FSRefValid(ref));
        QCOMPARE(capture.text(), QByteArray());
    }

    void missingPathLogsItsStatus()
    {
        const QString path = u"/nonexistent-folder-of-tests/item"_s;
        StdErrCapture capture;
        const tz::FSRef ref = tz::getFSRef(path);
        QVERIFY(ref.isNull());
        QVERIFY(!tz::FSRefValid(ref));
        const QByteArray text = capture.text();
        QCOMPARE(capture.lineCount(), 1);
        // The logged line names the source file followed by ",#". Its end carries the method
        // label, the status -43 and the path.
        QVERIFY2(text.contains("\"TzNSStringFSSpec.cpp\",#"), text.constData());
        QVERIFY2(text.endsWith(" (-[NSString(FSSpec) getFSRef]) -43 returned from FSPathMakeRef for path "
                               "/nonexistent-folder-of-tests/item\n"),
                 text.constData());
    }

    void specificationNamesVolumeParentAndName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("olderName");
        // Expected older names are length-prefixed bytes: the first byte counts the bytes that
        // follow. "Report.txt" has ten bytes, so it gets 0x0a.
        QTest::newRow("short name") << u"Report.txt"_s << QByteArray("\x0aReport.txt");
        // A character outside Mac OS Roman becomes '?', giving the five bytes "?.txt".
        QTest::newRow("character outside Mac OS Roman") << u"\u4e2d.txt"_s << QByteArray("\x05?.txt");
        // A 40-character name is cut to 31 bytes, so its length byte is 0x1f.
        QTest::newRow("long name cut to 31 bytes")
            << QString(40, u'n') << (QByteArray(1, '\x1f') + QByteArray(31, 'n'));
    }
    void specificationNamesVolumeParentAndName()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, olderName);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = QDir(dir.path()).canonicalPath();
        QFile file(folder + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        tz::FSRef parent;
        tz::FSCatalogInfo parentInfo;
        // The expected values come from the parent folder: its catalog node id must equal the
        // spec's parID, and its volume must equal the spec's vRefNum.
        QCOMPARE(tz::FSPathMakeRef(folder, &parent), tz::fsNoError);
        QCOMPARE(tz::FSGetCatalogInfo(parent, tz::fsCatInfoNodeID, &parentInfo), tz::fsNoError);
        tz::FSVolumeRefNum volume = 0;
        QCOMPARE(tz::FSGetVRefNum(parent, &volume), tz::fsNoError);

        // Capture starts only here, so the setup lookups above do not count against the required
        // empty output.
        StdErrCapture capture;
        const tz::FSSpec spec = tz::getFSSpec(file.fileName());
        QCOMPARE(spec.vRefNum, volume);
        QCOMPARE(spec.parID, parentInfo.nodeID);
        QCOMPARE(spec.name, olderName);
        QCOMPARE(capture.text(), QByteArray());
    }

    void missingPathLogsBothLookups()
    {
        StdErrCapture capture;
        const tz::FSSpec spec = tz::getFSSpec(u"/nonexistent-folder-of-tests/item"_s);
        // A failed lookup leaves the spec zeroed, with an empty name.
        QCOMPARE(spec.vRefNum, 0);
        QCOMPARE(spec.parID, 0u);
        QVERIFY(spec.name.isEmpty());
        // The text ends with a newline, so splitting leaves an empty last element. Three elements
        // therefore mean two logged lines: the FSPathMakeRef failure, then the FSGetCatalogInfo
        // failure under getFSSpec's label.
        const QList<QByteArray> lines = capture.text().split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).endsWith("-43 returned from FSPathMakeRef for path /nonexistent-folder-of-tests/item"),
                 lines.at(0).constData());
        QVERIFY2(lines.at(1).contains(" (-[NSString(FSSpec) getFSSpec]) "), lines.at(1).constData());
        QVERIFY2(lines.at(1).contains(" returned from FSGetCatalogInfo for path /nonexistent-folder-of-tests/item"),
                 lines.at(1).constData());
    }
};

QTEST_GUILESS_MAIN(TestFSSpec)
#include "tst_TzNSStringFSSpec.moc"
