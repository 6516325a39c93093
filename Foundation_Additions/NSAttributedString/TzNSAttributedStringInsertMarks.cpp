/*
 * Inserts and removes marks line by line. insertLinePrefixColumnPrefix splits the text into line
 * ranges and handles them from last to first, so a mark inserted in one line does not shift the
 * ranges of lines still to come. For each line, insertLinePrefixColumnPrefixForLineRange picks the
 * line-prefix class when the line starts with a visible character, and the column-prefix class
 * otherwise. When the chosen class is none, deleteMarksOfClassInRange removes the line's check-box
 * marks instead.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringInsertMarks.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation/RangeFunctions.h>
#include <tzkit/Foundation_Additions/NSString/TzControlAndWhitespaceCharacterSet.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringLinesFromString.h>

namespace tz {

namespace {

QString nameOf(const TzButtonAttachmentString* markClass)
{
    // "(null)" stands for a missing class in the log message.
    return markClass ? markClass->className() : QStringLiteral("(null)");
}

} // namespace

void deleteMarksOfClassInRange(MutableAttributedString& text, const TzButtonAttachmentString& markClass, Range range)
{
    Range window = clippedRange(range, text.length());
    while (window.length > 0) {
        const Range mark = markClass.attributedStringRangeOfMarkInRange(text, window);
        if (!mark.found())
            return;
        text.deleteCharactersInRange(mark);
        // Deleting the mark moves the rest of the text left by one, so the window restarts at the
        // mark's location with the characters after it. Example: window (2, 10), mark at 5: the
        // next window is (5, 6), old characters 6 to 11.
        window = makeRange(mark.location, quint32(window.end() - mark.location - 1));
    }
}

void insertLinePrefixColumnPrefixForLineRange(MutableAttributedString& text, const TzButtonAttachmentString* linePrefix,
                                              const TzButtonAttachmentString* columnPrefix, Range lineRange)
{
    const Range line = clippedRange(lineRange, text.length());
    const CharacterSet invisible = controlAndWhitespaceCharacterSet();
    qsizetype first = line.location;
    const qsizetype end = qsizetype(line.end());
    // Skips leading control and whitespace characters; a line made only of them is left as it is.
    while (first < end && invisible.contains(text.string()[first]))
        ++first;
    if (first == end)
        return;

    // No indentation means the line-prefix class; otherwise the column-prefix class applies.
    const TzButtonAttachmentString* const markClass = first == qsizetype(line.location) ? linePrefix : columnPrefix;
    if (!markClass) {
        // With no class, only check-box marks are removed; marks of other classes stay.
        const auto& checkbox = TzCheckboxAttachmentString::markClass();
        if (checkbox.attributedStringContainsMarkInRange(text, line))
            deleteMarksOfClassInRange(text, checkbox, line);
        return;
    }
    // A line that already holds a mark of the class gets no second one.
    if (markClass->attributedStringContainsMarkInRange(text, line))
        return;

    // Font and offset are read before insertion, while index first still holds the first visible
    // character.
    const QVariant font = text.attributeAtIndex(FontAttributeName, first);
    const double offset = text.attributeAtIndex(BaselineOffsetAttributeName, first).toDouble();
    const AttributedString mark = markClass->newInstance();
    // An empty mark, such as TzEmptyAttachmentString's, leaves the line unchanged.
    if (mark.isEmpty())
        return;
    const double markOffset = mark.attributeAtIndex(BaselineOffsetAttributeName, 0).toDouble();
    text.insertAttributedStringAtIndex(mark, first);
    const Range inserted = makeRange(quint32(first), quint32(mark.length()));
    if (font.isValid())
        text.addAttributeInRange(FontAttributeName, font, inserted);
    // The mark's own offset is replaced by the sum: text at offset 2 and a check box at -4 give
    // the mark -2.
    text.addAttributeInRange(BaselineOffsetAttributeName, offset + markOffset, inserted);
}

void insertLinePrefixColumnPrefix(MutableAttributedString& text, const TzButtonAttachmentString* linePrefix,
                                  const TzButtonAttachmentString* columnPrefix)
{
    if ((!linePrefix && !columnPrefix) || text.isEmpty()) {
        TZ_LOG_LINE("-[NSMutableAttributedString(InsertMarks) insertLinePrefix:columnPrefix:]",
                    "Parameter invalid -- lpf:%@, cpf:%@ self:%@", nameOf(linePrefix), nameOf(columnPrefix),
                    text.isEmpty() ? QStringLiteral("") : text.string());
        return;
    }
    const QList<Range> lines = lineRanges(text.string());
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        // Line ranges of two characters or fewer are skipped.
        if (it->length > 2)
            insertLinePrefixColumnPrefixForLineRange(text, linePrefix, columnPrefix, *it);
    }
}

} // namespace tz
