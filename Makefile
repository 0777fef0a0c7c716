# Set-up and everyday commands. `make play` and `make test` install what the build needs on a
# Debian machine, configure with CMake and Ninja, build, and then play or test.
#   make test SANITIZE=1   the same with AddressSanitizer and UndefinedBehaviorSanitizer
#   make bench             run the benchmarks (optimised build)
#   make fuzz              build the fuzz targets with clang and libFuzzer
#   make fuzz-run          run each fuzz target for FUZZ_SECONDS (new inputs go to build/fuzz/corpus)
#   make look-tools        install what a developer uses to look at and listen to the running game

SHELL := /bin/bash
JOBS ?= $(shell nproc)
SANITIZE ?= 0

# Our own builds treat warnings as errors; a plain CMake build does not.
WERROR_FLAG := -DQOR2_WERROR=ON

ifeq ($(SANITIZE),1)
BUILD ?= build/asan
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Debug -DQOR2_SANITIZE=ON -DQOR2_BENCH=OFF $(WERROR_FLAG)
else
BUILD ?= build/release
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR_FLAG)
endif
GAME_DIR ?= build/game

PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev console-setup-linux libssl-dev espeak-ng
FUZZ_PACKAGES := clang libclang-rt-14-dev
LOOK_PACKAGES := xvfb x11-utils xdotool imagemagick sox

.PHONY: play test build deps bench fuzz fuzz-run look-tools sample clean
FUZZ_SECONDS ?= 60

play: build sample
	cd $(GAME_DIR) && "$(CURDIR)/$(BUILD)/app/qor2"

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 300

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

sample: build
	"$(BUILD)/tools/qor2data" sample $(GAME_DIR)

bench: build
	"$(BUILD)/bench/qor2_bench"

fuzz: deps
	@$(MAKE) --no-print-directory install-packages WANT="$(FUZZ_PACKAGES)"
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR2_FUZZ=ON -DQOR2_BENCH=OFF $(WERROR_FLAG)
	cmake --build build/fuzz -j$(JOBS)

fuzz-run: fuzz
	@set -o pipefail; for target in build/fuzz/fuzz/*_fuzz; do \
	  name=$$(basename $$target _fuzz); mkdir -p build/fuzz/corpus/$$name; \
	  echo "== $$name"; \
	  $$target -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus/$$name fuzz/$${name}_corpus 2>&1 | tail -1 || exit 1; \
	done

look-tools:
	@$(MAKE) --no-print-directory install-packages WANT="$(LOOK_PACKAGES)"

deps:
	@$(MAKE) --no-print-directory install-packages WANT="$(PACKAGES)"

# Installs the packages of WANT that dpkg does not know as installed.
install-packages:
	@missing=""; for p in $(WANT); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  sudo_cmd=""; [ "$$(id -u)" = 0 ] || sudo_cmd=sudo; \
	  $$sudo_cmd apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$sudo_cmd apt-get install -y -qq $$missing; \
	fi

clean:
	rm -rf build
