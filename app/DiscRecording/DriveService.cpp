/*
 * Serves the drives of one backend at a time: a DriveWorker moved to a separate thread owns the
 * backend and reports back through the DriveWorkerClient callbacks, each tagged with the
 * generation current when the work was sent. The service drops any callback whose generation is
 * not the current one, so switching backends silences the old one without stopping it. Results are
 * kept in a per-drive cache plus a display order, and changes are posted through the notification
 * centre. Close and eject requests are kept by id until their answer comes back. The support
 * profile may arrive as a future, resolved the first time a drive is judged or the profile is
 * read.
 */
#include "app/DiscRecording/DriveService.h"

#include "app/DiscRecording/DRConstants.h"
#include "app/DiscRecording/DRNotificationCenter.h"
#include "app/DiscRecording/DriveLog.h"
#include "app/DiscRecording/LinuxDriveBackend.h"
#include "app/DiscRecording/SimulatedDriveBackend.h"
#include "app/DiscRecording/SupportProfile.h"

#include <tzkit/Foundation/FileName.h>
#include <tzkit/Foundation/String.h>

#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {
// One slot for the process, created on first use; being a QPointer, it reads null once the service
// it points to has been deleted.
QPointer<DriveService>& installedService()
{
    static QPointer<DriveService> service;
    return service;
}
} // namespace

// The worker is moved to the drive thread before that thread starts, so its queued calls run there
// from the first one.
DriveService::DriveService(QObject* parent) : QObject(parent), _thread(new QThread(this))
{
    _thread->setObjectName(QStringLiteral("drives"));
    _worker = new DriveWorker(this, this);
    _worker->moveToThread(_thread);
    _center = new DRNotificationCenter([this] { return devices(); }, this);
    // The backend is told whether anyone observes, so polling backends poll only while the centre
    // has observers.
    connect(_center, &DRNotificationCenter::observingChanged, this, &DriveService::setObserved);
    // Started last, after the worker has moved and the connections are in place.
    _thread->start();
}

DriveService::~DriveService()
{
    if (installedService() == this)
        installedService() = nullptr;
    // The worker and its backend end on the drive thread, once a call under way has returned.
    _worker->detachClient();
    // deleteLater is queued behind any call already sent to the worker, so the worker ends on its
    // own thread after those have run.
    _worker->deleteLater();
    _thread->quit();
    // Waits at most stopTimeoutMs, 5000 ms.
    if (!_thread->wait(QDeadlineTimer(stopTimeoutMs))) {
        // Stuck (a drive that does not answer): the thread, its worker and its backend are left
        // to end with the process rather than hold it up for ever.
        qCWarning(lcDrives) << "the drive thread did not stop in time; leaving it";
        // Taken out of the service's children so that deleting the service does not destroy a
        // QThread that is still running.
        _thread->setParent(nullptr);
        connect(_thread, &QThread::finished, _thread, &QObject::deleteLater);
        // If the thread finished between the wait and the connect, finished has already been sent
        // and would never reach the new connection, so it is deleted now.
        if (_thread->isFinished())
            _thread->deleteLater();
    }
}

DriveService* DriveService::installed()
{
    return installedService();
}

void DriveService::install()
{
    assertThread();
    installedService() = this;
}

void DriveService::assertThread() const
{
    // Compiled out in release builds, where a call from another thread goes unchecked.
    Q_ASSERT_X(QThread::currentThread() == thread(), "DriveService", "used from a thread other than its own");
}

// Captures the worker pointer, not the service, so the call never touches the service from the
// drive thread; with the worker as context, Qt drops the call once the worker is gone.
void DriveService::onDriveThread(std::function<void(DriveWorker&)> call)
{
    DriveWorker* worker = _worker;
    QMetaObject::invokeMethod(
        worker, [worker, call = std::move(call)] { call(*worker); }, Qt::QueuedConnection);
}

