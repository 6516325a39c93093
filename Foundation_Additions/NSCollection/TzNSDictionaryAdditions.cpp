/*
 * Typed lookups with defaults, plus dictionary edits that build a new dictionary from an entry
 * list through Dictionary::make. All lookups share one nil-tolerant helper. Edits answer the
 * receiver's own pointer when nothing would change. A later pair in the list passed to make wins
 * over an earlier pair with an equal key, and the set, add and invert operations rely on that.
 */
#include <tzkit/Foundation_Additions/NSCollection/TzNSDictionaryAdditions.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation/String.h>

namespace tz {

namespace {

// A nil dictionary answers nil here, so every getter falls back to its default in one place.
Id lookup(const DictionaryPtr& dict, const Id& key)
{
    return dict ? dict->objectForKey(key) : Id();
}

} // namespace

quint32 unsignedForKeyDefaultValue(const DictionaryPtr& dict, const Id& key, quint32 defaultValue)
{
    const Id value = lookup(dict, key);
    // value_or also covers objects that cannot convert, such as a string for this unsigned getter:
    // they give the default too.
    return value ? value->unsignedIntValue().value_or(defaultValue) : defaultValue;
}

qint64 longLongForKeyDefaultValue(const DictionaryPtr& dict, const Id& key, qint64 defaultValue)
{
    const Id value = lookup(dict, key);
    // unsignedLongLongValue is only a presence test here, so a kind that lacks it gives the
    // default even if it could answer longLongValue.
    if (!value || !value->unsignedLongLongValue())
        return defaultValue;
    return value->longLongValue().value_or(defaultValue);
}

bool boolForKeyDefaultValue(const DictionaryPtr& dict, const Id& key, bool defaultValue)
{
    const Id value = lookup(dict, key);
    return value ? value->boolValue().value_or(defaultValue) : defaultValue;
}

double doubleForKeyDefaultValue(const DictionaryPtr& dict, const Id& key, double defaultValue)
{
    const Id value = lookup(dict, key);
    return value ? value->doubleValue().value_or(defaultValue) : defaultValue;
}

Id objectForKeyDefaultObject(const DictionaryPtr& dict, const Id& key, const Id& defaultObject)
{
    const Id value = lookup(dict, key);
    return value ? value : defaultObject;
}

DictionaryPtr dictionaryBySettingObjectForKey(const DictionaryPtr& dict, const Id& object, const Id& key)
{
    if (!dict)
        return {};
    // Logging and returning the receiver unchanged keeps a nil object or key out of the entry
    // list.
    if (!object || !key) {
        TZ_LOG_LINE("-[NSDictionary(TzNSDictionaryAdditions) dictionaryBySettingObject:forKey:]",
                    "Attempt to set object %@ for  key %@", object, key);
        return dict;
    }
    QList<Dictionary::Entry> entries = dict->entries();
    // Appending after the existing entries lets the new pair override an equal key already
    // present.
    entries.append({key, object});
    return Dictionary::make(entries);
}

DictionaryPtr dictionaryBySettingObjectAllowingNilForKey(const DictionaryPtr& dict, const Id& object, const Id& key)
{
    if (!dict || !key)
        return dict;
    // A nil object means removal, so the receiver comes back unchanged when the key is absent.
    if (!object)
        return dictionaryByRemovingObjectForKey(dict, key);
    QList<Dictionary::Entry> entries = dict->entries();
    entries.append({key, object});
    return Dictionary::make(entries);
}

DictionaryPtr dictionaryByRemovingObjectForKey(const DictionaryPtr& dict, const Id& key)
{
    // Checking containsKey first lets an absent key answer the receiver's own pointer without
    // building a copy.
    if (!dict || !dict->containsKey(key))
        return dict;
    QList<Dictionary::Entry> entries = dict->entries();
    // isEqual matches the key, so an equal but distinct key object is removed as well.
    entries.removeIf([&](const Dictionary::Entry& e) { return tz::isEqual(e.first, key); });
    return Dictionary::make(entries);
}

DictionaryPtr dictionaryByRemovingObjectsForKeys(const DictionaryPtr& dict, const std::shared_ptr<const Array>& keys)
{
    if (!dict || !keys || keys->isEmpty())
        return dict;
    // A hash of the doomed keys keeps the filter linear; duplicate keys in the array collapse into
    // one entry.
    QHash<IdKey, bool> doomed;
    for (const Id& key : keys->objects())
        doomed.insert(IdKey{key}, true);
    QList<Dictionary::Entry> entries = dict->entries();
    entries.removeIf([&](const Dictionary::Entry& e) { return doomed.contains(IdKey{e.first}); });
    return Dictionary::make(entries);
}

DictionaryPtr dictionaryByAddingEntriesFromDictionary(const DictionaryPtr& dict, const DictionaryPtr& other)
{
    if (!dict || !other || other->isEmpty())
        return dict;
    // Concatenation puts other's entries last, so they win on equal keys.
    return Dictionary::make(dict->entries() + other->entries());
}

DictionaryPtr dictionaryBySettingObjectsForKeys(const DictionaryPtr& dict, const std::shared_ptr<const Array>& objects,
                                                const std::shared_ptr<const Array>& keys)
{
    if (!dict)
        return {};
    QList<Dictionary::Entry> pairs;
    if (objects && keys) {
        // Pairs stop at the shorter list: 3 objects and 5 keys give 3 entries. A nil list gives
        // none, and adding the resulting empty dictionary answers the receiver.
        const qsizetype n = qMin(objects->count(), keys->count());
        pairs.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            pairs.append({keys->objectAtIndex(i), objects->objectAtIndex(i)});
    }
    return dictionaryByAddingEntriesFromDictionary(dict, Dictionary::make(pairs));
}

DictionaryPtr enumeratedDictionaryWithObjects(const std::shared_ptr<const Array>& objects)
{
    QList<Dictionary::Entry> entries;
    if (objects) {
        entries.reserve(objects->count());
        // Keys are decimal strings of the index, so 3 objects give the keys "0", "1" and "2".
        for (qsizetype i = 0; i < objects->count(); ++i)
            entries.append({str(QString::number(i)), objects->objectAtIndex(i)});
    }
    return Dictionary::make(entries);
}

DictionaryPtr tzInvertedDictionary(const DictionaryPtr& dict)
{
    if (!dict)
        return {};
    QList<Dictionary::Entry> entries;
    entries.reserve(dict->count());
    for (const auto& [key, value] : dict->entries())
        entries.append({value, key});
    return Dictionary::make(entries);
}

DictionaryPtr reversedDictionary(const DictionaryPtr& dict)
{
    return tzInvertedDictionary(dict);
}

} // namespace tz
