/*
 * Describes a track by formatting its property dictionary as the details formatter's plain text.
 */
#include "app/DRTrack.h"

#include <tzkit/Foundation/Format.h>
#include "app/AttributesFormatter.h"

QString DRTrack::description() const
{
    return tz::format("DRTrack; Properties: %@", AttributesFormatter::stringFromAttributesDict(_properties).string());
}
