/// The user's own card as a dictionary. The card comes from AccountsService on the system
/// bus (RealName, Email, Location of the user with this process's uid) or, when that service
/// does not know the user, from the GECOS field of the user's passwd entry. \file
#pragma once

#include <tzkit/tzkit_probes_export.h>

#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/StringConstant.h>

namespace tz {

inline constexpr StringConstant kABFirstNameProperty = u"First";
inline constexpr StringConstant kABLastNameProperty = u"Last";
inline constexpr StringConstant kABAddressStreetKey = u"Street";
inline constexpr StringConstant kABAddressCityKey = u"City";
inline constexpr StringConstant kABAddressStateKey = u"State";
inline constexpr StringConstant kABAddressZIPKey = u"ZIP";
inline constexpr StringConstant kABAddressCountryKey = u"Country";
inline constexpr StringConstant kABAddressCountryCodeKey = u"CountryCode";
inline constexpr StringConstant kABEmailProperty = u"Email";

/// One card's values; a null QString is an absent value.
struct TZKIT_PROBES_EXPORT UserCard
{
    QString firstName;
    QString lastName;
    QString street;
    QString city;
    QString state;
    QString zip;
    QString country;
    QString countryCode;
    QString email;
};

/// A full name split at its first blank run: "Ada King Lovelace" is first name "Ada", last name
/// "King Lovelace"; one word is a first name only. Location is the city; e-mail as given.
[[nodiscard]] TZKIT_PROBES_EXPORT UserCard userCardFromAccount(const QString& realName, const QString& email, const QString& location);
/// The full name is the GECOS field's text before its first comma.
[[nodiscard]] TZKIT_PROBES_EXPORT UserCard userCardFromGecos(const QByteArray& gecos);

/// The dictionary of a card: an empty country becomes "United States" when the ZIP is not
/// empty (an absent ZIP counts as not empty); then each value present and not empty is added,
/// in the order first name, last name, street, city, state, ZIP, country, country code, e-mail.
[[nodiscard]] TZKIT_PROBES_EXPORT DictionaryPtr userABInfoFromCard(const UserCard& card);

/// The current user's card; nothing when neither AccountsService nor the passwd file knows them.
[[nodiscard]] TZKIT_PROBES_EXPORT DictionaryPtr UserABInfo();

} // namespace tz
