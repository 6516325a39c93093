/*
 * Maps a folder type of either naming scheme, together with one domain mask, to a path.
 * folderOfType collapses both schemes into one internal Folder value, and one function per domain
 * turns that value into a path. User folders come from QStandardPaths writable locations, while
 * local and system folders are fixed paths. Any combination without an entry yields a null string,
 * and nothing here checks that a folder exists or creates it.
 */
#include <tzkit/Foundation_Additions/NSWorkspace/StandardFolders.h>

#include <QDir>
#include <QStandardPaths>

namespace tz {

namespace {

// None marks a type that neither scheme knows; every domain function maps it to a null string.
enum class Folder {
    None,
    Applications,
    Documentation,
    Documents,
    Desktop,
    Caches,
    ApplicationSupport,
    Downloads,
    Movies,
    Music,
    Pictures,
    Trash,
    Preferences,
    Fonts,
    Temporary
};

// The codes of the two schemes do not collide, since newer codes are small integers and older ones
// are four-character values, so each pair of cases can share one return. Music and documentation
// have only a newer code, and preferences, fonts and temporary items have only an older one.
Folder folderOfType(quint32 type)
{
    switch (type) {
    case NSApplicationDirectory:
    case kApplicationsFolderType: return Folder::Applications;
    case NSDocumentationDirectory: return Folder::Documentation;
    case NSDocumentDirectory:
    case kDocumentsFolderType: return Folder::Documents;
    case NSDesktopDirectory:
    case kDesktopFolderType: return Folder::Desktop;
    case NSCachesDirectory:
    case kCachedDataFolderType: return Folder::Caches;
    case NSApplicationSupportDirectory:
    case kApplicationSupportFolderType: return Folder::ApplicationSupport;
    case NSDownloadsDirectory:
    case kDownloadsFolderType: return Folder::Downloads;
    case NSMoviesDirectory:
    case kMovieDocumentsFolderType: return Folder::Movies;
    case NSMusicDirectory: return Folder::Music;
    case NSPicturesDirectory:
    case kPictureDocumentsFolderType: return Folder::Pictures;
    case NSTrashDirectory:
    case kTrashFolderType: return Folder::Trash;
    case kPreferencesFolderType: return Folder::Preferences;
    case kFontsFolderType: return Folder::Fonts;
    case kTemporaryFolderType: return Folder::Temporary;
    default: return Folder::None;
    }
}

// An empty location becomes a null QString because callers test isNull(), not isEmpty(), to tell
// that there is no folder.
QString writable(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? QString() : path;
}

QString userFolder(Folder folder)
{
    // This is computed up front because the applications, application support, trash and fonts
    // folders are all derived from it.
    const QString data = writable(QStandardPaths::GenericDataLocation);
    switch (folder) {
    case Folder::Applications: return data + QStringLiteral("/applications");
    case Folder::Documents: return writable(QStandardPaths::DocumentsLocation);
    case Folder::Desktop: return writable(QStandardPaths::DesktopLocation);
    case Folder::Caches: return writable(QStandardPaths::GenericCacheLocation);
    case Folder::ApplicationSupport: return data;
    case Folder::Downloads: return writable(QStandardPaths::DownloadLocation);
    case Folder::Movies: return writable(QStandardPaths::MoviesLocation);
    case Folder::Music: return writable(QStandardPaths::MusicLocation);
    case Folder::Pictures: return writable(QStandardPaths::PicturesLocation);
    case Folder::Trash: return data + QStringLiteral("/Trash");
    case Folder::Preferences: return writable(QStandardPaths::GenericConfigLocation);
    case Folder::Fonts: return data + QStringLiteral("/fonts");
    // QDir::tempPath() follows TMPDIR and otherwise uses /tmp.
    case Folder::Temporary: return QDir::tempPath();
    // Documentation has no user folder, and None falls through to the null result.
    case Folder::Documentation:
    case Folder::None: break;
    }
    return {};
}

// The local domain covers site-wide folders under /usr/local, /var and /etc; any type not listed
// gives null.
QString localFolder(Folder folder)
{
    switch (folder) {
    case Folder::Applications: return QStringLiteral("/usr/local/share/applications");
    case Folder::Documentation: return QStringLiteral("/usr/local/share/doc");
    case Folder::Caches: return QStringLiteral("/var/cache");
    case Folder::ApplicationSupport: return QStringLiteral("/usr/local/share");
    case Folder::Preferences: return QStringLiteral("/etc/xdg");
    case Folder::Fonts: return QStringLiteral("/usr/local/share/fonts");
    default: return {};
    }
}

// The system domain holds only the four folders that ship under /usr/share.
QString systemFolder(Folder folder)
{
    switch (folder) {
    case Folder::Applications: return QStringLiteral("/usr/share/applications");
    case Folder::Documentation: return QStringLiteral("/usr/share/doc");
    case Folder::ApplicationSupport: return QStringLiteral("/usr/share");
    case Folder::Fonts: return QStringLiteral("/usr/share/fonts");
    default: return {};
    }
}

} // namespace

// Only an exact single-bit mask selects a domain. Combined masks such as 3 or NSAllDomainsMask
// give null, and so does the network mask, which has no function. For example, type 14 with mask 2
// gives /usr/local/share.
QString standardFolder(quint32 folderType, qint32 domainMask)
{
    const Folder folder = folderOfType(folderType);
    switch (domainMask) {
    case NSUserDomainMask: return userFolder(folder);
    case NSLocalDomainMask: return localFolder(folder);
    case NSSystemDomainMask: return systemFolder(folder);
    default: return {};
    }
}

} // namespace tz
