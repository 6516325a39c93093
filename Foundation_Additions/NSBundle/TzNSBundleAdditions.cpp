/*
 * Reads "CFBundleDocumentTypes" from the main bundle's dictionary on each call and flattens the
 * entries that have a usable role into one list: extensions in upper case, then four-character
 * codes in quotes. textsIn turns each array value into its string elements.
 */
#include <tzkit/Foundation_Additions/NSBundle/TzNSBundleAdditions.h>

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSBundle/Bundle.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringOSTypeFromString.h>

namespace tz {

namespace {

// A value that is not an Array gives an empty list; elements that are not Strings are dropped.
QList<QString> textsIn(const Id& list)
{
    QList<QString> texts;
    if (const Array* array = as<Array>(list)) {
        for (const Id& element : array->objects()) {
            if (const String* text = as<String>(element))
                texts.append(text->text());
        }
    }
    return texts;
}

} // namespace

QStringList openableDocumentTypes()
{
    QStringList types;
    const std::shared_ptr<const Dictionary> info = bundle::infoDictionary();
    const Array* entries = info ? as<Array>(info->objectForKey(QStringLiteral("CFBundleDocumentTypes"))) : nullptr;
    if (!entries)
        return types;
    for (const Id& element : entries->objects()) {
        const Dictionary* entry = as<Dictionary>(element);
        // Only a role of exactly "None" skips an entry; elements that are not dictionaries are
        // skipped too.
        if (!entry || textOf(entry->objectForKey(QStringLiteral("CFBundleTypeRole"))) == u"None")
            continue;
        for (const QString& extension : textsIn(entry->objectForKey(QStringLiteral("CFBundleTypeExtensions"))))
            types.append(extension.toUpper());
        for (const QString& code : textsIn(entry->objectForKey(QStringLiteral("CFBundleTypeOSTypes"))))
            types.append(u'\'' + stringWithOSType(OSTypeFromString(code)) + u'\'');
    }
    return types;
}

} // namespace tz
