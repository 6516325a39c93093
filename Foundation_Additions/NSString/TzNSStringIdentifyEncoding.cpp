/*
 * Judges whether text could be hexadecimal or Base64 by counting its non-blank code units and
 * refusing any outside the alphabet. Both tests share one counter, each with its alphabet's
 * inverted set built once.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringIdentifyEncoding.h>

#include <tzkit/Foundation/CharacterSet.h>

namespace tz {

namespace {

const CharacterSet& notHexSet()
{
    static const CharacterSet set = CharacterSet::fromCharacters(u"0123456789ABCDEFabcdef").inverted();
    return set;
}

const CharacterSet& notBase64Set()
{
    static const CharacterSet set =
        CharacterSet::fromCharacters(u"+/=0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").inverted();
    return set;
}

// The number of non-blank code units, or -1 when one of them is in the refused set.
qsizetype countOfNonBlanksOutside(const QString& text, const CharacterSet& refused)
{
    const CharacterSet& blanks = CharacterSet::whitespaceAndNewlineCharacterSet();
    qsizetype count = 0;
    for (const QChar c : text) {
        if (blanks.contains(c))
            continue;
        // The early -1 lets callers separate refusal from any count by its sign alone.
        if (refused.contains(c))
            return -1;
        ++count;
    }
    return count;
}

} // namespace

bool isHexadecimalEncoding(const QString& text)
{
    // The raw size check comes before the count: "a b" passes both with 2 non-blanks, while " a "
    // passes the first and fails the second.
    return text.size() >= 2 && countOfNonBlanksOutside(text, notHexSet()) >= 2;
}

bool isBase64Encoding(const QString& text)
{
    if (text.size() < 4)
        return false;
    const qsizetype count = countOfNonBlanksOutside(text, notBase64Set());
    // count >= 0 rejects refused units. A text of 4 or more blanks counts 0 and so passes, since 0
    // % 4 is 0.
    return count >= 0 && count % 4 == 0;
}

} // namespace tz
