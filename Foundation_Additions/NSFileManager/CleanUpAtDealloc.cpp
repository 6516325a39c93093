/*
 * Detaches an object before it is destroyed: it stops observing every notification of the default
 * centre, then its delayed calls are cancelled.
 */
#include <tzkit/Foundation_Additions/NSFileManager/CleanUpAtDealloc.h>

#include <tzkit/Foundation_Additions/NSNotification/NotificationCenter.h>
#include <tzkit/Foundation_Additions/NSObject/TzNSObjectPerformSelectorAfterDelay.h>

namespace tz {

void CleanUpAtDealloc(QObject* object)
{
    // A null object has nothing registered, so there is nothing to detach.
    if (!object)
        return;
    NotificationCenter::defaultCenter().removeObserver(object);
    cancelPreviousPerformRequestsWithTarget(object);
}

} // namespace tz
