# Two commands do all set-up on a fresh machine: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test setup release debug bench soak fuzz clean web web-test

setup:
	@bash tools/setup.sh

release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

play: release
	@cd build/release && ./serversitter $(ARGS)

test: debug
	@ctest --preset debug -j $(JOBS)

bench: release
	@bash bench/run.sh

# 1,000 saving processes killed with SIGKILL at random moments; every file must stay whole. Then
# 100,000 steps of a seeded random player, the saved state checked after each.
soak: release
	@./build/release/bench/SaveSoak 1000
	@./build/release/bench/RandomPlayer 100000 1

# make fuzz NAME=template|csv|localization|save|records|script [SECONDS=600]
fuzz: setup
	@bash fuzz/run.sh $(NAME) $(or $(SECONDS),60)

# The browser build: build/web/ holds the page, the game as WebAssembly and the packed assets, the
# installable app's manifest and icons and the service worker that keeps it all for offline play.
WEB_JOBS ?= 4
web:
	@bash tools/setup.sh web
	@JOBS=$(WEB_JOBS) bash tools/web/deps.sh
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DSITTER_WEB_PREFIX=$(CURDIR)/build/web-deps/prefix -DSITTER_WEB_OUT=$(CURDIR)/build/web \
	  -DCMAKE_PREFIX_PATH=$(CURDIR)/build/web-deps/prefix -DCMAKE_FIND_ROOT_PATH=$(CURDIR)/build/web-deps/prefix \
	  >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build/web-build -j $(WEB_JOBS)
	@cp web/index.html web/manifest.webmanifest build/web/
	@python3 tools/web_icons.py build/web
	@# The offline copy's name carries this build's fingerprint: a changed file makes browsers fetch it anew.
	@build=$$(cat build/web/serversitter.js build/web/serversitter.wasm build/web/serversitter.data web/* \
	  tools/web_icons.py tools/pixel_art.py | sha256sum | cut -c1-16) && sed "s/@BUILD@/$$build/" web/sw.js > build/web/sw.js

# The browser build checked in headless Chromium: first frame, a tap, a reload, phone-sized screenshots.
web-test: web
	@bash tools/web/test.sh

clean:
	rm -rf build
