/// Shortcuts acting on the standard user defaults, and a typed read that reports a value of
/// the wrong kind. \file
#pragma once

#include <tzkit/tzkit_system_export.h>

#include <tzkit/Foundation_Additions/NSUserDefaults/UserDefaults.h>

namespace tz::defaults {

[[nodiscard]] TZKIT_SYSTEM_EXPORT Id objectForKey(const QString& key);
/// The value when it is of the named class or a kind of it (see isKindOfClass); nil otherwise,
/// with "result is %@, expecting: %@" (the value's class, then the expected one) written. A
/// missing key gives nil without a message.
[[nodiscard]] TZKIT_SYSTEM_EXPORT Id kindOfClassForKey(const QString& className, const QString& key);
/// A nil value removes the key.
TZKIT_SYSTEM_EXPORT bool setObjectForKey(const Id& value, const QString& key);
TZKIT_SYSTEM_EXPORT void removeObjectForKey(const QString& key);
TZKIT_SYSTEM_EXPORT bool synchronize();
TZKIT_SYSTEM_EXPORT void registerDefaults(const DictionaryPtr& defaults);
[[nodiscard]] TZKIT_SYSTEM_EXPORT DictionaryPtr persistentDomainForName(const QString& domain);
TZKIT_SYSTEM_EXPORT void removePersistentDomainForName(const QString& domain);

} // namespace tz::defaults
