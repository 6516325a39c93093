/*
 * Tests that build an address-book dictionary for the current user, both from a UserCard filled in
 * by hand or parsed from a passwd GECOS field, and from the accounts service reached over a
 * private bus. The pure tests feed userCardFromGecos and userABInfoFromCard directly, then compare
 * the ordered key/text pairs that entriesOf reads back. The service tests start a mock accounts
 * service that knows a chosen uid through startAccounts, then call UserABInfo(). initTestCase must
 * switch to the private bus before anything else runs. cleanup stops the services after each test,
 * so one test's mock is gone before the next.
 */
#include <tzkit/Functions/UserABInfo.h>
#include "support/PrivateBus.h"

#include <tzkit/Foundation/String.h>

#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

using Entries = QList<std::pair<QString, QString>>;

// Reads a dictionary back as (key, value) text pairs in the dictionary's own order, so a
// comparison checks order as well as content. A null dictionary gives the same empty list as an
// empty one, which is why callers check the pointer separately.
Entries entriesOf(const DictionaryPtr& dict)
{
    Entries entries;
    if (dict) {
        for (const auto& [key, value] : dict->entries())
            entries.append({textOf(key), textOf(value)});
    }
    return entries;
}

// A card with only the ZIP and country set, for the rows that probe how those two fields interact.
UserCard card(const QString& zip, const QString& country)
{
    UserCard result;
    result.zip = zip;
    result.country = country;
    return result;
}

// A null QString; the rows below rely on it being told apart from the non-null empty string next
// to it.
const QString none;
const QString empty = u""_s;

} // namespace

class tst_UserABInfo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void dictionaryOfACard_data();
    void dictionaryOfACard();
    void fullNames_data();
    void fullNames();
    void fromAccountsService();
    void unknownToAccountsServiceUsesPasswd();

private:
    // Starts the mock accounts service knowing one user, uid, with the given fields. It returns
    // false when the service could not be started, so each call site wraps it in QVERIFY.
    [[nodiscard]] bool startAccounts(uid_t uid, const QString& realName, const QString& email, const QString& location);
    PrivateBus _bus;
};

// Runs once before all tests; every service started later lives on this private bus.
void tst_UserABInfo::initTestCase()
{
    QVERIFY(_bus.usePrivateBus());
}

// Runs after each test, so a mock started by one test is gone before the next calls UserABInfo().
void tst_UserABInfo::cleanup()
{
    _bus.stopServices();
}

void tst_UserABInfo::dictionaryOfACard_data()
{
    QTest::addColumn<UserCard>("card");
    QTest::addColumn<Entries>("entries");
    // Fields are set in the reverse of the expected order, so the row checks that the output order
    // comes from the function and not from assignment.
    UserCard full;
    full.email = u"ada@example.org"_s;
    full.countryCode = u"gb"_s;
    full.country = u"United Kingdom"_s;
    full.zip = u"W1"_s;
    full.state = u"London"_s;
    full.city = u"Marylebone"_s;
    full.street = u"12 St James's Square"_s;
    full.lastName = u"Lovelace"_s;
    full.firstName = u"Ada"_s;
    QTest::newRow("every entry, in order") << full
                                           << Entries{{u"First"_s, u"Ada"_s},
                                                      {u"Last"_s, u"Lovelace"_s},
                                                      {u"Street"_s, u"12 St James's Square"_s},
                                                      {u"City"_s, u"Marylebone"_s},
                                                      {u"State"_s, u"London"_s},
                                                      {u"ZIP"_s, u"W1"_s},
                                                      {u"Country"_s, u"United Kingdom"_s},
                                                      {u"CountryCode"_s, u"gb"_s},
                                                      {u"Email"_s, u"ada@example.org"_s}};
    // The country rule, traced through these rows: a non-null empty country becomes "United
    // States" unless the ZIP is a non-null empty string. ZIP "12345" or a null ZIP both fill it
    // in, while ZIP "" leaves both out. A null country is never filled in, and a null or empty
    // field never becomes a key.
    QTest::newRow("ZIP and empty country")
        << card(u"12345"_s, empty) << Entries{{u"ZIP"_s, u"12345"_s}, {u"Country"_s, u"United States"_s}};
    QTest::newRow("absent ZIP counts as not empty") << card(none, empty) << Entries{{u"Country"_s, u"United States"_s}};
    QTest::newRow("empty ZIP, empty country: left out") << card(empty, empty) << Entries{};
    QTest::newRow("absent country stays absent") << card(u"12345"_s, none) << Entries{{u"ZIP"_s, u"12345"_s}};
    QTest::newRow("nothing known") << UserCard{} << Entries{};
}

