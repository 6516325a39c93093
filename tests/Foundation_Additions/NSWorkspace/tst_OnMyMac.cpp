/*
 * Tests the marker file name built from the effective user's login and tz::OnMyMac, which looks
 * for that marker in HOME, here pointed at a temporary folder.
 */
#include <tzkit/Foundation_Additions/NSWorkspace/OnMyMac.h>

#include <tzkit/Foundation_Additions/NSData/TzNSDataDigest.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataHexadecimalRepresentation.h>

#include "support/StdErrCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// One process, one answer: the marker is there at the first call, gone at the second.
class TestOnMyMac : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markerName()
    {
        const passwd* me = ::getpwuid(::geteuid());
        QVERIFY(me);
        const QByteArray login(me->pw_name);
        const QString name = tz::onMyMacMarkerName();
        // The name is "zz", then the 40 hex digits of the login's SHA-1 digest, then ".txt": 2 +
        // 40 + 4 = 46 characters.
        QCOMPARE(name, u"zz"_s + tz::hexadecimalRepresentation(tz::sha1Digest(login)) + u".txt"_s);
        QCOMPARE(name.size(), 2 + 40 + 4);
    }

    void markedAccountIsFoundOnceAndKept()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // HOME is moved so the marker is looked for only in the temporary folder.
        qputenv("HOME", QFile::encodeName(home.path()));
        QFile marker(home.filePath(tz::onMyMacMarkerName()));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        {
            StdErrCapture capture;
            QVERIFY(tz::OnMyMac());
            QVERIFY2(capture.text().endsWith("] On My Mac!\n"), capture.text().constData());
            // The first call logs exactly one line, which ends with "On My Mac!".
            QCOMPARE(capture.lineCount(), 1);
        }
        QVERIFY(marker.remove());
        StdErrCapture capture;
        QVERIFY(tz::OnMyMac());
        // With the marker gone, the second call still answers true and logs nothing, so the first
        // answer is kept.
        QCOMPARE(capture.text(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestOnMyMac)
#include "tst_OnMyMac.moc"
