/*
 * Opens resource forks stored in AppleDouble companions and shares one ResourceForkState per file
 * among the forks open on it at once. initForPermissionAtPath looks the file up in a process-wide
 * table of weak references under a mutex. When writing, it first creates the file and an empty
 * fork; it then reads the stored map. Edits change the shared map and set its changed flag. close
 * writes the map back for a writing fork, drops the fork count and removes the table entry with
 * the last fork; enumerators hold the state without counting toward it.
 */
#include <tzkit/Foundation_Additions/NSFileManager/WyResourceFork.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Carbon/AppleDouble.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringPascalString.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <atomic>

namespace tz {

struct ResourceForkState
{
    QString path; // the data file
    ResourceMap map;
    // Set by each successful edit and cleared only by a successful write in close.
    bool changed = false;
    int forkCount = 0; // the forks sharing this state (enumerators do not count)
};

namespace {

constexpr qsizetype longestName = 1024;
constexpr int duplicateFileName = -48; // the fork or file already exists

// Forks of one file open at the same time share their state.
struct OpenForks
{
    QMutex mutex;
    // Weak references, so the table never keeps a state alive; close removes the entry when the
    // last fork of the file closes.
    QHash<QString, std::weak_ptr<ResourceForkState>> byFile;
};

OpenForks& openForks()
{
    static OpenForks forks;
    return forks;
}

// One key per file however its path is spelt.
QString fileKey(const QString& path)
{
    const QFileInfo info(path);
    // Only the folder is canonicalised; the file name stays as written, so a link as the last
    // component keys itself.
    return QDir(info.absolutePath()).canonicalPath() + u'/' + info.fileName();
}

qint16 nextFileReference()
{
    static std::atomic<int> counter{0};
    // Cycles through 1..0x7FFF: counter 0 gives 1, 32766 gives 32767, and 32767 gives 1 again.
    return qint16(counter.fetch_add(1) % 0x7FFF + 1);
}

enum class ForkRead { Ok, Empty, Failed };

// The file's fork as stored now; Empty when it has none.
ForkRead readFork(const QString& path, ResourceMap* map)
{
    *map = ResourceMap{};
    // Set before reading, so the Empty cases hand back a map with 240 zero reserved bytes.
    map->reserved = QByteArray(240, '\0');
    AppleDouble file;
    switch (readAppleDouble(path, &file)) {
    case AppleDoubleStatus::Absent: return ForkRead::Empty;
    case AppleDoubleStatus::Ok: break;
    case AppleDoubleStatus::Malformed:
    case AppleDoubleStatus::IoError: return ForkRead::Failed;
    }
    const QByteArray fork = file.entry(appleDoubleResourceForkEntry);
    if (fork.isEmpty())
        return ForkRead::Empty;
    return parseResourceMap(fork, map) ? ForkRead::Ok : ForkRead::Failed;
}

bool storeFork(const QString& path, const ResourceMap& map)
{
    AppleDouble file;
    const AppleDoubleStatus status = readAppleDouble(path, &file);
    // Reads the existing companion so its other entries are written back unchanged; a malformed or
    // unreadable companion is not overwritten.
    if (status != AppleDoubleStatus::Ok && status != AppleDoubleStatus::Absent)
        return false;
    file.setEntry(appleDoubleResourceForkEntry, serializeResourceMap(map));
    return writeAppleDouble(path, file);
}

// Creates the file and an empty fork where they are missing; 0, the duplicate-file-name
// status when both exist already, or another negative status.
int createResourceFork(const QString& path)
{
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir() || info.fileName().isEmpty() || info.fileName().size() > longestName)
        return -1;
    if (!info.exists()) {
        QFile file(path);
        // NewOnly fails if the file appeared since the check, instead of truncating it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return -1;
    } else if (!info.isFile()) {
        return -1;
    }
    ResourceMap map;
    switch (readFork(path, &map)) {
    case ForkRead::Ok: return duplicateFileName;
    case ForkRead::Empty: return storeFork(path, map) ? 0 : -1;
    // A Failed read falls through to -1, so a malformed fork is never replaced by an empty one.
    case ForkRead::Failed: break;
    }
    return -1;
}

} // namespace

