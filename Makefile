# The entry points of README.md: `make demo`, `make test` and `make test-sanitized`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: deps configure build demo test test-sanitized fuzz bench clean

deps:
	./scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE); fi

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

# Each fuzz target for FUZZ_SECONDS seconds.
FUZZ_SECONDS ?= 60
fuzz:
	JOBS=$(JOBS) ./scripts/fuzz-all.sh $(FUZZ_SECONDS)

bench: build
	$(BUILD_DIR)/bench/quireline_bench

clean:
	rm -rf $(BUILD_DIR) build-asan
