/*
 * Checks StripHeadersFromBundle on bundles built in temporary folders. The first test runs it once
 * and compares a sorted list of every entry left under the app with the exact expected set, then
 * checks a Headers folder reached only through a link. The second test checks a bundle with no
 * Contents/Frameworks and a null path, and expects both to leave the files alone.
 */
#include <tzkit/Foundation_Additions/NSBundle/StripHeadersFromBundle.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A bundle with two embedded frameworks, their Headers as folders and links, and Headers that
// must stay: outside Contents/Frameworks, and the target of a link.
class TestStripHeaders : public QObject
{
    Q_OBJECT

    static bool write(const QString& path)
    {
        QFile file(path);
        // Each file holds a single byte; the test cares only about which paths exist.
        return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write("h") == 1;
    }

    static QStringList itemsBelow(const QString& root)
    {
        QStringList items;
        // Hidden and system entries are included so that no leftover escapes the listing; without
        // FollowSymlinks the iterator lists the Linked link itself but not what lies behind it.
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            items.append(it.next().sliced(root.size() + 1));
        // Sorting makes the comparison independent of the order the iterator visits entries.
        items.sort();
        return items;
    }

private Q_SLOTS:
    void headersGoTheRestStays()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString app = dir.filePath(u"Tool.app"_s);
        const QString frameworks = app + u"/Contents/Frameworks"_s;
        const QString kit = frameworks + u"/Kit.framework"_s;
        QVERIFY(write(kit + u"/Versions/A/Headers/Kit.h"_s));
        QVERIFY(write(kit + u"/Versions/A/Headers/Sub/Inner.h"_s));
        QVERIFY(write(kit + u"/Versions/A/Kit"_s));
        // The link target is relative, so it resolves from inside Kit.framework to
        // Versions/A/Headers.
        QVERIFY(QFile::link(u"Versions/A/Headers"_s, kit + u"/Headers"_s));
        QVERIFY(write(frameworks + u"/Other.framework/Headers/Other.h"_s));
        // A file whose name only contains "Headers" must survive.
        QVERIFY(write(frameworks + u"/Other.framework/Resources/HeadersNotes.txt"_s));
        // This Headers folder lies outside Contents/Frameworks and must survive.
        QVERIFY(write(app + u"/Contents/Headers/kept.h"_s));
        QVERIFY(write(dir.filePath(u"shared/Headers/kept.h"_s)));
        // Linked points to a folder outside the app that holds a Headers folder, which must not be
        // reached through the link.
        QVERIFY(QFile::link(dir.filePath(u"shared"_s), frameworks + u"/Linked"_s));

        tz::StripHeadersFromBundle(app);

        // Both Headers folders, their files and Kit's Headers link are gone, while Linked, the
        // binary, Resources and Contents/Headers remain.
        QCOMPARE(itemsBelow(app),
                 (QStringList{
                     u"Contents"_s, u"Contents/Frameworks"_s, u"Contents/Frameworks/Kit.framework"_s,
                     u"Contents/Frameworks/Kit.framework/Versions"_s, u"Contents/Frameworks/Kit.framework/Versions/A"_s,
                     u"Contents/Frameworks/Kit.framework/Versions/A/Kit"_s, u"Contents/Frameworks/Linked"_s,
                     u"Contents/Frameworks/Other.framework"_s, u"Contents/Frameworks/Other.framework/Resources"_s,
                     u"Contents/Frameworks/Other.framework/Resources/HeadersNotes.txt"_s, u"Contents/Headers"_s,
                     u"Contents/Headers/kept.h"_s}));
        QVERIFY(QFileInfo::exists(dir.filePath(u"shared/Headers/kept.h"_s)));
    }

    void bundleWithoutFrameworksOrPath()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(write(dir.filePath(u"Plain.app/Contents/Headers/kept.h"_s)));
        tz::StripHeadersFromBundle(dir.filePath(u"Plain.app"_s));
        // A null path must change nothing.
        tz::StripHeadersFromBundle(QString());
        QVERIFY(QFileInfo::exists(dir.filePath(u"Plain.app/Contents/Headers/kept.h"_s)));
    }
};

QTEST_GUILESS_MAIN(TestStripHeaders)
#include "tst_StripHeadersFromBundle.moc"
