/*
 * Counts the items of a file tree in one fts walk, each folder on its way out and every other item
 * when reached. The walk never follows links unless asked, stays on the root's device, and skips
 * per-item status reads where fts allows. Errors for single items are logged and still counted.
 * errno is cleared before the walk and after each entry, because fts_read returns null both at the
 * end and on a fatal error, and only errno tells them apart.
 */
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerCountDirectoryTree.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation/UnixError.h>

#include <QFile>

#include <cerrno>
#include <fts.h>

namespace tz {

qint64 countDirectoryTreeTraverseLinks(const QString& path, bool traverseLinks)
{
    // An embedded NUL would shorten the encoded root, so such a path counts nothing.
    if (path.contains(QChar(u'\0')))
        return 0;
    QByteArray root = QFile::encodeName(path);
    // fts_open takes a null-terminated list of mutable roots; root must outlive the walk.
    char* roots[] = {root.data(), nullptr};
    // FTS_NOCHDIR: the walk never moves the process's working folder, which other threads use.
    const int options =
        FTS_COMFOLLOW | FTS_XDEV | FTS_NOSTAT | FTS_NOCHDIR | (traverseLinks ? FTS_LOGICAL : FTS_PHYSICAL);
    errno = 0;
    FTS* const walk = ::fts_open(roots, options, nullptr);
    qint64 count = 0;
    if (walk) {
        while (const FTSENT* entry = ::fts_read(walk)) {
            switch (entry->fts_info) {
            // FTS_D is the pre-order visit; the same folder comes back as FTS_DP and is counted
            // then, so each folder counts once.
            case FTS_D: continue; // counted on its way out
            case FTS_DNR:
            case FTS_ERR:
            case FTS_NS:
                TZ_LOG_LINE("+[NSFileManager(CountDirectoryTree) countDirectoryTree:traverseLinks:]",
                            "Error \"%@\"\n\t-- returned during CountDirectoryTree for item at:\n\t%s",
                            UnixError::forErrNum(entry->fts_errno), entry->fts_path);
                break;
            default: break;
            }
            ++count;
            errno = 0;
        }
    }
    if (errno != 0)
        TZ_LOG_LINE("+[NSFileManager(CountDirectoryTree) countDirectoryTree:traverseLinks:]",
                    "CountDirectoryTree terminated early with fatal error %@", UnixError::forErrNum(errno));
    // fts_close runs only for a walk that opened.
    if (walk)
        ::fts_close(walk);
    return count;
}

} // namespace tz
