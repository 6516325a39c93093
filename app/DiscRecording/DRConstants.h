// Key, value and notification names of the disc-recording service. Each text equals its
// constant's name, and enumerated values repeat their key's text up to its last word, so
// that deleting the common prefix with the key leaves the distinctive tail
// ("DRDevicePhysicalInterconnectUSB" under "DRDevicePhysicalInterconnectKey" shows as "USB").
#pragma once

#include <tzkit/Foundation/StringConstant.h>

#define TZ_DR_CONSTANT(name) inline constexpr tz::StringConstant name = u"" #name

// Notifications
TZ_DR_CONSTANT(DRDeviceAppearedNotification);
TZ_DR_CONSTANT(DRDeviceDisappearedNotification);
TZ_DR_CONSTANT(DRDeviceStatusChangedNotification);

// Information keys
TZ_DR_CONSTANT(DRDeviceVendorNameKey);
TZ_DR_CONSTANT(DRDeviceProductNameKey);
TZ_DR_CONSTANT(DRDeviceFirmwareRevisionKey);
TZ_DR_CONSTANT(DRDeviceSerialNumberKey);
TZ_DR_CONSTANT(DRDevicePathKey);
TZ_DR_CONSTANT(DRDevicePhysicalInterconnectKey);
TZ_DR_CONSTANT(DRDevicePhysicalInterconnectATAPI);
TZ_DR_CONSTANT(DRDevicePhysicalInterconnectSATA);
TZ_DR_CONSTANT(DRDevicePhysicalInterconnectSCSI);
TZ_DR_CONSTANT(DRDevicePhysicalInterconnectUSB);
TZ_DR_CONSTANT(DRDevicePhysicalInterconnectFireWire);
TZ_DR_CONSTANT(DRDevicePhysicalInterconnectLocationKey);
TZ_DR_CONSTANT(DRDevicePhysicalInterconnectLocationInternal);
TZ_DR_CONSTANT(DRDevicePhysicalInterconnectLocationExternal);
TZ_DR_CONSTANT(DRDevicePhysicalInterconnectLocationUnknown);
TZ_DR_CONSTANT(DRDeviceSupportLevelKey);
TZ_DR_CONSTANT(DRDeviceSupportLevelSupported);
TZ_DR_CONSTANT(DRDeviceSupportLevelUnsupported);
TZ_DR_CONSTANT(DRDeviceWriteCapabilitiesKey);
// What the drive says of itself over MMC; each left out when the drive does not answer.
TZ_DR_CONSTANT(DRDeviceMaximumReadSpeedKey);  // number, kB/s
TZ_DR_CONSTANT(DRDeviceMaximumWriteSpeedKey); // number, kB/s
TZ_DR_CONSTANT(DRDeviceBufferSizeKey);        // number, bytes
TZ_DR_CONSTANT(DRDeviceWriteModesKey);        // array of strings: TAO, SAO, DAO, RAW, ...
TZ_DR_CONSTANT(DRDeviceBufferUnderrunProtectionKey); // boolean
TZ_DR_CONSTANT(DRDeviceLoadingMechanismKey);
TZ_DR_CONSTANT(DRDeviceLoadingMechanismCaddy);
TZ_DR_CONSTANT(DRDeviceLoadingMechanismTray);
TZ_DR_CONSTANT(DRDeviceLoadingMechanismPopUp);
TZ_DR_CONSTANT(DRDeviceLoadingMechanismChanger);
TZ_DR_CONSTANT(DRDeviceLoadingMechanismMagazine);

// Keys of the write-capabilities dictionary (each a boolean)
TZ_DR_CONSTANT(DRDeviceCanWriteCDRKey);
TZ_DR_CONSTANT(DRDeviceCanWriteCDRWKey);
TZ_DR_CONSTANT(DRDeviceCanWriteDVDRKey);
TZ_DR_CONSTANT(DRDeviceCanWriteDVDRWKey);
TZ_DR_CONSTANT(DRDeviceCanWriteDVDRAMKey);
TZ_DR_CONSTANT(DRDeviceCanWriteDVDPlusRKey);
TZ_DR_CONSTANT(DRDeviceCanWriteDVDPlusRWKey);
TZ_DR_CONSTANT(DRDeviceCanWriteDVDPlusRDoubleLayerKey);
TZ_DR_CONSTANT(DRDeviceCanWriteDVDPlusRWDoubleLayerKey);
TZ_DR_CONSTANT(DRDeviceCanWriteBDRKey);
TZ_DR_CONSTANT(DRDeviceCanWriteBDREKey);

