# The two entry points of README.md: `make demo` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: deps configure build demo test bench clean

deps:
	./scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE); fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The outputs go into the build folder, beside everything else the build makes.
demo: build
	$(BUILD_DIR)/apps/quireline/quireline demo -o $(BUILD_DIR)/demo.pdf -o $(BUILD_DIR)/demo.png

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/bench/quireline_bench

clean:
	rm -rf $(BUILD_DIR)
