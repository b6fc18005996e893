#!/usr/bin/env bash
# make web-test: serves build/web/ on localhost and checks the browser build in headless Chromium.
# Chromium is Debian's (installed by tools/setup.sh web) or the one named by CHROMIUM; the DevTools client
# is playwright-core, pinned in tools/web/package.json and installed under build/web-test/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/web-test"
mkdir -p "$out/node"
if ! cmp -s "$root/tools/web/package-lock.json" "$out/node/package-lock.json" || [ ! -d "$out/node/node_modules" ]; then
  cp "$root/tools/web/package.json" "$root/tools/web/package-lock.json" "$out/node/"
  (cd "$out/node" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
export CHROMIUM="${CHROMIUM:-$(command -v chromium)}"
exec node "$root/tools/web/webtest.mjs" "$root/build/web" "$out"
