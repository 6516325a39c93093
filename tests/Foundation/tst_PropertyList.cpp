/*
 * Tests reading and writing of tz::propertyList in XML and binary form. It covers round trips of
 * sample values, key order, and the refusal of malformed, hostile or oversized input. It also
 * covers how files are read within limits, how writes replace files atomically, and strings that
 * cannot be written. Some checks run in a forked child under an alarm or a resource limit, so a
 * hang, unbounded growth or a short write shows up as an exit status. Helpers from
 * support/BinaryPlist.h build the binary inputs directly, and xmlList wraps small XML bodies.
 */
#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Data.h>
#include <tzkit/Foundation/Date.h>
#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/PropertyList.h>
#include <tzkit/Foundation/PropertyListLimits.h>
#include <tzkit/Foundation/String.h>
#include "support/BinaryPlist.h"
#include "support/StdErrCapture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tz;
using namespace testplist;
using namespace Qt::StringLiterals;

class tst_PropertyList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void readsXmlInFileOrder();
    void repeatedKeysAreReadAsWritten_data();
    void repeatedKeysAreReadAsWritten();
    void rejectsGarbage_data();
    void rejectsGarbage();
    void writeFileIsAtomic();
    void readFileTakesOnlyASmallRegularFile_data();
    void readFileTakesOnlyASmallRegularFile();
    void notQuiteXmlIsRefused_data();
    void notQuiteXmlIsRefused();
    void xmlNumbersAndTextAreRead_data();
    void xmlNumbersAndTextAreRead();
    void hostileListsAreRefused_data();
    void hostileListsAreRefused();
    void listsAtTheLimitsAreRead_data();
    void listsAtTheLimitsAreRead();
    void shortWriteKeepsEarlierFile_data();
    void shortWriteKeepsEarlierFile();
    void stringsRoundTripOrAreRefused_data();
    void stringsRoundTripOrAreRefused();
    void binaryDatesRoundTrip_data();
    void binaryDatesRoundTrip();
};

namespace {

// Whole seconds: the XML form keeps dates to the second.
Id sample()
{
    // Holds one value of each kind the forms carry: a string with a non-ASCII letter, a negative
    // 64-bit integer, a real and a boolean. It also holds data with a zero byte and a 0xff byte, a
    // date a day past the reference date, and an array holding an empty dictionary.
    return Dictionary::make({
        {u"name"_s, str(u"Drive \u00e9"_s)},
        {u"count"_s, num(std::int64_t(-42))},
        {u"ratio"_s, num(2.5)},
        {u"ok"_s, boolean(true)},
        {u"blob"_s, Data::make(QByteArray("\x00\x01\xff", 3))},
        {u"when"_s, Date::make(Date::referenceDateOffset + 86400.0)},
        {u"list"_s, Array::make({str(u"a"_s), Dictionary::make()})},
    });
}

int nesting(const Id& object)
{
    int levels = 0;
    // Follows the first element of each nonempty array and counts the arrays. For example, an
    // array holding one string counts 1, and an empty array is not counted.
    for (auto a = cast<Array>(object); a && a->count() > 0; a = cast<Array>(a->objectAtIndex(0)))
        ++levels;
    return levels;
}

// Runs body in a child process and answers its exit status (-1 when it did not exit).
template <typename Body>
int inChild(Body body)
{
    // The child runs body and leaves through _exit, so the parent's atexit handlers and stdio
    // buffers are not run or flushed a second time.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal did not exit, so it yields -1. That covers SIGALRM from a
    // deadline or a crash, and no row expects -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty byte array, so comparisons with earlier
    // contents simply fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_PropertyList::roundTrip_data()
{
    QTest::addColumn<int>("format");
    // Each row names one of the two formats. repeatedKeysAreReadAsWritten and
    // shortWriteKeepsEarlierFile reuse these rows.
    QTest::newRow("xml") << int(propertyList::Format::Xml);
    QTest::newRow("binary") << int(propertyList::Format::Binary);
}

void tst_PropertyList::roundTrip()
{
    QFETCH(int, format);
    const Id original = sample();
    const QByteArray bytes = propertyList::toData(original, propertyList::Format(format));
    QVERIFY(!bytes.isEmpty());
    const Id back = propertyList::fromData(bytes);
    QVERIFY2(isEqual(original, back), qPrintable(describe(back)));
    // isEqual treats true and 1 as equal, so isBoolean checks that the value did not come back as
    // an integer.
    QVERIFY(as<Number>(as<Dictionary>(back)->objectForKey(u"ok"_s))->isBoolean());
}

void tst_PropertyList::readsXmlInFileOrder()
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>b</key><integer>2</integer><key>a</key><string>x</string></dict></plist>)";
    // The file writes key b before key a, and reading must keep that order rather than sort the
    // keys.
    const auto d = cast<Dictionary>(propertyList::fromData(xml));
    QVERIFY(d);
    QCOMPARE(textOf(d->allKeys().at(0)), u"b"_s);
    QCOMPARE(textOf(d->allKeys().at(1)), u"a"_s);
}

