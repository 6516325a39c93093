/*
 * Creates auto-nullers and hands each to the innermost AutoreleaseScope. When the last reference
 * goes, the destructor calls the stored clear function on the watched variable.
 */
#include <tzkit/Graphics/TzAutoNuller.h>

#include <tzkit/Foundation/AutoreleaseScope.h>

namespace tz {

std::shared_ptr<const TzAutoNuller> TzAutoNuller::make(void* target, void (*clear)(void*))
{
    auto nuller = std::make_shared<const TzAutoNuller>(target, clear);
    // The scope's hold keeps the nuller, and so the clearing, alive until that scope ends.
    AutoreleaseScope::autorelease(nuller);
    return nuller;
}

TzAutoNuller::~TzAutoNuller()
{
    // A null target is never cleared, so constructing with nullptr does nothing on destruction.
    if (_nilTarget)
        _clear(_nilTarget);
}

QString TzAutoNuller::description() const
{
    return QStringLiteral("<TzAutoNuller: 0x%1>").arg(quintptr(_nilTarget), 0, 16);
}

} // namespace tz
