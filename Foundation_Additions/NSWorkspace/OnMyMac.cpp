/*
 * Decides whether the effective user's home folder holds a marker file named from the SHA-1 digest
 * of that user's login name. Function-local statics compute the name once and the check once.
 */
#include <tzkit/Foundation_Additions/NSWorkspace/OnMyMac.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataDigest.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataHexadecimalRepresentation.h>
#include <tzkit/Foundation_Additions/NSString/PathRules.h>
#include <tzkit/Foundation_Additions/NSWorkspace/TzNSWorkspaceNameForUid.h>

#include <QFileInfo>

#include <unistd.h>

namespace tz {

const QString& onMyMacMarkerName()
{
    static const QString name = [] {
        // This uses the effective user id. An unknown user hashes the fallback name that
        // nameForUid returns.
        const QString login = nameForUid(quint32(::geteuid()));
        const QString digest = hexadecimalRepresentation(sha1Digest(login.toLatin1()));
        return path::appendingExtension(format("zz%@", digest), QStringLiteral("txt"));
    }();
    return name;
}

bool OnMyMac()
{
    static const bool marked = [] {
        // The check runs once, so a marker created or removed later in the process is not seen.
        const bool exists = QFileInfo::exists(path::standardized(format("~/%@", onMyMacMarkerName())));
        if (exists)
            logMessage(QStringLiteral("On My Mac!"));
        return exists;
    }();
    return marked;
}

} // namespace tz
