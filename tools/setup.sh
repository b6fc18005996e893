#!/usr/bin/env bash
# Installs every Debian package that the build, the game and the tests need. Quiet and quick when all are there.
#   tools/setup.sh       the desktop build, the game and its tests (make debug, make test, make play)
#   tools/setup.sh web   the browser build and its test as well (make web, make web-test): Emscripten, the
#                        tools that build its libraries from Debian's sources, Chromium and npm
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libpng-dev nlohmann-json3-dev
          libfmt-dev libre2-dev libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-dejavu-core tzdata xvfb xauth xdotool)
if [ "${1:-}" = "web" ]; then
  packages=(emscripten dpkg-dev cmake ninja-build nlohmann-json3-dev unicode-data python3 perl fonts-dejavu-core
            chromium)
  # npm comes with Debian's own package or with a Node.js installed from elsewhere.
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
