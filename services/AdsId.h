#pragma once
#include <string>

// The ad units of the build's seven ad slots: build settings named after the slot.
namespace AdsId {
std::string BugRushBlueScreen();         // interstitial, end of a timed BugRush game
std::string BlockGameEnd();              // interstitial, end of a block puzzle game
std::string MineSweepEnd();              // interstitial, end of a mine-sweeping game
std::string FreeCellEnd();               // interstitial, end of a FreeCell game
std::string Rewarded_BlockRefresh();     // rewarded, a fresh set of blocks
std::string Rewarded_MineStopExplode();  // rewarded, stopping a mine explosion
std::string Rewarded_FreeCellAddCell();  // rewarded, an extra free cell
}  // namespace AdsId
