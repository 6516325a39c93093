/*
 * Hands out one shared Null, created on the first call and kept.
 */
#include <tzkit/Foundation/Null.h>

namespace tz {

std::shared_ptr<const Null> Null::null()
{
    static const auto instance = std::make_shared<const Null>();
    return instance;
}

} // namespace tz