WyResourceFork::WyResourceFork(std::shared_ptr<ResourceForkState> state, bool writing, qint16 reference)
    : _state(std::move(state)),
      _writing(writing),
      _fileReference(reference)
{}

WyResourceFork::~WyResourceFork()
{
    (void)close();
}

std::unique_ptr<WyResourceFork> WyResourceFork::resourceForkForReadingAtURL(const QUrl& url)
{
    return initForReadingAtURL(url);
}

std::unique_ptr<WyResourceFork> WyResourceFork::resourceForkForWritingAtURL(const QUrl& url)
{
    return initForWritingAtURL(url);
}

std::unique_ptr<WyResourceFork> WyResourceFork::resourceForkForReadingAtPath(const QString& path)
{
    return initForReadingAtPath(path);
}

std::unique_ptr<WyResourceFork> WyResourceFork::resourceForkForWritingAtPath(const QString& path)
{
    return initForWritingAtPath(path);
}

std::unique_ptr<WyResourceFork> WyResourceFork::initForReadingAtURL(const QUrl& url)
{
    return initForPermissionAtURL(readPermission, url);
}

std::unique_ptr<WyResourceFork> WyResourceFork::initForWritingAtURL(const QUrl& url)
{
    return initForPermissionAtURL(writePermission, url);
}

std::unique_ptr<WyResourceFork> WyResourceFork::initForReadingAtPath(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    return initForPermissionAtURL(readPermission, QUrl::fromLocalFile(path));
}

std::unique_ptr<WyResourceFork> WyResourceFork::initForWritingAtPath(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    return initForPermissionAtURL(writePermission, QUrl::fromLocalFile(path));
}

std::unique_ptr<WyResourceFork> WyResourceFork::initForPermissionAtURL(qint8 permission, const QUrl& url)
{
    if (!url.isLocalFile())
        return nullptr;
    return initForPermissionAtPath(permission, url.toLocalFile());
}

std::unique_ptr<WyResourceFork> WyResourceFork::initForPermissionAtPath(qint8 permission, const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return nullptr;
    // Permission 1 reads; 2, 3, 4 and 6 all write.
    const bool writing = (permission & 0x6) != 0;
    OpenForks& forks = openForks();
    // Held through creation and reading, so two opens of one file cannot build two states.
    const QMutexLocker lock(&forks.mutex);
    const QString key = fileKey(path);
    std::shared_ptr<ResourceForkState> state = forks.byFile.value(key).lock();
    if (!state) {
        if (writing) {
            const int created = createResourceFork(path);
            if (created != 0 && created != duplicateFileName)
                return nullptr;
        }
        // Also rejects folders and, when reading, a path with nothing there.
        if (!QFileInfo(path).isFile())
            return nullptr;
        state = std::make_shared<ResourceForkState>();
        state->path = path;
        if (readFork(path, &state->map) == ForkRead::Failed)
            return nullptr;
        forks.byFile.insert(key, state);
    }
    ++state->forkCount;
    return std::unique_ptr<WyResourceFork>(new WyResourceFork(std::move(state), writing, nextFileReference()));
}

bool WyResourceFork::canChange() const
{
    return _state && _writing && !_state->map.isReadOnly();
}

