# Thin wrapper over CMake. `make demo` and `make test` are all a new user needs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Debian 12 packages the build, the tests and the demo need.
PACKAGES := cmake g++ make pkg-config ninja-build \
  qt6-base-dev libqt6serialport6-dev libgtest-dev libgmock-dev \
  libgpiod-dev libftdi1-dev fonts-ipafont-gothic xvfb xauth poppler-utils

.PHONY: all deps build test demo bench format clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Every test runs on the offscreen platform with its settings in a temporary folder.
test: build
	@tmp=$$(mktemp -d); mkdir -p -m 700 $$tmp/config $$tmp/run; \
	cd $(BUILD_DIR) && XDG_CONFIG_HOME=$$tmp/config XDG_RUNTIME_DIR=$$tmp/run QT_QPA_PLATFORM=offscreen \
	  ctest --output-on-failure -j $(JOBS); rc=$$?; rm -rf $$tmp; exit $$rc

demo: build
	@tools/demo.sh $(BUILD_DIR)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] && "$$b"; done; true

# Formats the tree with the repository's .clang-format (CI checks it).
format:
	@tools/format.sh

clean:
	rm -rf $(BUILD_DIR)
