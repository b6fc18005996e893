/*
 * Maps each ad slot to its ad unit by reading the build setting of the same name with the AdsId_
 * prefix. Nothing is cached here, so each call looks the setting up again.
 */
#include "services/AdsId.h"

#include "platform/resources/BuildSettings.h"

namespace AdsId {
namespace {
// The name must match the setting's key exactly, since it is passed on unchanged.
std::string Setting(const char* name) {
    return platform::BuildSettings::GetString(name);
}
}  // namespace

std::string BugRushBlueScreen() {
    return Setting("AdsId_BugRushBlueScreen");
}
std::string BlockGameEnd() {
    return Setting("AdsId_BlockGameEnd");
}
std::string MineSweepEnd() {
    return Setting("AdsId_MineSweepEnd");
}
std::string FreeCellEnd() {
    return Setting("AdsId_FreeCellEnd");
}
std::string Rewarded_BlockRefresh() {
    return Setting("AdsId_Rewarded_BlockRefresh");
}
std::string Rewarded_MineStopExplode() {
    return Setting("AdsId_Rewarded_MineStopExplode");
}
std::string Rewarded_FreeCellAddCell() {
    return Setting("AdsId_Rewarded_FreeCellAddCell");
}
}  // namespace AdsId