bool WyResourceFork::addDataTypeIdName(const QByteArray& data, quint32 type, qint16 id, const QString& name)
{
    if (!canChange())
        return false;
    const Resource* existing = _state->map.find(type, id);
    if (existing && (existing->attributes & ResourceMap::protectedAttribute))
        return false;
    Resource resource;
    resource.id = id;
    // Null data is stored as an empty, non-null array, so dataForTypeId can still tell it apart
    // from a missing resource.
    resource.data = data.isNull() ? QByteArray("", 0) : data;
    if (!name.isEmpty()) {
        const QByteArray pascal = pascalString(name);
        if (pascal.isNull())
            return false;
        // The first byte of the Pascal string is its length; only the bytes after it are kept.
        resource.name = pascal.sliced(1, quint8(pascal.at(0)));
    }
    // Edits a copy so a map that would not fit the format leaves the shared one untouched.
    ResourceMap changed = _state->map;
    changed.insert(type, resource);
    if (!changed.fitsFormat())
        return false;
    _state->map = std::move(changed);
    // The flag is shared, so whichever writing fork of the file closes next writes the change.
    _state->changed = true;
    return true;
}

QByteArray WyResourceFork::dataForTypeId(quint32 type, qint16 id) const
{
    if (!_state)
        return {};
    const Resource* resource = _state->map.find(type, id);
    return resource ? resource->data : QByteArray();
}

bool WyResourceFork::addStringTypeIdName(const QString& string, quint32 type, qint16 id, const QString& name)
{
    if (string.size() > 255)
        return false;
    QByteArray bytes;
    bytes.reserve(string.size() + 1);
    bytes.append(char(string.size()));
    for (const QChar c : string)
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    return addDataTypeIdName(bytes, type, id, name);
}

QString WyResourceFork::stringForTypeId(quint32 type, qint16 id) const
{
    const QByteArray data = dataForTypeId(type, id);
    if (data.isEmpty())
        return {};
    // Skips the first byte without reading it as a length.
    return QString::fromLatin1(data.sliced(1));
}

bool WyResourceFork::removeTypeId(quint32 type, qint16 id)
{
    if (!_state)
        return false;
    const Resource* existing = _state->map.find(type, id);
    if (!existing)
        return true;
    if (!canChange() || (existing->attributes & ResourceMap::protectedAttribute))
        return false;
    _state->map.remove(type, id);
    _state->changed = true;
    return true;
}

std::unique_ptr<ResourceTypeEnumerator> WyResourceFork::resourceTypeEnumerator() const
{
    // The enumerator keeps the state alive but is not counted, so it can outlive close.
    return std::make_unique<ResourceTypeEnumerator>(_state);
}

bool WyResourceFork::close()
{
    if (!_state)
        return true;
    bool written = true;
    if (_writing && _state->changed && !_state->map.isReadOnly()) {
        written = storeFork(_state->path, _state->map);
        // A failed write leaves the flag set, so a later close of another writing fork tries
        // again.
        _state->changed = !written;
    }
    {
        OpenForks& forks = openForks();
        const QMutexLocker lock(&forks.mutex);
        const QString key = fileKey(_state->path);
        // The last fork to close removes the table entry; a later open reads the companion afresh.
        if (--_state->forkCount == 0)
            forks.byFile.remove(key);
        // With the state gone, later edits and lookups fail and a second close returns true.
        _state.reset();
    }
    _fileReference = 0;
    return written;
}

ResourceTypeEnumerator::ResourceTypeEnumerator(std::shared_ptr<const ResourceForkState> state)
    : _state(std::move(state)),
      _numberOfTypes(_state ? qint16(qMin<qsizetype>(_state->map.types.size(), 0x7FFE)) : 0)
{}

std::shared_ptr<const Number> ResourceTypeEnumerator::nextObject()
{
    if (_typeIndex > _numberOfTypes)
        return nullptr;
    const qint16 position = _typeIndex++;
    // position is 1-based; a position past the current list, after types were removed, ends the
    // enumeration and leaves the index past the end.
    if (!_state || position > _state->map.types.size()) {
        logMessage(QStringLiteral("Could not get type for resource %i"), position);
        _typeIndex = qint16(_numberOfTypes + 1);
        return nullptr;
    }
    return Number::make(std::uint32_t(_state->map.types.at(position - 1).type));
}

} // namespace tz
