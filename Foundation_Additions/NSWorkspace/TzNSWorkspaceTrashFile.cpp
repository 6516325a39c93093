/*
 * Moves an item to the trash with QFile::moveToTrash, after making sure the user's trash folder
 * exists.
 */
#include <tzkit/Foundation_Additions/NSWorkspace/TzNSWorkspaceTrashFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tz {

namespace {

// $XDG_DATA_HOME/Trash, made private to the user when it is new.
bool userTrashReady()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return false;
    const QString trash = data + QStringLiteral("/Trash");
    if (QFileInfo(trash).isDir())
        return true;
    // Owner-only permissions are set only on a trash folder created here; an existing folder keeps
    // the permissions it has.
    return QDir().mkpath(trash) && QFile::setPermissions(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

bool trashFileAtPath(const QString& path)
{
    const QFileInfo item(path);
    // A dangling symbolic link fails QFileInfo's exists() test, so isSymLink keeps it eligible for
    // the trash.
    if (path.isEmpty() || (!item.exists() && !item.isSymLink()))
        return false;
    return userTrashReady() && QFile::moveToTrash(path);
}

} // namespace tz
