// A drive's device node held open for MMC commands over SG_IO. Open it only for a probe: an
// open descriptor makes ejecting fail as busy.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace DiscRecording::mmc {

class MmcDevice
{
public:
    // Opens the node read-only and non-blocking; a node that cannot be opened answers nothing.
    explicit MmcDevice(QString node, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    ~MmcDevice();
    MmcDevice(const MmcDevice&) = delete;
    MmcDevice& operator=(const MmcDevice&) = delete;

    [[nodiscard]] bool isOpen() const { return _fd >= 0; }

    // Sends a command that reads up to `length` bytes and returns what the drive sent. Nothing,
    // with one log line naming the command, when the ioctl fails (ENOTTY: not a SCSI device;
    // the device then answers nothing more, silently), the drive answers with sense data, or it
    // takes longer than the timeout (nothing more is asked of it either).
    [[nodiscard]] std::optional<QByteArray> read(const char* command, const QByteArray& cdb, int length);

private:
    QString _node;
    int _fd = -1;
    unsigned _timeoutMs;
};

} // namespace DiscRecording::mmc
