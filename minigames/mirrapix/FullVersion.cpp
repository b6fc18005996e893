#include "minigames/mirrapix/FullVersion.h"

#include "platform/resources/BuildSettings.h"
#include "platform/services/Links.h"

namespace MiniGame::Mirrapix::FullVersion {

std::string StoreLink() {
    return "market://details?id=" + platform::BuildSettings::GetString("StoreAppId_Mirrapix");
}

void OpenStorePage() {
    platform::Links::Open(StoreLink());
}

}  // namespace MiniGame::Mirrapix::FullVersion
