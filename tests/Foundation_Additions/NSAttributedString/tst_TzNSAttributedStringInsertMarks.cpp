/*
 * Tests check-box marks: one-character attachments whose file name records whether they are
 * checked. It covers their insertion at line starts and after leading blanks, their removal,
 * searching a range for them, and the log lines for invalid calls and for the abstract base class.
 * Inputs are written as patterns, with '#' a fresh check-box mark and '@' an image attachment.
 * shown() maps text back to that notation so results compare as plain strings. StdErrCapture holds
 * standard error while a slot runs so log output can be read or kept out of the test log.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringInsertMarks.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TextAttachment.h>
#include <tzkit/Foundation/MetaTypes.h>
#include "support/StdErrCapture.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QTest>

using tz::AttributedString;
using tz::Attributes;
using tz::MutableAttributedString;
using tz::Range;
using tz::TzButtonAttachmentString;
using tz::TzCheckboxAttachmentString;

using MarkClass = const TzButtonAttachmentString*;
// Registers the pointer alias with the meta-type system so QTest data columns and QFETCH can carry
// mark classes, with nullptr meaning "no class".
Q_DECLARE_METATYPE(MarkClass)

namespace {

// Every test uses the object returned by markClass() through this one pointer.
const TzCheckboxAttachmentString* const checkbox = &TzCheckboxAttachmentString::markClass();

tz::TextAttachmentPtr attachmentAt(const AttributedString& text, qsizetype index)
{
    return text.attributeAtIndex(tz::AttachmentAttributeName, index).value<tz::TextAttachmentPtr>();
}

// The plain text with each check-box mark shown as '#' and any other attachment as '@'.
QString shown(const AttributedString& text)
{
    QString result = text.string();
    for (qsizetype i = 0; i < result.size(); ++i) {
        // The check-box test comes first because a mark is itself an attachment and would
        // otherwise show as '@'.
        if (checkbox->attributedStringHasMyMarkAtIndex(text, i))
            result[i] = u'#';
        else if (attachmentAt(text, i))
            result[i] = u'@';
    }
    return result;
}

// The text with every '#' a new check-box mark and every '@' an image attachment.
MutableAttributedString withMarks(const QString& pattern)
{
    MutableAttributedString text;
    for (const QChar c : pattern) {
        if (c == u'#') {
            // Each '#' calls newInstance(), so every mark gets its own attachment with its own
            // file name.
            text.appendAttributedString(checkbox->newInstance());
        } else if (c == u'@') {
            const auto picture = tz::TextAttachment::withFile(QStringLiteral("picture.png"), QByteArray("png"));
            text.appendString(QString(QChar::ObjectReplacementCharacter),
                              {{tz::AttachmentAttributeName, QVariant::fromValue(picture)}});
        } else {
            text.appendString(QString(c));
        }
    }
    return text;
}

} // namespace

class tst_TzNSAttributedStringInsertMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The digit after "CBOX" records the state: 0 for unchecked and 1 for checked.
    void newMark_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("namePrefix");
        QTest::newRow("unchecked") << false << QStringLiteral("CBOX0-");
        QTest::newRow("checked") << true << QStringLiteral("CBOX1-");
    }
    void newMark()
    {
        QFETCH(bool, checked);
        QFETCH(QString, namePrefix);
        const AttributedString mark = checkbox->newInstanceWithState(checked);
        QCOMPARE(mark.string(), QString(QChar::ObjectReplacementCharacter));
        // A fresh mark carries a baseline offset of -4.0 even with no surrounding text.
        QCOMPARE(mark.attributeAtIndex(tz::BaselineOffsetAttributeName, 0).toDouble(), -4.0);
        const auto attachment = attachmentAt(mark, 0);
        QVERIFY(attachment);
        const QString name = attachment->preferredFileName();
        QVERIFY2(name.startsWith(namePrefix) && name.endsWith(u".tiff"), qPrintable(name));
        // The six-character prefix, 36 characters in between and ".tiff" make 47 in all.
        QCOMPARE(name.size(), 6 + 36 + 5);
        QCOMPARE(attachment->fileContents(), tz::checkboxTIFFData(checked));
        // TIFF data begins with "II*" for little-endian files or "MM" for big-endian ones.
        QVERIFY(attachment->fileContents().startsWith("II*") || attachment->fileContents().startsWith("MM"));
        QVERIFY(!attachment->image().isNull());
        // A second mark of the same state gets a different name, so names are unique per instance.
        QVERIFY(attachmentAt(checkbox->newInstanceWithState(checked), 0)->preferredFileName() != name);
    }

    void statesDrawDifferently()
    {
        QVERIFY(QImage::fromData(tz::checkboxTIFFData(true)) != QImage::fromData(tz::checkboxTIFFData(false)));
        // Equal data pointers show that the bytes for one state are shared between calls rather
        // than rebuilt each time.
        QVERIFY(tz::checkboxTIFFData(true).constData() == tz::checkboxTIFFData(true).constData());
    }

    // Each row gives a pattern, the line and column classes (nullptr meaning none), how many times
    // to insert, and the expected pattern.
    void insertMarks_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<MarkClass>("linePrefix");
        QTest::addColumn<MarkClass>("columnPrefix");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("after");
        // "Buy milk" gets a mark at its start and the indented line gets one after its blanks.
        // "ok", the empty line and the blank-only line get none, matching the three-character rule
        // seen in the CR LF row.
        const QString list = QStringLiteral("Buy milk\n  indented item\nok\n\n   \n");
        const QString marked = QStringLiteral("#Buy milk\n  #indented item\nok\n\n   \n");
        QTest::newRow("both prefixes") << list << MarkClass(checkbox) << MarkClass(checkbox) << 1 << marked;
        // Inserting twice gives the same result as once, so existing marks are recognised and not
        // doubled.
        QTest::newRow("marked twice") << list << MarkClass(checkbox) << MarkClass(checkbox) << 2 << marked;
        QTest::newRow("already marked") << marked << MarkClass(checkbox) << MarkClass(checkbox) << 1 << marked;
        // With no line class, every mark on an unindented line is removed, including the one
        // before "milk". The indented line still gets its column mark.
        QTest::newRow("line prefix none removes") << QStringLiteral("#Buy #milk\n  item\n") << MarkClass(nullptr)
                                                  << MarkClass(checkbox) << 1 << QStringLiteral("Buy milk\n  #item\n");
        // A tab counts as indentation. With no column class both marks on that line go, while
        // "Buy" gains a line mark.
        QTest::newRow("column prefix none removes") << QStringLiteral("Buy\n\t#item #two\n") << MarkClass(checkbox)
                                                    << MarkClass(nullptr) << 1 << QStringLiteral("#Buy\n\titem two\n");
        // An image attachment at the start of a line is not taken for a mark, so the check-box is
        // inserted before it.
        QTest::newRow("other attachment is no mark")
            << QStringLiteral("@Buy\n") << MarkClass(checkbox) << MarkClass(nullptr) << 1 << QStringLiteral("#@Buy\n");
        // The empty class adds nothing before "Buy", while the column mark is still placed on the
        // indented line.
        QTest::newRow("empty class inserts nothing")
            << QStringLiteral("Buy\n  item\n") << MarkClass(&tz::TzEmptyAttachmentString::markClass())
            << MarkClass(checkbox) << 1 << QStringLiteral("Buy\n  #item\n");
        // "\r\n" ends lines here. "abc" is marked but the two-character "ab" is not, and "  x"
        // gets a column mark.
        QTest::newRow("three characters, CR LF ends")
            << QStringLiteral("abc\r\nab\r\n  x") << MarkClass(checkbox) << MarkClass(checkbox) << 1
            << QStringLiteral("#abc\r\nab\r\n  #x");
    }
    void insertMarks()
    {
        QFETCH(QString, before);
        QFETCH(MarkClass, linePrefix);
        QFETCH(MarkClass, columnPrefix);
        QFETCH(int, times);
        QFETCH(QString, after);
        MutableAttributedString text = withMarks(before);
        const StdErrCapture capture; // the empty class's inherited prefix reports itself
        for (int i = 0; i < times; ++i)
            tz::insertLinePrefixColumnPrefix(text, linePrefix, columnPrefix);
        QCOMPARE(shown(text), after);
    }

    // A mark sits 4 below its text's baseline offset: 2.0 gives -2.0, -1.5 gives -5.5, and no
    // offset gives -4.0.
    void markFollowsFontAndOffset_data()
    {
        QTest::addColumn<QVariant>("offset");
        QTest::addColumn<double>("markOffset");
        QTest::newRow("raised") << QVariant(2.0) << -2.0;
        QTest::newRow("lowered") << QVariant(-1.5) << -5.5;
        QTest::newRow("none") << QVariant() << -4.0;
    }
    void markFollowsFontAndOffset()
    {
        QFETCH(QVariant, offset);
        QFETCH(double, markOffset);
        QFont font(QStringLiteral("DejaVu Serif"), 17);
        font.setBold(true);
        Attributes attributes{{tz::FontAttributeName, font}};
        if (offset.isValid())
            attributes.insert(tz::BaselineOffsetAttributeName, offset);
        MutableAttributedString text(QStringLiteral("  "));
        text.appendString(QStringLiteral("item"), attributes);
        // Only a column class is given, and "  item" is indented, so the mark lands at index 2.
        tz::insertLinePrefixColumnPrefix(text, nullptr, checkbox);
        QCOMPARE(shown(text), QStringLiteral("  #item"));
        // The mark takes the font of the text it precedes, and "item" at index 3 keeps exactly its
        // original attributes.
        QCOMPARE(text.attributeAtIndex(tz::FontAttributeName, 2).value<QFont>(), font);
        QCOMPARE(text.attributeAtIndex(tz::BaselineOffsetAttributeName, 2).toDouble(), markOffset);
        QCOMPARE(text.attributesAtIndex(3), attributes);
    }

    // Each row gives a pattern, a search window and the expected range, which is notFoundRange
    // when no mark lies in the window.
    void rangeOfMark_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<Range>("range");
        QTest::addColumn<Range>("found");
        QTest::newRow("first of two") << QStringLiteral("ab#c#") << Range{0, 5} << Range{2, 1};
        QTest::newRow("after the window's start") << QStringLiteral("ab#c#") << Range{3, 2} << Range{4, 1};
        // The window over "ab@" holds only an image attachment, so no mark is found.
        QTest::newRow("ends in another attachment") << QStringLiteral("#ab@") << Range{1, 3} << tz::notFoundRange;
        QTest::newRow("skips another attachment") << QStringLiteral("@@#") << Range{0, 3} << Range{2, 1};
        // {0,2} covers only "ab", so the mark at index 2 lies outside the window.
        QTest::newRow("mark just past the window") << QStringLiteral("ab#") << Range{0, 2} << tz::notFoundRange;
        QTest::newRow("empty window") << QStringLiteral("#") << Range{0, 0} << tz::notFoundRange;
        // The window is clipped to {1,1}, which still holds the mark.
        QTest::newRow("window past the end clipped") << QStringLiteral("a#") << Range{1, 100} << Range{1, 1};
        QTest::newRow("window wholly past the end") << QStringLiteral("a#") << Range{9, 3} << tz::notFoundRange;
    }
    void rangeOfMark()
    {
        QFETCH(QString, pattern);
        QFETCH(Range, range);
        QFETCH(Range, found);
        const AttributedString text = withMarks(pattern);
        QCOMPARE(checkbox->attributedStringRangeOfMarkInRange(text, range), found);
        // The boolean query must agree with whether the range search found anything.
        QCOMPARE(checkbox->attributedStringContainsMarkInRange(text, range), found.found());
    }

    // Builds #,a,#,@,b,c,#,d,# at indices 0–8. Range {0,8} stops before index 8, so the marks at
    // 0, 2 and 6 go and the last one stays, leaving "a@bcd#". The font on "a" and "b" must move
    // with them to indices 0 and 2.
    void deleteMarksLeavesTheRest()
    {
        const QFont font(QStringLiteral("DejaVu Sans"), 11);
        MutableAttributedString text = withMarks(QStringLiteral("#a#@"));
        text.addAttributeInRange(tz::FontAttributeName, font, Range{1, 1});
        text.appendString(QStringLiteral("bc"), {{tz::FontAttributeName, font}});
        text.appendAttributedString(withMarks(QStringLiteral("#d#")));

        tz::deleteMarksOfClassInRange(text, *checkbox, Range{0, 8});
        QCOMPARE(shown(text), QStringLiteral("a@bcd#"));
        QCOMPARE(text.attributeAtIndex(tz::FontAttributeName, 0).value<QFont>(), font);
        QCOMPARE(text.attributeAtIndex(tz::FontAttributeName, 2).value<QFont>(), font);
        QVERIFY(attachmentAt(text, 1));
    }

    // The message names each class or "(null)" after lpf: and cpf:, then the receiver's text after
    // self:.
    void invalidParametersAreLogged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MarkClass>("linePrefix");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("no classes") << QStringLiteral("Buy milk") << MarkClass(nullptr)
                                    << QByteArray("Parameter invalid -- lpf:(null), cpf:(null) self:Buy milk");
        QTest::newRow("empty text") << QString() << MarkClass(checkbox)
                                    << QByteArray(
                                           "Parameter invalid -- lpf:TzCheckboxAttachmentString, cpf:(null) self:");
    }
    void invalidParametersAreLogged()
    {
        QFETCH(QString, text);
        QFETCH(MarkClass, linePrefix);
        QFETCH(QByteArray, message);
        MutableAttributedString styled(text);
        StdErrCapture capture;
        tz::insertLinePrefixColumnPrefix(styled, linePrefix, nullptr);
        const QByteArray logged = capture.text();
        // The log must name the source file in quotes before the method and message.
        QVERIFY2(logged.contains("\"TzNSAttributedStringInsertMarks.cpp\",#"), logged.constData());
        QVERIFY2(logged.contains("(-[NSMutableAttributedString(InsertMarks) insertLinePrefix:columnPrefix:]) " + message
                                 + '\n'),
                 logged.constData());
        // An invalid call leaves the text unchanged.
        QCOMPARE(styled.string(), text);
    }

    // On the base class, prefix() is null and both factory calls return empty strings. Each call
    // logs a "Subclass Responsibility" line naming the method.
    void baseClassIsAbstract()
    {
        const TzButtonAttachmentString& base = TzButtonAttachmentString::markClass();
        StdErrCapture capture;
        QVERIFY(base.prefix().isNull());
        QVERIFY(base.newInstance().isEmpty());
        QVERIFY(base.newInstanceWithState(true).isEmpty());
        const QByteArray logged = capture.text();
        QVERIFY2(logged.contains("*** Subclass Responsibility: +[TzButtonAttachmentString prefix] "
                                 "(\"TzButtonAttachment.cpp\", Line "),
                 logged.constData());
        QVERIFY2(logged.contains("+[TzButtonAttachmentString newInstance]"), logged.constData());
        // No prefix, no marks: not even a check-box mark counts as one of the base class.
        QVERIFY(!base.attributedStringHasMyMarkAtIndex(withMarks(QStringLiteral("#")), 0));
    }
};

QTEST_MAIN(tst_TzNSAttributedStringInsertMarks)
#include "tst_TzNSAttributedStringInsertMarks.moc"
