// Constants that run nothing before main(): string constants and a table built on first use.
#include <tzkit/Foundation/StringConstant.h>

#include <QHash>

namespace {

constexpr tz::StringConstant key = u"key";
constexpr tz::StringConstant message = u"no start-up cost …";

const QHash<QString, int>& table()
{
    static const QHash<QString, int> values{{key, 1}, {message, 2}};
    return values;
}

} // namespace

int readStringConstants()
{
    return table().value(key) + table().value(message);
}
