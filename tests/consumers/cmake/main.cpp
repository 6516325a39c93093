// Built against the installed library through find_package(TzKit): property lists, text, data,
// system, files and graphics.
#include <tzkit/Carbon/AppleDouble.h>
#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/PropertyList.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSColorIsEqualToColor.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataBase64Encoding.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringFormattedFileSize.h>
#include <tzkit/Functions/IntString.h>

#include <QColor>

#include <cstdio>

namespace {

// Counts the checks that failed; main's exit status is derived from it.
int failures = 0;

// Reports a wrong result and counts it without stopping, so every later check still runs and one
// run lists all failures.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "CMake consumer: wrong result: %s\n", what);
        ++failures;
    }
}

} // namespace

int main()
{
    const auto drive = tz::Dictionary::make({{QStringLiteral("Model"), tz::str(QStringLiteral("DVD-RW"))}});
    // Only the first eight bytes are checked, the binary property list signature "bplist00"; the
    // round trip below checks the content.
    const QByteArray binary = tz::propertyList::toData(drive, tz::propertyList::Format::Binary);
    check(binary.startsWith("bplist00"), "core: binary property list");
    const tz::Id back = tz::propertyList::fromData(binary);
    // back is tested first, so isEqual is never called through a null result when reading fails.
    check(back && back->isEqual(*drive), "core: property list read back");

    // The expected text shows 1536 bytes as 1.5 units of 1024, with two decimals and a lowercase
    // "kb".
    check(tz::formattedFileSize(1536) == QStringLiteral("1.50kb"), "text: formatted file size");

    // A line length of 0 gives one unbroken line; the four bytes "disc" become six characters plus
    // two '=' of padding.
    check(tz::base64EncodingWithLineLength(QByteArrayLiteral("disc"), 0) == QStringLiteral("ZGlzYw=="), "data: Base64");

    check(tz::IntString(-42) == QStringLiteral("-42"), "system: decimal text");

    tz::AppleDouble companion;
    companion.setEntry(tz::appleDoubleResourceForkEntry, QByteArrayLiteral("fork"));
    tz::AppleDouble parsed;
    // The companion is serialized and then parsed into a separate object, so the fork entry can
    // only match if both the writer and the reader work.
    check(tz::parseAppleDouble(tz::serializeAppleDouble(companion), &parsed) == tz::AppleDoubleStatus::Ok
              && parsed.entry(tz::appleDoubleResourceForkEntry) == QByteArrayLiteral("fork"),
          "files: AppleDouble written and read");

    // The same red is built two ways, from components and from Qt::red, and must compare equal.
    check(tz::isEqualToColor(QColor(255, 0, 0), QColor(Qt::red)), "graphics: colour equality");

    if (failures == 0)
        std::puts("CMake consumer: ok");
    // Exits with 1 on any failure, so the build or test run sees the consumer fail.
    return failures == 0 ? 0 : 1;
}
