/// Shortcuts acting on the default notification centre. \file
#pragma once

#include <tzkit/tzkit_system_export.h>

#include <tzkit/Foundation_Additions/NSNotification/NotificationCenter.h>

namespace tz {

TZKIT_SYSTEM_EXPORT bool addObserverSelectorNameObject(QObject* observer, Selector selector, const QString& name, const Id& object);
TZKIT_SYSTEM_EXPORT void removeObserverNameObject(const QObject* observer, const QString& name, const Id& object);
/// Every registration of the observer.
TZKIT_SYSTEM_EXPORT void removeObserver(const QObject* observer);
/// Every registration for that sender, whatever its observer and name (the sender is going away).
TZKIT_SYSTEM_EXPORT void removeObserversOf(const Id& object);

} // namespace tz