void tst_PropertyList::repeatedKeysAreReadAsWritten_data()
{
    roundTrip_data();
}

// The dictionaries of a list mostly repeat their keys in the same places; keys that differ there,
// one the start of another, or that sit deeper or later than usual must still be read as written.
void tst_PropertyList::repeatedKeysAreReadAsWritten()
{
    QFETCH(int, format);
    QList<Dictionary::Entry> wide;
    for (int i = 0; i < 40; ++i)
        wide.append({str(u"k"_s + QString::number(i % 20) + (i < 20 ? u""_s : u"x"_s)), num(std::int64_t(i))});
    Id deep = Dictionary::make({{u"leaf"_s, str(u"bottom"_s)}});
    for (int level = 0; level < 20; ++level)
        deep = Dictionary::make({{level % 2 ? u"odd"_s : u"even"_s, deep}, {u"level"_s, num(std::int64_t(level))}});
    // The first two dictionaries swap their key order. The third puts ab before a, the fourth
    // pairs a nested key of the same name with an empty key, and the wide dictionary appears
    // twice.
    const Id original = Array::make({
        Dictionary::make({{u"a"_s, num(std::int64_t(1))}, {u"b"_s, num(std::int64_t(2))}}),
        Dictionary::make({{u"b"_s, num(std::int64_t(3))}, {u"a"_s, num(std::int64_t(4))}}),
        Dictionary::make({{u"ab"_s, num(std::int64_t(5))}, {u"a"_s, num(std::int64_t(6))}}),
        Dictionary::make({{u"a"_s, Dictionary::make({{u"a"_s, str(u"inner"_s)}})}, {u""_s, str(u"empty key"_s)}}),
        Dictionary::make(wide),
        Dictionary::make(wide),
        deep,
    });
    const Id back = propertyList::fromData(propertyList::toData(original, propertyList::Format(format)));
    QVERIFY2(isEqual(original, back), qPrintable(describe(back)));
    // Equal dictionaries may differ in order: the keys are compared in place, in file order.
    const auto list = cast<Array>(back);
    QVERIFY(list);
    // isEqual passed above, so this loop checks only that each dictionary's keys come back in the
    // order they were written.
    for (qsizetype i = 0; i < list->count(); ++i) {
        QList<QString> read;
        QList<QString> written;
        for (const Id& key : cast<Dictionary>(list->objectAtIndex(i))->allKeys())
            read.append(textOf(key));
        for (const Id& key : cast<Dictionary>(as<Array>(original)->objectAtIndex(i))->allKeys())
            written.append(textOf(key));
        QCOMPARE(read, written);
    }
}

void tst_PropertyList::rejectsGarbage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("this is not a property list at all");
    // Only the first 40 bytes of a valid binary list remain.
    QTest::newRow("truncated binary") << propertyList::toData(sample(), propertyList::Format::Binary).left(40);
    QTest::newRow("unclosed xml") << QByteArray("<?xml version=\"1.0\"?><plist><array><string>a");
}

void tst_PropertyList::rejectsGarbage()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!propertyList::fromData(bytes));
}

void tst_PropertyList::writeFileIsAtomic()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.plist"_s);
    QVERIFY(propertyList::writeFile(sample(), path));
    QVERIFY(isEqual(propertyList::readFile(path), sample()));
    // An object a property list cannot hold leaves the earlier file as it was.
    QVERIFY(!propertyList::writeFile(Dictionary::make({{num(1), num(2)}}), path));
    QVERIFY(isEqual(propertyList::readFile(path), sample()));
    // A missing file reads as a null Id.
    QVERIFY(!propertyList::readFile(dir.filePath(u"missing"_s)));
}

