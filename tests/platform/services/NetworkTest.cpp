/*
 * Checks how a list of network interfaces is judged to be a local network or not, and how that
 * answer can be forced. The first test passes made-up lists to ClassifyInterfaces, so it doesn't
 * depend on the machine it runs on. The second goes through IsLocalAreaNetwork with an environment
 * variable and an override, both of which are process-wide and are cleared again.
 */
#include "platform/services/Network.h"

#include <gtest/gtest.h>
#include <cstdlib>

using namespace platform;
using Interface = Network::Interface;

namespace {

TEST(NetworkTest, AnUpInterfaceWithAnAddressThatIsNotMobileIsALan) {
    struct Case {
        std::vector<Interface> interfaces;
        bool lan;
        const char* why;
    };
    // The flags after the name are, in order: up, loopback, has an address. One qualifying
    // interface is enough, so "rmnet0" beside "wlan0" still gives true.
    const Case cases[] = {
        {{}, false, "no interfaces"},
        {{{"lo", true, true, true}}, false, "loopback only"},
        {{{"lo", true, true, true}, {"eth0", true, false, true}}, true, "cable"},
        {{{"wlan0", true, false, true}}, true, "wi-fi"},
        {{{"wlp2s0", true, false, true}}, true, "wi-fi, predictable name"},
        {{{"wlan0", false, false, true}}, false, "wi-fi down"},
        {{{"eth0", true, false, false}}, false, "cable without an address"},
        {{{"rmnet0", true, false, true}}, false, "mobile data"},
        {{{"wwan0", true, false, true}, {"ppp0", true, false, true}, {"ccmni1", true, false, true}},
         false,
         "modems"},
        {{{"docker0", true, false, true}, {"veth12", true, false, true}, {"virbr0", true, false, true}},
         false,
         "local bridges"},
        {{{"rmnet0", true, false, true}, {"wlan0", true, false, true}}, true, "mobile and wi-fi"},
    };
    for (auto& c : cases) EXPECT_EQ(Network::ClassifyInterfaces(c.interfaces), c.lan) << c.why;
}

TEST(NetworkTest, TheSettingForcesTheAnswer) {
    ::setenv("SITTER_NETWORK", "lan", 1);
    EXPECT_TRUE(Network::IsLocalAreaNetwork());
    ::setenv("SITTER_NETWORK", "mobile", 1);
    EXPECT_FALSE(Network::IsLocalAreaNetwork());
    // The override wins over the variable, which still says "mobile" here.
    Network::SetOverride(true);
    EXPECT_TRUE(Network::IsLocalAreaNetwork());
    // Must come before the next check: with the override still set, "none" would not be consulted.
    Network::SetOverride(std::nullopt);
    ::setenv("SITTER_NETWORK", "none", 1);
    EXPECT_FALSE(Network::IsLocalAreaNetwork());
    ::unsetenv("SITTER_NETWORK");
}

}  // namespace
