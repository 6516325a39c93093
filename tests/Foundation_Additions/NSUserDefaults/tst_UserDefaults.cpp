/*
 * Tests UserDefaults storage in a temporary configuration folder. Values of every property-list
 * kind written by this process are read back by a second run of the same executable, started with
 * --print-defaults and the folder's path, and both runs must describe them identically. Registered
 * defaults sit behind stored values and are never written. Setting an empty Id deletes a key. Each
 * named domain is a property-list file of its own under the organization's folder. main picks
 * between the print mode and the normal test run.
 */
#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Data.h>
#include <tzkit/Foundation/Date.h>
#include <tzkit/Foundation/Null.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/PropertyList.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSUserDefaults/UserDefaults.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

// These match the keys written in kindsSurviveARestart, and both processes describe them in this
// order, so their outputs can be compared as whole texts.
const QStringList sampleKeys{u"text"_s,  u"count"_s, u"ratio"_s, u"flag"_s,
                             u"bytes"_s, u"when"_s,  u"list"_s,  u"table"_s};

// Each key's kind and text, one per line, as a later run of the program reads them.
QString describeStandardDefaults()
{
    QString text;
    for (const QString& key : sampleKeys) {
        const Id value = UserDefaults::standardUserDefaults().objectForKey(key);
        // simplified() folds the multi-line descriptions of arrays and dictionaries onto one line,
        // keeping one line per key; an absent key prints "nil".
        text += key + u' ' + (value ? value->className() + u' ' + value->description().simplified() : u"nil"_s) + u'\n';
    }
    return text;
}

} // namespace

class tst_UserDefaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void kindsSurviveARestart();
    void registeredDefaultsAreAFallback();
    void settingNothingRemoves();
    void persistentDomains();

private:
    QTemporaryDir _config;
};

void tst_UserDefaults::initTestCase()
{
    QVERIFY(_config.isValid());
    // The child process is given the same folder on its command line, so both read the same files.
    QSettings::setPath(UserDefaults::settingsFormat(), QSettings::UserScope, _config.path());
}

void tst_UserDefaults::kindsSurviveARestart()
{
    auto& defaults = UserDefaults::standardUserDefaults();
    QVERIFY(defaults.setObjectForKey(str(u"drive"_s), u"text"_s));
    QVERIFY(defaults.setObjectForKey(num(42), u"count"_s));
    QVERIFY(defaults.setObjectForKey(num(2.5), u"ratio"_s));
    QVERIFY(defaults.setObjectForKey(boolean(true), u"flag"_s));
    QVERIFY(defaults.setObjectForKey(Data::make(QByteArray("\x01\x02", 2)), u"bytes"_s));
    QVERIFY(defaults.setObjectForKey(Date::make(1000000000.0), u"when"_s));
    QVERIFY(defaults.setObjectForKey(Array::make({str(u"a"_s), num(1)}), u"list"_s));
    QVERIFY(defaults.setObjectForKey(Dictionary::make({{u"k"_s, str(u"v"_s)}}), u"table"_s));
    // Null has no property-list form, so the write is refused and the next line checks that
    // nothing was stored.
    QVERIFY(!defaults.setObjectForKey(Null::null(), u"placeholder"_s)); // no property-list form
    QVERIFY(!defaults.objectForKey(u"placeholder"_s));
    // The values must be on disk before the second process starts reading them.
    QVERIFY(defaults.synchronize());

    const QString here = describeStandardDefaults();
    // Each of the eight sample keys must already be found in this process.
    QCOMPARE(here.count(u" nil\n"_s), 0);
    QProcess later;
    // The temporary folder's path exists only in this process, so it is passed to the child.
    later.start(QCoreApplication::applicationFilePath(), {u"--print-defaults"_s, _config.path()});
    // Waits at most 30000 ms for the child to finish.
    QVERIFY(later.waitForFinished(30000));
    QCOMPARE(later.exitCode(), 0);
    // The restarted program must print exactly what this process printed.
    QCOMPARE(QString::fromUtf8(later.readAllStandardOutput()), here);
    QVERIFY(here.contains(u"count NSNumber 42\n"_s));
    // A boolean is reported with class NSBoolean and the description 1.
    QVERIFY(here.contains(u"flag NSBoolean 1\n"_s));
    QVERIFY(here.contains(u"when NSDate "_s));
    QVERIFY(here.contains(u"bytes NSData "_s));
}