void tst_PropertyList::readFileTakesOnlyASmallRegularFile_data()
{
    using P = propertyList::ReadProblem;
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("problem");
    QTest::newRow("sound") << u"sound.plist"_s << int(P::None);
    // The link is followed to a regular file, so reading succeeds.
    QTest::newRow("link to a sound file") << u"link"_s << int(P::None);
    QTest::newRow("garbage") << u"garbage"_s << int(P::NotPropertyList);
    QTest::newRow("missing") << u"missing"_s << int(P::CannotRead);
    // The name is resolved against the temporary folder, so it names the folder itself.
    QTest::newRow("folder") << u"."_s << int(P::NotRegularFile);
    // A plain open of a FIFO for reading blocks until a writer appears, so the type must be
    // refused without waiting.
    QTest::newRow("fifo without a writer") << u"fifo"_s << int(P::NotRegularFile);
    // The path is already absolute, so absoluteFilePath leaves it unchanged. Reading it would
    // never reach an end.
    QTest::newRow("endless device") << u"/dev/zero"_s << int(P::NotRegularFile);
    // resize makes a sparse file, so its size is one byte past maxBytes while it takes almost no
    // disk space.
    QTest::newRow("sparse file one byte past the limit") << u"huge"_s << int(P::TooLarge);
}

// Checked before a byte is read: nothing blocks, nothing grows without bound.
void tst_PropertyList::readFileTakesOnlyASmallRegularFile()
{
    QFETCH(QString, name);
    QFETCH(int, problem);
    QTemporaryDir dir;
    QVERIFY(propertyList::writeFile(sample(), dir.filePath(u"sound.plist"_s)));
    QVERIFY(QFile::link(dir.filePath(u"sound.plist"_s), dir.filePath(u"link"_s)));
    QFile garbage(dir.filePath(u"garbage"_s));
    QVERIFY(garbage.open(QIODevice::WriteOnly) && garbage.write("not a property list") > 0);
    garbage.close();
    // The FIFO gets owner-only read and write. If creating it fails, the row fails before the read
    // is tried.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(u"fifo"_s)).constData(), 0600) == 0);
    QFile huge(dir.filePath(u"huge"_s));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(propertyList::maxBytes + 1));
    huge.close();

    const QString path = QDir(dir.path()).absoluteFilePath(name);
    // In a child with a deadline and a memory cap: a read that blocks or grows fails the row.
    const int status = inChild([&] {
        ::alarm(20);
#ifndef __SANITIZE_ADDRESS__
        // A 2 GiB address-space cap makes a read that grows without bound fail to allocate.
        // AddressSanitizer reserves far more address space than this, so the cap is left out under
        // it.
        const rlimit memory{rlim_t(2) << 30, rlim_t(2) << 30};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        propertyList::ReadProblem why{};
        const Id root = propertyList::readFile(path, &why);
        // The child exits 0 only when the reported problem matches the row and a root is returned
        // exactly when there was no problem.
        return (int(why) == problem && bool(root) == (why == propertyList::ReadProblem::None)) ? 0 : 1;
    });
    // A status of 1 means the answer was wrong. A status of -1 means the child was killed, for
    // example by the 20-second alarm.
    QCOMPARE(status, 0);
}

namespace {

QByteArray xmlList(const QByteArray& body, const QByteArray& after = {})
{
    // after goes past the closing root tag, for the rows about content after the root.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>" + after;
}

} // namespace

