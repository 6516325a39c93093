/*
 * Checks the conversion of POSIX paths into colon-separated paths whose first part is a volume
 * name. The volume comes from the longest mount point containing the path; its name is the label
 * whose link in the label folder points at the mount's source, else the mount point's last
 * component, with the root giving "/". Inside names a ":" turns into "/", and a null path gives a
 * null result. The URL form accepts only local file URLs and uses this machine's own mounts.
 */
#include <tzkit/Foundation_Additions/NSFileManager/WyNSURLFileSystemPathHFSStyle.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Colon paths against a made-up mount table and label folder: the label links point at plain
// files standing in for device nodes, named as the mounts' sources.
class TestFileSystemPathHFSStyle : public QObject
{
    Q_OBJECT

    QTemporaryDir _dir;
    // Folder of label links standing in for a by-label directory, passed to every conversion.
    QString _labels;
    QList<tz::MountInfoEntry> _mounts;

    QString device(const QString& name) const { return _dir.path() + u"/dev/"_s + name; }
    tz::MountInfoEntry mount(const QString& mountPoint, const QString& source)
    {
        tz::MountInfoEntry entry;
        // Ids run 1, 2, ... in append order, since each entry is built just before it is appended.
        entry.mountId = int(_mounts.size()) + 1;
        entry.mountPoint = mountPoint;
        entry.source = source;
        return entry;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _labels = _dir.path() + u"/by-label"_s;
        QVERIFY(QDir().mkpath(_labels) && QDir().mkpath(_dir.path() + u"/dev"_s));
        // Empty files named like device nodes; the label links only need something to point at.
        for (const QString& name : {u"sdz1"_s, u"sdz2"_s, u"sdz3"_s, u"sdz4"_s}) {
            QFile node(device(name));
            QVERIFY(node.open(QIODevice::WriteOnly));
        }
        // udev's names: "\x20" a blank, "\x2f" a slash; a label may hold ":" as it is.
        QVERIFY(QFile::link(device(u"sdz1"_s), _labels + u"/USB\\x20STICK"_s));
        QVERIFY(QFile::link(device(u"sdz2"_s), _labels + u"/A\\x2fB"_s));
        QVERIFY(QFile::link(device(u"sdz3"_s), _labels + u"/Backup:2024"_s));
        const QString root = u"/nonexistent-volumes-of-tests"_s;
        _mounts.append(mount(u"/"_s, u"overlay"_s));
        _mounts.append(mount(root + u"/media/USB STICK"_s, device(u"sdz1"_s)));
        _mounts.append(mount(root + u"/media/ab"_s, device(u"sdz2"_s)));
        _mounts.append(mount(root + u"/backup"_s, device(u"sdz3"_s)));
        _mounts.append(mount(root + u"/plain disk"_s, device(u"sdz4"_s)));
        _mounts.append(mount(root + u"/plain disk/inner"_s, u"tmpfs"_s));
        _mounts.append(mount(root + u"/hidden"_s, device(u"sdz1"_s)));
        _mounts.append(mount(root + u"/hidden"_s, u"tmpfs"_s)); // mounted over the one before
    }

    void cases_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");