void tst_UserABInfo::dictionaryOfACard()
{
    QFETCH(UserCard, card);
    QFETCH(Entries, entries);
    const DictionaryPtr dict = userABInfoFromCard(card);
    // A card with nothing known must still give a dictionary, just an empty one.
    QVERIFY(dict);
    QCOMPARE(entriesOf(dict), entries);
}

void tst_UserABInfo::fullNames_data()
{
    QTest::addColumn<QByteArray>("gecos");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("first and last") << QByteArray("Ada Lovelace") << u"Ada"_s << u"Lovelace"_s;
    // The first word is the first name; everything after the first run of blanks goes to the last
    // name, with its inner double blank kept.
    QTest::newRow("more words go to the last name")
        << QByteArray("Ada King  Lovelace") << u"Ada"_s << u"King  Lovelace"_s;
    QTest::newRow("one word") << QByteArray("Plato") << u"Plato"_s << QString();
    // Only the text before the first comma is the name, and the blanks around it are trimmed.
    QTest::newRow("GECOS fields after the name")
        << QByteArray(" Grace Hopper ,Room 1,555-0100,,") << u"Grace"_s << u"Hopper"_s;
    // The GECOS bytes are decoded as UTF-8.
    QTest::newRow("UTF-8") << QByteArray("J\xc3\xbcrgen M\xc3\xbcller") << u"J\u00fcrgen"_s << u"M\u00fcller"_s;
    // An empty name gives null strings, not empty ones, and so no keys at all.
    QTest::newRow("no name") << QByteArray(",,,") << QString() << QString();
}

void tst_UserABInfo::fullNames()
{
    QFETCH(QByteArray, gecos);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const DictionaryPtr dict = userABInfoFromCard(userCardFromGecos(gecos));
    QCOMPARE(textOf(dict->objectForKey(kABFirstNameProperty)), first);
    QCOMPARE(textOf(dict->objectForKey(kABLastNameProperty)), last);
    // The dictionary holds no keys but the names present: "Plato" gives a count of 1, ",,," a
    // count of 0.
    QCOMPARE(dict->count(), qsizetype(!first.isNull()) + qsizetype(!last.isNull()));
}

bool tst_UserABInfo::startAccounts(uid_t uid, const QString& realName, const QString& email, const QString& location)
{
    // Chained arg: after .arg(uid) fills %1, the lowest placeholders left are %2 to %4, which the
    // three-string overload fills in order.
    const QString parameters =
        u"{\"users\": {\"%1\": {\"RealName\": \"%2\", \"Email\": \"%3\", \"Location\": \"%4\"}}}"_s.arg(uid).arg(
            realName, email, location);
    // The mock template is found in the test data directory; its user table is passed with -p.
    return _bus.startService(u"org.freedesktop.Accounts"_s,
                             {u"--template"_s, QFINDTESTDATA("accounts_service_mock.py"), u"-p"_s, parameters});
}

void tst_UserABInfo::fromAccountsService()
{
    // RealName is split like a GECOS name, and Location turns up under City.
    QVERIFY(startAccounts(::getuid(), u"Ada Lovelace"_s, u"ada@example.org"_s, u"London"_s));
    QCOMPARE(entriesOf(UserABInfo()),
             (Entries{{u"First"_s, u"Ada"_s},
                      {u"Last"_s, u"Lovelace"_s},
                      {u"City"_s, u"London"_s},
                      {u"Email"_s, u"ada@example.org"_s}}));
    // A user the service knows with nothing filled in has an empty card, not the passwd one.
    _bus.stopServices();
    QVERIFY(startAccounts(::getuid(), QString(), QString(), QString()));
    const DictionaryPtr blank = UserABInfo();
    QVERIFY(blank);
    QVERIFY(blank->isEmpty());
}

void tst_UserABInfo::unknownToAccountsServiceUsesPasswd()
{
    // The expected entries come from the same pure functions, applied to this user's own passwd
    // record.
    const passwd* entry = ::getpwuid(::getuid());
    QVERIFY(entry);
    const Entries fromPasswd = entriesOf(userABInfoFromCard(userCardFromGecos(QByteArray(entry->pw_gecos))));
    // The service runs but does not know this user; then no service at all.
    QVERIFY(startAccounts(::getuid() + 1, u"Someone Else"_s, u"else@example.org"_s, u"Elsewhere"_s));
    // Checked apart from the comparison, since entriesOf would turn a null result into an empty
    // list that could still match.
    QVERIFY(UserABInfo());
    QCOMPARE(entriesOf(UserABInfo()), fromPasswd);
    _bus.stopServices();
    // With the service gone too, the passwd card is still what comes back.
    QCOMPARE(entriesOf(UserABInfo()), fromPasswd);
}

QTEST_GUILESS_MAIN(tst_UserABInfo)
#include "tst_UserABInfo.moc"
