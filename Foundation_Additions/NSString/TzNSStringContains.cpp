/*
 * contains uses StringSearch's case-insensitive search; containsPrecisely uses QString's literal,
 * case-sensitive search and treats an empty needle as absent, since QString would find it in any
 * text.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringContains.h>

#include <tzkit/Foundation/StringSearch.h>

namespace tz {

bool contains(const QString& text, const QString& needle)
{
    return rangeOfStringOptions(text, needle, CaseInsensitiveSearch).found();
}

bool containsPrecisely(const QString& text, const QString& needle)
{
    return !needle.isEmpty() && text.contains(needle, Qt::CaseSensitive);
}

} // namespace tz
