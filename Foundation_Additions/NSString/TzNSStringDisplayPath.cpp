/*
 * Names a path for display as its last component. The exception is a ".desktop" file within the
 * size limit, which is read so that its [Desktop Entry] Name= value can be used when present.
 * desktopEntryName scans the bytes line by line, tracking whether the current group is [Desktop
 * Entry].
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringDisplayPath.h>

#include <tzkit/Foundation_Additions/NSString/PathRules.h>

#include <QFile>

namespace tz {

namespace {

// Desktop entries are small; a larger file is not read.
constexpr qint64 desktopEntryLimit = 1 << 20;

QString desktopEntryNameInFile(const QString& path)
{
    QFile file(path);
    // An unreadable or oversized file gives null, so displayPath falls back to the component name.
    if (!file.open(QIODevice::ReadOnly) || file.size() > desktopEntryLimit)
        return {};
    return desktopEntryName(file.readAll());
}

} // namespace

QString desktopEntryName(QByteArrayView bytes)
{
    bool inGroup = false;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView line = (end < 0 ? bytes : bytes.first(end)).trimmed();
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        if (line.startsWith('[')) {
            // Each group header resets inGroup, so Name keys of later groups, such as action
            // groups, are ignored.
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        // The "Name" prefix also matches keys such as "Name[de]"; the "=" test right after those
        // four letters rejects them, so only the unlocalised key counts.
        if (!inGroup || !line.startsWith("Name"))
            continue;
        const QByteArrayView rest = line.sliced(4).trimmed();
        if (!rest.startsWith('='))
            continue;
        // An empty value does not end the search; a later Name= line of the group can still supply
        // the name.
        if (const QString name = QString::fromUtf8(rest.sliced(1).trimmed()); !name.isEmpty())
            return name;
    }
    return {};
}

QString displayPath(const QString& path)
{
    const QString name = path::lastComponent(path);
    if (name.endsWith(QLatin1String(".desktop"))) {
        if (const QString entryName = desktopEntryNameInFile(path); !entryName.isNull())
            return entryName;
    }
    return name;
}

} // namespace tz
