#!/usr/bin/env bash
# Builds the browser build's libraries once, as static WebAssembly libraries, into build/web-deps/.
# Fetches the Debian source packages of the same library versions as the desktop build (the toolchain is
# installed by tools/setup.sh web, which make web runs first). Quiet and quick when everything is there.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
deps="$root/build/web-deps"
prefix="$deps/prefix"
jobs="${JOBS:-4}"
# A prefix finished before each library had its own mark keeps those it had then.
if [ -f "$prefix/.complete" ]; then
  for name in sdl2 freetype sdl2_ttf fmt re2; do touch "$prefix/.built-$name"; done
fi
# Nothing to do when each library has its mark.
complete=1
for name in sdl2 zlib libpng freetype_zlib sdl2_ttf fmt re2; do [ -f "$prefix/.built-$name" ] || complete=0; done
[ "$complete" = 1 ] && exit 0

# The Debian toolchain's JavaScript optimizer finds its parser among the system's node modules.
export NODE_PATH=/usr/share/nodejs

# Source packages come through a private apt state under build/, whose source list is this machine's own
# package sources with their type turned into deb-src. Nothing of the system's apt set-up is changed.
apt_dir="$deps/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$deps/src"
: > "$apt_dir/sources.list"
rm -f "$apt_dir/sources.list.d/"*
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed -e 's/^Types:.*$/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n -e 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list > "$apt_dir/sources.list"
fi
for f in /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n -e 's/^deb \(.*\)$/deb-src \1/p' "$f" >> "$apt_dir/sources.list"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1"
          -o "APT::Sandbox::User=$(id -un)")

packages=(libsdl2 freetype libsdl2-ttf zlib libpng1.6 fmtlib re2)
update() { apt-get "${apt_opts[@]}" update -qq && touch "$apt_dir/.updated"; }
# The newest version of the source package that the archive still serves (a mirror may lack the newest).
download() {
  local v
  for v in $(apt-cache "${apt_opts[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -Vru); do
    (cd "$deps/src" && apt-get "${apt_opts[@]}" source -qq --download-only "$1=$v" >/dev/null 2>&1) && return 0
  done
  return 1
}
fetch() {
  local pkg="$1" dir
  dir=$(ls -d "$deps/src/$pkg"-*/ 2>/dev/null | head -1 || true)
  if [ -z "$dir" ]; then
    [ -f "$apt_dir/.updated" ] || update
    # Lists from an earlier run may name a version the archive has since replaced: fetched again once.
    download "$pkg" 2>/dev/null || { update && download "$pkg"; }
    (cd "$deps/src" && for dsc in "$pkg"_*.dsc; do dpkg-source -x "$dsc" >/dev/null; done)
  fi
}
for p in "${packages[@]}"; do fetch "$p"; done
srcdir() { ls -d "$deps/src/$1"-*/ | head -1; }

build() {
  local name="$1" src="$2"; shift 2
  # Each library once: one added later is built on its own.
  [ -f "$prefix/.built-$name" ] && return 0
  echo "Building $name for the browser"
  emcmake cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" \
    > "$deps/build-$name.log" 2>&1 || { tail -30 "$deps/build-$name.log"; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >> "$deps/build-$name.log" 2>&1 || { tail -30 "$deps/build-$name.log"; exit 1; }
  cmake --install "$deps/build/$name" >> "$deps/build-$name.log" 2>&1
  touch "$prefix/.built-$name"
}

# zlib's own CMake build wants a Windows resource that Debian's source leaves out (and moves a header of the
# source aside): its C files are compiled as they are.
build_zlib() {
  [ -f "$prefix/.built-zlib" ] && return 0
  echo "Building zlib for the browser"
  local src out="$deps/build/zlib" c
  src="$(srcdir zlib)"
  mkdir -p "$out" "$prefix/lib" "$prefix/include"
  for c in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$c.c" -o "$out/$c.o" >> "$deps/build-zlib.log" 2>&1 ||
      { tail -30 "$deps/build-zlib.log"; exit 1; }
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "$out"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  touch "$prefix/.built-zlib"
}

build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# One zlib, for libpng and FreeType both (FreeType's own copy of it would clash with it at the link).
build_zlib
# PNG: libpng, static, as the game reads and writes pictures itself (platform/render/Png.cpp).
build libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF
# Marked apart from the FreeType built with its own zlib before, so that one is built again.
build freetype_zlib "$(srcdir freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON
build fmt "$(srcdir fmtlib)" -DFMT_DOC=OFF -DFMT_TEST=OFF
# RE2's Unicode tables are left out of Debian's source; they are made from the system's Unicode data, as
# Debian's own build does.
re2src="$(srcdir re2)"
(cd "$re2src" && {
  [ -f re2/perl_groups.cc ] || perl re2/make_perl_groups.pl > re2/perl_groups.cc
  [ -f re2/unicode_casefold.cc ] || python3 re2/make_unicode_casefold.py > re2/unicode_casefold.cc
  [ -f re2/unicode_groups.cc ] || python3 re2/make_unicode_groups.py > re2/unicode_groups.cc
})
build re2 "$re2src" -DRE2_BUILD_TESTING=OFF

# nlohmann-json is headers only: the system's copy is used as it is.
mkdir -p "$prefix/include"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
