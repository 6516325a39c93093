/*
 * Turns a path into styled text with a 16 by 16 icon attachment in front of each component,
 * coloured by attributedStringForBrokenPath. Icons come from QFileIconProvider, and only under a
 * QApplication. fetchIconAttachment turns each one into a TIFF-backed attachment.
 * iconAttachmentForPath keeps the results in a per-thread hash keyed by path while the cache
 * pointer is set. iconicAttributedStringForPath creates that cache when there is none and
 * registers the pointer's address with TzAutoNuller::autoNullerForID; fetches counts calls to the
 * provider's path on this thread.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringIconicAttributedStringForPath.h>

#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringForBrokenPath.h>
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerAdditions.h>
#include <tzkit/Foundation_Additions/NSString/PathRules.h>
#include <tzkit/Graphics/TzAutoNuller.h>

#include <QApplication>
#include <QBuffer>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>

namespace tz {

namespace {

constexpr int iconSide = 16;

using IconCache = QHash<QString, TextAttachmentPtr>;
// A per-thread cache; while it is null, every lookup goes to the provider.
thread_local std::shared_ptr<IconCache> cache;
// Counted on every fetch, including fetches that end with no icon.
thread_local quint64 fetches = 0;

QIcon iconFor(const QString& path)
{
    // The provider draws with the application's style.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    static const QFileIconProvider provider;
    // A missing path gets the theme icon for binary data. If the theme has none, it falls back to
    // the MIME type's generic icon name, and then to the provider's plain file icon.
    if (!fileExistsAtPath(path)) {
        const QMimeType unknown = QMimeDatabase().mimeTypeForName(QStringLiteral("application/octet-stream"));
        return QIcon::fromTheme(unknown.iconName(),
                                QIcon::fromTheme(unknown.genericIconName(), provider.icon(QFileIconProvider::File)));
    }
    return provider.icon(QFileInfo(path));
}

TextAttachmentPtr fetchIconAttachment(const QString& path)
{
    ++fetches;
    const QIcon icon = iconFor(path);
    if (icon.isNull())
        return {};
    // The pixmap need not be exactly the size asked for, so the image is scaled to 16 by 16,
    // ignoring aspect ratio.
    QImage image = icon.pixmap(iconSide, iconSide).toImage();
    if (image.isNull())
        return {};
    if (image.size() != QSize(iconSide, iconSide))
        image = image.scaled(iconSide, iconSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "TIFF");
    // The last component names the attachment; the TIFF bytes are its file and the image is what
    // it shows.
    return std::make_shared<const TextAttachment>(path::lastComponent(path), tiff, image);
}

} // namespace

TextAttachmentPtr iconAttachmentForPath(const QString& path)
{
    if (cache) {
        // Only attachments that were found are stored, so a path with no icon is fetched again on
        // every call.
        if (const auto it = cache->constFind(path); it != cache->cend())
            return *it;
    }
    TextAttachmentPtr attachment = fetchIconAttachment(path);
    if (attachment && cache)
        cache->insert(path, attachment);
    return attachment;
}

QList<TextAttachmentPtr> iconAttachmentsForComponentsOfPath(const QString& path)
{
    QList<TextAttachmentPtr> attachments;
    QString partial;
    for (const QString& component : path::components(path)) {
        // Builds each leading part in turn; per the header, «/a/b» gives «/», «/a» and «/a/b».
        partial = path::appendingComponent(partial, component);
        attachments.append(iconAttachmentForPath(partial));
    }
    return attachments;
}

AttributedString iconicAttributedStringForPath(const QString& path)
{
    // Held for the call, so that without an open scope the cache still serves this one path.
    std::shared_ptr<const TzAutoNuller> nuller;
    if (!cache) {
        cache = std::make_shared<IconCache>();
        nuller = TzAutoNuller::autoNullerForID(&cache);
    }
    // A null path returns the empty text after the cache is set up; the nuller is released on
    // return.
    if (path.isNull())
        return {};
    MutableAttributedString text(attributedStringForBrokenPath(path));
    const QList<TextAttachmentPtr> attachments = iconAttachmentsForComponentsOfPath(text.string());
    const auto insertIcon = [&text](qsizetype index, const TextAttachmentPtr& attachment) {
        if (!attachment)
            return;
        text.insertAttributedStringAtIndex(AttributedString::attachmentString(), index);
        text.addAttributeInRange(AttachmentAttributeName, QVariant::fromValue(attachment),
                                 makeRange(quint32(index), 1));
    };
    // Walks the components from last to first, inserting each icon just after the slash that comes
    // before its component. Working backward means inserted characters never shift the text still
    // to be searched. Example «/a/b»: the slash at 2 puts the «/a/b» icon at 3, the slash at 0
    // puts the «/a» icon at 1, then the window is empty and the root icon goes at 0.
    qsizetype windowEnd = text.length();
    for (qsizetype i = attachments.size() - 1; i >= 0; --i) {
        const qsizetype slash = windowEnd > 0 ? text.string().lastIndexOf(u'/', windowEnd - 1) : -1;
        if (slash < 0) {
            // Only a root component can have its icon before the first character; for a relative
            // path the first component gets none.
            if (i == 0 && text.string().startsWith(u'/'))
                insertIcon(0, attachments[i]);
            break;
        }
        insertIcon(slash + 1, attachments[i]);
        windowEnd = slash;
    }
    return text;
}

quint64 iconFetchCount()
{
    // The count is per thread, as the counter is thread_local.
    return fetches;
}

} // namespace tz
