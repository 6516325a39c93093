/*
 * Formats an int as signed decimal text through QString::number.
 */
#include <tzkit/Functions/IntString.h>

namespace tz {

QString IntString(int value)
{
    return QString::number(value);
}

} // namespace tz
