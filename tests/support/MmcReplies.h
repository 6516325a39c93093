// Test helper: MMC replies built field by field from the command descriptions, and the drives
// the tests answer SG_IO for: a DVD±RW writer with a blank DVD+R, the same writer with a pressed
// audio CD, a BD-RE writer with a half-written BD-R, and a drive that refuses every command.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <cstdint>

namespace mmcreplies {

inline void put(QByteArray& bytes, qsizetype at, std::uint32_t value, int width)
{
    if (bytes.size() < at + width)
        bytes.resize(at + width, '\0');
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        bytes[at + i] = char(value & 0xFF);
}

// A feature descriptor: code, version 0 with the persistent and current bits, its data.
inline QByteArray feature(std::uint16_t code, const QByteArray& data)
{
    QByteArray d;
    put(d, 0, code, 2);
    put(d, 2, 0x03, 1);
    put(d, 3, std::uint32_t(data.size()), 1);
    return d + data;
}

inline QByteArray profileList(const QList<int>& profiles, int current)
{
    QByteArray data;
    for (const int p : profiles) {
        QByteArray descriptor;
        put(descriptor, 0, std::uint32_t(p), 2);
        put(descriptor, 2, p == current ? 1 : 0, 1);
        put(descriptor, 3, 0, 1);
        data += descriptor;
    }
    return feature(0x0000, data);
}

// GET CONFIGURATION: the 8-byte feature header (data length, current profile), then features.
inline QByteArray configuration(int current, const QList<QByteArray>& features)
{
    QByteArray reply;
    put(reply, 6, std::uint32_t(current), 2);
    for (const QByteArray& f : features)
        reply += f;
    put(reply, 0, std::uint32_t(reply.size() - 4), 4);
    return reply;
}

// MODE SENSE(10) with page 2Ah: the mode parameter header without block descriptors, then the
// page with its speed table.
inline QByteArray capabilitiesPage(int mechanism, int maxRead, int bufferKB, int maxWrite, const QList<int>& speeds)
{
    QByteArray page(32 + 4 * speeds.size(), '\0');
    put(page, 0, 0x2A, 1);
    put(page, 1, std::uint32_t(page.size() - 2), 1);
    put(page, 2, 0x3F, 1); // reads CD-R, CD-RW, method 2, DVD-ROM, DVD-R, DVD-RAM
    put(page, 3, 0x37, 1);
    put(page, 6, std::uint32_t(mechanism << 5 | 0x09), 1); // eject, lock
    put(page, 8, std::uint32_t(maxRead), 2);
    put(page, 10, 256, 2);
    put(page, 12, std::uint32_t(bufferKB), 2);
    put(page, 14, std::uint32_t(maxRead), 2);
    put(page, 18, std::uint32_t(maxWrite), 2);
    put(page, 20, std::uint32_t(maxWrite), 2);
    put(page, 28, std::uint32_t(maxWrite), 2);
    put(page, 30, std::uint32_t(speeds.size()), 2);
    for (qsizetype i = 0; i < speeds.size(); ++i)
        put(page, 32 + 4 * i + 2, std::uint32_t(speeds.at(i)), 2);
    QByteArray reply(8, '\0');
    reply += page;
    put(reply, 0, std::uint32_t(reply.size() - 2), 2);
    return reply;
}

// GET PERFORMANCE type 03h: the header, then one 16-byte write speed descriptor per speed.
inline QByteArray writeSpeeds(std::uint32_t endBlock, const QList<int>& speeds)
{
    QByteArray reply(8, '\0');
    for (const int speed : speeds) {
        QByteArray d(16, '\0');
        put(d, 4, endBlock, 4);
        put(d, 8, std::uint32_t(speed), 4); // read speed
        put(d, 12, std::uint32_t(speed), 4);
        reply += d;
    }
    put(reply, 0, std::uint32_t(reply.size() - 4), 4);
    return reply;
}

enum DiscStatus { Empty = 0, Incomplete = 1, Finished = 2, Others = 3 };

// READ DISC INFORMATION, standard disc information (34 bytes).
inline QByteArray discInformation(DiscStatus status, bool erasable, int sessions, int firstTrack, int lastTrack)
{
    QByteArray reply(34, '\0');
    put(reply, 0, 32, 2);
    const std::uint32_t lastSession = status == Empty ? 0 : status == Incomplete ? 1 : 3;
    put(reply, 2, (erasable ? 0x10 : 0) | lastSession << 2 | std::uint32_t(status), 1);
    put(reply, 3, 1, 1);
    put(reply, 4, std::uint32_t(sessions & 0xFF), 1);
    put(reply, 5, std::uint32_t(firstTrack & 0xFF), 1);
    put(reply, 6, std::uint32_t(lastTrack & 0xFF), 1);
    put(reply, 9, std::uint32_t(sessions >> 8), 1);
    put(reply, 10, std::uint32_t(firstTrack >> 8), 1);
    put(reply, 11, std::uint32_t(lastTrack >> 8), 1);
    return reply;
}

// READ TRACK INFORMATION (48 bytes).
inline QByteArray trackInformation(int track, int session, std::uint32_t start, std::uint32_t freeBlocks,
                                   std::uint32_t size, bool blank)
{
    QByteArray reply(48, '\0');
    put(reply, 0, 46, 2);
    put(reply, 2, std::uint32_t(track & 0xFF), 1);
    put(reply, 3, std::uint32_t(session & 0xFF), 1);
    put(reply, 6, blank ? 0x40 : 0x00, 1);
    put(reply, 7, 0x01, 1); // next writable address valid
    put(reply, 8, start, 4);
    put(reply, 12, start, 4);
    put(reply, 16, freeBlocks, 4);
    put(reply, 24, size, 4);
    put(reply, 32, std::uint32_t(track >> 8), 1);
    put(reply, 33, std::uint32_t(session >> 8), 1);
    return reply;
}

inline QByteArray capacity(std::uint32_t lastBlock, std::uint32_t blockLength)
{
    QByteArray reply;
    put(reply, 0, lastBlock, 4);
    put(reply, 4, blockLength, 4);
    return reply;
}

struct TocEntry
{
    int number;
    bool data;
    std::uint32_t start;
};

// READ TOC format 0000b: the header, a descriptor per track, the lead-out (AAh) at leadOut.
inline QByteArray toc(const QList<TocEntry>& tracks, std::uint32_t leadOut)
{
    QByteArray reply(4, '\0');
    QList<TocEntry> all = tracks;
    all.append({0xAA, tracks.isEmpty() ? false : tracks.last().data, leadOut});
    for (const TocEntry& t : all) {
        QByteArray d(8, '\0');
        put(d, 1, 0x10 | (t.data ? 0x04 : 0x00), 1); // ADR 1, control: data or audio
        put(d, 2, std::uint32_t(t.number), 1);
        put(d, 4, t.start, 4);
        reply += d;
    }
    put(reply, 0, std::uint32_t(reply.size() - 2), 2);
    put(reply, 2, tracks.isEmpty() ? 0 : std::uint32_t(tracks.first().number), 1);
    put(reply, 3, tracks.isEmpty() ? 0 : std::uint32_t(tracks.last().number), 1);
    return reply;
}

// What a drive answers, by operation code; a code it has no reply for is refused with ILLEGAL
// REQUEST, INVALID COMMAND OPERATION CODE.
using Replies = QHash<std::uint8_t, QByteArray>;

enum Opcode : std::uint8_t {
    GetConfiguration = 0x46,
    ModeSense10 = 0x5A,
    GetPerformance = 0xAC,
    ReadDiscInformation = 0x51,
    ReadTrackInformation = 0x52,
    ReadCapacity = 0x25,
    ReadToc = 0x43,
};

inline QList<QByteArray> dvdWriterFeatures()
{
    return {
        feature(0x0026, {}),                              // restricted overwrite
        feature(0x002D, QByteArray::fromHex("46000000")), // TAO: BUF, test write, CD-RW
        feature(0x002E, QByteArray::fromHex("6e001000")), // mastering: BUF, SAO, raw, test write, CD-RW
        feature(0x002F, QByteArray::fromHex("46000000")), // DVD-R write: BUF, test write, DVD-RW
        feature(0x0033, QByteArray::fromHex("0000000110000000")), // layer jump, one link size
    };
}

inline const QList<int> dvdWriterProfiles{0x1B, 0x1A, 0x2B, 0x14, 0x13, 0x11, 0x15, 0x12, 0x10, 0x0A, 0x09, 0x08};

// A DVD±RW writer with a blank DVD+R (4.7 GB): 24x, 16x and 8x for it.
inline Replies dvdWriterWithBlankDvdPlusR()
{
    QList<QByteArray> features{profileList(dvdWriterProfiles, 0x1B)};
    features += dvdWriterFeatures();
    return {
        {GetConfiguration, configuration(0x1B, features)},
        {ModeSense10, capabilitiesPage(1, 22160, 1024, 33240, {33240, 22160, 11080})},
        {ReadDiscInformation, discInformation(Empty, false, 1, 1, 1)},
        {ReadTrackInformation, trackInformation(1, 1, 0, 2295104, 2295104, true)},
        {GetPerformance, writeSpeeds(2295103, {33240, 22160, 11080, 22160})},
    };
}

// The same writer with a pressed audio CD of three tracks (4:12, 3:05, 4:30); no write speeds
// for a disc that cannot be written.
inline Replies dvdWriterWithAudioCd()
{
    QList<QByteArray> features{profileList(dvdWriterProfiles, 0x08)};
    features += dvdWriterFeatures();
    return {
        {GetConfiguration, configuration(0x08, features)},
        {ModeSense10, capabilitiesPage(1, 8467, 1024, 8467, {8467, 7056, 5645, 4234})},
        {ReadDiscInformation, discInformation(Finished, false, 1, 1, 3)},
        {ReadCapacity, capacity(53024, 2048)},
        {ReadToc, toc({{1, false, 0}, {2, false, 18900}, {3, false, 32775}}, 53025)},
        {GetPerformance, writeSpeeds(0, {})},
    };
}

// A BD-RE writer with a 25 GB BD-R: two closed sessions of one track each, the third track open
// with half the disc free; 12x, 8x and 4x for it (the capabilities page's 16-bit speeds end at
// 65,535 kB/s, below BD 16x).
inline Replies bdWriterWithHalfWrittenBdR()
{
    QList<QByteArray> features{profileList({0x43, 0x42, 0x41, 0x40, 0x1B, 0x1A, 0x11, 0x10, 0x09, 0x08}, 0x41)};
    features += {
        feature(0x0026, {}),
        feature(0x002D, QByteArray::fromHex("44000000")), // TAO: BUF, test write
        feature(0x002E, QByteArray::fromHex("64001000")), // mastering: BUF, SAO, test write; no raw
        feature(0x002F, QByteArray::fromHex("44000000")),
        feature(0x0041, QByteArray::fromHex("00000000")), // BD write
    };
    return {
        {GetConfiguration, configuration(0x41, features)},
        {ModeSense10, capabilitiesPage(1, 35960, 4096, 53940, {53940, 35960, 17980})},
        {ReadDiscInformation, discInformation(Incomplete, false, 3, 3, 3)},
        {ReadTrackInformation, trackInformation(3, 3, 6109696, 6109696, 6109696, true)},
        {ReadToc, toc({{1, true, 0}, {2, true, 3054848}}, 6109696)},
        {GetPerformance, writeSpeeds(12219391, {17980, 53940, 35960})},
    };
}

// A drive that answers every command with "invalid command" sense data.
inline Replies refusingDrive()
{
    return {};
}

} // namespace mmcreplies
