/*
 * Walks a folder tree in pre-order, using a stack of levels. Each level is a sorted snapshot of
 * one folder's entries with a cursor into them. nextEntry returns the next entry of the deepest
 * level and marks a folder to be entered. The folder is read only on the following call, so
 * skipDescendents, called between the two, can cancel the descent. Levels are popped when their
 * cursor reaches the end.
 */
#include <tzkit/Foundation_Additions/NSFileManager/DirectoryEnumerator.h>

#include <QFile>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace tz {

std::unique_ptr<DirectoryEnumerator> DirectoryEnumerator::enumeratorAtPath(const QString& path)
{
    // Rejected before encoding, because a NUL would cut the path short at open.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return nullptr;
    auto enumerator = std::make_unique<DirectoryEnumerator>(Key{}, QFile::encodeName(path));
    // The root is read at once, so an unreadable root gives no enumerator instead of an empty
    // walk.
    if (!enumerator->enter({}))
        return nullptr;
    return enumerator;
}

bool DirectoryEnumerator::enter(const QByteArray& relativePath)
{
    const QByteArray folder = relativePath.isEmpty() ? _root : _root + '/' + relativePath;
    // The root may be a link; a folder met on the way must still be one.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (relativePath.isEmpty() ? 0 : O_NOFOLLOW);
    const int fd = ::open(folder.constData(), flags);
    if (fd < 0)
        return false;
    DIR* const dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    Level level;
    const QByteArray prefix = relativePath.isEmpty() ? QByteArray() : relativePath + '/';
    while (const dirent* found = ::readdir(dir)) {
        const char* name = found->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        Entry& entry = level.entries.emplace_back();
        entry.relativePath = prefix + name;
        // statx runs relative to the open descriptor with the bare name, so the full path is not
        // resolved again for each entry. AT_SYMLINK_NOFOLLOW makes a link report itself, so it is
        // never taken for a folder. A failed statx leaves statusRead false.
        entry.statusRead = ::statx(fd, name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &entry.status) == 0;
    }
    ::closedir(dir);
    // Byte order of the relative paths. All paths in one level share the same prefix, so this
    // sorts by name.
    std::sort(level.entries.begin(), level.entries.end(),
              [](const Entry& a, const Entry& b) { return a.relativePath < b.relativePath; });
    _levels.push_back(std::move(level));
    return true;
}

const DirectoryEnumerator::Entry* DirectoryEnumerator::nextEntry()
{
    if (_enterPending) {
        _enterPending = false;
        const Level& current = _levels.back();
        // Copied: entering appends a level, which may move the current one.
        const QByteArray folder = current.entries[current.next - 1].relativePath;
        (void)enter(folder);
    }
    // Exhausted levels are popped, so after the last entry of a deep folder the walk resumes in
    // its parent.
    while (!_levels.empty() && _levels.back().next == _levels.back().entries.size())
        _levels.pop_back();
    if (_levels.empty())
        return nullptr;
    Level& level = _levels.back();
    // The pointer points into the level's vector, which the next call may pop or move.
    const Entry& entry = level.entries[level.next++];
    // Only a folder whose status could be read is entered; an unreadable folder is listed without
    // contents.
    _enterPending = entry.statusRead && S_ISDIR(entry.status.stx_mode);
    return &entry;
}

QString DirectoryEnumerator::nextObject()
{
    const Entry* entry = nextEntry();
    // A null QString marks the end; an empty path is never returned, because no entry has one.
    return entry ? QFile::decodeName(entry->relativePath) : QString();
}

} // namespace tz
