#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Network reachability: whether the device reaches the internet through a local-area network (Wi-Fi or
// cable) rather than mobile data or nothing.
namespace Network {
// The environment variable SITTER_NETWORK forces the answer: "lan" (or "wifi") → true, "mobile" or
// "none" → false. Otherwise, on Linux and Android, the device's interfaces decide (ClassifyInterfaces);
// elsewhere the answer is unknown, which counts as not a LAN.
bool IsLocalAreaNetwork();
// Tests and drivers may force the answer; nullopt gives the decision back to the device.
void SetOverride(std::optional<bool> lan);

struct Interface {
    std::string name;  // "eth0", "wlan0", "rmnet0"
    bool up = false;   // up and running
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address
};
// A LAN is an up interface with an address that is neither the loopback, nor mobile data (wwan, ppp,
// rmnet, ccmni), nor a local virtual bridge (docker, veth, virbr, br-).
bool ClassifyInterfaces(const std::vector<Interface>& interfaces);
}  // namespace Network

}  // namespace platform
