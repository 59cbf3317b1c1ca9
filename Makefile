# Quick start: `make test` (install, build, run every test), `make run`.
BUILD      ?= build
SAN_BUILD  ?= build-san
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 15

.PHONY: deps configure build test test-main test-sanitizers fuzz run screenshots bench package format clean

deps:
	@tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIGNOVAR_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The display-free core, lignovar-cli and the windows (offscreen) again under
# AddressSanitizer and UBSan, with the libFuzzer targets, each run for a
# short bounded time; without precompiled headers, so that a file that does
# not include what it uses fails to build here.
test-sanitizers: deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DLIGNOVAR_WERROR=ON -DLIGNOVAR_SANITIZE=ON -DLIGNOVAR_CORE_ONLY=ON -DLIGNOVAR_CORE_WINDOWS=ON -DLIGNOVAR_FUZZ=ON \
	  -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	tools/run-fuzzers.sh $(SAN_BUILD) $(FUZZ_SECONDS)

test: test-main test-sanitizers

run: build
	$(BUILD)/app/lignovar

screenshots: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/tools/screenshots $(BUILD)/screenshots

# build/lignovar_<version>_<arch>.deb
package: build
	cmake --build $(BUILD) --target package

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Lays every tracked C++ source out with clang-format 14 and .clang-format
# (make test checks it: the test source.LaidOutAsClangFormatSays).
format: deps
	tools/format.sh

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
