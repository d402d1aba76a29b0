# Thin wrapper over CMake. `make demo` and `make test` are all a new user needs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The Debian 12 packages the build, the tests and the demo need are listed in
# tools/missing-packages.sh, which names those not installed.
APT_GET ?= apt-get

.PHONY: all deps build test demo bench format clean

all: build

# Quiet and without apt-get when every package is there. The names are asked
# again once the package lists are fresh, as the release decides some of them.
deps:
	@missing=$$(sh tools/missing-packages.sh) || exit 1; \
	if [ -n "$$missing" ]; then \
	  $(SUDO) $(APT_GET) update -qq && missing=$$(sh tools/missing-packages.sh) || exit 1; \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive $(APT_GET) install -y -qq $$missing || exit 1; \
	  still=$$(sh tools/missing-packages.sh) || exit 1; \
	  if [ -n "$$still" ]; then echo "Still not installed:" $$still >&2; exit 1; fi; \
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

# MODEL picks the simulated logger: QM630-TH (default), QM610-V(30), QM610-V,
# QM610-A, QM650-TK, DN-630TH or DN-650TK.
MODEL ?= QM630-TH

demo: build
	@tools/demo.sh $(BUILD_DIR) '$(MODEL)'

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] && "$$b"; done; true

# Formats the tree with the repository's .clang-format (CI checks it).
format:
	@tools/format.sh

clean:
	rm -rf $(BUILD_DIR)
