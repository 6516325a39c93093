/*
 * Tests tz::trashFileAtPath with HOME and XDG_DATA_HOME inside a temporary folder. A trashed file
 * or folder must land in Trash/files, with a .trashinfo in Trash/info that holds a Path= line and
 * a DeletionDate= line. The trash folder must not be open to group or others. The current folder
 * is an empty one of its own, so anything written there by mistake is seen.
 */
#include <tzkit/Foundation_Additions/NSWorkspace/TzNSWorkspaceTrashFile.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// The user's trash is made under the test's own folder, on the same volume as the items.
class TestTrashFile : public QObject
{
    Q_OBJECT

    QTemporaryDir _dir;
    // Canonical path of the temporary folder; the expected Path= value is built from it.
    QString _root;
    // Where the trash is expected: the data folder's Trash subfolder.
    QString _trash;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _root = QDir(_dir.path()).canonicalPath();
        qputenv("HOME", QFile::encodeName(_root));
        qputenv("XDG_DATA_HOME", QFile::encodeName(_root + u"/data"_s));
        _trash = _root + u"/data/Trash"_s;
        // The data folder does not exist yet; nothing may land in the current folder instead.
        QVERIFY(QDir().mkpath(_root + u"/cwd"_s));
        QVERIFY(QDir::setCurrent(_root + u"/cwd"_s));
    }

    void itemAndItsInformationArrive_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file") << false;
        QTest::newRow("folder with contents") << true;
    }
    void itemAndItsInformationArrive()
    {
        QFETCH(bool, folder);
        const QString name = folder ? u"old folder"_s : u"notes.txt"_s;
        const QString path = _root + u'/' + name;
        if (folder) {
            QVERIFY(QDir().mkpath(path + u"/inner"_s));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file gets four bytes, so it is not empty when trashed.
            QCOMPARE(file.write("kept"), 4);
        }
        QVERIFY(tz::trashFileAtPath(path));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QFileInfo::exists(_trash + u"/files/"_s + name));
        if (folder)
            QVERIFY(QFileInfo(_trash + u"/files/"_s + name + u"/inner"_s).isDir());
        QFile info(_trash + u"/info/"_s + name + u".trashinfo"_s);
        QVERIFY(info.open(QIODevice::ReadOnly));
        const QByteArray text = info.readAll();
        QVERIFY2(text.startsWith("[Trash Info]\n"), text.constData());
        // Read as the escaped form the format asks for; Qt writes the path plainly.
        const QByteArray pathLine = text.split('\n').value(1);
        QVERIFY2(pathLine.startsWith("Path="), text.constData());
        // sliced(5) drops "Path=", and the rest is decoded before it is compared with the original
        // path.
        QCOMPARE(QUrl::fromPercentEncoding(pathLine.sliced(5)), path);
        QVERIFY2(text.contains("DeletionDate="), text.constData());
        // Nothing may have been created in the current folder.
        QCOMPARE(QDir(_root + u"/cwd"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        // The trash folder must grant no group or other permissions at all.
        QCOMPARE(QFileInfo(_trash).permissions() & others, QFile::Permissions());
    }

    void nothingThereFails()
    {
        // The current folder is set again, so this slot does not rely on the earlier one.
        QVERIFY(QDir::setCurrent(_root + u"/cwd"_s));
        QVERIFY(!tz::trashFileAtPath(_root + u"/missing"_s));
        // An empty path must fail too.
        QVERIFY(!tz::trashFileAtPath(QString()));
    }
};

QTEST_GUILESS_MAIN(TestTrashFile)
#include "tst_TzNSWorkspaceTrashFile.moc"
