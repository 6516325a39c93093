/*
 * Runs every backend call on the drive thread and posts each result to the client's thread as a
 * queued call, tagged with the generation it was read under. start replaces the backend, hooks its
 * three change signals to handlers that read a fresh snapshot or status, and posts the first drive
 * list. act performs a tray or eject request. setObserved is remembered so that each new backend
 * gets it. Every message goes through reply, which shares the mutex-guarded Link with
 * detachClient, so nothing more is posted once the client has detached.
 */
#include "app/DiscRecording/DriveWorker.h"

DriveWorker::DriveWorker(QObject* client, DriveWorkerClient* receiver)
{
    _link->client = client;
    _link->receiver = receiver;
}

DriveWorker::~DriveWorker() = default;

void DriveWorker::detachClient()
{
    const QMutexLocker lock(&_link->mutex);
    _link->client = nullptr;
    _link->receiver = nullptr;
}

void DriveWorker::reply(std::function<void(DriveWorkerClient&)> call)
{
    // Posted under the lock: a client that detaches afterwards has its posted calls dropped
    // when it is destroyed.
    const QMutexLocker lock(&_link->mutex);
    if (!_link->client)
        return;
    DriveWorkerClient* receiver = _link->receiver;
    QMetaObject::invokeMethod(
        _link->client, [receiver, call = std::move(call)] { call(*receiver); }, Qt::QueuedConnection);
}

DriveSnapshot DriveWorker::snapshot(const QString& drive) const
{
    return {drive, _backend->info(drive), _backend->status(drive)};
}

void DriveWorker::start(quint64 generation, const DriveBackendFactory& makeBackend)
{
    // The old backend is destroyed before anything else, which ends its connections, so none of
    // its signals is reported under the new generation.
    _backend.reset();
    _generation = generation;
    _backend = makeBackend();
    // With no backend the client still gets an empty list for this generation; act then answers
    // false and setObserved only records the flag.
    if (!_backend) {
        reply([generation](DriveWorkerClient& c) { c.drivesListed(generation, {}); });
        return;
    }
    connect(_backend.get(), &DriveBackend::driveAppeared, this, [this](const QString& drive) {
        const DriveSnapshot appeared = snapshot(drive);
        const QStringList order = _backend->drives();
        const quint64 generation = _generation;
        reply([generation, appeared, order](DriveWorkerClient& c) { c.driveAppeared(generation, appeared, order); });
    });
    connect(_backend.get(), &DriveBackend::driveDisappeared, this, [this](const QString& drive) {
        const quint64 generation = _generation;
        reply([generation, drive](DriveWorkerClient& c) { c.driveDisappeared(generation, drive); });
    });
    connect(_backend.get(), &DriveBackend::driveStatusChanged, this, [this](const QString& drive) {
        const tz::DictionaryPtr status = _backend->status(drive);
        const quint64 generation = _generation;
        reply([generation, drive, status](DriveWorkerClient& c) { c.driveStatusRead(generation, drive, status); });
    });
    QList<DriveSnapshot> drives;
    for (const QString& drive : _backend->drives())
        drives.append(snapshot(drive));
    reply([generation, drives](DriveWorkerClient& c) { c.drivesListed(generation, drives); });
    // Applied after the list is posted, and taken from _observed so that a replacement backend
    // keeps the observing state.
    _backend->setObserved(_observed);
}

void DriveWorker::setObserved(bool observed)
{
    _observed = observed;
    if (_backend)
        _backend->setObserved(observed);
}

void DriveWorker::act(quint64 generation, quint64 request, const QString& drive, DriveAction action)
{
    bool ok = false;
    QString failure;
    tz::DictionaryPtr status;
    // A stale generation or a missing backend still gets an answer: ok false, an empty failure and
    // a null status.
    if (_backend && generation == _generation) {
        // Any action other than CloseTray ejects.
        ok = action == DriveAction::CloseTray ? _backend->closeTray(drive) : _backend->ejectMedia(drive);
        if (!ok)
            failure = _backend->lastFailure();
        status = _backend->status(drive);
    }
    reply([generation, request, ok, failure, status](DriveWorkerClient& c) {
        c.actionAnswered(generation, request, ok, failure, status);
    });
}
