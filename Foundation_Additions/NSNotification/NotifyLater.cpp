/*
 * Three posting shortcuts on the calling thread's default queue, each narrower one filling in a
 * default (no user info, then when-idle) and calling the next.
 */
#include <tzkit/Foundation_Additions/NSNotification/NotifyLater.h>

#include <tzkit/Foundation_Additions/NSNotification/NotificationQueue.h>

namespace tz {

void postNotificationWithNameObjectUserInfoAtIdle(const QString& name, const Id& object, const DictionaryPtr& userInfo,
                                                  bool atIdle)
{
    // A repeat post with the same name and sender is dropped while the first waits, so the first
    // one's user info is the one delivered.
    NotificationQueue::defaultQueue().enqueueNotification(
        {name, object, userInfo},
        atIdle ? NotificationQueue::PostingStyle::WhenIdle : NotificationQueue::PostingStyle::ASAP,
        NotificationQueue::CoalescingOnName | NotificationQueue::CoalescingOnSender);
}

void postNotificationWithNameObjectAtIdle(const QString& name, const Id& object, bool atIdle)
{
    postNotificationWithNameObjectUserInfoAtIdle(name, object, {}, atIdle);
}

void postIdleNotificationWithNameObject(const QString& name, const Id& object)
{
    postNotificationWithNameObjectAtIdle(name, object, true);
}

} // namespace tz
