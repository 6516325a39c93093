/*
 * Reads, edits and writes AppleDouble companion files as a list of id-tagged byte entries.
 * parseAppleDouble and serializeAppleDouble convert between bytes and the AppleDouble struct.
 * readAppleDouble and writeAppleDouble add the companion path and an existence check, and they
 * replace only a companion that is absent or well-formed. The Finder-information and resource-fork
 * helpers are read-modify-write cycles over those two, so every write parses the current companion
 * again first. The move, copy and remove helpers treat the companion as a whole file; a move uses
 * rename and copies bytes only across devices.
 */
#include <tzkit/Carbon/AppleDouble.h>

#include <tzkit/Foundation/AtomicWrite.h>

#include <QFile>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

namespace tz {

namespace {

constexpr quint32 magicNumber = 0x00051607;
constexpr quint32 versionNumber = 0x00020000;
constexpr qsizetype fillerSize = 16;
// 26 = 4 (magic) + 4 (version) + 16 (filler) + 2 (count), so the 16-bit count sits at offset 24.
constexpr qsizetype headerSize = 26;     // magic, version, filler, entry count
constexpr qsizetype descriptorSize = 12; // id, offset, length
constexpr qsizetype finderInfoSize = 32;

quint32 be32(const QByteArray& bytes, qsizetype at)
{
    // Reads four big-endian bytes at `at` without a bounds check; parseAppleDouble checks the size
    // before each call.
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

void appendBe32(QByteArray* bytes, quint32 value)
{
    char buffer[4];
    qToBigEndian(value, buffer);
    bytes->append(buffer, 4);
}

// Present but empty entries stay distinguishable from absent ones.
QByteArray nonNull(const QByteArray& data)
{
    // A default QByteArray is null, while QByteArray("", 0) is empty but not null, so entry() and
    // the isNull tests in exchangeAppleDoubleCompanions still see a zero-length entry as present.
    return data.isNull() ? QByteArray("", 0) : data;
}

// A path the system calls can take whole: not empty, no NUL that would cut it short.
bool usable(const QString& path)
{
    return !path.isEmpty() && !path.contains(QChar(u'\0'));
}

// Something (also a broken link) is at the path.
bool itemExists(const QString& path)
{
    struct stat info = {};
    return usable(path) && ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    // writeAppleDouble and the move and copy fallbacks all write companion bytes through this one
    // call.
    return writeAtomically(bytes, path);
}

bool readBytes(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    // Success is decided by the device error after readAll, not by the open; an empty file reads
    // as success with no bytes, which parseAppleDouble then rejects as shorter than the header.
    return file.error() == QFileDevice::NoError;
}

bool removeIfPresent(const QString& path)
{
    // The only false result is an existing item that could not be removed.
    return !itemExists(path) || QFile::remove(path);
}

// Ids the reader accepts: none 0, none twice.
bool hasValidIds(const AppleDouble& file)
{
    QSet<quint32> ids;
    // Stops at the first bad entry, so ids {9, 2, 9} fail on the third entry.
    return std::all_of(file.entries.cbegin(), file.entries.cend(), [&ids](const AppleDoubleEntry& e) {
        if (e.id == 0 || ids.contains(e.id))
            return false;
        ids.insert(e.id);
        return true;
    });
}

bool readable(AppleDoubleStatus status)
{
    // Absent passes because a missing companion may be created; Malformed and IoError block every
    // write path.
    return status == AppleDoubleStatus::Ok || status == AppleDoubleStatus::Absent;
}

} // namespace

QString appleDoubleCompanionPath(const QString& path)
{
    // Strips trailing slashes but keeps a lone "/": "a/dir/" gives "a/._dir", "name" gives
    // "._name" (lastIndexOf returns -1), and "/" gives "/._".
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    if (trimmed.isEmpty())
        return {};
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    return trimmed.first(slash + 1) + QStringLiteral("._") + trimmed.sliced(slash + 1);
}

QByteArray AppleDouble::entry(quint32 id) const
{
    const auto found =
        std::find_if(entries.cbegin(), entries.cend(), [id](const AppleDoubleEntry& e) { return e.id == id; });
    // The first match wins; a null result means absent, never an empty entry.
    return found == entries.cend() ? QByteArray() : found->data;
}

void AppleDouble::setEntry(quint32 id, const QByteArray& data)
{
    for (AppleDoubleEntry& e : entries) {
        // An existing entry keeps its position in the list.
        if (e.id == id) {
            e.data = nonNull(data);
            return;
        }
    }
    auto at = entries.end();
    // New Finder information goes before the first resource fork; with no fork, find_if returns
    // end and the entry is appended like every other new id.
    if (id == appleDoubleFinderInfoEntry)
        at = std::find_if(entries.begin(), entries.end(),
                          [](const AppleDoubleEntry& e) { return e.id == appleDoubleResourceForkEntry; });
    entries.insert(at, AppleDoubleEntry{id, nonNull(data)});
}

void AppleDouble::removeEntry(quint32 id)
{
    // Removes every entry with that id, not only the first.
    entries.removeIf([id](const AppleDoubleEntry& e) { return e.id == id; });
}

bool AppleDouble::isEmpty() const
{
    // Also true with no entries; a lone 32-byte all-zero Finder entry counts as empty, so
    // writeAppleDouble deletes that companion.
    return std::all_of(entries.cbegin(), entries.cend(), [](const AppleDoubleEntry& e) {
        return std::all_of(e.data.cbegin(), e.data.cend(), [](char c) { return c == '\0'; });
    });
}

AppleDoubleStatus parseAppleDouble(const QByteArray& bytes, AppleDouble* out)
{
    *out = AppleDouble{};
    if (bytes.size() < headerSize || be32(bytes, 0) != magicNumber || be32(bytes, 4) != versionNumber)
        return AppleDoubleStatus::Malformed;
    const quint16 count = qFromBigEndian<quint16>(bytes.constData() + 24);
    // Computed in 64 bits so count * 12 cannot overflow; for example, count 2 gives 50, so a
    // 40-byte input is Malformed.
    const quint64 tableEnd = quint64(headerSize) + quint64(count) * descriptorSize;
    if (tableEnd > quint64(bytes.size()))
        return AppleDoubleStatus::Malformed;
    // Built aside and moved into *out only on success, so every Malformed return leaves *out
    // cleared.
    AppleDouble parsed;
    parsed.filler = bytes.mid(8, fillerSize);
    parsed.entries.reserve(count);
    QSet<quint32> ids;
    ids.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = headerSize + i * descriptorSize;
        const quint32 id = be32(bytes, at);
        // Widened so offset + length cannot wrap: offset 0xFFFFFFF0 with length 0x20 stays above
        // any size instead of becoming 0x10.
        const quint64 offset = be32(bytes, at + 4);
        const quint64 length = be32(bytes, at + 8);
        // A zero-length entry may point anywhere, even into the header; a non-empty one must start
        // at or after the descriptor table.
        const bool overHeader = length > 0 && offset < tableEnd;
        if (id == 0 || ids.contains(id) || overHeader || offset + length > quint64(bytes.size()))
            return AppleDoubleStatus::Malformed;
        ids.insert(id);
        parsed.entries.append({id, nonNull(bytes.mid(qsizetype(offset), qsizetype(length)))});
    }
    *out = std::move(parsed);
    return AppleDoubleStatus::Ok;
}

QByteArray serializeAppleDouble(const AppleDouble& file)
{
    // The count field holds at most 65535; entries beyond that are not written.
    const qsizetype count = std::min<qsizetype>(file.entries.size(), 0xFFFF);
    QByteArray bytes;
    appendBe32(&bytes, magicNumber);
    appendBe32(&bytes, versionNumber);
    bytes.append(file.filler.size() == fillerSize ? file.filler : QByteArray(fillerSize, '\0'));
    char countBytes[2];
    qToBigEndian(quint16(count), countBytes);
    bytes.append(countBytes, 2);
    // Data starts right after the table: two entries of 32 and 100 bytes get offsets 50 and 82,
    // for 182 bytes in all.
    quint32 offset = quint32(headerSize + count * descriptorSize);
    for (qsizetype i = 0; i < count; ++i) {
        const AppleDoubleEntry& e = file.entries.at(i);
        appendBe32(&bytes, e.id);
        appendBe32(&bytes, offset);
        appendBe32(&bytes, quint32(e.data.size()));
        offset += quint32(e.data.size());
    }
    // The data must follow in descriptor order for the offsets above to match.
    for (qsizetype i = 0; i < count; ++i)
        bytes.append(file.entries.at(i).data);
    return bytes;
}

AppleDoubleStatus readAppleDouble(const QString& path, AppleDouble* out)
{
    *out = AppleDouble{};
    out->filler = QByteArray(fillerSize, '\0');
    const QString companion = appleDoubleCompanionPath(path);
    if (!itemExists(companion))
        return AppleDoubleStatus::Absent;
    QByteArray bytes;
    if (!readBytes(companion, &bytes))
        return AppleDoubleStatus::IoError;
    const AppleDoubleStatus status = parseAppleDouble(bytes, out);
    if (status != AppleDoubleStatus::Ok)
        out->filler = QByteArray(fillerSize, '\0');
    return status;
}

bool writeAppleDouble(const QString& path, const AppleDouble& file)
{
    // A companion is never created for an item that does not exist, and bad ids are refused before
    // any disk access.
    if (!itemExists(path) || !hasValidIds(file))
        return false;
    AppleDouble existing;
    // Read only to learn whether the current companion may be replaced; its contents are
    // discarded.
    const AppleDoubleStatus status = readAppleDouble(path, &existing);
    if (!readable(status))
        return false;
    const QString companion = appleDoubleCompanionPath(path);
    if (file.isEmpty())
        return status == AppleDoubleStatus::Absent || QFile::remove(companion);
    return writeBytes(companion, serializeAppleDouble(file));
}

AppleDoubleStatus readFinderInfo(const QString& path, QByteArray* info32)
{
    *info32 = QByteArray(finderInfoSize, '\0');
    AppleDouble file;
    const AppleDoubleStatus status = readAppleDouble(path, &file);
    if (status == AppleDoubleStatus::Ok) {
        const QByteArray stored = file.entry(appleDoubleFinderInfoEntry);
        // At most 32 bytes are copied: a 20-byte entry leaves 12 trailing zeros, and a missing
        // entry copies nothing.
        std::copy_n(stored.constData(), std::min(stored.size(), finderInfoSize), info32->data());
    }
    return status;
}

bool writeFinderInfo(const QString& path, const QByteArray& info32)
{
    if (info32.size() != finderInfoSize)
        return false;
    AppleDouble file;
    if (!readable(readAppleDouble(path, &file)))
        return false;
    QByteArray stored = file.entry(appleDoubleFinderInfoEntry);
    // Only the front is overwritten, so a 40-byte entry keeps bytes 32 to 39.
    if (stored.size() > finderInfoSize)
        stored.replace(0, finderInfoSize, info32);
    else
        stored = info32;
    file.setEntry(appleDoubleFinderInfoEntry, stored);
    // This reads the companion again and removes it when every entry is now all zeros.
    return writeAppleDouble(path, file);
}

qint64 resourceForkSize(const QString& path)
{
    AppleDouble file;
    switch (readAppleDouble(path, &file)) {
    case AppleDoubleStatus::Absent: return 0;
    // A companion without entry 2 gives a null array, so the size is 0.
    case AppleDoubleStatus::Ok: return file.entry(appleDoubleResourceForkEntry).size();
    case AppleDoubleStatus::Malformed:
    case AppleDoubleStatus::IoError: break;
    }
    return -1;
}

bool moveAppleDoubleCompanion(const QString& fromPath, const QString& toPath)
{
    const QString from = appleDoubleCompanionPath(fromPath);
    const QString to = appleDoubleCompanionPath(toPath);
    if (!usable(from) || !usable(to))
        return false;
    if (!itemExists(from))
        return removeIfPresent(to);
    // rename replaces an existing destination companion in one step.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // Only a cross-device rename falls back to copying; any other failure is returned.
    if (errno != EXDEV)
        return false;
    QByteArray bytes;
    // The source is removed only after the destination has been written.
    return readBytes(from, &bytes) && writeBytes(to, bytes) && QFile::remove(from);
}

bool copyAppleDoubleCompanion(const QString& fromPath, const QString& toPath)
{
    const QString from = appleDoubleCompanionPath(fromPath);
    const QString to = appleDoubleCompanionPath(toPath);
    if (!usable(from) || !usable(to))
        return false;
    if (!itemExists(from))
        return removeIfPresent(to);
    QByteArray bytes;
    return readBytes(from, &bytes) && writeBytes(to, bytes);
}

bool removeAppleDoubleCompanion(const QString& path)
{
    const QString companion = appleDoubleCompanionPath(path);
    return usable(companion) && removeIfPresent(companion);
}

bool exchangeAppleDoubleCompanions(const QString& a, const QString& b)
{
    AppleDouble fileA;
    AppleDouble fileB;
    // Both companions are checked before anything is written, so a malformed one leaves both
    // unchanged.
    if (!readable(readAppleDouble(a, &fileA)) || !readable(readAppleDouble(b, &fileB)))
        return false;
    const QByteArray forkA = fileA.entry(appleDoubleResourceForkEntry);
    const QByteArray forkB = fileB.entry(appleDoubleResourceForkEntry);
    if (forkA.isNull() && forkB.isNull())
        return true;
    // Takes the file by value, so fileA stays unchanged for the restore below.
    const auto withFork = [](AppleDouble file, const QByteArray& fork) {
        if (fork.isNull())
            file.removeEntry(appleDoubleResourceForkEntry);
        else
            file.setEntry(appleDoubleResourceForkEntry, fork);
        return file;
    };
    if (!writeAppleDouble(a, withFork(fileA, forkB)))
        return false;
    if (writeAppleDouble(b, withFork(fileB, forkA)))
        return true;
    (void)writeAppleDouble(a, fileA); // undo the first half
    return false;
}

} // namespace tz
