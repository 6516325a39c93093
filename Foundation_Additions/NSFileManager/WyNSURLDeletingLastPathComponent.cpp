#include <tzkit/Foundation_Additions/NSFileManager/WyNSURLDeletingLastPathComponent.h>

#include <tzkit/Foundation_Additions/NSString/PathRules.h>

namespace tz {

QUrl URLByDeletingLastPathComponent(const QUrl& url)
{
    if (url.isEmpty() || !url.isValid())
        return {};
    // Percent-encoded as it stands, so an encoded "/" inside a name stays part of that name.
    const QString path = url.path(QUrl::FullyEncoded);
    const bool rooted = path.startsWith(u'/') || !url.authority().isEmpty();
    QString folder = path::deletingLastComponent(path.isEmpty() && rooted ? QStringLiteral("/") : path);
    if (folder.isEmpty())
        folder = QStringLiteral("."); // a relative path of one component
    QUrl result = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    result.setPath(folder.endsWith(u'/') ? folder : folder + u'/', QUrl::TolerantMode);
    return result;
}

} // namespace tz
