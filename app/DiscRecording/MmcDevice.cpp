/*
 * Sends one MMC command at a time to a drive's device node through the SG_IO ioctl and returns the
 * data the drive sent back. The descriptor opened by the constructor is shared by every read. Two
 * kinds of failure close it for good: a failed ioctl, and a transport error or timeout. After
 * that, `isOpen` is false and every later read returns nothing at once. A refusal with sense data
 * is only logged and leaves the device usable.
 */
#include "app/DiscRecording/MmcDevice.h"

#include "app/DiscRecording/DriveLog.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace DiscRecording::mmc {

MmcDevice::MmcDevice(QString node, std::chrono::milliseconds timeout)
    : _node(std::move(node)), _timeoutMs(unsigned(timeout.count()))
{
    const QByteArray path = QFile::encodeName(_node);
    // O_CLOEXEC keeps the descriptor out of any child process the program starts.
    _fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (_fd < 0)
        qCInfo(lcDrives).nospace().noquote() << "cannot open " << _node << " for MMC commands: " << qt_error_string(errno);
}

MmcDevice::~MmcDevice()
{
    if (_fd >= 0)
        ::close(_fd);
}

std::optional<QByteArray> MmcDevice::read(const char* command, const QByteArray& cdb, int length)
{
    if (_fd < 0)
        return std::nullopt;
    QByteArray data(length, '\0');
    // The ioctl takes a non-const command pointer, so the const CDB is copied into a buffer it may
    // point into.
    QByteArray frame = cdb;
    unsigned char sense[32] = {};
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.dxfer_direction = SG_DXFER_FROM_DEV;
    io.cmd_len = static_cast<unsigned char>(frame.size());
    io.cmdp = reinterpret_cast<unsigned char*>(frame.data());
    io.dxfer_len = unsigned(length);
    io.dxferp = data.data();
    io.mx_sb_len = sizeof sense;
    io.sbp = sense;
    // The timeout is handed to the kernel in milliseconds, and the duration check below compares
    // against this same value.
    io.timeout = _timeoutMs;
    if (::ioctl(_fd, SG_IO, &io) < 0) {
        // Not a SCSI device, or not one to us: no later command fares better.
        qCInfo(lcDrives).nospace().noquote() << _node << " takes no " << command << ": " << qt_error_string(errno);
        ::close(_fd);
        _fd = -1;
        return std::nullopt;
    }
    if ((io.info & SG_INFO_OK_MASK) == SG_INFO_OK) {
        // `resid` is the count of requested bytes the drive did not send. Clamping keeps the cut
        // within the buffer: length 34 with resid 6 keeps 28 bytes, and a negative or oversized
        // resid keeps all or none.
        data.truncate(length - std::clamp(io.resid, 0, length));
        return data;
    }
    // A duration that reaches the timeout is treated as a timed-out command even when the host
    // status is zero.
    if (io.host_status != 0 || io.duration >= _timeoutMs) {
        // A drive that lets a command time out is not asked more in this probe.
        qCInfo(lcDrives).nospace().noquote() << _node << " did not answer " << command << " (host status "
                                             << io.host_status << ", " << io.duration << " ms)";
        ::close(_fd);
        _fd = -1;
        return std::nullopt;
    }
    // Fixed (70h/71h) or descriptor (72h/73h) sense: key, additional code and qualifier.
    const bool descriptor = (sense[0] & 0x7E) == 0x72;
    const int key = (descriptor ? sense[1] : sense[2]) & 0x0F;
    const int code = descriptor ? sense[2] : sense[12];
    const int qualifier = descriptor ? sense[3] : sense[13];
    // For example, key 5, code 24h and qualifier 0 print as "5/24/00", with the key unpadded and
    // the other two padded to two hex digits.
    qCInfo(lcDrives).nospace().noquote() << _node << " refused " << command << ": sense "
                                         << QStringLiteral("%1/%2/%3")
                                                .arg(key, 0, 16)
                                                .arg(code, 2, 16, QLatin1Char('0'))
                                                .arg(qualifier, 2, 16, QLatin1Char('0'));
    return std::nullopt;
}

} // namespace DiscRecording::mmc