void DriveService::useBackend(DriveBackendFactory makeBackend)
{
    assertThread();
    // The new generation makes every answer still on its way from the old backend stale: after a
    // switch from 1 to 2, a late drivesListed(1, ...) returns at once.
    const quint64 generation = ++_generation;
    _simulationPath.clear();
    _simulationProblem.clear();
    // Cache and order are emptied before the disappearances are posted, so an observer that asks
    // for devices() meanwhile already gets an empty list.
    if (_started) {
        const QStringList order = std::exchange(_order, {});
        const QHash<QString, Drive> gone = std::exchange(_drives, {});
        for (const QString& drive : order)
            post(DRDeviceDisappearedNotification, gone.value(drive).device);
    }
    _started = true;
    // Stays false until the new backend's first list arrives, so waitForDrives waits again.
    _listed = false;
    onDriveThread([generation, makeBackend = std::move(makeBackend)](DriveWorker& worker) {
        worker.start(generation, makeBackend);
    });
}

void DriveService::useSimulatedDrives(const QString& path)
{
    // One small, size-checked regular file, read on this thread so that its problem can be
    // reported at once; the backend serves the same root.
    const SimulatedDriveBackend::File file = SimulatedDriveBackend::readSimulation(path);
    useBackend([root = file.root] { return std::make_unique<SimulatedDriveBackend>(root); });
    // Set after useBackend, which clears both.
    _simulationPath = path;
    _simulationProblem = file.problem;
}

void DriveService::useSystemDrives()
{
    useBackend([] { return std::make_unique<LinuxDriveBackend>(); });
}

void DriveService::useDefaultDrives()
{
    // Unset or empty selects the machine's drives.
    const QString simulation = tz::decodeFileName(qgetenv("BURNER_CATALOGUE_SIMULATE"));
    if (simulation.isEmpty())
        useSystemDrives();
    else
        useSimulatedDrives(simulation);
}

bool DriveService::waitForDrives(int timeoutMs)
{
    assertThread();
    if (_listed)
        return true;
    // The nested loop also runs the queued calls from the drive thread, which is how drivesListed,
    // and with it drivesReady, can arrive while waiting; the timer ends it otherwise.
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    const QMetaObject::Connection done = connect(this, &DriveService::drivesReady, &loop, &QEventLoop::quit);
    loop.exec();
    disconnect(done);
    // After a timeout this is still false, unless the list came in on the same turn.
    return _listed;
}

void DriveService::setSupportProfile(const tz::Id& profileRoot, const QString& path, const QString& problem)
{
    assertThread();
    // A value given directly replaces any read under way, whose result is then never taken.
    _profileReading = {};
    _profile = profileRoot;
    _profilePath = path;
    _profileProblem = problem;
    // Cached drives are judged again at once against the new profile.
    for (Drive& drive : _drives)
        drive.info = withSupportLevel(drive.rawInfo);
}

void DriveService::setSupportProfile(std::future<DiscRecording::ProfileRead> reading, const QString& path)
{
    assertThread();
    _profileReading = std::move(reading);
    _profile = {};
    _profilePath = path;
    _profileProblem.clear();
    // Drives listed already are judged again, which waits for the read.
    for (Drive& drive : _drives)
        drive.info = withSupportLevel(drive.rawInfo);
}

const tz::Id& DriveService::supportProfile() const
{
    finishProfileRead();
    return _profile;
}

const QString& DriveService::supportProfileProblem() const
{
    finishProfileRead();
    return _profileProblem;
}

// get() leaves the future invalid, so only the first call waits; the members are mutable so the
// const getters can fill them. An exception stored in the future is thrown from get().
void DriveService::finishProfileRead() const
{
    assertThread();
    if (!_profileReading.valid())
        return;
    DiscRecording::ProfileRead read = _profileReading.get();
    _profile = std::move(read.root);
    _profileProblem = std::move(read.problem);
}

tz::DictionaryPtr DriveService::withSupportLevel(const tz::DictionaryPtr& info) const
{
    // A null dictionary gives an empty one without any support level.
    if (!info)
        return tz::Dictionary::make();
    // Judged on the raw vendor and product; an absent key gives whatever tz::textOf returns for
    // nil.
    const bool supported =
        DiscRecording::profileListsDrive(supportProfile(), tz::textOf(info->objectForKey(DRDeviceVendorNameKey)),
                                         tz::textOf(info->objectForKey(DRDeviceProductNameKey)));
    const tz::Dictionary::Entry level{
        tz::str(DRDeviceSupportLevelKey),
        tz::str(supported ? DRDeviceSupportLevelSupported : DRDeviceSupportLevelUnsupported)};
    // The level goes in front of the capabilities, which end the dictionary.
    QList<tz::Dictionary::Entry> entries = info->entries();
    const tz::Id capabilitiesKey = tz::str(DRDeviceWriteCapabilitiesKey);
    // Starts at the end, so a dictionary without capabilities gets the level appended last.
    qsizetype at = entries.size();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).first->isEqual(*capabilitiesKey))
            at = i;
    }
    // E.g. [vendor, product, path, capabilities, maxRead]: the capabilities are found at 3, and
    // the level goes in at 3, ahead of them.
    entries.insert(at, level);
    return tz::Dictionary::make(entries);
}

