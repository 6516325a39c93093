/*
 * Reads an item's catalogue Finder information through a file reference. Links and aliases in the
 * path are resolved first. A folder's view style is decoded from bytes 14–15 of that information.
 */
#include <tzkit/Foundation_Additions/NSFileManager/GetFinderInfo.h>

#include <tzkit/Carbon/FSCatalogInfo.h>
#include <tzkit/Carbon/FSRef.h>
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerAdditions.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringResolveAliases.h>

#include <QtEndian>

namespace tz {

namespace {

// Byte offset of the big-endian 16-bit view field in the Finder information.
constexpr qsizetype viewFieldOffset = 14;

} // namespace

bool GetFinderInfo(const QString& path, QByteArray* info)
{
    FSRef ref;
    if (!fileExistsAtPath(path) || !getFSRef(stringByResolvingSymlinksAndAliasesInPath(path), &ref))
        return false;
    FSCatalogInfo catalog;
    // Without an info buffer, only the node flags are asked for. The call then tells only whether
    // the catalogue information can be read.
    if (FSGetCatalogInfo(ref, info ? fsCatInfoFinderInfo : fsCatInfoNodeFlags, &catalog) != fsNoError)
        return false;
    if (info)
        *info = catalog.finderInfo;
    return true;
}

std::shared_ptr<const Number> GetFolderViewStyle(const QString& path)
{
    bool isDirectory = false;
    QByteArray info;
    // At least 16 bytes are needed before the field at offset 14 can be read; a shorter buffer
    // gives no style.
    if (!fileExistsAtPathIsDirectory(path, &isDirectory) || !isDirectory || !GetFinderInfo(path, &info)
        || info.size() < viewFieldOffset + 2)
        return {};
    return Number::make(std::uint32_t(qFromBigEndian<quint16>(info.constData() + viewFieldOffset)));
}

} // namespace tz
