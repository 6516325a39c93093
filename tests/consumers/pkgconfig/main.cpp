// Built against the installed library with pkg-config and one compiler line: values, text, data,
// system and files, and nothing that links X11 or D-Bus.
#include <tzkit/Carbon/AppleDouble.h>
#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataHexadecimalRepresentation.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataMD5.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringMiscTrimming.h>
#include <tzkit/Functions/SystemVersion.h>

#include <cstdio>

namespace {

// Counts the checks that failed and decides main's exit status.
int failures = 0;

// Prints and counts a wrong result but carries on, so every check is reported.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "pkg-config consumer: wrong result: %s\n", what);
        ++failures;
    }
}

} // namespace

int main()
{
    const auto drive = tz::Dictionary::make({{QStringLiteral("Speed"), tz::num(std::int32_t(48))}});
    // A 32-bit integer 48 is stored, then compared with the double 48.0; the check expects numbers
    // of different types to compare equal by value.
    check(drive->objectForKey(QStringLiteral("Speed"))->isEqual(*tz::num(48.0)), "core: a number read from a dictionary");
    check(tz::textOf(tz::str(QStringLiteral("disc"))) == QStringLiteral("disc"), "core: text of a string");

    // Spaces, tabs and newlines are trimmed at both ends only.
    check(tz::stringByTrimmingWhiteSpaces(QStringLiteral(" \t burner\n")) == QStringLiteral("burner"), "text: trimming");

    const QByteArray md5 = tz::MD5ForData(QByteArrayLiteral("abc"));
    // The 16-byte digest of "abc" becomes 32 uppercase hexadecimal digits.
    check(tz::hexadecimalRepresentation(md5) == QStringLiteral("900150983CD24FB0D6963F7D28E17F72"), "data: MD5 in hexadecimal");
    // The MD5 trailer appended to the payload must verify against that same payload.
    check(tz::dataChecksWithMD5(tz::dataWithAppendedMD5(QByteArrayLiteral("payload"))), "data: MD5 trailer");

    // "6.1.0" maps to the hex digits 6, 1 and 0, giving 0x0610; the "-18-amd64" suffix must not
    // change the result.
    check(tz::systemVersionFromRelease("6.1.0-18-amd64") == 0x0610, "system: version of a release text");

    // The trailing slash is dropped and "._" is prefixed to the last component, in the same
    // folder.
    check(tz::appleDoubleCompanionPath(QStringLiteral("/media/disc/Read Me/")) == QStringLiteral("/media/disc/._Read Me"),
          "files: AppleDouble companion path");

    if (failures == 0)
        std::puts("pkg-config consumer: ok");
    // Any failure makes the exit status 1.
    return failures == 0 ? 0 : 1;
}