std::shared_ptr<const tz::Array> DriveService::devices() const
{
    assertThread();
    QList<tz::Id> list;
    list.reserve(_order.size());
    // Follows _order, the backend's order with late drives kept at the end.
    for (const QString& drive : _order)
        list.append(_drives.value(drive).device);
    return tz::Array::make(std::move(list));
}

tz::DictionaryPtr DriveService::infoFor(const QString& drive) const
{
    assertThread();
    const auto it = _drives.constFind(drive);
    // An empty dictionary rather than nil, so callers can look up keys without a check.
    return it == _drives.cend() ? tz::Dictionary::make() : it->info;
}

tz::DictionaryPtr DriveService::statusFor(const QString& drive) const
{
    assertThread();
    const auto it = _drives.constFind(drive);
    // Also empty while a known drive has no status read yet.
    return it == _drives.cend() || !it->status ? tz::Dictionary::make() : it->status;
}

QString DriveService::displayNameFor(const QString& drive) const
{
    assertThread();
    const auto it = _drives.constFind(drive);
    if (it == _drives.cend() || !it->rawInfo)
        return drive;
    const QString vendor = tz::textOf(it->rawInfo->objectForKey(DRDeviceVendorNameKey));
    const QString product = tz::textOf(it->rawInfo->objectForKey(DRDeviceProductNameKey));
    // simplified() collapses the join: an empty vendor gives just the product, with no leading
    // space; both empty fall back to the identifier.
    const QString name = QStringList{vendor, product}.join(u' ').simplified();
    return name.isEmpty() ? drive : name;
}

QString DriveService::lastFailureFor(const QString& drive) const
{
    assertThread();
    // value() gives an empty string for a drive not in the cache.
    return _drives.value(drive).lastFailure;
}

bool DriveService::trayIsOpenFor(const QString& drive) const
{
    // statusFor never returns nil; a missing or non-boolean key counts as closed.
    const tz::Id open = statusFor(drive)->objectForKey(DRDeviceIsTrayOpenKey);
    return open && open->boolValue().value_or(false);
}

void DriveService::request(const QString& drive, DriveAction action, const QObject* context, Answer answer)
{
    assertThread();
    if (!_drives.contains(drive)) {
        // Still an answer on a later turn, as from the drive.
        QPointer<const QObject> guard(context);
        const bool hasContext = context != nullptr;
        // Answered on a later turn, so callers see the same order of events for an unknown drive
        // as for a real one.
        QTimer::singleShot(0, this, [guard, hasContext, answer = std::move(answer)] {
            if (answer && (!hasContext || guard))
                answer(false);
        });
        return;
    }
    // Ids start at 1 and only grow; the generation is taken now, so an answer that comes back
    // after a switch reports failure.
    const quint64 id = _nextRequest++;
    _pending.insert(id, {QPointer<const QObject>(context), context != nullptr, std::move(answer), drive});
    const quint64 generation = _generation;
    onDriveThread([generation, id, drive, action](DriveWorker& worker) { worker.act(generation, id, drive, action); });
}

bool DriveService::requestAndWait(const QString& drive, DriveAction action)
{
    QEventLoop loop;
    bool answered = false;
    bool result = false;
    // The loop is the context, and the answer records the result and ends the loop; since request
    // always answers on a later turn, the loop normally runs.
    request(drive, action, &loop, [&](bool ok) {
        answered = true;
        result = ok;
        loop.quit();
    });
    if (!answered)
        loop.exec();
    return result;
}

