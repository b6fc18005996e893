#pragma once
#include <memory>
#include <string_view>

namespace platform {

class UrlOpener;

// Opening a link in the store or the browser.
namespace Links {
// Only "http://", "https://" and "market://" links with no spaces or control characters, at most 2048
// characters, may be opened; any other link is refused with one error line and nothing is launched.
bool IsAllowed(std::string_view url);
// Opens an allowed link through the installed opener; false when refused or when it could not be opened.
bool Open(std::string_view url);
// The driver installs the platform's opener (nullptr removes it).
void SetOpener(std::unique_ptr<UrlOpener> opener);
}  // namespace Links

}  // namespace platform
