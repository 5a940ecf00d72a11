#pragma once
#include <functional>
#include <string>

namespace engine {

// How the device can reach the internet, as the platforms report it.
enum class NetworkReachabilityStatus { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The platform's reachability answer. It says whether a network path exists, not whether a
// given server answers: callers still handle failed requests. Main thread only.
class NetworkReachability {
public:
    // On the desktop: reachable through the local network when a non-loopback interface is up
    // and running with an address and a default route exists (IPv4 or IPv6); without /proc the
    // interface check alone decides. Asked anew on every call (a cable can be pulled any time).
    static NetworkReachabilityStatus internetReachability();
    static bool isInternetReachable() { return internetReachability() != NetworkReachabilityStatus::NotReachable; }

    // Replaces the answer (tests, and desktop runs that simulate a phone going offline); an
    // empty function restores the real check.
    static void setOverride(std::function<NetworkReachabilityStatus()> answer);

    // Whether the kernel's routing tables (the text of /proc/net/route and /proc/net/ipv6_route;
    // null when unreadable) hold a default route that is up on an interface other than "lo".
    // Malformed lines are skipped.
    static bool hasDefaultRoute(const std::string* ipv4Table, const std::string* ipv6Table);
};

} // namespace engine
