/*
 * Tests the checkbox attachment cell. A click on a checkbox mark in a read-only text edit flips
 * the start of the mark's file name between CBOX0- and CBOX1-. It also emits toggled with the
 * mark's position and new state, and swaps the cell's TIFF image. A cell with no mark, or with an
 * attachment that is no checkbox, stays unchecked. The file also checks how a widget is rendered
 * into TIFF bytes. markNameAt reads the file name the document keeps on the one character at a
 * position.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/AttributedStringTextDocument.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringInsertMarks.h>
#include <tzkit/Widgets/TzCheckboxAttachmentCell.h>
#include <tzkit/Widgets/TzNSCellTiffData.h>

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextImageFormat>

namespace {

// The file name the document holds for the image at position.
QString markNameAt(QTextDocument& document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    // With that character selected, charFormat() gives the format of the character at position;
    // with no selection it would give the one before it.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return cursor.charFormat().property(tz::AttachmentFileNameProperty).toString();
}

} // namespace

class tst_TzCheckboxAttachmentCell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickTogglesTheMark()
    {
        tz::MutableAttributedString text(QStringLiteral("Buy milk\nBake bread"));
        // After this each line starts with an unchecked mark: the second block's start and
        // position 0 both read CBOX0-.
        tz::insertLinePrefixColumnPrefix(text, &tz::TzCheckboxAttachmentString::markClass(), nullptr);
        QTextEdit edit;
        edit.setReadOnly(true);
        tz::replaceDocumentContents(*edit.document(), text);
        auto* const cell = new tz::TzCheckboxAttachmentCell(&edit);
        cell->trackMouseInTextEdit(&edit);
        QSignalSpy toggled(cell, &tz::TzCheckboxAttachmentCell::toggled);
        edit.resize(300, 200);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));

        const int second = edit.document()->findBlockByNumber(1).position();
        const QString before = markNameAt(*edit.document(), second);
        QVERIFY2(before.startsWith(u"CBOX0-"), qPrintable(before));
        QTextCursor cursor(edit.document());
        cursor.setPosition(second);
        const QRect caret = edit.cursorRect(cursor);
        const QImage box = QImage::fromData(tz::checkboxTIFFData(false));
        // Half a checkbox image right of the caret at the second line's start, on the caret's
        // vertical centre, lands on that line's mark.
        const QPoint onBox(caret.left() + box.width() / 2, caret.center().y());

        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, onBox);
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(toggled[0][0].toInt(), second);
        QCOMPARE(toggled[0][1].toBool(), true);
        const QString after = markNameAt(*edit.document(), second);
        // Only the six prefix characters change; the rest of the name is kept as it was.
        QCOMPARE(after, QStringLiteral("CBOX1-") + before.mid(6));
        QVERIFY(cell->isChecked());
        QCOMPARE(cell->attachment()->preferredFileName(), after);
        QCOMPARE(cell->TIFFData(), tz::checkboxTIFFData(true));
        // The first line's mark is untouched: only the mark under the click toggles.
        QVERIFY(markNameAt(*edit.document(), 0).startsWith(u"CBOX0-"));

        // A second click on the same point restores the original name and unchecks the cell.
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, onBox);
        QCOMPARE(markNameAt(*edit.document(), second), before);
        QVERIFY(!cell->isChecked());

        // A click on plain text toggles nothing.
        cursor.setPosition(second + 6);
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, edit.cursorRect(cursor).center());
        // Still two signals, one per click on the mark.
        QCOMPARE(toggled.size(), 2);
    }

    void cellWithoutMark()
    {
        tz::TzCheckboxAttachmentCell cell;
        QVERIFY(!cell.isChecked());
        QVERIFY(!cell.toggledAttachment());
        // With no attachment at all, the cell has a baseline offset of (0, -4) and the unchecked
        // image.
        QCOMPARE(cell.cellBaselineOffset(), QPointF(0, -4));
        QVERIFY(cell.wantsToTrackMouse());
        QCOMPARE(cell.cellImage(), QImage::fromData(tz::checkboxTIFFData(false)));
        // An attachment whose name lacks the checkbox prefix still gives no toggled attachment.
        cell.setAttachment(tz::TextAttachment::withFile(QStringLiteral("picture.png"), {}));
        QVERIFY(!cell.toggledAttachment());
    }

    void widgetIntoTIFF()
    {
        QCheckBox box(QStringLiteral("Label"));
        const QByteArray tiff = tz::TIFFData(box);
        // A little-endian TIFF begins with II*, a big-endian one with MM.
        QVERIFY(tiff.startsWith("II*") || tiff.startsWith("MM"));
        const QImage image = QImage::fromData(tiff, "TIFF");
        QCOMPARE(image.size(), box.sizeHint());
        QCheckBox empty;
        empty.resize(0, 0);
        // A widget of zero size gives a null byte array.
        QVERIFY(tz::TIFFData(empty).isNull());
    }
};

QTEST_MAIN(tst_TzCheckboxAttachmentCell)
#include "tst_TzCheckboxAttachmentCell.moc"
