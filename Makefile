# Two commands do all set-up on a fresh machine: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test setup release debug bench soak fuzz clean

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

# 1,000 saving processes killed with SIGKILL at random moments; every file must stay whole.
soak: release
	@./build/release/bench/SaveSoak 1000

# make fuzz NAME=template|csv|localization|save [SECONDS=600]
fuzz: setup
	@bash fuzz/run.sh $(NAME) $(or $(SECONDS),60)

clean:
	rm -rf build
