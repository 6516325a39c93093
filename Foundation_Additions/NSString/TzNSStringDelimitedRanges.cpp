/*
 * Walks from delimiter to delimiter, recording the field before each; the field after the last
 * delimiter is added in every case, which is how n delimiters give n + 1 ranges.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringDelimitedRanges.h>

namespace tz {

QList<Range> rangesDelimitedByString(const QString& text, const QString& delimiter)
{
    QList<Range> ranges;
    qsizetype start = 0;
    if (!delimiter.isEmpty()) {
        for (qsizetype at = text.indexOf(delimiter); at >= 0; at = text.indexOf(delimiter, start)) {
            ranges.append(Range{quint32(start), quint32(at - start)});
            start = at + delimiter.size();
        }
    }
    // For "a\tb\t" the loop records {0,1} and {2,1}, and this adds the empty tail {4,0}.
    ranges.append(Range{quint32(start), quint32(text.size() - start)});
    return ranges;
}

QList<Range> tabDelimitedRanges(const QString& text)
{
    return rangesDelimitedByString(text, QStringLiteral("\t"));
}

} // namespace tz
