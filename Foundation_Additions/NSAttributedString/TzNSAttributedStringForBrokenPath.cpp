/*
 * Colours the whole path dark red, then paints black the leading characters that
 * validPartOfPathResolvingLinks(path, false) returns, so only the part that does not exist stays
 * red.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringForBrokenPath.h>

#include <tzkit/Foundation_Additions/NSString/TzNSStringValidPartOfPath.h>

#include <QColor>

namespace tz {

AttributedString attributedStringForBrokenPath(const QString& path)
{
    MutableAttributedString text(path, {{ForegroundColorAttributeName, QColor::fromRgbF(0.5f, 0.0f, 0.0f, 1.0f)}});
    const qsizetype valid = validPartOfPathResolvingLinks(path, false).size();
    text.addAttributeInRange(ForegroundColorAttributeName, QColor(Qt::black), makeRange(0, quint32(valid)));
    return text;
}

} // namespace tz