// libplist reads these leniently (as 0, as infinity, as the part before the damage); they are
// not property lists.
void tst_PropertyList::notQuiteXmlIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("integer that is a word") << xmlList("<integer>DVR-111</integer>");
    QTest::newRow("integer with trailing text") << xmlList("<integer>12abc</integer>");
    QTest::newRow("integer that is a real") << xmlList("<integer>1.5</integer>");
    QTest::newRow("empty integer") << xmlList("<integer></integer>");
    QTest::newRow("empty integer element") << xmlList("<integer/>");
    QTest::newRow("integer sign alone") << xmlList("<integer>-</integer>");
    // A leading zero is refused outright rather than read in any base.
    QTest::newRow("integer with a leading zero (octal to libplist)") << xmlList("<integer>010</integer>");
    // 2^63 is refused while 2^63 - 1 and -2^63 are read, so XML integers are limited to the signed
    // 64-bit range.
    QTest::newRow("integer past 2^63 - 1 (read as negative)") << xmlList("<integer>9223372036854775808</integer>");
    QTest::newRow("integer past 2^64 - 1") << xmlList("<integer>18446744073709551616</integer>");
    QTest::newRow("integer below -2^63") << xmlList("<integer>-9223372036854775809</integer>");
    QTest::newRow("hex integer past 64 bits") << xmlList("<integer>0x10000000000000000</integer>");
    QTest::newRow("hex prefix alone") << xmlList("<integer>0x</integer>");
    // Blanks inside the element are not trimmed away.
    QTest::newRow("integer with blanks") << xmlList("<integer> 5 </integer>");
    QTest::newRow("real too large for a double") << xmlList("<real>1e999</real>");
    QTest::newRow("real below the lowest double") << xmlList("<real>-1e999</real>");
    QTest::newRow("real that is a word") << xmlList("<real>fast</real>");
    QTest::newRow("real with two points") << xmlList("<real>1.2.3</real>");
    QTest::newRow("real exponent without digits") << xmlList("<real>1e</real>");
    QTest::newRow("real point alone") << xmlList("<real>.</real>");
    QTest::newRow("text after the root") << xmlList("<array/>", "trailing");
    QTest::newRow("a second root") << xmlList("<array/>", "<plist><array/></plist>");
    // Nothing but markup may come before the root.
    QTest::newRow("text before the root") << QByteArray("junk<plist version=\"1.0\"><array/></plist>");
    QTest::newRow("tags closing out of order") << xmlList("<array><dict></array></dict>");
    QTest::newRow("close without an open") << xmlList("<array/></array>");
    QTest::newRow("unclosed root") << QByteArray("<plist version=\"1.0\"><array/>");
    QTest::newRow("text inside an array") << xmlList("<array>loose<string>a</string></array>");
    QTest::newRow("element inside a string") << xmlList("<string>a<b/>c</string>");
    // Only predefined entities and numeric references are accepted, and &nbsp; is neither.
    QTest::newRow("undefined entity") << xmlList("<string>&nbsp;</string>");
    QTest::newRow("bare ampersand") << xmlList("<string>R&D</string>");
    QTest::newRow("reference without digits") << xmlList("<string>&#;</string>");
    QTest::newRow("document type after the root") << xmlList("<array/>", "<!DOCTYPE plist>");
    // CDATA is accepted only inside text, as the CDATA string row in xmlNumbersAndTextAreRead
    // shows.
    QTest::newRow("CDATA outside text") << xmlList("<array><![CDATA[x]]></array>");
    QTest::newRow("nothing but a declaration") << QByteArray("<?xml version=\"1.0\"?>");
    // A leading UTF-8 byte order mark is refused as well.
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + xmlList("<array/>");
}

void tst_PropertyList::notQuiteXmlIsRefused()
{
    QFETCH(QByteArray, bytes);
    // The limits check and the parser must both refuse the input, so either one accepting it fails
    // the row.
    QVERIFY(!propertyList::withinLimits(bytes));
    QVERIFY(!propertyList::fromData(bytes));
}