// Status keys
TZ_DR_CONSTANT(DRDeviceIsTrayOpenKey);
TZ_DR_CONSTANT(DRDeviceMediaPresentKey);
TZ_DR_CONSTANT(DRDeviceMediaTypeKey);
TZ_DR_CONSTANT(DRDeviceMediaTypeCDROM);
TZ_DR_CONSTANT(DRDeviceMediaTypeAudioCD); // a pressed CD whose tracks are all audio
TZ_DR_CONSTANT(DRDeviceMediaTypeCDR);
TZ_DR_CONSTANT(DRDeviceMediaTypeCDRW);
TZ_DR_CONSTANT(DRDeviceMediaTypeDVDROM);
TZ_DR_CONSTANT(DRDeviceMediaTypeDVDR);
TZ_DR_CONSTANT(DRDeviceMediaTypeDVDRDoubleLayer);
TZ_DR_CONSTANT(DRDeviceMediaTypeDVDRW);
TZ_DR_CONSTANT(DRDeviceMediaTypeDVDRAM);
TZ_DR_CONSTANT(DRDeviceMediaTypeDVDPlusR);
TZ_DR_CONSTANT(DRDeviceMediaTypeDVDPlusRW);
TZ_DR_CONSTANT(DRDeviceMediaTypeDVDPlusRDoubleLayer);
TZ_DR_CONSTANT(DRDeviceMediaTypeDVDPlusRWDoubleLayer);
TZ_DR_CONSTANT(DRDeviceMediaTypeBDROM);
TZ_DR_CONSTANT(DRDeviceMediaTypeBDR);
TZ_DR_CONSTANT(DRDeviceMediaTypeBDRE);
TZ_DR_CONSTANT(DRDeviceMediaTypeUnknown);
TZ_DR_CONSTANT(DRDeviceMediaStateKey);
TZ_DR_CONSTANT(DRDeviceMediaStateNone);
TZ_DR_CONSTANT(DRDeviceMediaStateBlank);
TZ_DR_CONSTANT(DRDeviceMediaStateAppendable);
TZ_DR_CONSTANT(DRDeviceMediaStateComplete);
TZ_DR_CONSTANT(DRDeviceMediaStateOther);
TZ_DR_CONSTANT(DRDeviceMediaSessionCountKey);
TZ_DR_CONSTANT(DRDeviceMediaTrackCountKey);
TZ_DR_CONSTANT(DRDeviceMediaIsMountedKey);
TZ_DR_CONSTANT(DRDeviceMountPointKey); // where a mounted medium is mounted
// The medium's details; each left out when nothing reliable says it.
TZ_DR_CONSTANT(DRDeviceMediaLabelKey);       // string, the file system's label
TZ_DR_CONSTANT(DRDeviceMediaIsErasableKey);  // boolean
TZ_DR_CONSTANT(DRDeviceMediaCapacityKey);    // number, bytes
TZ_DR_CONSTANT(DRDeviceMediaFreeSpaceKey);   // number, bytes
TZ_DR_CONSTANT(DRDeviceMediaUsedSpaceKey);   // number, bytes
TZ_DR_CONSTANT(DRDeviceWriteSpeedsKey);      // array of numbers, kB/s, for the medium in the drive
TZ_DR_CONSTANT(DRDeviceMediaTracksKey);      // array of track dictionaries, in disc order
// Keys of a track dictionary
TZ_DR_CONSTANT(DRDeviceTrackNumberKey);      // number
TZ_DR_CONSTANT(DRDeviceTrackTypeKey);
TZ_DR_CONSTANT(DRDeviceTrackTypeAudio);
TZ_DR_CONSTANT(DRDeviceTrackTypeData);
TZ_DR_CONSTANT(DRDeviceTrackStartKey);       // number, the first block
TZ_DR_CONSTANT(DRDeviceTrackLengthKey);      // number, blocks

#undef TZ_DR_CONSTANT
