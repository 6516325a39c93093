/*
 * Each device forwards every question and request to its service under its identifier. The
 * QPointer becomes null once the service is destroyed, and each method then falls back: an empty
 * dictionary, false, the name given at construction, or an immediate false answer.
 */
#include "app/DiscRecording/DRDevice.h"

#include "app/DiscRecording/DriveService.h"

#include <tzkit/Foundation/Format.h>

DRDevice::DRDevice(DriveService* service, QString identifier, QString name)
    : _service(service), _identifier(std::move(identifier)), _name(std::move(name))
{}

std::shared_ptr<const tz::Array> DRDevice::devices()
{
    // Lists the installed service's drives, not those of any particular device's service; without
    // an installed service the list is empty.
    const DriveService* service = DriveService::installed();
    return service ? service->devices() : tz::Array::make();
}

tz::DictionaryPtr DRDevice::info() const
{
    return _service ? _service->infoFor(_identifier) : tz::Dictionary::make();
}

tz::DictionaryPtr DRDevice::status() const
{
    return _service ? _service->statusFor(_identifier) : tz::Dictionary::make();
}

QString DRDevice::displayName() const
{
    // While the service lives but the drive has left, the name given at construction is shown.
    return _service && _service->isAttached(_identifier) ? _service->displayNameFor(_identifier) : _name;
}

QString DRDevice::lastFailure() const
{
    return _service ? _service->lastFailureFor(_identifier) : QString();
}

bool DRDevice::trayIsOpen() const
{
    return _service && _service->trayIsOpenFor(_identifier);
}

void DRDevice::closeTray(const QObject* context, Answer answer) const
{
    // Without a service the answer is called at once, inside this call, rather than on a later
    // event-loop turn, and the context is not consulted. A null answer is skipped.
    if (_service)
        _service->request(_identifier, DriveAction::CloseTray, context, std::move(answer));
    else if (answer)
        answer(false);
}

void DRDevice::ejectMedia(const QObject* context, Answer answer) const
{
    if (_service)
        _service->request(_identifier, DriveAction::EjectMedia, context, std::move(answer));
    else if (answer)
        answer(false);
}

bool DRDevice::closeTray() const
{
    // False both when the service is gone and when the request itself fails.
    return _service && _service->requestAndWait(_identifier, DriveAction::CloseTray);
}

bool DRDevice::ejectMedia() const
{
    return _service && _service->requestAndWait(_identifier, DriveAction::EjectMedia);
}

QString DRDevice::description() const
{
    // Uses displayName, so a departed drive still shows its kept name beside the identifier.
    return tz::format("<DRDevice: %@ (%@)>", displayName(), _identifier);
}