void DriveService::store(const DriveSnapshot& snapshot)
{
    // operator[] makes the entry for a new drive.
    Drive& drive = _drives[snapshot.drive];
    drive.rawInfo = snapshot.info;
    // The DRDevice is made once per drive and kept across later snapshots, so observers keep the
    // same object while the drive stays attached.
    if (!drive.device)
        drive.device = std::make_shared<const DRDevice>(this, snapshot.drive, displayNameFor(snapshot.drive));
    drive.info = withSupportLevel(snapshot.info);
    drive.status = snapshot.status;
}

void DriveService::drivesListed(quint64 generation, const QList<DriveSnapshot>& drives)
{
    if (generation != _generation)
        return;
    _listed = true;
    QList<DRDevicePtr> appeared;
    for (const DriveSnapshot& snapshot : drives) {
        // Gone again while it was being read.
        if (!snapshot.info || _drives.contains(snapshot.drive))
            continue;
        store(snapshot);
        _order.append(snapshot.drive);
        appeared.append(_drives.value(snapshot.drive).device);
    }
    // Posted only after all are stored, so an observer of the first appearance already sees the
    // whole list.
    for (const DRDevicePtr& device : std::as_const(appeared))
        post(DRDeviceAppearedNotification, device);
    Q_EMIT drivesReady();
}

void DriveService::driveAppeared(quint64 generation, const DriveSnapshot& snapshot, const QStringList& order)
{
    if (generation != _generation || !snapshot.info)
        return;
    const bool known = _drives.contains(snapshot.drive);
    store(snapshot);
    // Only a drive new to the cache counts as arriving later; a known one is just refreshed and
    // posts nothing.
    if (!known)
        _drives[snapshot.drive].arrivedLater = true;
    // The backend's order for the drives known here; a drive it no longer lists keeps its place
    // at the end until its disappearance arrives.
    QStringList newOrder;
    // Example: _order [a, b], backend order [c, a], new drive c: the backend's drives known here
    // give [c, a], b keeps its place at the end, giving [c, a, b].
    for (const QString& drive : order) {
        if (_drives.contains(drive))
            newOrder.append(drive);
    }
    for (const QString& drive : std::as_const(_order)) {
        if (!newOrder.contains(drive))
            newOrder.append(drive);
    }
    // Covers a backend order that does not list the drive it has just reported.
    if (!newOrder.contains(snapshot.drive))
        newOrder.append(snapshot.drive);
    _order = newOrder;
    if (!known)
        post(DRDeviceAppearedNotification, _drives.value(snapshot.drive).device);
}

void DriveService::driveDisappeared(quint64 generation, const QString& drive)
{
    if (generation != _generation)
        return;
    const auto it = _drives.constFind(drive);
    if (it == _drives.cend())
        return;
    // Copied before the erase, so the notification still carries the device.
    const DRDevicePtr device = it->device;
    _drives.erase(it);
    _order.removeAll(drive);
    post(DRDeviceDisappearedNotification, device);
}

void DriveService::driveStatusRead(quint64 generation, const QString& drive, const tz::DictionaryPtr& status)
{
    if (generation != _generation)
        return;
    const auto it = _drives.find(drive);
    if (it == _drives.end())
        return;
    // A changed notification is posted for every read, even when the status is the same.
    it->status = status;
    post(DRDeviceStatusChangedNotification, it->device);
}

void DriveService::actionAnswered(quint64 generation, quint64 request, bool ok, const QString& failure,
                                  const tz::DictionaryPtr& status)
{
    // Taken whatever the generation, so requests to an old backend do not stay in _pending; an
    // unknown id gives an entry with no answer.
    const Pending pending = _pending.take(request);
    const bool current = generation == _generation;
    if (current) {
        // nil: the drive has gone, its disappearance is on the way.
        const auto it = _drives.find(pending.drive);
        if (it != _drives.end()) {
            // Stored as given, nil included.
            it->status = status;
            it->lastFailure = failure;
        }
    }
    if (pending.answer && (!pending.hasContext || pending.context))
        pending.answer(ok && current);
}

void DriveService::post(const QString& name, const DRDevicePtr& device)
{
    // Nothing is posted for a null device.
    if (device)
        _center->postNotification({name, device});
}

void DriveService::setObserved(bool observed)
{
    onDriveThread([observed](DriveWorker& worker) { worker.setObserved(observed); });
}
