/*
 * Tests how systemVersionFromRelease packs a kernel release string into a version number, and how
 * the version thresholds and the cached SystemVersion value behave. Each decimal digit lands in
 * one hex digit: the major part, clamped to 99, takes the high byte, then minor and patch take one
 * digit each, clamped to 9. Text after a part's digits is ignored, and missing parts count as 0.
 * setSystemVersionForTesting stores a value that SystemVersion returns as is, and 0 clears it so
 * the next call reads uname again.
 */
#include <tzkit/Functions/SystemVersion.h>

#include <QTest>

#include <sys/utsname.h>

using namespace tz;

class tst_SystemVersion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void releaseDigits_data();
    void releaseDigits();
    void thresholds_data();
    void thresholds();
    void cachedFromUname();
};

void tst_SystemVersion::releaseDigits_data()
{
    QTest::addColumn<QByteArray>("release");
    QTest::addColumn<unsigned>("value");
    // 10, 4 and 2 become 0x10, 4 and 2, giving 0x1042.
    QTest::newRow("three parts") << QByteArray("10.4.2") << 0x1042u;
    // Text after the patch digits is ignored: 6.1.0 gives 0x0610.
    QTest::newRow("Debian kernel") << QByteArray("6.1.0-18-amd64") << 0x0610u;
    // The suffix ends the minor part at 8, and the missing patch counts as 0.
    QTest::newRow("suffix on the minor part") << QByteArray("6.8-rc3") << 0x0680u;
    // 15 and 131 each clamp to 9, giving 0x0599.
    QTest::newRow("minor and patch clamp to 9") << QByteArray("5.15.131") << 0x0599u;
    QTest::newRow("major clamps to 99") << QByteArray("123.4.5") << 0x9945u;
    QTest::newRow("major only") << QByteArray("6") << 0x0600u;
    // Parts are read as numbers, so 06, 01 and 02 become 6, 1 and 2.
    QTest::newRow("leading zeros") << QByteArray("06.01.02") << 0x0612u;
    // A release that does not start with a digit gives 0, the same as empty text.
    QTest::newRow("no leading number") << QByteArray("v6.1") << 0u;
    QTest::newRow("empty") << QByteArray() << 0u;
}

void tst_SystemVersion::releaseDigits()
{
    QFETCH(QByteArray, release);
    QFETCH(unsigned, value);
    QCOMPARE(systemVersionFromRelease(release), value);
}

void tst_SystemVersion::thresholds_data()
{
    QTest::addColumn<unsigned>("version");
    QTest::addColumn<bool>("jaguar");
    QTest::addColumn<bool>("panther");
    QTest::addColumn<bool>("tiger");
    // The rows put the thresholds at 0x1020, 0x1030 and 0x1040: 0x1039 and 0x103F pass
    // isPantherOrLater but not isTigerOrLater, and 0x101F falls just short of isJaguarOrLater.
    QTest::newRow("0x1039") << 0x1039u << true << true << false;
    QTest::newRow("0x1040") << 0x1040u << true << true << true;
    QTest::newRow("0x101F") << 0x101Fu << false << false << false;
    QTest::newRow("0x1020") << 0x1020u << true << false << false;
    QTest::newRow("0x102F") << 0x102Fu << true << false << false;
    QTest::newRow("0x103F") << 0x103Fu << true << true << false;
    QTest::newRow("0xFFFF") << 0xFFFFu << true << true << true;
}

void tst_SystemVersion::thresholds()
{
    QFETCH(unsigned, version);
    QFETCH(bool, jaguar);
    QFETCH(bool, panther);
    QFETCH(bool, tiger);
    setSystemVersionForTesting(version);
    QCOMPARE(SystemVersion(), version);
    QCOMPARE(isJaguarOrLater(), jaguar);
    // isJag gives the same answer as isJaguarOrLater in every row.
    QCOMPARE(isJag(), jaguar);
    QCOMPARE(isPantherOrLater(), panther);
    QCOMPARE(isTigerOrLater(), tiger);
    // Clears the stored value so a later test reads uname again.
    setSystemVersionForTesting(0);
}

void tst_SystemVersion::cachedFromUname()
{
    utsname name{};
    QCOMPARE(::uname(&name), 0);
    const unsigned expected = systemVersionFromRelease(QByteArrayView(name.release));
    // A release that gave 0 would make the comparison below meaningless.
    QVERIFY(expected != 0);
    // Clearing the stored value makes the next call read uname and keep its answer.
    setSystemVersionForTesting(0);
    QCOMPARE(SystemVersion(), expected);
    // A cached value is kept, not asked again.
    setSystemVersionForTesting(0x1042);
    // A stored value is returned as given, without a uname call.
    QCOMPARE(SystemVersion(), 0x1042u);
    setSystemVersionForTesting(0);
    QCOMPARE(SystemVersion(), expected);
}

QTEST_APPLESS_MAIN(tst_SystemVersion)
#include "tst_SystemVersion.moc"
