// Reachability: the routing tables read as the kernel writes them, and the test override.
#include "engine/platform/NetworkReachability.h"

#include <gtest/gtest.h>

using engine::NetworkReachability;
using engine::NetworkReachabilityStatus;

namespace {

// The IPv4 table starts with a title row, which must not be taken for a route. The IPv6 samples
// have none.
const std::string kV4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(PlatformNetworkReachability, ADefaultRouteThatIsUpOnARealInterfaceCounts) {
    // An all-zero destination and mask match every address, which makes this the default route.
    // The flags are hexadecimal, and their lowest bit says the route is up: 0003 has it.
    const std::string v4Default = kV4Header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string v4LocalOnly = kV4Header + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    // Differs from the good row only in its flags: 0002 lacks the lowest bit.
    const std::string v4DefaultDown = kV4Header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    // Up and with a zero destination, so only the interface name rules it out.
    const std::string v4Loopback = kV4Header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n";
    // Flags that are not a number, an empty line and a row with too few fields have to be skipped
    // without failing.
    const std::string v4Garbage = kV4Header + "eth0\t00000000\tzz\tnothex\n\n\tonly\n";
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
        "00000400 00000001 00000000 00000003 wlan0\n";
    const std::string v6LinkOnly =
        "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
        "00000100 00000001 00000000 00000001 wlan0\n";
    // A null pointer stands for a table that is not available. One default route in either table
    // is enough, as the case with a local IPv4 table and a good IPv6 one shows.
    struct Case {
        const std::string* v4;
        const std::string* v6;
        bool route;
    } cases[] = {
        {&v4Default, nullptr, true},     {&v4LocalOnly, nullptr, false}, {&v4DefaultDown, nullptr, false},
        {&v4Loopback, nullptr, false},   {&v4Garbage, nullptr, false},   {nullptr, &v6Default, true},
        {&v4LocalOnly, &v6Default, true}, {nullptr, &v6LinkOnly, false}, {nullptr, nullptr, false},
    };
    int i = 0;
    for (const Case& c : cases) EXPECT_EQ(NetworkReachability::hasDefaultRoute(c.v4, c.v6), c.route) << "case " << i++;
}

TEST(PlatformNetworkReachability, TheOverrideAnswersUntilItIsRemoved) {
    NetworkReachability::setOverride([] { return NetworkReachabilityStatus::NotReachable; });
    EXPECT_FALSE(NetworkReachability::isInternetReachable());
    NetworkReachability::setOverride([] { return NetworkReachabilityStatus::ReachableViaCarrierDataNetwork; });
    EXPECT_TRUE(NetworkReachability::isInternetReachable());
    NetworkReachability::setOverride(nullptr);
    // The machine's own answer, whatever it is, comes without failing.
    const auto real = NetworkReachability::internetReachability();
    // Whether the test machine is online cannot be known, so both plain answers pass, but a
    // carrier network does not.
    EXPECT_TRUE(real == NetworkReachabilityStatus::NotReachable || real == NetworkReachabilityStatus::ReachableViaLocalAreaNetwork);
}

} // namespace
