/// Posts that always happen on the main thread, from any thread, never awaited: the post is
/// queued onto the main thread's event loop (from the main thread itself too, so it happens on
/// a later pass) and made there by the default centre. \file
#pragma once

#include <tzkit/tzkit_system_export.h>

#include <tzkit/Foundation_Additions/NSNotification/Notification.h>

namespace tz {

/// Whether the calling thread is the process's main thread.
[[nodiscard]] TZKIT_SYSTEM_EXPORT bool onMainThread();

/// False when there is no application object whose loop could deliver it.
TZKIT_SYSTEM_EXPORT bool postMainThreadNotification(const Notification& notification);
TZKIT_SYSTEM_EXPORT bool postMainThreadNotificationNameObject(const QString& name, const Id& object);
TZKIT_SYSTEM_EXPORT bool postMainThreadNotificationNameObjectUserInfo(const QString& name, const Id& object, const DictionaryPtr& userInfo);

} // namespace tz
