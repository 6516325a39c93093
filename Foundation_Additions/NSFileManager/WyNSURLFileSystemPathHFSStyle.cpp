/*
 * Turns a local path into a colon-separated volume path in four steps. resolvedPath makes the path
 * absolute and standard and resolves its existing folders through links. The mount whose
 * mount-point components lead the path, with the fewest left over, becomes the volume. volumeName
 * looks in the label folder for a link that names that mount's device and decodes its udev
 * escapes, falling back to the mount point's last component. Each remaining component then follows
 * after a ':' with its own ':' swapped to '/'. The URL overload reads the live mount table and
 * /dev/disk/by-label.
 */
#include <tzkit/Foundation_Additions/NSFileManager/WyNSURLFileSystemPathHFSStyle.h>

#include <tzkit/Foundation_Additions/NSString/PathRules.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tz {

namespace {

// The absolute, standardised path with its existing folders resolved through links.
QString resolvedPath(const QString& path)
{
    const QString absolute = path::standardized(QDir::isAbsolutePath(path) ? path : QDir::current().filePath(path));
    if (absolute == u"/")
        return absolute;
    QString folder = path::deletingLastComponent(absolute);
    QStringList missing{path::lastComponent(absolute)};
    // Walks up until a folder exists: for "/a/b/new/f" with only /a/b existing, missing becomes
    // [new, f] and folder becomes /a/b. The last component always goes into missing, so it is
    // never resolved.
    while (folder != u"/" && !QFileInfo::exists(folder)) {
        missing.prepend(path::lastComponent(folder));
        folder = path::deletingLastComponent(folder);
    }
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty when resolution fails; the folder is then kept as written.
    QString resolved = canonical.isEmpty() ? folder : canonical;
    for (const QString& name : missing)
        resolved = path::appendingComponent(resolved, name);
    return resolved;
}

// The components of path after those of mountPoint; false when mountPoint does not lead to path.
bool componentsBelow(const QStringList& pathComponents, const QString& mountPoint, QStringList* below)
{
    const QStringList mount = path::components(mountPoint);
    // The mount's components must equal the leading components of the path; an empty list never
    // matches.
    if (mount.isEmpty() || mount.size() > pathComponents.size()
        || !std::equal(mount.cbegin(), mount.cend(), pathComponents.cbegin()))
        return false;
    *below = pathComponents.sliced(mount.size());
    return true;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A label as udev names its link: "\xNN" stands for the byte NN.
QString decodedLabel(const QString& linkName)
{
    const QByteArray name = QFile::encodeName(linkName);
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // All four characters of the escape must be in range; anything else, such as a lone
        // backslash, is copied byte for byte, so "USB\x20STICK" gives "USB STICK".
        if (name.at(i) == '\\' && i + 3 < name.size() && name.at(i + 1) == 'x' && isHexDigit(name.at(i + 2))
            && isHexDigit(name.at(i + 3))) {
            bytes.append(char(name.mid(i + 2, 2).toUInt(nullptr, 16)));
            i += 3;
        } else {
            bytes.append(name.at(i));
        }
    }
    return QString::fromUtf8(bytes);
}

// The device a label link or a mount source names: the same node, or a block device with the
// mount's device number.
bool namesDevice(const QString& linkTarget, const MountInfoEntry& mount)
{
    if (linkTarget.isEmpty())
        return false;
    if (mount.source.startsWith(u'/') && QFileInfo(mount.source).canonicalFilePath() == linkTarget)
        return true;
    struct stat info
    {};
    // Otherwise the link target must be a block device whose device number equals the mount's
    // major and minor.
    return ::stat(QFile::encodeName(linkTarget).constData(), &info) == 0 && S_ISBLK(info.st_mode)
        && info.st_rdev == makedev(mount.major, mount.minor);
}

QString volumeName(const MountInfoEntry& mount, const QString& labelFolder)
{
    const QFileInfoList links =
        QDir(labelFolder)
            .entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& link : links) {
        if (namesDevice(link.canonicalFilePath(), mount))
            return decodedLabel(link.fileName());
    }
    return path::lastComponent(mount.mountPoint);
}

QString hfsName(QString name)
{
    return name.replace(u':', u'/');
}

} // namespace

QString fileSystemPathHFSStyle(const QString& path, const QList<MountInfoEntry>& mounts, const QString& labelFolder)
{
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return {};
    const QStringList components = path::components(resolvedPath(path));
    const MountInfoEntry* volume = nullptr;
    QStringList below;
    for (const MountInfoEntry& mount : mounts) {
        QStringList candidate;
        if (componentsBelow(components, mount.mountPoint, &candidate)
            && (!volume || candidate.size() <= below.size())) {
            volume = &mount;
            below = std::move(candidate);
        }
    }
    if (!volume)
        return {};
    QString hfs = hfsName(volumeName(*volume, labelFolder)) + u':';
    for (qsizetype i = 0; i < below.size(); ++i)
        hfs += (i == 0 ? QString() : QStringLiteral(":")) + hfsName(below.at(i));
    return hfs;
}

QString fileSystemPathHFSStyle(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    return fileSystemPathHFSStyle(url.toLocalFile(), readMountInfo(), QStringLiteral("/dev/disk/by-label"));
}

} // namespace tz
