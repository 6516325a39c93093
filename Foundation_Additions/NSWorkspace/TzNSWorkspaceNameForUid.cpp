/*
 * Looks up the login name for a user id with the reentrant getpwuid_r, growing its buffer when an
 * entry does not fit.
 */
#include <tzkit/Foundation_Additions/NSWorkspace/TzNSWorkspaceNameForUid.h>

#include <cerrno>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace tz {

QString nameForUid(quint32 uid)
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 1024);
    struct passwd entry
    {};
    passwd* found = nullptr;
    // Entries with long member lists need more room than suggested.
    int status = 0;
    // On ERANGE the buffer doubles, up to 1 MiB. For example, a 1024-byte start retries at 2048,
    // 4096 and so on, and stops at 1048576, after which any remaining error yields UNKNOWN.
    while ((status = ::getpwuid_r(uid_t(uid), &entry, buffer.data(), buffer.size(), &found)) == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // When the id simply has no entry, getpwuid_r returns 0 and leaves found null.
    if (status != 0 || !found)
        return QStringLiteral("UNKNOWN");
    return QString::fromUtf8(entry.pw_name);
}

} // namespace tz
