// The RTF reader on arbitrary bytes (unbalanced groups, truncated control words, huge numbers,
// attachment names that leave the folder): no crash, and what it reads the writer reproduces.
#include <tzkit/Foundation_Additions/NSAttributedString/RTFDDocument.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TextAttachment.h>

#include <cstdint>

namespace {

// Counts every position that carries an attachment attribute, whatever its character, so the round
// trip compares attachments themselves and not just replacement characters.
int attachmentCount(const tz::AttributedString& text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.length(); ++i)
        count += text.attributeAtIndex(tz::AttachmentAttributeName, i).isValid() ? 1 : 0;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The reader's file callback traps on any name with a slash or equal to "..", which catches a
    // read leaving the folder. Otherwise it gives the name's UTF-8 bytes as the file's contents.
    const auto files = [](const QString& name) {
        if (name.contains(u'/') || name == QLatin1String(".."))
            __builtin_trap();
        return name.toUtf8();
    };
    const tz::AttributedString text = tz::attributedStringFromRTF(bytes, files);
    QStringList names;
    for (qsizetype i = 0; i < text.length(); ++i) {
        if (text.string()[i] == QChar::ObjectReplacementCharacter) {
            const auto attachment =
                text.attributeAtIndex(tz::AttachmentAttributeName, i).value<tz::TextAttachmentPtr>();
            // A replacement character without an attachment still gets an empty name, so the names
            // stay in step with the characters they belong to.
            names.append(attachment ? attachment->preferredFileName() : QString());
        }
    }
    // Writes the text back with those names and reads it again through the same callback; the
    // characters and attachment count must both survive.
    const tz::AttributedString again = tz::attributedStringFromRTF(tz::RTFFromAttributedString(text, names), files);
    if (again.string() != text.string() || attachmentCount(again) != attachmentCount(text))
        __builtin_trap();
    return 0;
}