void tst_PropertyList::xmlNumbersAndTextAreRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("description");
    // +7 is read as 7 and 0x1F as hexadecimal 31. -2^63, the lowest signed 64-bit value, is
    // accepted.
    QTest::newRow("integers") << xmlList("<array><integer>0</integer><integer>-42</integer><integer>+7</integer>"
                                         "<integer>0x1F</integer><integer>-9223372036854775808</integer></array>")
                              << u"(\n    0,\n    -42,\n    7,\n    31,\n    -9223372036854775808\n)"_s;
    QTest::newRow("largest") << xmlList("<integer>9223372036854775807</integer>") << u"9223372036854775807"_s;
    // A real may lack digits on one side of its point and may carry an exponent marked in either
    // case. 1e308 still fits a double.
    QTest::newRow("reals") << xmlList("<array><real>1.5</real><real>-.25</real><real>3.</real><real>1e3</real>"
                                      "<real>2E-2</real><real>1e308</real></array>")
                           << u"(\n    1.5,\n    -0.25,\n    3,\n    1000,\n    0.02,\n    1e+308\n)"_s;
    // Decimal and hex references both decode: &#65; gives A and &#x42; gives B.
    QTest::newRow("entities and references") << xmlList("<string>&lt;&gt;&amp;&apos;&quot;&#65;&#x42;</string>")
                                             << u"<>&'\"AB"_s;
    // Comments, processing instructions and whitespace around the root, and inside the array, are
    // ignored, leaving an empty array.
    QTest::newRow("comments, instructions and blanks around the root")
        << xmlList("<!-- a --><array>\n <!-- b --> </array>", "\n<!-- after -->\n<?pi x?>\n ")
        << u"(\n)"_s;
    QTest::newRow("CDATA in a string") << xmlList("<string><![CDATA[<&>]]></string>") << u"<&>"_s;
}

void tst_PropertyList::xmlNumbersAndTextAreRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, description);
    QVERIFY(propertyList::withinLimits(bytes));
    const Id object = propertyList::fromData(bytes);
    QVERIFY(object);
    QCOMPARE(describe(object), description);
}

void tst_PropertyList::hostileListsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // These overflowed libplist's stack (parsing, freeing) or grew without bound.
    QTest::newRow("binary 100000 levels") << deepBinary(100000);
    QTest::newRow("xml 1000000 levels") << deepXml(1000000);
    // Forty doublings are refused however small the input. listsAtTheLimitsAreRead accepts twelve,
    // so the cutoff lies between twelve and seventeen.
    QTest::newRow("binary references doubling 40 times") << doublingChain(40);
    QTest::newRow("binary doubling 17 times, 300 bytes") << doublingChain(17);
    // One level past maxDepth is refused here, while listsAtTheLimitsAreRead reads maxDepth
    // itself, which pins the exact boundary.
    QTest::newRow("binary one level too deep") << deepBinary(propertyList::maxDepth + 1);
    QTest::newRow("xml one level too deep") << deepXml(propertyList::maxDepth + 1);
    // Object 0 refers to object 1, and object 1 refers back to object 0.
    QTest::newRow("binary cycle") << binaryList({arrayOf({1}), arrayOf({0})});
    QTest::newRow("binary self reference") << binaryList({arrayOf({0})});
    QTest::newRow("binary reference past the table") << binaryList({arrayOf({7})});
    // The top object index of 3 lies outside a table that holds one object.
    QTest::newRow("binary top past the table") << binaryList({arrayOf({})}, 3);
    // The markers claim counts far beyond the bytes that follow them.
    QTest::newRow("binary references past the end") << binaryList({marker(0xa, 1u << 30)});
    QTest::newRow("binary string past the end") << binaryList({marker(0x5, 1000)});
    const QByteArray megabyte = marker(0x4, 1 << 20) + QByteArray(1 << 20, 'x');
    QList<quint64> hundredRefs(100, 1);
    // The input is about 1 MiB, but one array refers to it 100 times. A reader that copied each
    // reference would hold some 100 MiB.
    QTest::newRow("binary 1 MB data held 100 times") << binaryList({arrayOf(hundredRefs), megabyte});
    // libplist aborts on a dictionary key holding a NUL.
    const QByteArray dictOneEntry = marker(0xd, 1) + QByteArray::fromHex("0000000100000002");
    QTest::newRow("binary key holding NUL")
        << binaryList({dictOneEntry, marker(0x5, 3) + QByteArray("a\0b", 3), marker(0x5, 1) + "v"});
    QTest::newRow("binary UTF-16 key holding NUL")
        << binaryList({dictOneEntry, marker(0x6, 2) + QByteArray("\0a\0\0", 4), marker(0x5, 1) + "v"});
    QTest::newRow("binary key not a string")
        << binaryList({dictOneEntry, QByteArray::fromHex("1005"), marker(0x5, 1) + "v"});
    const QByteArray xmlHead("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>");
    // A key holding U+0000 is refused in XML too, whether it comes from a decimal reference, a hex
    // reference or a raw byte.
    QTest::newRow("xml key referring to U+0000") << xmlHead + "a&#0;b</key><string>v</string></dict></plist>";
    QTest::newRow("xml key referring to U+0000 in hex") << xmlHead + "a&#x000;</key><string>v</string></dict></plist>";
    // The explicit length keeps the NUL byte inside the QByteArray.
    QTest::newRow("xml key with a NUL byte")
        << xmlHead + QByteArray("a\0b", 3) + "</key><string>v</string></dict></plist>";
    QByteArray brokenTrailer = deepBinary(3);
    brokenTrailer[brokenTrailer.size() - 26] = 0; // offset size 0
    QTest::newRow("binary offset size 0") << brokenTrailer;
}

