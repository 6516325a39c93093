/*
 * Keeps entries in a list in insertion order and, once there are more than eight, also a hash from
 * key to list position. The constructor is the only writer: it drops nil parts, merges repeated
 * keys and builds or extends the index. Every lookup goes through indexOfKey.
 */
#include <tzkit/Foundation/Dictionary.h>

#include <tzkit/Foundation/PlistText.h>
#include <tzkit/Foundation/String.h>

namespace tz {

namespace {
// Small dictionaries (the usual case) are searched in order; larger ones get a hash index.
constexpr qsizetype indexThreshold = 8;
} // namespace

qsizetype Dictionary::indexOfKey(const Id& key) const
{
    // Entries are never removed, so an index exists exactly when there are more than eight
    // entries; until then the scan compares keys with tz::isEqual.
    if (_entries.size() <= indexThreshold && _index.isEmpty()) {
        for (qsizetype i = 0; i < _entries.size(); ++i) {
            if (tz::isEqual(_entries.at(i).first, key))
                return i;
        }
        return -1;
    }
    const auto it = _index.constFind(IdKey{key});
    return it == _index.cend() ? -1 : *it;
}

Dictionary::Dictionary(const QList<Entry>& entries)
{
    _entries.reserve(entries.size());
    for (const Entry& entry : entries) {
        if (!entry.first || !entry.second)
            continue;
        const qsizetype at = indexOfKey(entry.first);
        if (at >= 0) {
            // A repeated key replaces the value at its first position; the index already points
            // there, so it needs no update.
            _entries[at].second = entry.second;
            continue;
        }
        _entries.append(entry);
        // Example: the ninth distinct key builds the index from positions 0 to 8; each later new
        // key adds only its own position.
        if (_entries.size() > indexThreshold) {
            if (_index.isEmpty()) {
                for (qsizetype i = 0; i < _entries.size(); ++i)
                    _index.insert(IdKey{_entries.at(i).first}, i);
            } else {
                _index.insert(IdKey{entry.first}, _entries.size() - 1);
            }
        }
    }
}

std::shared_ptr<const Dictionary> Dictionary::make(const QList<Entry>& entries)
{
    return std::make_shared<const Dictionary>(entries);
}

std::shared_ptr<const Dictionary> Dictionary::make(std::initializer_list<std::pair<QString, Id>> entries)
{
    QList<Entry> list;
    list.reserve(qsizetype(entries.size()));
    for (const auto& [key, value] : entries)
        list.append({str(key), value});
    return make(list);
}

Id Dictionary::objectForKey(const Id& key) const
{
    // A nil key is never stored, so it answers nil without a search.
    if (!key)
        return {};
    const qsizetype at = indexOfKey(key);
    return at < 0 ? Id() : _entries.at(at).second;
}

Id Dictionary::objectForKey(const QString& key) const
{
    return objectForKey(str(key));
}

bool Dictionary::containsKey(const Id& key) const
{
    return key && indexOfKey(key) >= 0;
}

QList<Id> Dictionary::allKeys() const
{
    QList<Id> keys;
    keys.reserve(_entries.size());
    for (const Entry& e : _entries)
        keys.append(e.first);
    return keys;
}

QList<Id> Dictionary::allValues() const
{
    QList<Id> values;
    values.reserve(_entries.size());
    for (const Entry& e : _entries)
        values.append(e.second);
    return values;
}

QString Dictionary::descriptionAtLevel(int level) const
{
    QString text = QStringLiteral("{\n");
    for (const Entry& e : _entries) {
        text += plistText::indent(level + 1) + e.first->descriptionAtLevel(level + 1) + QStringLiteral(" = ")
            + e.second->descriptionAtLevel(level + 1) + QStringLiteral(";\n");
    }
    return text + plistText::indent(level) + u'}';
}

bool Dictionary::isEqual(const Object& other) const
{
    const auto* d = dynamic_cast<const Dictionary*>(&other);
    // Equal counts, plus every own key found in other with an equal value, mean the key sets
    // match, since keys are unique; an absent key yields nil from objectForKey. Hashing by count
    // keeps equal dictionaries alike whatever their order.
    if (!d || d->count() != count())
        return false;
    for (const Entry& e : _entries) {
        if (!tz::isEqual(e.second, d->objectForKey(e.first)))
            return false;
    }
    return true;
}

} // namespace tz
