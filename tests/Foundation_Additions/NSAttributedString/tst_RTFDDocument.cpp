/*
 * Tests writing and reading RTFD folders and parsing raw RTF. A styled list with check-box marks
 * is saved and loaded back, then compared character by character. Attachment file names are
 * checked for flattening and de-duplication. RTF snippets are parsed through a name-to-bytes
 * lookup, and a folder without its text file must give no document. Each slot builds its own input
 * and temporary folder, so no state passes between slots.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringInsertMarks.h>
#include <tzkit/Foundation_Additions/NSAttributedString/RTFDDocument.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TextAttachment.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTest>

using tz::AttributedString;
using tz::Attributes;
using tz::MutableAttributedString;

namespace {

// The tests read a null pointer as "no attachment at this index", which is why they test it with
// bool() before use.
tz::TextAttachmentPtr attachmentAt(const AttributedString& text, qsizetype index)
{
    return text.attributeAtIndex(tz::AttachmentAttributeName, index).value<tz::TextAttachmentPtr>();
}

QFont font(const QString& family, qreal points, bool bold = false, bool italic = false)
{
    QFont result(family);
    result.setPointSizeF(points);
    result.setBold(bold);
    result.setItalic(italic);
    return result;
}

// The lambda captures the map by reference, so the map must outlive the parse. A name missing from
// the map gives an empty QByteArray through QHash::value.
AttributedString fromRTF(const QByteArray& rtf, const QHash<QString, QByteArray>& files = {})
{
    return tz::attributedStringFromRTF(rtf, [&files](const QString& name) { return files.value(name); });
}

} // namespace

class tst_RTFDDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Builds three lines and marks the start of each, checking the first mark. After a save and
    // reload it compares text, attachments and every other attribute at each index.
    void marksSurviveSaveAndLoad()
    {
        const QFont serif = font(QStringLiteral("DejaVu Serif"), 14, true);
        MutableAttributedString text(QStringLiteral("Buy milk\n"), {{tz::FontAttributeName, serif}});
        text.appendString(QStringLiteral("  raised item \u00e9\u4e2d {braces} \\slash\n"),
                          {{tz::FontAttributeName, font(QStringLiteral("DejaVu Sans"), 9.5, false, true)},
                           {tz::BaselineOffsetAttributeName, 2.0},
                           {tz::ForegroundColorAttributeName, QColor(128, 0, 0)}});
        text.appendString(QStringLiteral("\tplain"));
        // Passing the check-box class for both prefixes marks the unindented first line at its
        // start, and the indented lines after their leading blanks.
        tz::insertLinePrefixColumnPrefix(text, &tz::TzCheckboxAttachmentString::markClass(),
                                         &tz::TzCheckboxAttachmentString::markClass());
        // One mark checked: the state lives in the name.
        text.replaceCharactersInRange(tz::Range{0, 1},
                                      tz::TzCheckboxAttachmentString::markClass().newInstanceWithState(true));
        // Sets the font and offset on the replaced mark explicitly, so the attributes compared
        // after reload are fixed ones.
        text.addAttributesInRange({{tz::FontAttributeName, serif}, {tz::BaselineOffsetAttributeName, -4.0}},
                                  tz::Range{0, 1});

        // QTemporaryDir removes the folder and its package when it goes out of scope at the end of
        // the slot.
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("List.rtfd"));
        QString error;
        QVERIFY2(tz::writeRTFDToPath(text, path, &error), qPrintable(error));
        const QStringList files = QDir(path).entryList(QDir::Files);
        // Four files means the text file plus three attachment files, one for each mark written.
        QCOMPARE(files.size(), 4);
        QVERIFY(files.contains(tz::RTFDTextFileName));

        // An empty optional means no document could be read.
        const std::optional<AttributedString> loaded = tz::attributedStringWithRTFDAtPath(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->string(), text.string());
        for (qsizetype i = 0; i < text.length(); ++i) {
            const auto original = attachmentAt(text, i);
            const auto read = attachmentAt(*loaded, i);
            QCOMPARE(bool(read), bool(original));
            if (original) {
                QCOMPARE(read->preferredFileName(), original->preferredFileName());
                QCOMPARE(read->fileContents(), original->fileContents());
                QVERIFY(!read->image().isNull());
            }
            // Attachment objects are checked above by name, bytes and image, then dropped from
            // both maps so the remaining attributes compare by value.
            Attributes expected = text.attributesAtIndex(i);
            Attributes actual = loaded->attributesAtIndex(i);
            expected.remove(tz::AttachmentAttributeName);
            actual.remove(tz::AttachmentAttributeName);
            QVERIFY2(actual == expected, qPrintable(QStringLiteral("at %1").arg(i)));
        }
        const auto& checkbox = tz::TzCheckboxAttachmentString::markClass();
        QVERIFY(attachmentAt(*loaded, 0)->preferredFileName().startsWith(u"CBOX1-"));
        // The window starts at 1 to skip the first mark, and its length 100 is clipped to the
        // text. The second mark is at 12 because "#Buy milk\n" takes 10 characters, followed by
        // two spaces.
        const tz::Range second = checkbox.attributedStringRangeOfMarkInRange(*loaded, tz::Range{1, 100});
        QCOMPARE(second.location, 12u);
        QVERIFY(attachmentAt(*loaded, 12)->preferredFileName().startsWith(u"CBOX0-"));
        // The second line is raised by 2.0 and a mark sits 4 below its text, so 2.0 - 4 = -2.0.
        QCOMPARE(loaded->attributeAtIndex(tz::BaselineOffsetAttributeName, 12).toDouble(), -2.0);
    }

    // Five attachments: a duplicate "a.png", a name with a "../" part, one sharing a name with a
    // common text file name, and one with no name at all.
    void attachmentNamesAreMadeSafeAndUnique()
    {
        MutableAttributedString text;
        for (const QString& name : {QStringLiteral("a.png"), QStringLiteral("a.png"), QStringLiteral("../up.png"),
                                    QStringLiteral("TXT.rtf"), QString()})
            text.appendString(QString(QChar::ObjectReplacementCharacter),
                              {{tz::AttachmentAttributeName,
                                QVariant::fromValue(tz::TextAttachment::withFile(name, name.toUtf8()))}});
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.rtfd"));
        QVERIFY(tz::writeRTFDToPath(text, path));
        // QDir::Hidden is needed so that a name beginning with "." is listed.
        const QStringList files = QDir(path).entryList(QDir::Files | QDir::Hidden);
        // Six distinct names for five attachments plus the text file shows that no two files
        // collided. The slash becomes "_", the duplicate gains " 2" before its suffix, and unnamed
        // entries become "Attachment" and "Attachment 2".
        QCOMPARE(QSet<QString>(files.cbegin(), files.cend()),
                 QSet<QString>({QStringLiteral("Attachment"), QStringLiteral("Attachment 2"), QStringLiteral("TXT.rtf"),
                                QStringLiteral(".._up.png"), QStringLiteral("a 2.png"), QStringLiteral("a.png")}));
        // Nothing may be written beside the package folder.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("up.png"))));
        const auto loaded = tz::attributedStringWithRTFDAtPath(path);
        QVERIFY(loaded);
        // Index 1 is the second "a.png". It reloads under its on-disk name but keeps its original
        // bytes.
        QCOMPARE(attachmentAt(*loaded, 1)->preferredFileName(), QStringLiteral("a 2.png"));
        QCOMPARE(attachmentAt(*loaded, 1)->fileContents(), QByteArray("a.png"));
    }

    // Each row gives RTF input, the expected plain text, and how many characters should carry an
    // attachment. Files resolve only through the single "pic.tiff" entry supplied in
    // readsForeignRTF.
    void readsForeignRTF_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("attachments");
        // \'e9 is a hex byte read as é under \ansi. Both \par and a backslash before a newline end
        // a paragraph, and \{ \} give literal braces.
        QTest::newRow("paragraphs and escapes")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\fs24 caf\\'e9\\par \\{x\\}\\\nend}")
            << QStringLiteral("caf\u00e9\n{x}\nend") << 0;
        QTest::newRow("unicode with fallback")
            << QByteArray("{\\rtf1\\uc1\\u20013?x\\u-3?}") << QStringLiteral("\u4e2dx\ufffd") << 0;
        // Groups starting with \* and the \info group are skipped entirely, leaving only "ok".
        QTest::newRow("ignorable destination")
            << QByteArray("{\\rtf1{\\*\\expandedcolortbl;;}{\\info{\\title t}}ok}") << QStringLiteral("ok") << 0;
        // The NeXTGraphic group names "pic.tiff", which the map resolves. The result is one U+FFFC
        // carrying an attachment between "a" and "b".
        QTest::newRow("attachment") << QByteArray("{\\rtf1 a{{\\NeXTGraphic pic.tiff \\width20 \\height20\n}\\'ac}b}")
                                    << QStringLiteral("a\ufffcb") << 1;
        // A name leading out of the folder still leaves the placeholder character, but no
        // attachment is attached to it.
        QTest::newRow("attachment escaping the folder")
            << QByteArray("{\\rtf1 {{\\NeXTGraphic ../../etc/passwd \\width20\n}\\'ac}}") << QStringLiteral("\ufffc")
            << 0;
        // Extra closing braces and a trailing group cut off after a backslash are tolerated, and
        // only "x" is kept.
        QTest::newRow("unbalanced and truncated") << QByteArray("{\\rtf1 x}}}{y\\") << QStringLiteral("x") << 0;
        // 5000 unclosed opening braces before "z" are expected to give empty text.
        QTest::newRow("deep nesting") << QByteArray("{\\rtf1 ") + QByteArray(5000, '{') + "z" << QString() << 0;
    }
    void readsForeignRTF()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(int, attachments);
        const AttributedString read = fromRTF(rtf, {{QStringLiteral("pic.tiff"), QByteArray("bytes")}});
        QCOMPARE(read.string(), text);
        int found = 0;
        for (qsizetype i = 0; i < read.length(); ++i)
            found += attachmentAt(read, i) ? 1 : 0;
        QCOMPARE(found, attachments);
    }

    // Both an existing folder lacking the text file and a path that does not exist give an empty
    // optional.
    void missingTextFileIsNoDocument()
    {
        const QTemporaryDir dir;
        QVERIFY(!tz::attributedStringWithRTFDAtPath(dir.path()));
        QVERIFY(!tz::attributedStringWithRTFDAtPath(dir.filePath(QStringLiteral("none.rtfd"))));
    }
};

QTEST_MAIN(tst_RTFDDocument)
#include "tst_RTFDDocument.moc"
