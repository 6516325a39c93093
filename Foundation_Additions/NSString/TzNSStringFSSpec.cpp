/*
 * Turns a path into a file reference and then into an older volume, parent and name specification.
 * getFSSpec calls getFSRef first, asks the catalog for the volume and parent folder, then fetches
 * the item's name and shortens it until it converts to an older name. A failing step returns the
 * specification with none of its fields filled.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringFSSpec.h>

#include <tzkit/Carbon/FSCatalogInfo.h>
#include <tzkit/Carbon/HFSNames.h>
#include <tzkit/Foundation/LogLine.h>

namespace tz {

namespace {

// The longest leading part of the name that fits an older name, lossily converted.
QByteArray olderName(QString name)
{
    QByteArray converted;
    // One conversion is tried before the emptiness test, so an empty name still gets one attempt.
    // Each retry drops one code unit from the end, or two when the last is a low surrogate so that
    // a pair is never split.
    while (UnicodeNameGetHFSName(name, textEncodingMacRoman, true, &converted) != fsNoError && !name.isEmpty()) {
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    }
    return converted;
}

} // namespace

FSRef getFSRef(const QString& path)
{
    FSRef ref;
    const OSErr status = FSPathMakeRef(path, &ref);
    if (status != fsNoError)
        TZ_LOG_LINE("-[NSString(FSSpec) getFSRef]", "%d returned from FSPathMakeRef for path %@", int(status), path);
    return ref;
}

FSSpec getFSSpec(const QString& path)
{
    FSSpec spec;
    const FSRef ref = getFSRef(path);
    FSCatalogInfo info;
    const OSErr status = FSGetCatalogInfo(ref, fsCatInfoVolume | fsCatInfoParentDirID, &info);
    if (status != fsNoError) {
        TZ_LOG_LINE("-[NSString(FSSpec) getFSSpec]", "%d returned from FSGetCatalogInfo for path %@", int(status),
                    path);
        return spec;
    }
    QString name;
    // A name failure returns the specification with volume and parent still unset, and logs
    // nothing.
    if (FSGetFileDirName(ref, &name) != fsNoError)
        return spec;
    spec.vRefNum = info.volume;
    spec.parID = info.parentDirID;
    spec.name = olderName(name);
    return spec;
}

} // namespace tz