        const QString root = u"/nonexistent-volumes-of-tests"_s;
        QTest::newRow("labelled volume") << root + u"/media/USB STICK/notes/todo.txt"_s
                                         << u"USB STICK:notes:todo.txt"_s;
        // A colon inside a file name becomes "/" so it cannot be read as a separator.
        QTest::newRow("colon in a name") << root + u"/media/USB STICK/notes:old.txt"_s << u"USB STICK:notes/old.txt"_s;
        QTest::newRow("volume root") << root + u"/media/USB STICK"_s << u"USB STICK:"_s;
        QTest::newRow("volume root, trailing slash") << root + u"/media/USB STICK/"_s << u"USB STICK:"_s;
        // The decoded "\x2f" gives "A/B", and a slash in a label is left alone since only colons
        // separate.
        QTest::newRow("slash in a label stays") << root + u"/media/ab/x"_s << u"A/B:x"_s;
        // A label's ":" turns into "/", giving "Backup/2024".
        QTest::newRow("colon in a label") << root + u"/backup/x"_s << u"Backup/2024:x"_s;
        QTest::newRow("no label: mount point's name") << root + u"/plain disk/a/b"_s << u"plain disk:a:b"_s;
        // Both "plain disk" and "plain disk/inner" contain the path; the longer wins, naming the
        // volume "inner".
        QTest::newRow("longest mount point") << root + u"/plain disk/inner/c"_s << u"inner:c"_s;
        // Matching goes by whole components: "plain diskette" is not under "plain disk", so only
        // the root mount applies, whose "overlay" source has no label.
        QTest::newRow("name prefix of a mount point")
            << root + u"/plain diskette/c"_s << u"/:nonexistent-volumes-of-tests:plain diskette:c"_s;
        // The later tmpfs entry at the same point wins over the labelled one, so the volume is
        // named "hidden", not "USB STICK".
        QTest::newRow("later mount hides the earlier") << root + u"/hidden/y"_s << u"hidden:y"_s;
        // The path is standardised first: "." and "a/.." drop out and doubled or trailing slashes
        // go, leaving ".../USB STICK/b".
        QTest::newRow("standardised") << root + u"/media/./USB STICK/a/../b//"_s << u"USB STICK:b"_s;
        QTest::newRow("root file system without label") << u"/"_s << u"/:"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void cases()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        const QString hfs = tz::fileSystemPathHFSStyle(path, _mounts, _labels);
        QCOMPARE(hfs, expected);
        // Null and empty differ here: a null path must give a null result, not just an empty
        // string.
        QCOMPARE(hfs.isNull(), expected.isNull());
    }

    // Existing folders are resolved through links; the last component stays a name of its own.
    void linksInTheExistingPart()
    {
        const QString real = QDir(_dir.path()).canonicalPath();
        QVERIFY(QDir().mkpath(real + u"/vol/folder"_s));
        // "elsewhere" points into the volume, and "self" inside the folder points back at that
        // folder.
        QVERIFY(QFile::link(real + u"/vol/folder"_s, real + u"/elsewhere"_s));
        QVERIFY(QFile::link(real + u"/vol/folder"_s, real + u"/vol/folder/self"_s));
        QList<tz::MountInfoEntry> mounts{mount(u"/"_s, u"overlay"_s), mount(real + u"/vol"_s, u"tmpfs"_s)};
        // The existing prefix through "elsewhere" resolves to vol/folder, and the missing
        // "new/file" is appended as it stands.
        QCOMPARE(tz::fileSystemPathHFSStyle(real + u"/elsewhere/new/file"_s, mounts, _labels),
                 u"vol:folder:new:file"_s);
        // "self" is the last component, so it stays a name instead of resolving to the folder.
        QCOMPARE(tz::fileSystemPathHFSStyle(real + u"/vol/folder/self"_s, mounts, _labels), u"vol:folder:self"_s);
        // With no mount entries there is no volume, and the result is null.
        QVERIFY(tz::fileSystemPathHFSStyle(u"/x"_s, {}, _labels).isNull());
    }

    void urls()
    {
        // Only file URLs are converted; a web URL or an empty URL gives null.
        QVERIFY(tz::fileSystemPathHFSStyle(QUrl(u"https://h.example/a"_s)).isNull());
        QVERIFY(tz::fileSystemPathHFSStyle(QUrl()).isNull());
        // This machine's own mounts: whatever the volume, a temporary file's name ends the path,
        // its ":" turned into "/".
        const QString hfs = tz::fileSystemPathHFSStyle(QUrl::fromLocalFile(_dir.path() + u"/a:b"_s));
        QVERIFY2(hfs.endsWith(u":a/b"_s), qPrintable(hfs));
    }
};

QTEST_GUILESS_MAIN(TestFileSystemPathHFSStyle)
#include "tst_WyNSURLFileSystemPathHFSStyle.moc"
