/*
 * Builds immutable, shared attachments: withImage gives one with an image and no file, withFile
 * one whose image is decoded from the file's bytes, and description shows the preferred file name.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/TextAttachment.h>

namespace tz {

TextAttachment::TextAttachment(QString preferredFileName, QByteArray fileContents, QImage image)
    : _preferredFileName(std::move(preferredFileName)),
      _fileContents(std::move(fileContents)),
      _image(std::move(image))
{}

TextAttachmentPtr TextAttachment::withImage(const QImage& image)
{
    return std::make_shared<const TextAttachment>(QString(), QByteArray(), image);
}

TextAttachmentPtr TextAttachment::withFile(const QString& preferredFileName, const QByteArray& fileContents)
{
    // QImage::fromData gives a null image when the bytes are not a readable image, so such an
    // attachment keeps its file but has nothing to show.
    return std::make_shared<const TextAttachment>(preferredFileName, fileContents, QImage::fromData(fileContents));
}

QString TextAttachment::description() const
{
    return QStringLiteral("<NSTextAttachment: %1>").arg(_preferredFileName);
}

} // namespace tz
