// Test helper: a umockdev "handle-ioctl" handler that answers a drive's tray ioctls (status,
// lock, eject, close) and, for a drive given MMC replies (MmcReplies.h), SG_IO, resolving the
// sg_io_hdr's command, data and sense pointers in the caller's memory. It runs on umockdev's own
// thread.
#pragma once

#include "support/MmcReplies.h"

#include <umockdev.h>

#include <QMutex>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <thread>

#include <linux/cdrom.h>
#include <scsi/sg.h>

namespace mmcreplies {

// What a mocked drive answers and what it was asked.
struct IoctlDrive
{
    // A drive whose SG_IO is left unanswered, as the tray ioctls alone are mocked.
    IoctlDrive() = default;
    explicit IoctlDrive(Replies r) : replies(std::move(r)), answersMmc(true) {}
    void setReplies(Replies r)
    {
        const QMutexLocker locker(&lock);
        replies = std::move(r);
    }
    [[nodiscard]] QStringList requested()
    {
        const QMutexLocker locker(&lock);
        return requests;
    }

    QMutex lock;
    Replies replies;
    QStringList requests; // the tray's requests in order: "lock", "eject", "close"
    const bool answersMmc = false;
    std::atomic<int> commands{0};      // SG_IO requests answered
    std::atomic<int> statusQueries{0}; // CDROM_DRIVE_STATUS requests answered
    std::atomic<int> ejects{0};
    std::atomic<bool> trayOpen{false};
    std::atomic<bool> hasDisc{true};   // what a closed tray reports: a disc, or none
    std::atomic<int> ejectErrno{0};    // an eject that fails with this error
    std::atomic<int> ejectDelayMs{0};  // a drive that takes its time (motor, spin-up, a hung bridge)
    std::atomic<bool> timesOut{false}; // every command ends as the kernel's time-out ends it
};

struct IoctlDataUnref
{
    void operator()(UMockdevIoctlData* data) const { g_object_unref(data); }
};
using IoctlData = std::unique_ptr<UMockdevIoctlData, IoctlDataUnref>;

// ILLEGAL REQUEST, INVALID COMMAND OPERATION CODE, as fixed-format sense data.
inline void refuse(sg_io_hdr_t& header, const IoctlData& headerData)
{
    IoctlData sense(umockdev_ioctl_data_resolve(headerData.get(), offsetof(sg_io_hdr_t, sbp), header.mx_sb_len, nullptr));
    unsigned char bytes[18] = {0x70, 0, 0x05, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x20, 0x00};
    const int n = std::min<int>(sizeof bytes, header.mx_sb_len);
    if (sense && n > 0)
        std::memcpy(sense->data, bytes, std::size_t(n));
    header.status = 0x02; // CHECK CONDITION
    header.masked_status = 0x01;
    header.driver_status = 0x08; // sense data follows
    header.sb_len_wr = static_cast<unsigned char>(std::max(n, 0));
    header.resid = int(header.dxfer_len);
    header.info = SG_INFO_CHECK;
}

inline gboolean answerIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer data)
{
    auto* drive = static_cast<IoctlDrive*>(data);
    const auto record = [drive](const char* request) {
        const QMutexLocker locker(&drive->lock);
        drive->requests.append(QString::fromLatin1(request));
    };
    const gulong request = umockdev_ioctl_client_get_request(client);
    switch (request) {
    case CDROM_DRIVE_STATUS:
        ++drive->statusQueries;
        umockdev_ioctl_client_complete(
            client, drive->trayOpen ? CDS_TRAY_OPEN : (drive->hasDisc ? CDS_DISC_OK : CDS_NO_DISC), 0);
        return TRUE;
    case CDROM_LOCKDOOR:
        record("lock");
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    case CDROMEJECT:
        record("eject");
        ++drive->ejects;
        if (const int delay = drive->ejectDelayMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        if (const int error = drive->ejectErrno) {
            umockdev_ioctl_client_complete(client, -1, error);
        } else {
            drive->trayOpen = true;
            umockdev_ioctl_client_complete(client, 0, 0);
        }
        return TRUE;
    case CDROMCLOSETRAY:
        record("close");
        drive->trayOpen = false;
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    default: break;
    }
    if (request != SG_IO || !drive->answersMmc)
        return FALSE;
    const IoctlData headerData(
        umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(sg_io_hdr_t), nullptr));
    if (!headerData) {
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return TRUE;
    }
    auto& header = *reinterpret_cast<sg_io_hdr_t*>(headerData->data);
    const IoctlData command(
        umockdev_ioctl_data_resolve(headerData.get(), offsetof(sg_io_hdr_t, cmdp), header.cmd_len, nullptr));
    ++drive->commands;
    QByteArray reply;
    bool answered = false;
    if (command && header.cmd_len > 0) {
        const QMutexLocker locker(&drive->lock);
        const auto it = drive->replies.constFind(std::uint8_t(command->data[0]));
        answered = it != drive->replies.cend();
        if (answered)
            reply = *it;
    }
    header.status = 0;
    header.masked_status = 0;
    header.host_status = 0;
    header.driver_status = 0;
    header.sb_len_wr = 0;
    header.info = SG_INFO_OK;
    header.duration = 1;
    if (drive->timesOut) {
        header.host_status = 0x03; // DID_TIME_OUT
        header.duration = header.timeout;
        header.resid = int(header.dxfer_len);
        header.info = SG_INFO_CHECK;
    } else if (!answered) {
        refuse(header, headerData);
    } else {
        const IoctlData buffer(
            umockdev_ioctl_data_resolve(headerData.get(), offsetof(sg_io_hdr_t, dxferp), header.dxfer_len, nullptr));
        const int n = std::min<int>(int(reply.size()), int(header.dxfer_len));
        if (buffer && n > 0)
            std::memcpy(buffer->data, reply.constData(), std::size_t(n));
        header.resid = int(header.dxfer_len) - n;
    }
    umockdev_ioctl_client_complete(client, 0, 0);
    return TRUE;
}

} // namespace mmcreplies
