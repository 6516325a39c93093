// Test helper: a umockdev "handle-ioctl" handler that answers SG_IO with a drive's MMC replies
// (MmcReplies.h), resolving the sg_io_hdr's command, data and sense pointers in the caller's
// memory, and the tray's ioctls (status, lock, eject, close). It runs on umockdev's own thread.
#pragma once

#include "support/MmcReplies.h"

#include <umockdev.h>

#include <QMutex>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>

#include <linux/cdrom.h>
#include <scsi/sg.h>

namespace mmcreplies {

struct IoctlDrive
{
    explicit IoctlDrive(Replies r) : replies(std::move(r)) {}
    void setReplies(Replies r)
    {
        const QMutexLocker locker(&lock);
        replies = std::move(r);
    }

    QMutex lock;
    Replies replies;
    std::atomic<int> commands{0};      // SG_IO requests answered
    std::atomic<int> statusQueries{0}; // CDROM_DRIVE_STATUS requests answered
    std::atomic<bool> trayOpen{false};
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
    const gulong request = umockdev_ioctl_client_get_request(client);
    switch (request) {
    case CDROM_DRIVE_STATUS:
        ++drive->statusQueries;
        umockdev_ioctl_client_complete(client, drive->trayOpen ? CDS_TRAY_OPEN : CDS_DISC_OK, 0);
        return TRUE;
    case CDROM_LOCKDOOR: umockdev_ioctl_client_complete(client, 0, 0); return TRUE;
    case CDROMEJECT:
    case CDROMCLOSETRAY:
        drive->trayOpen = request == CDROMEJECT;
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    default: break;
    }
    if (request != SG_IO)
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
