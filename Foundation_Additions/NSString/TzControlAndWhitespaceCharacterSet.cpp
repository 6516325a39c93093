#include <tzkit/Foundation_Additions/NSString/TzControlAndWhitespaceCharacterSet.h>

#include <mutex>

namespace tz {

namespace {

struct Slot
{
    std::mutex mutex;
    std::optional<CharacterSet> set;
};

Slot& slot()
{
    static Slot s;
    return s;
}

} // namespace

CharacterSet controlAndWhitespaceCharacterSet()
{
    Slot& s = slot();
    const std::lock_guard lock(s.mutex);
    if (!s.set)
        s.set = CharacterSet::whitespaceCharacterSet().united(CharacterSet::controlCharacterSet());
    return *s.set;
}

std::optional<CharacterSet> sharedCandWCharacterSet()
{
    Slot& s = slot();
    const std::lock_guard lock(s.mutex);
    return s.set;
}

void setSharedCandWCharacterSet(const std::optional<CharacterSet>& set)
{
    Slot& s = slot();
    const std::lock_guard lock(s.mutex);
    s.set = set;
}

} // namespace tz