void tst_PropertyList::hostileListsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!propertyList::withinLimits(bytes));
    QVERIFY(!propertyList::fromData(bytes));
}

void tst_PropertyList::listsAtTheLimitsAreRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("levels");
    // Exactly maxDepth levels are accepted and read back at full depth.
    QTest::newRow("binary at the depth limit") << deepBinary(propertyList::maxDepth) << propertyList::maxDepth;
    QTest::newRow("xml at the depth limit") << deepXml(propertyList::maxDepth) << propertyList::maxDepth;
    QTest::newRow("binary doubling 12 times") << doublingChain(12) << 12;
    // &#10; and &#x30; are ordinary characters, and &amp;#0; is escaped text, so none of them
    // produces a NUL.
    QTest::newRow("xml references that are not U+0000") << QByteArray(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>&#10;&#x30;&amp;#0;</string></array></plist>")
                                                        << 1;
    // The 2000 array tags inside the comment and inside the CDATA must not count toward nesting,
    // so the real depth is 2. The comment inside the document type declaration also holds a bare
    // >.
    QTest::newRow("xml with markup in comments and CDATA")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE plist [ <!-- > --> ]><plist version='1.0'><array><!-- "
                      + QByteArray("<array>").repeated(2000) + " --><array><string><![CDATA["
                      + QByteArray("<array>").repeated(2000) + "]]></string></array></array></plist>")
        << 2;
}

void tst_PropertyList::listsAtTheLimitsAreRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, levels);
    // Input the limits check accepts must also parse, and the nesting count shows that the
    // structure was kept.
    QVERIFY(propertyList::withinLimits(bytes));
    const Id object = propertyList::fromData(bytes);
    QVERIFY(object);
    QCOMPARE(nesting(object), levels);
}

void tst_PropertyList::shortWriteKeepsEarlierFile_data()
{
    roundTrip_data();
}

// A file size limit cuts the write short, as a full disk does.
void tst_PropertyList::shortWriteKeepsEarlierFile()
{
    QFETCH(int, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.plist"_s);
    QVERIFY(propertyList::writeFile(sample(), path));
    const QByteArray before = contents(path);
    QList<Id> many;
    // 2000 such strings encode to far more than the 4096-byte file size limit set in the child.
    for (int i = 0; i < 2000; ++i)
        many.append(str(u"a longer string, number %1"_s.arg(i)));
    const Id big = Array::make(many);

    const int status = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return propertyList::writeFile(big, path, propertyList::Format(format)) ? 0 : 1;
    });
    // A status of 1 is writeFile reporting failure. A status of -1 would mean the child died.
    QCOMPARE(status, 1);
    QCOMPARE(contents(path), before);
    // Only the original file remains. Hidden files are listed too, so a leftover temporary file
    // would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"out.plist"_s});
    // Without the limit the same write succeeds.
    QVERIFY(propertyList::writeFile(big, path, propertyList::Format(format)));
    QVERIFY(isEqual(propertyList::readFile(path), big));
}