void tst_UserDefaults::registeredDefaultsAreAFallback()
{
    // A domain named "fallback", separate from the standard defaults.
    UserDefaults defaults(u"fallback"_s);
    defaults.registerDefaults(Dictionary::make({{u"size"_s, num(10)}, {u"name"_s, str(u"registered"_s)}}));
    QVERIFY(defaults.setObjectForKey(str(u"stored"_s), u"name"_s));
    // A stored value wins over the registered one for the same key.
    QCOMPARE(textOf(defaults.objectForKey(u"name"_s)), u"stored"_s);
    QCOMPARE(defaults.objectForKey(u"size"_s)->intValue(), 10);
    defaults.removeObjectForKey(u"name"_s);
    // Once the stored value is removed, the registered value shows again.
    QCOMPARE(textOf(defaults.objectForKey(u"name"_s)), u"registered"_s);
    QVERIFY(defaults.synchronize());
    // Registered values are never written.
    QVERIFY(!UserDefaults::persistentDomainForName(u"fallback"_s)
            || !UserDefaults::persistentDomainForName(u"fallback"_s)->containsKey(str(u"size"_s)));
}

void tst_UserDefaults::settingNothingRemoves()
{
    UserDefaults defaults(u"removal"_s);
    QVERIFY(defaults.setObjectForKey(num(1), u"key"_s));
    QVERIFY(defaults.objectForKey(u"key"_s));
    QVERIFY(defaults.setObjectForKey(Id(), u"key"_s));
    QVERIFY(!defaults.objectForKey(u"key"_s));
    // An empty key is refused.
    QVERIFY(!defaults.setObjectForKey(num(1), QString()));
}

void tst_UserDefaults::persistentDomains()
{
    // A domain that was never written yields nothing rather than an empty dictionary.
    QVERIFY(!UserDefaults::persistentDomainForName(u"neverWritten"_s));
    {
        // The block ends this object's life before its file is looked at.
        UserDefaults other(u"otherTool"_s);
        QVERIFY(other.setObjectForKey(str(u"x"_s), u"a"_s));
        QVERIFY(other.setObjectForKey(num(3), u"b"_s));
        QVERIFY(other.synchronize());
    }
    // Expected place: <config folder>/<organization>/<domain name>.plist.
    const QString file = _config.filePath(QCoreApplication::organizationName() + u"/otherTool.plist"_s);
    QVERIFY2(QFile::exists(file), qPrintable(file));
    // The file is a property list of its own.
    QVERIFY(isEqual(propertyList::readFile(file), Dictionary::make({{u"a"_s, str(u"x"_s)}, {u"b"_s, num(3)}})));
    const auto domain = UserDefaults::persistentDomainForName(u"otherTool"_s);
    QVERIFY(domain);
    QCOMPARE(domain->count(), 2);
    QCOMPARE(textOf(domain->objectForKey(u"a"_s)), u"x"_s);
    // Removing the domain must delete its file and make later lookups yield nothing.
    UserDefaults::removePersistentDomainForName(u"otherTool"_s);
    QVERIFY(!QFile::exists(file));
    QVERIFY(!UserDefaults::persistentDomainForName(u"otherTool"_s));
}

int main(int argc, char** argv)
{
    // The organization and application names are set in both modes, so the child finds the same
    // standard domain.
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(u"tzkit-tests"_s);
    QCoreApplication::setApplicationName(u"tst_UserDefaults"_s);
    // Print mode needs exactly the flag and a folder path; any other command line runs the tests.
    if (argc == 3 && qstrcmp(argv[1], "--print-defaults") == 0) {
        QSettings::setPath(UserDefaults::settingsFormat(), QSettings::UserScope, QString::fromLocal8Bit(argv[2]));
        // Writes the description and exits with 0 without running any test slot.
        std::fputs(describeStandardDefaults().toUtf8().constData(), stdout);
        return 0;
    }
    tst_UserDefaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_UserDefaults.moc"
