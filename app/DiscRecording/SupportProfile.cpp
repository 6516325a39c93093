/*
 * Decides whether a device-support profile lists a drive model by vendor and product name.
 * profileListsDrive simplifies both names, walks every personality with forEachPersonality and
 * asks personalityNames, which needs both vendorMatches and productMatches. profileKeys supplies
 * the shared key objects that each lookup uses.
 */
#include "app/DiscRecording/SupportProfile.h"

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/String.h>

namespace DiscRecording {

const ProfileKeys& profileKeys()
{
    // A function-local static, built on the first call and reused afterwards, so every lookup
    // shares these key objects.
    static const ProfileKeys keys{tz::str(DRPersonalitiesKey),
                                  tz::str(DRDeviceProfileKey),
                                  tz::str(DRDeviceActualVendorNameKey),
                                  tz::str(TzDRDeviceVendorNameKey),
                                  tz::str(DRDeviceAlternateVendorNamesKey),
                                  tz::str(TzDRDeviceProductNameKey)};
    return keys;
}

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool vendorMatches(const tz::Dictionary& personality, const QString& vendor)
{
    // The listed name is simplified before the case-insensitive comparison; the caller has already
    // simplified vendor.
    if (sameName(tz::textOf(personality.objectForKey(profileKeys().vendorName)).simplified(), vendor))
        return true;
    // Alternates may be an array, in which case no match among its elements ends the check with
    // false, or a single value compared by its text.
    const tz::Id alternates = personality.objectForKey(profileKeys().alternateVendorNames);
    if (const auto* list = tz::as<tz::Array>(alternates)) {
        for (const tz::Id& name : list->objects()) {
            if (sameName(tz::textOf(name).simplified(), vendor))
                return true;
        }
        return false;
    }
    return sameName(tz::textOf(alternates).simplified(), vendor);
}

bool productMatches(const tz::Dictionary& personality, const QString& product)
{
    const QString listed = tz::textOf(personality.objectForKey(profileKeys().productName)).simplified();
    // A personality without a product name names no drive.
    if (listed.isEmpty())
        return false;
    // A whole-word prefix: listed "GH24" matches "GH24 SATA" because the character at index 4 is a
    // blank, but it does not match "GH24NS".
    return sameName(listed, product)
        || (product.size() > listed.size() && product.at(listed.size()) == u' '
            && product.startsWith(listed, Qt::CaseInsensitive));
}

bool personalityNames(const tz::Id& personality, const QString& vendor, const QString& product)
{
    const auto* dict = tz::as<tz::Dictionary>(personality);
    return dict && vendorMatches(*dict, vendor) && productMatches(*dict, product);
}

} // namespace

bool profileListsDrive(const tz::Id& profileRoot, const QString& vendor, const QString& product)
{
    const QString wantedVendor = vendor.simplified();
    const QString wantedProduct = product.simplified();
    // Names that are empty or only white space become empty after simplified() and list nothing.
    if (wantedVendor.isEmpty() || wantedProduct.isEmpty())
        return false;
    bool listed = false;
    forEachPersonality(profileRoot, [&](const tz::Dictionary&, const tz::Id& personality) {
        // Once listed is true, || skips further matching, but the walk still visits the remaining
        // personalities.
        listed = listed || personalityNames(personality, wantedVendor, wantedProduct);
    });
    return listed;
}

} // namespace DiscRecording
