// The AppleDouble reader on arbitrary bytes (truncated, overlapping and out-of-range entries):
// no crash, no read out of bounds, no entry with id 0 or an id twice accepted, and what it accepts
// the writer reproduces entry by entry.
#include <tzkit/Carbon/AppleDouble.h>

#include "FuzzCheck.h"

#include <QSet>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    tz::AppleDouble file;
    if (tz::parseAppleDouble(bytes, &file) != tz::AppleDoubleStatus::Ok) {
        FUZZ_CHECK(file.entries.isEmpty());
        return 0;
    }
    QSet<quint32> ids;
    for (const tz::AppleDoubleEntry& e : file.entries) {
        FUZZ_CHECK(e.id != 0 && !ids.contains(e.id));
        ids.insert(e.id);
    }
    tz::AppleDouble again;
    FUZZ_CHECK(tz::parseAppleDouble(tz::serializeAppleDouble(file), &again) == tz::AppleDoubleStatus::Ok
               && again.filler == file.filler && again.entries.size() == file.entries.size());
    for (qsizetype i = 0; i < file.entries.size(); ++i)
        FUZZ_CHECK(again.entries.at(i).id == file.entries.at(i).id && again.entries.at(i).data == file.entries.at(i).data);
    return 0;
}
