/*
 * Tests attributed strings, which store text as runs of characters that share one attribute map.
 * Neighbouring runs with equal maps merge, so two strings styled alike compare equal however they
 * were built. Lookups return a run's attributes and can also return its range, clipped to a limit.
 * Edits clip ranges that reach past the end, and runs stay split only where the attributes change.
 * Attachment values compare by the identity of their pointer, not by their image.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/AttributedString.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TextAttachment.h>

#include <QColor>
#include <QTest>

using tz::AttributedString;
using tz::Attributes;
using tz::MutableAttributedString;
using tz::Range;

namespace {

const Attributes bold{{tz::FontAttributeName, QStringLiteral("bold")}};
const Attributes red{{tz::ForegroundColorAttributeName, QColor(Qt::red)}};

// "start:length" of every run, for comparing run layouts at a glance.
QString layout(const AttributedString& text)
{
    QStringList runs;
    for (qsizetype i = 0; i < text.runs().size(); ++i) {
        const Range r = text.rangeOfRun(i);
        runs.append(QStringLiteral("%1:%2").arg(r.location).arg(r.length));
    }
    return runs.join(QLatin1Char(' '));
}

QImage greenSquare()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::green);
    return image;
}

} // namespace

class tst_AttributedString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void equalNeighboursMerge()
    {
        MutableAttributedString text;
        text.appendString(QStringLiteral("ab"), bold);
        text.appendString(QStringLiteral("cd"), bold);
        // An empty append adds no run, so red never shows up, and the unstyled text after it gets
        // an empty map.
        text.appendString(QString(), red);
        text.appendString(QStringLiteral("ef"));
        QCOMPARE(text.string(), QStringLiteral("abcdef"));
        QCOMPARE(layout(text), QStringLiteral("0:4 4:2"));
        QCOMPARE(text.attributesAtIndex(3), bold);
        QCOMPARE(text.attributesAtIndex(4), Attributes());
        QCOMPARE(text.attributesAtIndex(6), Attributes());

        // Styled the same way, built another way: equal.
        MutableAttributedString other(QStringLiteral("abcdef"));
        other.setAttributesInRange(bold, {0, 4});
        QCOMPARE(other, text);
    }

    void effectiveRangeIsTheWholeRunClippedToTheLimit()
    {
        MutableAttributedString text(QStringLiteral("plain bold plain"));
        text.addAttributeInRange(tz::FontAttributeName, QStringLiteral("bold"), {6, 4});
        Range range;
        QCOMPARE(text.attributesAtIndex(8, &range), bold);
        QCOMPARE(range, Range({6, 4}));
        (void)text.attributesAtIndex(8, &range, {7, 100});
        QCOMPARE(range, Range({7, 3}));
        (void)text.attributesAtIndex(12, &range);
        QCOMPARE(range, Range({10, 6}));
    }

    void attributeEdits()
    {
        MutableAttributedString text(QStringLiteral("abcdef"), bold);
        // Adding red to {2, 2} splits the all-bold run into three.
        text.addAttributeInRange(tz::ForegroundColorAttributeName, QColor(Qt::red), {2, 2});
        QCOMPARE(layout(text), QStringLiteral("0:2 2:2 4:2"));
        QCOMPARE(text.attributeAtIndex(tz::FontAttributeName, 3), QVariant(QStringLiteral("bold")));
        QCOMPARE(text.attributeAtIndex(tz::ForegroundColorAttributeName, 3), QVariant(QColor(Qt::red)));

        // Removing red leaves three runs with equal maps, which merge back into one, so the text
        // equals a freshly built bold string.
        text.removeAttributeInRange(tz::ForegroundColorAttributeName, {0, 100});
        QCOMPARE(text, MutableAttributedString(QStringLiteral("abcdef"), bold));

        // A range past the end is clipped, never out of bounds.
        text.setAttributesInRange({}, {4, 0x7FFFFFFF});
        QCOMPARE(layout(text), QStringLiteral("0:4 4:2"));
        // A range starting at 50 lies wholly past the six characters and changes nothing.
        text.setAttributesInRange(red, {50, 3});
        QCOMPARE(layout(text), QStringLiteral("0:4 4:2"));
    }

    void replacing()
    {
        MutableAttributedString text(QStringLiteral("abc"), bold);
        text.appendString(QStringLiteral("def"), red);

        text.insertAttributedStringAtIndex(AttributedString(QStringLiteral("X"), red), 0);
        QCOMPARE(text.string(), QStringLiteral("Xabcdef"));
        QCOMPARE(layout(text), QStringLiteral("0:1 1:3 4:3"));

        // Plain text takes the style of the first replaced character ...
        text.replaceCharactersInRange(Range{3, 2}, QStringLiteral("--"));
        QCOMPARE(text.string(), QStringLiteral("Xab--ef"));
        QCOMPARE(text.attributesAtIndex(4), bold);
        // ... or, inserted, that of the character before it.
        text.replaceCharactersInRange(Range{7, 0}, QStringLiteral("!"));
        QCOMPARE(text.attributesAtIndex(7), red);
        // At index 0 there is no character before the insertion, so the inserted "<" gets no
        // attributes.
        text.replaceCharactersInRange(Range{0, 0}, QStringLiteral("<"));
        QCOMPARE(text.attributesAtIndex(0), Attributes());

        // Removing "Xab--" leaves "<" with no attributes and "ef!", all red because "!" took the
        // style of f, so there are two runs.
        text.deleteCharactersInRange({1, 5});
        QCOMPARE(text.string(), QStringLiteral("<ef!"));
        QCOMPARE(layout(text), QStringLiteral("0:1 1:3"));
        // Deleting past the end is clipped to the whole text and leaves no runs at all.
        text.deleteCharactersInRange({0, 100});
        QVERIFY(text.isEmpty());
        QVERIFY(text.runs().isEmpty());
    }

    void substrings()
    {
        MutableAttributedString text(QStringLiteral("ab"));
        text.appendString(QStringLiteral("cd"), bold);
        // The substring's runs start again from 0: b is plain and c is bold.
        const AttributedString sub = text.attributedSubstringFromRange({1, 2});
        QCOMPARE(sub.string(), QStringLiteral("bc"));
        QCOMPARE(layout(sub), QStringLiteral("0:1 1:1"));
        QCOMPARE(sub.attributesAtIndex(1), bold);
        // A range that starts past the end gives an empty string rather than failing.
        QVERIFY(text.attributedSubstringFromRange({9, 2}).isEmpty());
    }

    void attachmentsCompareByIdentity()
    {
        const auto image = greenSquare();
        const auto one = tz::TextAttachment::withImage(image);
        const auto same = one;
        const auto other = tz::TextAttachment::withImage(image);

        MutableAttributedString text = MutableAttributedString::attachmentString();
        QCOMPARE(text.string(), QString(QChar(0xFFFC)));
        text.addAttributeInRange(tz::AttachmentAttributeName, QVariant::fromValue(one), {0, 1});
        text.appendString(QString(QChar(0xFFFC)), {{tz::AttachmentAttributeName, QVariant::fromValue(same)}});
        // one and same hold the same pointer, so their runs merge; other wraps the same image in a
        // new attachment and keeps a run of its own.
        QCOMPARE(text.runs().size(), 1);
        text.appendString(QString(QChar(0xFFFC)), {{tz::AttachmentAttributeName, QVariant::fromValue(other)}});
        QCOMPARE(text.runs().size(), 2);
        QCOMPARE(text.attributeAtIndex(tz::AttachmentAttributeName, 2).value<tz::TextAttachmentPtr>(), other);
    }
};

QTEST_GUILESS_MAIN(tst_AttributedString)
#include "tst_AttributedString.moc"
