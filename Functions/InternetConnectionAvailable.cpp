/*
 * Resolves a host with getaddrinfo, tests its addresses in turn for a route with a connected UDP
 * socket, and asks NetworkManager on the system bus whether connectivity is none. The two findings
 * become independent reachability flags, which internetConnectionAvailableTo combines for a URL's
 * host.
 */
#include <tzkit/Functions/InternetConnectionAvailable.h>

#include <tzkit/Foundation/Format.h>
#include <tzkit/Functions/ProbeBus.h>

#include <QDBusVariant>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <memory>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tz {

namespace {

// NetworkManager's Connectivity value that the header calls "none"; it is compared with the
// property read below.
constexpr unsigned connectivityNone = 1;

struct AddrInfoFreer
{
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// connect() on a UDP socket only picks a route and a source address; no packet leaves.
bool routeExists(const addrinfo& address)
{
    // SOCK_CLOEXEC keeps the descriptor out of any child process started meanwhile.
    const int fd = ::socket(address.ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_storage target{};
    // The copy is bounded by sockaddr_storage, so an oversized ai_addrlen cannot overrun target.
    std::memcpy(&target, address.ai_addr, std::min<std::size_t>(address.ai_addrlen, sizeof target));
    // Port 0 cannot be connected to; any other port picks the same route.
    if (target.ss_family == AF_INET)
        reinterpret_cast<sockaddr_in&>(target).sin_port = htons(9);
    else if (target.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6&>(target).sin6_port = htons(9);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), address.ai_addrlen) == 0;
    ::close(fd);
    return connected;
}

// NetworkManager's answer; not running (or not answering) means no connection is needed.
bool connectionRequired()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    const QString service = QStringLiteral("org.freedesktop.NetworkManager");
    if (!probeServiceRunning(bus, service))
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/NetworkManager"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    // Properties.Get takes an interface name and a property name; here the interface name equals
    // the service name.
    call << service << QStringLiteral("Connectivity");
    const QDBusMessage reply = probeCall(bus, call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // Get wraps the value in a D-Bus variant, which is unwrapped here; a value that is not a
    // number leaves ok false, so no connection counts as required.
    const QVariant value = qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
    bool ok = false;
    const unsigned connectivity = value.toUInt(&ok);
    return ok && connectivity == connectivityNone;
}

} // namespace

std::optional<unsigned> reachabilityFlagsForHost(const QString& host)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // A resolver error or an empty list gives nullopt, which stays distinct from a result of flags
    // 0.
    if (::getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    const std::unique_ptr<addrinfo, AddrInfoFreer> list(found);
    unsigned flags = 0;
    // Stops at the first address with a route; example: an IPv6 address with no route followed by
    // a routable IPv4 one still sets reachable.
    for (const addrinfo* address = list.get(); address; address = address->ai_next) {
        if (routeExists(*address)) {
            flags |= reachabilityReachable;
            break;
        }
    }
    // NetworkManager is asked even when no route was found, so the two bits are set independently.
    if (connectionRequired())
        flags |= reachabilityConnectionRequired;
    return flags;
}

bool internetConnectionAvailableTo(const QString& url)
{
    // Rejected before any parsing or lookup.
    if (url.size() > 1024)
        return false;
    // Internationalised names in their ASCII form, as the resolver expects them.
    const QString host = QUrl(url).host(QUrl::EncodeUnicode);
    // An empty host is replaced by format's text for null and then resolved like any other name.
    const std::optional<unsigned> flags = reachabilityFlagsForHost(host.isEmpty() ? format("%@", nullptr) : host);
    // Example: flags 0x2 gives true; 0x6, 0x0 or nullopt gives false.
    return flags && !(*flags & reachabilityConnectionRequired) && (*flags & reachabilityReachable);
}

} // namespace tz
