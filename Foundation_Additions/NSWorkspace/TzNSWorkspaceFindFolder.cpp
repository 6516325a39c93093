/*
 * Finds standard folders for callers that may mix the two naming schemes of folder types and
 * domains. A lazily built, process-wide CrossReference lists the older domains in search order and
 * their names, and one hash maps each older domain to its mask and each mask back.
 * directoriesOfTypeInDomains chooses the scheme from the type's value and translates a domain of
 * the other scheme, or rejects it, writing a log line either way. A newer type is then expanded
 * through standardFolder by mask; an older type walks every older domain through
 * findCarbonSystemFolderTypeForDomain, which also checks existence and creates missing user
 * folders.
 */
#include <tzkit/Foundation_Additions/NSWorkspace/TzNSWorkspaceFindFolder.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringOSTypeFromString.h>

#include <QDir>
#include <QFileInfo>

namespace tz {

namespace {

// Types below this value are handled as newer-scheme codes, and types at or above it as older
// four-character types.
constexpr quint32 olderSchemeTypes = 0x20202020;

// The source lines these messages have always been reported at.
constexpr int carbonSubstitutedLine = 35;
constexpr int carbonMixedLine = 41;
constexpr int nsSubstitutedLine = 58;
constexpr int nsMixedLine = 64;

const QString findFolderFunction = QStringLiteral("-[NSWorkspace(FindFolder) directoriesOfType:inDomains:]");

// The both hash holds both directions in one table. This works because the older domains are all
// negative and the masks all positive, so keys never clash.
struct CrossReference
{
    QList<qint16> domains;
    QHash<qint32, QString> names;
    QHash<qint32, qint32> both;
};

const CrossReference& crossReference()
{
    // Static local initialisation builds the tables exactly once and in a thread-safe way.
    static const CrossReference tables = [] {
        struct Row
        {
            const char* name;
            qint16 older;
            qint32 mask;
        };
        // The row order is the search order that carbonDomains returns.
        static constexpr Row rows[] = {{"kUserDomain", kUserDomain, NSUserDomainMask},
                                       {"kLocalDomain", kLocalDomain, NSLocalDomainMask},
                                       {"kNetworkDomain", kNetworkDomain, NSNetworkDomainMask},
                                       {"kSystemDomain", kSystemDomain, NSSystemDomainMask},
                                       {"kOnAppropriateDisk", kOnAppropriateDisk, NSAllDomainsMask}};
        CrossReference built;
        for (const Row& row : rows) {
            built.domains.append(row.older);
            built.names.insert(row.older, QString::fromLatin1(row.name));
            built.both.insert(row.older, row.mask);
            built.both.insert(row.mask, row.older);
        }
        return built;
    }();
    return tables;
}

// Walks the mask in user, local, network, system order, so mask 3 yields the user folder and then
// the local one. The network bit never contributes a folder, and paths are returned whether or not
// they exist.
QStringList searchPathFolders(quint32 folderType, qint32 mask)
{
    QStringList found;
    for (const qint32 bit : {NSUserDomainMask, NSLocalDomainMask, NSNetworkDomainMask, NSSystemDomainMask}) {
        if (!(mask & bit))
            continue;
        if (const QString folder = standardFolder(folderType, bit); !folder.isNull())
            found.append(folder);
    }
    return found;
}

} // namespace

// Only forces construction; every accessor would build the tables anyway.
void initDomainsCrossReference()
{
    (void)crossReference();
}

const QList<qint16>& carbonDomains()
{
    return crossReference().domains;
}

const QHash<qint32, QString>& carbonDomainNames()
{
    return crossReference().names;
}

const QHash<qint32, qint32>& domainsCrossReference()
{
    return crossReference().both;
}

QStringList directoriesOfTypeInDomains(quint32 folderType, qint32 domain)
{
    initDomainsCrossReference();
    const QHash<qint32, qint32>& reference = domainsCrossReference();
    if (folderType < olderSchemeTypes) {
        qint32 mask = domain;
        // A negative domain is an older-scheme domain given with a newer type, and it is
        // translated to its mask; for example, -32765 becomes 2.
        if (domain < 0) {
            if (!reference.contains(domain)) {
                logLine(__FILE__, nsMixedLine, findFolderFunction,
                        QStringLiteral("NS type: %d mixed with Carbon Domain: %d"), folderType, domain);
                return {};
            }
            mask = reference.value(domain);
            logLine(__FILE__, nsSubstitutedLine, findFolderFunction,
                    QStringLiteral("NS domain %d substituted for carbon domain %d"), mask, domain);
        }
        return searchPathFolders(folderType, mask);
    }
    // A positive domain is a mask given with an older type. It is used only for the log line,
    // because the lookup below always covers all five older domains.
    if (domain > 0) {
        if (!reference.contains(domain)) {
            logLine(__FILE__, carbonMixedLine, findFolderFunction,
                    QStringLiteral("Carbon type: %@ mixed with NS Domain: %d"), stringWithOSType(folderType), domain);
            return {};
        }
        logLine(__FILE__, carbonSubstitutedLine, findFolderFunction,
                QStringLiteral("carbon domain %d substituted for NS domain %d"), reference.value(domain), domain);
    }
    return findCarbonSystemFolderTypeInDomains(folderType, carbonDomains());
}

QString findCarbonSystemFolderTypeForDomain(quint32 folderType, qint16 domain)
{
    qint32 mask = 0;
    // On appropriate disk tries user, local and system in that order and takes the first domain
    // the table has a folder for, without checking whether that folder exists.
    if (domain == kOnAppropriateDisk) {
        for (const qint32 bit : {NSUserDomainMask, NSLocalDomainMask, NSSystemDomainMask}) {
            if (!standardFolder(folderType, bit).isNull()) {
                mask = bit;
                break;
            }
        }
    } else {
        // An older domain that is not in the table maps to mask 0, and the network domain maps to
        // 4; standardFolder gives null for both.
        mask = domainsCrossReference().value(domain);
    }
    const QString folder = standardFolder(folderType, mask);
    if (folder.isNull())
        return {};
    if (QFileInfo(folder).isDir())
        return folder;
    // Only user-domain folders are created. A missing local or system folder, or a failed mkpath,
    // gives null.
    return mask == NSUserDomainMask && QDir().mkpath(folder) ? folder : QString();
}

QStringList findCarbonSystemFolderTypeInDomains(quint32 folderType, const QList<qint16>& domains)
{
    QStringList found;
    for (const qint16 domain : domains) {
        if (const QString folder = findCarbonSystemFolderTypeForDomain(folderType, domain); !folder.isNull())
            found.append(folder);
    }
    return found;
}

} // namespace tz
