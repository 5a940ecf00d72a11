/*
 * Decides reachability in two steps: an interface must be usable, then the kernel's routing tables
 * must hold a default route. An override, when set, replaces both steps. The real check answers
 * with the local network or not reachable, so the carrier value can come only from an override.
 * The table parsers take text instead of opening files, which lets hasDefaultRoute() run on any
 * sample table.
 */
#include "engine/platform/NetworkReachability.h"

#include "engine/core/Files.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <sstream>
#include <string>

namespace engine {
namespace {

std::function<NetworkReachabilityStatus()>& overrideAnswer() {
    static std::function<NetworkReachabilityStatus()> f;
    return f;
}

// The caller must have checked that the family is AF_INET6, since the cast relies on it.
// Link-local addresses do not count because they reach no further than the attached link.
bool isIpv6LinkLocal(const sockaddr* a) {
    auto* in6 = reinterpret_cast<const sockaddr_in6*>(a);
    return IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr);
}

// A non-loopback interface that is up, running and has a routable address.
bool usableInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // The list holds one entry per interface address, and an entry may come without an
        // address, so this test must precede the read of sa_family.
        if (!i->ifa_addr) continue;
        const unsigned flags = i->ifa_flags;
        // IFF_UP says the interface is enabled, IFF_RUNNING that it is operational; an enabled
        // port with its cable pulled typically has just the first.
        if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        const int family = i->ifa_addr->sa_family;
        if (family == AF_INET) found = true;
        else if (family == AF_INET6 && !isIpv6LinkLocal(i->ifa_addr)) found = true;
    }
    freeifaddrs(list);
    return found;
}

// Hexadecimal flags; 0 for anything that is not hexadecimal.
unsigned long hexFlags(const std::string& text) {
    // Eight digits are at most 32 bits, so the sum below cannot overflow. For example "0003" gives
    // 3, which has the up bit 0x1 set.
    if (text.empty() || text.size() > 8) return 0;
    unsigned long v = 0;
    for (char ch : text) {
        int d = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
        if (d < 0) return 0;
        v = v * 16 + static_cast<unsigned long>(d);
    }
    return v;
}

// Lines of /proc/net/route: "Iface Destination Gateway Flags ..."; the default route has
// destination 00000000 and the up flag (0x1).
bool ipv4DefaultRoute(const std::string& table) {
    std::istringstream in(table);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string iface, destination, gateway, flags;
        if (!(f >> iface >> destination >> gateway >> flags)) continue;
        if (iface == "lo" || destination != "00000000") continue;
        if (hexFlags(flags) & 0x1u) return true;
    }
    return false;
}

// Lines of /proc/net/ipv6_route: destination, prefix length, ..., flags, device name last.
bool ipv6DefaultRoute(const std::string& table) {
    std::istringstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, iface;
        if (!(f >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >> flags >> iface))
            continue;
        // An all-zero destination is a default route only with prefix length 0, hence both tests.
        // The kernel can list such an entry on lo even with no network, so that device is left
        // out.
        if (iface == "lo" || prefix != "00" || destination != std::string(32, '0')) continue;
        if (hexFlags(flags) & 0x1u) return true;  // RTF_UP
    }
    return false;
}

} // namespace

NetworkReachabilityStatus NetworkReachability::internetReachability() {
    if (auto& f = overrideAnswer()) return f();
    if (!usableInterfaceUp()) return NetworkReachabilityStatus::NotReachable;
    auto v4 = Files::readText("/proc/net/route");
    auto v6 = Files::readText("/proc/net/ipv6_route");
    // One readable table is enough to go on; the missing one is passed as null and counts as
    // having no default route.
    if (!v4 && !v6) return NetworkReachabilityStatus::ReachableViaLocalAreaNetwork;  // no routing table to read
    return hasDefaultRoute(v4 ? &*v4 : nullptr, v6 ? &*v6 : nullptr) ? NetworkReachabilityStatus::ReachableViaLocalAreaNetwork
                                                                     : NetworkReachabilityStatus::NotReachable;
}

bool NetworkReachability::hasDefaultRoute(const std::string* ipv4Table, const std::string* ipv6Table) {
    return (ipv4Table && ipv4DefaultRoute(*ipv4Table)) || (ipv6Table && ipv6DefaultRoute(*ipv6Table));
}

void NetworkReachability::setOverride(std::function<NetworkReachabilityStatus()> answer) {
    overrideAnswer() = std::move(answer);
}

} // namespace engine