void tst_PropertyList::stringsRoundTripOrAreRefused_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asKey");
    QTest::addColumn<bool>("writable");
    const struct
    {
        const char* name;
        QString text;
        bool writable;
    } strings[] = {
        {"U+0000 inside", u"A"_s + QChar(0) + u"B"_s, false},
        {"U+0000 alone", QString(QChar(0)), false},
        {"lone high surrogate", u"A"_s + QChar(0xd800) + u"B"_s, false},
        {"lone low surrogate", u"A"_s + QChar(0xdc00), false},
        {"high surrogate at the end", u"A"_s + QChar(0xd83d), false},
        {"swapped pair", QString(QChar(0xde00)) + QChar(0xd83d), false},
        {"U+FFFF", u"A"_s + QChar(0xffff) + u"B"_s, true},
        {"surrogate pair", u"A😀B"_s, true},
        {"control characters", u"\u0001\t\u001f"_s, true},
    };
    // Each of the nine strings gives four rows: as a value and as a key, each in XML and in
    // binary.
    for (const auto& [name, text, writable] : strings) {
        for (const bool asKey : {false, true}) {
            QTest::addRow("%s %s xml", name, asKey ? "key" : "value")
                << int(propertyList::Format::Xml) << text << asKey << writable;
            QTest::addRow("%s %s binary", name, asKey ? "key" : "value")
                << int(propertyList::Format::Binary) << text << asKey << writable;
        }
    }
}

// A string is written whole or not at all: never shortened, never with a replacement character.
void tst_PropertyList::stringsRoundTripOrAreRefused()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(bool, asKey);
    QFETCH(bool, writable);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"strings.plist"_s);
    QVERIFY(propertyList::writeFile(sample(), path));
    const QByteArray before = contents(path);
    // The text goes either in the key or in the value of a one-entry dictionary.
    const Id object = asKey ? Dictionary::make({{text, str(u"value"_s)}}) : Dictionary::make({{u"key"_s, str(text)}});

    // stderr is captured so the log lines can be counted: none for a written string, exactly one
    // for a refused one.
    StdErrCapture capture;
    const bool written = propertyList::writeFile(object, path, propertyList::Format(format));
    QCOMPARE(written, writable);
    if (writable) {
        QCOMPARE(capture.lineCount(), 0);
        const Id back = propertyList::readFile(path);
        QVERIFY2(isEqual(back, object), qPrintable(describe(back)));
    } else {
        QCOMPARE(capture.lineCount(), 1);
        QVERIFY(capture.text().contains("refusing to write a string holding U+0000 or a lone surrogate"));
        // A refused string leaves the earlier file intact, and toData returns a null byte array
        // rather than a shortened encoding.
        QCOMPARE(contents(path), before);
        QVERIFY(propertyList::toData(object, propertyList::Format(format)).isNull());
    }
}

void tst_PropertyList::binaryDatesRoundTrip_data()
{
    QTest::addColumn<double>("since"); // seconds since the reference date
    QTest::newRow("a day and a half second before") << -86400.5;
    QTest::newRow("a second and a quarter before") << -1.25;
    QTest::newRow("whole seconds before") << -2.0;
    QTest::newRow("half a second after") << 0.5;
    QTest::newRow("a microsecond short of a second") << 5.999999;
    // 5.9999996 lies within the 5e-6 tolerance of 6, so a value rounded up to the next second
    // still passes.
    QTest::newRow("rounds up to the next second") << 5.9999996;
    // Far from the reference date, a double keeps fewer fractional digits, and the quarter second
    // must still survive.
    QTest::newRow("far after") << 1e9 + 0.25;
}

// Dates before the reference date keep the direction of their fraction both ways; libplist
// keeps the microseconds of a binary date only to within a few.
void tst_PropertyList::binaryDatesRoundTrip()
{
    QFETCH(double, since);
    const Id original = Array::make({Date::make(Date::referenceDateOffset + since)});
    const Id once = propertyList::fromData(propertyList::toData(original, propertyList::Format::Binary));
    // If the array is missing, the element is a null Id, so date is null and the check below fails
    // instead of crashing.
    const auto* date = as<Date>(as<Array>(once) ? as<Array>(once)->objectAtIndex(0) : Id());
    QVERIFY(date);
    // The failure message prints the value read back to seven decimal places, finer than the
    // tolerance.
    QVERIFY2(std::fabs(date->timeIntervalSinceReferenceDate() - since) < 5e-6,
             qPrintable(QString::number(date->timeIntervalSinceReferenceDate(), 'f', 7)));
}

QTEST_APPLESS_MAIN(tst_PropertyList)
#include "tst_PropertyList.moc"
