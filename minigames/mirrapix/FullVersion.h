#pragma once
#include <string>

namespace MiniGame::Mirrapix {

// The full version of the game in the app store.
namespace FullVersion {
// "market://details?id=" and the full version's application id, a build setting.
std::string StoreLink();
void OpenStorePage();
}  // namespace FullVersion

}  // namespace MiniGame::Mirrapix
