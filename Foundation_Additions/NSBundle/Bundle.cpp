/*
 * Keeps the main bundle's folder in a mutex-guarded string that setMainBundlePath sets, and falls
 * back to the running executable's folder while that string is empty. The Info.plist path, its
 * dictionary and every resource lookup derive from mainBundlePath on each call, so a later setting
 * changes them all.
 */
#include <tzkit/Foundation_Additions/NSBundle/Bundle.h>

#include <tzkit/Foundation/PropertyList.h>

#include <QFileInfo>
#include <QMutex>

namespace tz::bundle {

namespace {

QMutex pathLock;
QString givenPath;

bool staysInside(const QString& name)
{
    // Rejects an empty name, an absolute one and any with a whole ".." component: "a/../b" fails,
    // "a..b" passes.
    return !name.isEmpty() && !name.startsWith(u'/') && !name.split(u'/').contains(QStringLiteral(".."));
}

} // namespace

QString mainBundlePath()
{
    {
        const QMutexLocker locker(&pathLock);
        if (!givenPath.isEmpty())
            return givenPath;
    }
    // The lock is already released here; canonicalPath resolves the link /proc/self/exe to the
    // executable file, whose folder this is.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

void setMainBundlePath(const QString& path)
{
    const QMutexLocker locker(&pathLock);
    givenPath = path;
}

QString infoDictionaryPath()
{
    return mainBundlePath() + QStringLiteral("/Contents/Info.plist");
}

std::shared_ptr<const Dictionary> infoDictionary()
{
    return cast<Dictionary>(propertyList::readFile(infoDictionaryPath()));
}

QString pathForResource(const QString& name)
{
    if (!staysInside(name))
        return {};
    const QString bundle = mainBundlePath();
    for (const QString& candidate : {bundle + QStringLiteral("/Contents/Resources/") + name, bundle + u'/' + name}) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

} // namespace tz::bundle
