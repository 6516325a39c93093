/*
 * Builds the current user's card as a dictionary. UserABInfo first asks AccountsService on the
 * system bus: FindUserById gives an object path, and Properties.GetAll on it gives RealName, Email
 * and Location. When that fails, it reads the GECOS field of the passwd entry instead. Both
 * sources become a UserCard, and userABInfoFromCard copies the present, non-empty fields into the
 * dictionary in a fixed order.
 */
#include <tzkit/Functions/UserABInfo.h>

#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSCollection/TzNSDictionaryAdditions.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringIsNotEmpty.h>
#include <tzkit/Functions/ProbeBus.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QRegularExpression>

#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace tz {

const QString kABFirstNameProperty = QStringLiteral("First");
const QString kABLastNameProperty = QStringLiteral("Last");
const QString kABAddressStreetKey = QStringLiteral("Street");
const QString kABAddressCityKey = QStringLiteral("City");
const QString kABAddressStateKey = QStringLiteral("State");
const QString kABAddressZIPKey = QStringLiteral("ZIP");
const QString kABAddressCountryKey = QStringLiteral("Country");
const QString kABAddressCountryCodeKey = QStringLiteral("CountryCode");
const QString kABEmailProperty = QStringLiteral("Email");

namespace {

const QString accountsService = QStringLiteral("org.freedesktop.Accounts");

// The card AccountsService keeps for the uid; nothing when the service or the user is missing.
std::optional<UserCard> accountsServiceCard(uid_t uid)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage find = QDBusMessage::createMethodCall(accountsService, QStringLiteral("/org/freedesktop/Accounts"),
                                                       accountsService, QStringLiteral("FindUserById"));
    // FindUserById takes a 64-bit signed id, so the uid is widened to qint64.
    find << qint64(uid);
    const QDBusMessage found = probeCall(bus, find);
    // An error reply, such as an unknown user or no service, yields nothing, which sends
    // UserABInfo to the passwd entry.
    if (found.type() != QDBusMessage::ReplyMessage || found.arguments().isEmpty())
        return std::nullopt;
    const QString path = qvariant_cast<QDBusObjectPath>(found.arguments().constFirst()).path();
    if (path.isEmpty())
        return std::nullopt;
    QDBusMessage getAll = QDBusMessage::createMethodCall(
        accountsService, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    getAll << QStringLiteral("org.freedesktop.Accounts.User");
    const QDBusMessage properties = probeCall(bus, getAll);
    if (properties.type() != QDBusMessage::ReplyMessage || properties.arguments().isEmpty())
        return std::nullopt;
    const QVariantMap values = qdbus_cast<QVariantMap>(properties.arguments().constFirst());
    // Only string-typed properties are taken; a missing key or another type gives a null QString,
    // which later counts as absent.
    const auto text = [&values](const char* key) {
        const auto it = values.constFind(QString::fromLatin1(key));
        return it != values.cend() && it->metaType() == QMetaType::fromType<QString>() ? it->toString() : QString();
    };
    return userCardFromAccount(text("RealName"), text("Email"), text("Location"));
}

// The dictionary is replaced by the one returned with the key set, so dict must refer to the
// caller's result.
void addIfNotEmpty(DictionaryPtr& dict, const QString& value, const QString& key)
{
    if (isNotEmpty(value))
        dict = dictionaryBySettingObjectForKey(dict, str(value), str(key));
}

} // namespace

UserCard userCardFromAccount(const QString& realName, const QString& email, const QString& location)
{
    UserCard card;
    // Trimming first keeps leading blanks from producing an empty first name: "  Ada  King "
    // becomes "Ada King", so first is "Ada" and last is "King".
    const QString name = realName.trimmed();
    if (!name.isNull()) {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QRegularExpressionMatch gap = blanks.match(name);
        card.firstName = gap.hasMatch() ? name.left(gap.capturedStart()) : name;
        if (gap.hasMatch())
            card.lastName = name.mid(gap.capturedEnd());
    }
    card.email = email;
    card.city = location;
    return card;
}

UserCard userCardFromGecos(const QByteArray& gecos)
{
    // With "Ada King,Room 1,555" the full name is "Ada King"; with no comma, the whole field is
    // used.
    const qsizetype comma = gecos.indexOf(',');
    return userCardFromAccount(QString::fromUtf8(comma < 0 ? gecos : gecos.left(comma)), QString(), QString());
}

DictionaryPtr userABInfoFromCard(const UserCard& card)
{
    QString country = card.country;
    // Only a present but empty country is filled in. Country "" with ZIP null or "12345" becomes
    // "United States". Country "" with ZIP "" stays empty and is skipped. A null country stays
    // absent.
    if (!country.isNull() && country.isEmpty() && (card.zip.isNull() || !card.zip.isEmpty()))
        country = QStringLiteral("United States");
    DictionaryPtr result = Dictionary::make();
    addIfNotEmpty(result, card.firstName, kABFirstNameProperty);
    addIfNotEmpty(result, card.lastName, kABLastNameProperty);
    addIfNotEmpty(result, card.street, kABAddressStreetKey);
    addIfNotEmpty(result, card.city, kABAddressCityKey);
    addIfNotEmpty(result, card.state, kABAddressStateKey);
    addIfNotEmpty(result, card.zip, kABAddressZIPKey);
    addIfNotEmpty(result, country, kABAddressCountryKey);
    addIfNotEmpty(result, card.countryCode, kABAddressCountryCodeKey);
    addIfNotEmpty(result, card.email, kABEmailProperty);
    return result;
}

DictionaryPtr UserABInfo()
{
    // The real uid is used, so both lookups describe the user who started the process.
    const uid_t uid = ::getuid();
    if (const std::optional<UserCard> card = accountsServiceCard(uid))
        return userABInfoFromCard(*card);
    passwd entry{};
    passwd* found = nullptr;
    // If the entry does not fit in this buffer, getpwuid_r returns an error and the result is an
    // empty DictionaryPtr.
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) != 0 || !found)
        return {};
    // A null pw_gecos is read as empty text, which leaves the name empty.
    return userABInfoFromCard(userCardFromGecos(QByteArray(found->pw_gecos ? found->pw_gecos : "")));
}

} // namespace tz
