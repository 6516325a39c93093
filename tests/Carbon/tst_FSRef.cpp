/*
 * Tests how references are made from paths and URLs, and what they report afterwards: path, node,
 * validity, parent, name and lock state. Each FSRef exposes a path and a node number, and it is
 * valid only while that path still names that node, so replacing or removing the item invalidates
 * it. All functions share one tree made in initTestCase: a file, a folder, and a symbolic link to
 * each. The lock tests set the immutable flag with the chattr command and use seteuid or a
 * read-only bind mount, so they need root and a file system that supports chattr.
 */
#include <tzkit/Carbon/FSRef.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "PrivateMounts.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// References in a real folder: a file, a folder, a link to the file, and items that change.
class TestFSRef : public QObject
{
    Q_OBJECT

    QTemporaryDir _dir;
    // Resolved so that it compares equal to the paths references store.
    QString _root;

    QString at(const QString& name) const { return _root + u'/' + name; }
    static void touch(const QString& path, const QByteArray& bytes = "x")
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // lstat does not follow a final link, so a link gives its own inode, which the "link names the
    // link" row needs; a missing item gives 0.
    static quint64 inodeOf(const QString& path)
    {
        struct stat info
        {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
    }
    // True only when chattr exits with status 0, so a missing tool or an unsupported file system
    // makes the calling check fail.
    static bool chattr(const QString& flag, const QString& path)
    {
        return QProcess::execute(u"chattr"_s, {flag, path}) == 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _root = QDir(_dir.path()).canonicalPath();
        touch(at(u"file"_s));
        QVERIFY(QDir(_root).mkdir(u"folder"_s));
        QVERIFY(QFile::link(at(u"file"_s), at(u"link"_s)));
        QVERIFY(QFile::link(at(u"folder"_s), at(u"folderLink"_s)));
    }

    void pathMakeRef_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("refPath"); // empty: the all-zero reference
        QTest::addColumn<QString>("nodeOf");  // the item whose inode the reference holds

        const QString file = at(u"file"_s);
        QTest::newRow("file") << file << 0 << file << file;
        // A trailing slash on a folder is dropped from the stored path.
        QTest::newRow("folder with trailing slash") << at(u"folder/"_s) << 0 << at(u"folder"_s) << at(u"folder"_s);
        QTest::newRow("dot-dot and dot") << at(u"folder/.././file"_s) << 0 << file << file;
        // The final link is not followed: both path and inode are the link's own.
        QTest::newRow("link names the link") << at(u"link"_s) << 0 << at(u"link"_s) << at(u"link"_s);
        // Links and dot-dot in the middle of the path are resolved, giving the plain file's path.
        QTest::newRow("through a linked folder") << at(u"folderLink/../file"_s) << 0 << file << file;
        QTest::newRow("root") << u"/"_s << 0 << u"/"_s << u"/"_s;
        // A trailing slash after a file, or a name under it, fails like a missing item.
        QTest::newRow("file with trailing slash") << at(u"file/"_s) << -43 << u""_s << u""_s;
        QTest::newRow("inside a file") << at(u"file/x"_s) << -43 << u""_s << u""_s;
        QTest::newRow("nothing there") << at(u"missing"_s) << -43 << u""_s << u""_s;
        QTest::newRow("missing folder") << at(u"missing/x"_s) << -43 << u""_s << u""_s;
        QTest::newRow("empty path") << u""_s << -43 << u""_s << u""_s;
        // An embedded NUL is rejected with its own status instead of the path being cut at the
        // NUL.
        QTest::newRow("NUL inside") << file + QChar(0) + u"/x"_s << -37 << u""_s << u""_s;
    }
    void pathMakeRef()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, refPath);
        QFETCH(QString, nodeOf);
        // ref starts non-null with a marker path, so failing rows show it is reset to the all-zero
        // reference.
        tz::FSRef ref{u"stale"_s, 1, 2};
        QCOMPARE(int(tz::FSPathMakeRef(path, &ref)), status);
        QCOMPARE(ref.path, refPath);
        QCOMPARE(ref.isNull(), refPath.isEmpty());
        if (!nodeOf.isEmpty())
            QCOMPARE(ref.node, inodeOf(nodeOf));
        QCOMPARE(tz::FSRefValid(ref), status == 0);
        tz::FSRef viaBool;
        // The bool form succeeds exactly when FSPathMakeRef returns 0, and yields an equal
        // reference.
        QCOMPARE(tz::getFSRef(path, &viaBool), status == 0);
        QCOMPARE(viaBool, ref);
    }

    void relativePathAndMissingOut()
    {
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(at(u"folder"_s)));
        tz::FSRef ref;
        // The relative path resolves against the current folder at the time of the call; the old
        // current folder is restored before any check can return early.
        const tz::OSErr status = tz::FSPathMakeRef(u"../file"_s, &ref);
        QVERIFY(QDir::setCurrent(saved));
        QCOMPARE(int(status), 0);
        QCOMPARE(ref.path, at(u"file"_s));
        QCOMPARE(int(tz::FSPathMakeRef(at(u"file"_s), nullptr)), -50);
        QVERIFY(!tz::getFSRef(at(u"file"_s), nullptr));
    }

    void conversions()
    {
        tz::FSRef ref;
        // Only file URLs convert. Any other URL fails and leaves ref null, and a null ref gives a
        // null string and an empty URL.
        QVERIFY(tz::getFSRef(QUrl::fromLocalFile(at(u"file"_s)), &ref));
        QCOMPARE(tz::stringWithFSRef(ref), at(u"file"_s));
        QCOMPARE(tz::URLWithFSRef(ref), QUrl::fromLocalFile(at(u"file"_s)));
        QVERIFY(!tz::getFSRef(QUrl(u"https://example.org/file"_s), &ref));
        QVERIFY(ref.isNull());
        QVERIFY(tz::stringWithFSRef(ref).isNull());
        QVERIFY(tz::URLWithFSRef(ref).isEmpty());

        // A path of more than 1024 bytes has a reference but no string.
        QString deep = _root;
        const QString longName(200, u'd');
        // Six folders of 200 characters add 1206 bytes to the root's path.
        for (int i = 0; i < 6; ++i) {
            QVERIFY(QDir(deep).mkdir(longName));
            deep += u'/' + longName;
        }
        QVERIFY(tz::getFSRef(deep, &ref));
        QVERIFY(tz::stringWithFSRef(ref).isNull());
        QVERIFY(QDir(at(longName)).removeRecursively());
    }

    void replacedOrRemovedItemIsNoLongerValid()
    {
        const QString path = at(u"replaced"_s);
        touch(path);
        tz::FSRef ref;
        QVERIFY(tz::getFSRef(path, &ref));
        QVERIFY(tz::FSRefValid(ref));
        touch(path + u".new"_s); // exists before the old one goes, so its inode differs
        // rename replaces the path with a different inode, so ref's path still exists but names
        // another item.
        QVERIFY(::rename(QFile::encodeName(path + u".new"_s).constData(), QFile::encodeName(path).constData()) == 0);
        QVERIFY(!tz::FSRefValid(ref));
        QVERIFY(tz::stringWithFSRef(ref).isNull());
        QString name;
        // Calls on the stale reference fail with the status used for a missing item.
        QCOMPARE(int(tz::FSGetFileDirName(ref, &name)), -43);
        QCOMPARE(int(tz::FSCheckLock(ref)), -43);
        QVERIFY(QFile::remove(path));
        QVERIFY(!tz::FSRefValid(ref));
        QVERIFY(!tz::FSRefValid(tz::FSRef{}));
    }

    void parentNameAndNode()
    {
        tz::FSRef file;
        QVERIFY(tz::getFSRef(at(u"file"_s), &file));
        tz::FSRef parent;
        QCOMPARE(int(tz::FSGetParentRef(file, &parent)), 0);
        QCOMPARE(parent.path, _root);
        QVERIFY(tz::FSRefValid(parent));

        QString name;
        QCOMPARE(int(tz::FSGetFileDirName(file, &name)), 0);
        QCOMPARE(name, u"file"_s);
        quint64 node = 0;
        bool isFolder = true;
        QCOMPARE(int(tz::FSGetNodeID(file, &node, &isFolder)), 0);
        QCOMPARE(node, inodeOf(at(u"file"_s)));
        QVERIFY(!isFolder);
        QCOMPARE(int(tz::FSGetNodeID(parent, nullptr, &isFolder)), 0);
        QVERIFY(isFolder);
        QCOMPARE(int(tz::FSGetNodeID(parent, nullptr, nullptr)), 0);

        // Climbing ends at the root, whose parent is the all-zero reference.
        tz::FSRef up = parent;
        // The step limit of 100 keeps a bad parent chain from looping forever. Each parent is the
        // child path up to its last slash, or "/" when that slash comes first: /tmp/x gives /tmp,
        // and /tmp gives "/" because lastIndexOf returns 0 and qMax keeps one character.
        int steps = 0;
        while (!up.isNull() && steps < 100) {
            tz::FSRef next;
            QCOMPARE(int(tz::FSGetParentRef(up, &next)), 0);
            if (!next.isNull()) {
                QCOMPARE(next.path, up.path.left(qMax<qsizetype>(1, up.path.lastIndexOf(u'/'))));
            } else {
                QCOMPARE(up.path, u"/"_s);
                QCOMPARE(int(tz::FSGetFileDirName(up, &name)), 0);
                QCOMPARE(name, u"/"_s);
            }
            up = next;
            ++steps;
        }
        QVERIFY(up.isNull());
        QCOMPARE(int(tz::FSGetParentRef(file, nullptr)), -50);
        QCOMPARE(int(tz::FSGetFileDirName(file, nullptr)), -50);
    }

    // The flag is cleared before each comparison, so a failed check does not leave an undeletable
    // item in the temporary tree.
    void lockOfImmutableItems()
    {
        const QString path = at(u"immutable"_s);
        touch(path);
        tz::FSRef ref;
        QVERIFY(tz::getFSRef(path, &ref));
        QCOMPARE(int(tz::FSCheckLock(ref)), 0);
        QVERIFY(chattr(u"+i"_s, path));
        const tz::OSErr locked = tz::FSCheckLock(ref);
        QVERIFY(chattr(u"-i"_s, path));
        QCOMPARE(int(locked), -45);
        QCOMPARE(int(tz::FSCheckLock(ref)), 0);

        tz::FSRef folder;
        QVERIFY(tz::getFSRef(at(u"folder"_s), &folder));
        QVERIFY(chattr(u"+i"_s, at(u"folder"_s)));
        const tz::OSErr folderLocked = tz::FSCheckLock(folder);
        QVERIFY(chattr(u"-i"_s, at(u"folder"_s)));
        QCOMPARE(int(folderLocked), -45);
    }

    // Write permission counts for the process asking: root may write a 0444 file, nobody may not.
    void lockOfReadOnlyPermissions()
    {
        const QString path = at(u"readOnly"_s);
        touch(path);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        // The root folder is opened to 0755 so that 65534 can reach both files, and only their own
        // modes decide.
        QVERIFY(::chmod(QFile::encodeName(_root).constData(), 0755) == 0);
        tz::FSRef ref;
        QVERIFY(tz::getFSRef(path, &ref));
        QCOMPARE(int(tz::FSCheckLock(ref)), 0);
        tz::FSRef writable;
        QVERIFY(tz::getFSRef(at(u"file"_s), &writable));

        // Both checks run before the effective user is switched back, and the comparisons come
        // after, so no early return leaves the process as 65534.
        QVERIFY(::seteuid(65534) == 0);
        const tz::OSErr asNobody = tz::FSCheckLock(ref);
        const tz::OSErr othersFile = tz::FSCheckLock(writable); // 0644, owned by root
        QVERIFY(::seteuid(0) == 0);
        QCOMPARE(int(asNobody), -45);
        QCOMPARE(int(othersFile), -45);
    }

    // A read-only bind mount in a private mount namespace of a child process: the volume is
    // write-protected, and a locked item still reports its lock first.
    void lockOnReadOnlyMount()
    {
        const QString mountDir = at(u"mounted"_s);
        QVERIFY(QDir(_root).mkdir(u"mounted"_s));
        touch(mountDir + u"/plain"_s);
        touch(mountDir + u"/locked"_s);
        QVERIFY(chattr(u"+i"_s, mountDir + u"/locked"_s));
        const QByteArray dir = QFile::encodeName(mountDir);

        // Each failing step returns its own code. The immutable flag is cleared after
        // inPrivateMounts returns and before the comparison, so the temporary tree can still be
        // removed.
        const int failed = inPrivateMounts([&] {
            if (!bindMount(dir, true))
                return 1;
            tz::FSRef plain;
            tz::FSRef locked;
            tz::FSRef folder;
            if (!tz::getFSRef(mountDir + u"/plain"_s, &plain) || !tz::getFSRef(mountDir + u"/locked"_s, &locked)
                || !tz::getFSRef(mountDir, &folder))
                return 2;
            if (tz::FSCheckLock(plain) != -44)
                return 3;
            if (tz::FSCheckLock(locked) != -45)
                return 4;
            return tz::FSCheckLock(folder) == -44 ? 0 : 5;
        });
        QVERIFY(chattr(u"-i"_s, mountDir + u"/locked"_s));
        QCOMPARE(failed, 0);
    }
};

QTEST_GUILESS_MAIN(TestFSRef)
#include "tst_FSRef.moc"
