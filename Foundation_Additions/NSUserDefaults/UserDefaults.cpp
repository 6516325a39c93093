/*
 * Stores user defaults in a QSettings object that uses a custom property-list file format.
 * readPlist and writePlist are registered once as that format's reader and writer, so QSettings
 * holds each value as a QVariant wrapping an object-model Id and writes the whole map as one XML
 * property-list dictionary. Each UserDefaults instance owns one QSettings for its domain, filed
 * under the organisation name or, failing that, the application name. One mutex guards that
 * QSettings and the in-memory registered-defaults hash. Lookups try stored values first and
 * registered ones second, and the static domain functions open a fresh QSettings for any domain on
 * each call.
 */
#include <tzkit/Foundation_Additions/NSUserDefaults/UserDefaults.h>

#include <tzkit/Foundation/MetaTypes.h>
#include <tzkit/Foundation/MutableArray.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/PropertyList.h>
#include <tzkit/Foundation/String.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace tz {

namespace {

// An empty file counts as a valid empty map, but bytes that do not parse to a dictionary make the
// reader fail. Entries with empty string keys are dropped, and each value goes into the map as a
// QVariant holding the Id itself.
bool readPlist(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray bytes = device.readAll();
    if (bytes.isEmpty())
        return true;
    const auto dict = cast<Dictionary>(propertyList::fromData(bytes));
    if (!dict)
        return false;
    for (const auto& [key, value] : dict->entries()) {
        if (!key->stringValue().isEmpty())
            map.insert(key->stringValue(), QVariant::fromValue(value));
    }
    return true;
}

// Entries whose QVariant does not hold a non-nil Id are skipped rather than written out as nil.
DictionaryPtr dictionaryOf(const QSettings::SettingsMap& map)
{
    QList<Dictionary::Entry> entries;
    entries.reserve(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (const Id value = it.value().value<Id>())
            entries.append({str(it.key()), value});
    }
    return Dictionary::make(entries);
}

// Returns false when serialisation gives null bytes or the device takes fewer bytes than were
// produced.
bool writePlist(QIODevice& device, const QSettings::SettingsMap& map)
{
    const QByteArray bytes = propertyList::toData(dictionaryOf(map), propertyList::Format::Xml);
    return !bytes.isNull() && device.write(bytes) == bytes.size();
}

// QSettings files settings under this name, so an application with no organisation name still gets
// its own folder.
QString organisation()
{
    const QString name = QCoreApplication::organizationName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

std::unique_ptr<QSettings> settingsFor(const QString& domain)
{
    return std::make_unique<QSettings>(UserDefaults::settingsFormat(), QSettings::UserScope, organisation(), domain);
}

} // namespace

QSettings::Format UserDefaults::settingsFormat()
{
    // The format is registered once per process through a function-local static. Every QSettings
    // made by settingsFor shares this handle and therefore reads and writes with readPlist and
    // writePlist.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("plist"), readPlist, writePlist);
    return format;
}

UserDefaults& UserDefaults::standardUserDefaults()
{
    static UserDefaults defaults(QCoreApplication::applicationName());
    return defaults;
}

UserDefaults::UserDefaults(const QString& domain) : _settings(settingsFor(domain))
{}

Id UserDefaults::objectForKey(const QString& key) const
{
    const QMutexLocker lock(&_mutex);
    // A stored value wins over a registered one. A missing key gives an invalid QVariant whose
    // value<Id>() is nil, so the lookup falls through to the registered layer, which is itself nil
    // for unknown keys.
    if (const Id stored = _settings->value(key).value<Id>())
        return stored;
    return _registered.value(key);
}

bool UserDefaults::setObjectForKey(const Id& value, const QString& key)
{
    if (key.isEmpty())
        return false;
    // Setting nil removes the key and counts as success.
    if (!value) {
        removeObjectForKey(key);
        return true;
    }
    // A trial serialisation, made outside the lock, rejects any value a property list cannot carry
    // before anything is stored; the bytes are then discarded.
    if (propertyList::toData(value).isNull())
        return false;
    const QMutexLocker lock(&_mutex);
    _settings->setValue(key, QVariant::fromValue(value));
    return true;
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    const QMutexLocker lock(&_mutex);
    _settings->remove(key);
}

bool UserDefaults::synchronize()
{
    const QMutexLocker lock(&_mutex);
    // sync() writes pending changes and rereads the file, so status() reflects whichever of the
    // two last failed.
    _settings->sync();
    return _settings->status() == QSettings::NoError;
}

void UserDefaults::registerDefaults(const DictionaryPtr& defaults)
{
    if (!defaults)
        return;
    const QMutexLocker lock(&_mutex);
    // A later entry overwrites an earlier one under the same key, so the most recent registration
    // wins. Registered values never reach _settings.
    for (const auto& [key, value] : defaults->entries()) {
        if (!key->stringValue().isEmpty())
            _registered.insert(key->stringValue(), value);
    }
}

DictionaryPtr UserDefaults::persistentDomainForName(const QString& domain)
{
    if (domain.isEmpty())
        return {};
    const auto settings = settingsFor(domain);
    // A domain is reported as absent only when it has neither a file nor keys. An existing file
    // with nothing in it yields an empty dictionary, not nil.
    if (!QFileInfo::exists(settings->fileName()) && settings->allKeys().isEmpty())
        return {};
    QSettings::SettingsMap map;
    for (const QString& key : settings->allKeys())
        map.insert(key, settings->value(key));
    return dictionaryOf(map);
}

void UserDefaults::removePersistentDomainForName(const QString& domain)
{
    if (domain.isEmpty())
        return;
    const auto settings = settingsFor(domain);
    // The empty map is written out before the file itself is removed.
    settings->clear();
    settings->sync();
    QFile::remove(settings->fileName());
}

// Matching is by exact class name, widened three ways: NSObject matches any non-nil value,
// NSNumber any value that as<Number> accepts, and NSArray any value that as<MutableArray> accepts.
bool isKindOfClass(const Id& value, const QString& className)
{
    if (!value)
        return false;
    if (value->className() == className || className == QLatin1String("NSObject"))
        return true;
    if (className == QLatin1String("NSNumber"))
        return as<Number>(value) != nullptr;
    if (className == QLatin1String("NSArray"))
        return as<MutableArray>(value) != nullptr;
    return false;
}

} // namespace tz
