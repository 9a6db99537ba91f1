# The entry points of README.md: `make demo`, `make test`, `make test-sanitized` and `make test-tsan`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# Compiled objects are cached by ccache (installed with the other packages) under paths relative
# to the checkout, so a second clone in another folder reuses what the first one compiled.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

.PHONY: deps configure build demo test test-sanitized test-tsan fuzz bench clean

deps:
	./scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  launcher=""; if command -v ccache >/dev/null; then \
	    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"; fi; \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $$launcher; fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The demo needs the tool and the library it links, not the tests, benchmarks or examples.
# The outputs go into the build folder, beside everything else the build makes.
demo: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quireline_tool
	$(BUILD_DIR)/apps/quireline/quireline demo -o $(BUILD_DIR)/demo.pdf -o $(BUILD_DIR)/demo.png

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The test suite again under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/.
test-sanitized:
	JOBS=$(JOBS) ./scripts/test-sanitized.sh

# Hosts on several threads under ThreadSanitizer, in build-tsan/.
test-tsan:
	JOBS=$(JOBS) ./scripts/test-tsan.sh

# Each fuzz target for FUZZ_SECONDS seconds.
FUZZ_SECONDS ?= 60
fuzz:
	JOBS=$(JOBS) ./scripts/fuzz-all.sh $(FUZZ_SECONDS)

bench: build
	$(BUILD_DIR)/bench/quireline_bench

clean:
	rm -rf $(BUILD_DIR) build-asan build-tsan build-cov
