/*
 * Counts matching leading code units with std::mismatch over the shorter length, so the other text
 * is never read past its end, then slices them off; no shared prefix returns the input itself.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringDeleteCommonPrefix.h>

#include <algorithm>

namespace tz {

QString stringByDeletingCommonPrefixWith(const QString& text, const QString& other)
{
    const auto end = text.cbegin() + std::min(text.size(), other.size());
    const qsizetype common = std::mismatch(text.cbegin(), end, other.cbegin()).first - text.cbegin();
    return common == 0 ? text : text.sliced(common);
}

} // namespace tz
