/*
 * Decides whether the device is on a local network, asking three sources in order: the value from
 * SetOverride, the environment variable, then the device's interfaces. DeviceInterfaces turns the
 * system's list into plain records and ClassifyInterfaces judges them without any system call, so
 * it also works on a made-up list.
 */
#include "platform/services/Network.h"

#include <cstdlib>
#include <string_view>

#if defined(__linux__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace platform::Network {
namespace {
std::optional<bool>& Override() {
    static std::optional<bool> value;
    return value;
}

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

std::vector<Interface> DeviceInterfaces() {
    std::vector<Interface> out;
#if defined(__linux__)
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    // getifaddrs gives one entry per address, so a name can appear several times, some entries
    // without an IP address.
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        Interface i;
        i.name = a->ifa_name;
        i.up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        i.loopback = a->ifa_flags & IFF_LOOPBACK;
        i.hasAddress =
            a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        out.push_back(i);
    }
    freeifaddrs(list);
#endif
    return out;
}
}  // namespace

// One match is enough: lo, docker0 and wlan0 give true through wlan0, while rmnet0 alone gives
// false. An unlisted name such as "tun0" counts as a LAN.
bool ClassifyInterfaces(const std::vector<Interface>& interfaces) {
    for (const Interface& i : interfaces) {
        if (!i.up || i.loopback || !i.hasAddress) continue;
        std::string_view n = i.name;
        bool mobile =
            StartsWith(n, "wwan") || StartsWith(n, "ppp") || StartsWith(n, "rmnet") || StartsWith(n, "ccmni");
        bool virtualBridge = StartsWith(n, "docker") || StartsWith(n, "veth") || StartsWith(n, "virbr") ||
                             StartsWith(n, "br-");
        if (!mobile && !virtualBridge) return true;
    }
    return false;
}

void SetOverride(std::optional<bool> lan) {
    Override() = lan;
}

bool IsLocalAreaNetwork() {
    if (Override()) return *Override();
    // The match is case-sensitive; any other value falls through to the interfaces.
    if (const char* forced = std::getenv("SITTER_NETWORK")) {
        std::string_view v = forced;
        if (v == "lan" || v == "wifi") return true;
        if (v == "mobile" || v == "none") return false;
    }
    return ClassifyInterfaces(DeviceInterfaces());
}

}  // namespace platform::Network
