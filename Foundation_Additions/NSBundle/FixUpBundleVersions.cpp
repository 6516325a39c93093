/*
 * Adds the short version string to the main bundle's Info.plist when it is absent. The parsed
 * dictionary decides whether anything is needed. The file is then read again as raw bytes, so the
 * rewritten dictionary can be stored in the format it came in. The get-info string is rewritten
 * first, then the short version is set, each through dictionaryBySettingObjectForKey on the
 * immutable dictionary.
 */
#include <tzkit/Foundation_Additions/NSBundle/FixUpBundleVersions.h>

#include <tzkit/Foundation/Format.h>
#include <tzkit/Foundation/PropertyList.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSBundle/Bundle.h>
#include <tzkit/Foundation_Additions/NSCollection/TzNSDictionaryAdditions.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringWithUnichar.h>

#include <QFile>

namespace tz {

void FixUpBundleVersions()
{
    const QString shortVersionKey = QStringLiteral("CFBundleShortVersionString");
    const QString getInfoKey = QStringLiteral("CFBundleGetInfoString");
    const std::shared_ptr<const Dictionary> info = bundle::infoDictionary();
    // A present short version, of any kind, means nothing is rewritten.
    if (info && info->objectForKey(shortVersionKey))
        return;

    const QString path = bundle::infoDictionaryPath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The raw bytes are kept rather than reusing info, because their leading "bplist" marker
    // chooses the output format.
    const QByteArray bytes = file.readAll();
    std::shared_ptr<const Dictionary> dictionary = cast<Dictionary>(propertyList::fromData(bytes));
    const QString version =
        dictionary ? textOf(dictionary->objectForKey(QStringLiteral("CFBundleVersion"))) : QString();
    if (version.isNull())
        return;
    if (const QString getInfo = textOf(dictionary->objectForKey(getInfoKey)); !getInfo.isNull()) {
        const QString copyright = stringWithUnichar(0x00A9);
        // Joining the parts with "version ©" puts the version before every sign: "Tool © 2005"
        // splits into "Tool " and " 2005" and joins to "Tool 1.2 © 2005"; a text without the sign
        // stays as it is.
        const QString joined = getInfo.split(copyright).join(format("%@ %@", version, copyright));
        dictionary = dictionaryBySettingObjectForKey(dictionary, str(joined), str(getInfoKey));
    }
    dictionary = dictionaryBySettingObjectForKey(dictionary, str(version), str(shortVersionKey));
    const auto kind = bytes.startsWith("bplist") ? propertyList::Format::Binary : propertyList::Format::Xml;
    (void)propertyList::writeFile(dictionary, path, kind);
}

} // namespace tz
