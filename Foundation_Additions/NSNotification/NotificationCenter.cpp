/*
 * Keeps a list of observer registrations under a mutex, each a handler with a name and object
 * filter. QObject observers register a meta-method taking one Notification and are guarded by a
 * QPointer, so they stop receiving once destroyed. Other observers register a callable under any
 * pointer used as their key. Posting copies the matching live registrations under the lock and
 * calls them after releasing it.
 */
#include <tzkit/Foundation_Additions/NSNotification/NotificationCenter.h>

#include <tzkit/Foundation/LogLine.h>

#include <QPointer>

#include <atomic>

namespace tz {

struct NotificationCenter::Registration
{
    const void* observer;
    Handler handler;
    QString name;
    Id object;
    // Set for a QObject observer: deliveries end with the object.
    QPointer<QObject> guard;
    bool guarded = false;
    // Atomic because posting reads it outside the lock, where a removal may have set it.
    std::atomic<bool> removed = false;

    [[nodiscard]] bool alive() const { return !removed && (!guarded || guard); }
    [[nodiscard]] bool wants(const Notification& n) const
    {
        // An empty name or a null object matches any notification.
        return (name.isEmpty() || name == n.name) && (!object || object == n.object);
    }
};

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

bool NotificationCenter::addObserverSelectorNameObject(QObject* observer, Selector selector, const QString& name,
                                                       const Id& object)
{
    const QMetaMethod method = observer ? methodForSelector(observer->metaObject(), selector) : QMetaMethod();
    if (!method.isValid() || method.parameterCount() != 1
        || method.parameterMetaType(0) != QMetaType::fromType<Notification>()) {
        TZ_LOG_LINE("-[NSNotificationCenter addObserver:selector:name:object:]", "BAD METHOD SIGNATURE FOR [%@ %@]",
                    classNameOf(observer), selector.name());
        return false;
    }
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->handler = [observer, method](const Notification& n) {
        // The method receives a pointer to a local copy as its argument.
        Notification copy = n;
        invokeRaw(observer, method, nullptr, {&copy});
    };
    registration->name = name;
    registration->object = object;
    registration->guard = observer;
    registration->guarded = true;
    const QMutexLocker lock(&_mutex);
    _registrations.push_back(std::move(registration));
    return true;
}

void NotificationCenter::addObserverNameObject(const void* observer, Handler handler, const QString& name,
                                               const Id& object)
{
    if (!handler)
        return;
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->handler = std::move(handler);
    registration->name = name;
    registration->object = object;
    const QMutexLocker lock(&_mutex);
    _registrations.push_back(std::move(registration));
}

void NotificationCenter::removeObserverNameObject(const void* observer, const QString& name, const Id& object)
{
    const QMutexLocker lock(&_mutex);
    std::erase_if(_registrations, [&](const std::shared_ptr<Registration>& r) {
        // A null observer, an empty name or a null object each match anything.
        const bool matches = (!observer || r->observer == observer) && (name.isEmpty() || r->name == name)
            && (!object || r->object == object);
        if (matches)
            r->removed = true;
        // The same pass also drops registrations that are already dead, such as those of destroyed
        // QObjects.
        return matches || !r->alive();
    });
}

void NotificationCenter::removeObserver(const void* observer)
{
    // A null observer is ignored here rather than matching every registration.
    if (observer)
        removeObserverNameObject(observer, {}, {});
}

void NotificationCenter::postNotification(const Notification& notification)
{
    std::vector<std::shared_ptr<Registration>> matching;
    {
        const QMutexLocker lock(&_mutex);
        std::erase_if(_registrations, [](const std::shared_ptr<Registration>& r) { return !r->alive(); });
        for (const auto& r : _registrations) {
            if (r->wants(notification))
                matching.push_back(r);
        }
    }
    // Handlers run without the lock, so they may register, remove or post. alive is checked again
    // so that a removal during this loop stops deliveries still to come.
    for (const auto& r : matching) {
        if (r->alive())
            r->handler(notification);
    }
}

void NotificationCenter::postNotificationNameObject(const QString& name, const Id& object,
                                                    const DictionaryPtr& userInfo)
{
    postNotification({name, object, userInfo});
}

qsizetype NotificationCenter::observerCount() const
{
    const QMutexLocker lock(&_mutex);
    return std::count_if(_registrations.cbegin(), _registrations.cend(),
                         [](const std::shared_ptr<Registration>& r) { return r->alive(); });
}

} // namespace tz
