# Thin wrapper over CMake. `make demo` and `make test` are all a new user needs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The Debian 12 packages the build, the tests and the demo need are listed in
# tools/missing-packages.sh, which names those not installed.
APT_GET ?= apt-get

# The sanitizer build and the fuzz build each have a folder of their own.
SANITIZE_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60
# What the fuzz targets need beyond the build's packages: clang and its
# libFuzzer runtime.
FUZZ_PACKAGES := clang libclang-rt-14-dev

# Where `make install` puts the application; DESTDIR=… stages it elsewhere.
PREFIX ?= /usr/local
# What building and checking the Debian package needs beyond the build's
# packages: dpkg-shlibdeps, and the validators of the package, the desktop
# entry and the AppStream metainfo.
PACKAGE_PACKAGES := dpkg-dev lintian desktop-file-utils appstream
# What the benchmarks need beyond the build's packages: pandas, which
# bench_summary compares its figures and its speed with.
BENCH_PACKAGES := python3-pandas

.PHONY: all deps fuzz-deps package-deps bench-deps build test sanitize fuzz soak demo bench format clean \
	install package

all: build

# Installs those of the packages named (the build's when none are) that are
# missing; quiet and without apt-get when every package is there. The names
# are asked again once the package lists are fresh, as the release decides
# some of them.
define install_missing
	@missing=$$(sh tools/missing-packages.sh $(1)) || exit 1; \
	if [ -n "$$missing" ]; then \
	  $(SUDO) $(APT_GET) update -qq && missing=$$(sh tools/missing-packages.sh $(1)) || exit 1; \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive $(APT_GET) install -y -qq $$missing || exit 1; \
	  still=$$(sh tools/missing-packages.sh $(1)) || exit 1; \
	  if [ -n "$$still" ]; then echo "Still not installed:" $$still >&2; exit 1; fi; \
	fi
endef

deps:
	$(call install_missing,)

fuzz-deps: deps
	$(call install_missing,$(FUZZ_PACKAGES))

package-deps: deps
	$(call install_missing,$(PACKAGE_PACKAGES))

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The programs, the udev rule, the desktop entry, the icons, the metainfo, the
# manual pages and the documentation (cmake/Install.cmake).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# The Debian package tarvik-control_<version>_<arch>.deb in the build folder,
# checked by lintian (errors fail), desktop-file-validate and appstreamcli.
package: build package-deps
	rm -f $(BUILD_DIR)/tarvik-control_*.deb
	cd $(BUILD_DIR) && cpack -G DEB
	@deb=$$(ls $(BUILD_DIR)/tarvik-control_*.deb) && echo "Package: $$deb" && \
	  tmp=$$(mktemp -d) && dpkg-deb -x $$deb $$tmp && \
	  desktop-file-validate $$tmp/usr/share/applications/tarvik-control.desktop && \
	  appstreamcli validate --no-net $$tmp/usr/share/metainfo/*.metainfo.xml && \
	  rm -rf $$tmp && \
	  lintian --fail-on error --suppress-tags no-manual-page $$deb

# Every test runs on the offscreen platform with its settings in a temporary folder.
test: build
	@tmp=$$(mktemp -d); mkdir -p -m 700 $$tmp/config $$tmp/run; \
	cd $(BUILD_DIR) && XDG_CONFIG_HOME=$$tmp/config XDG_RUNTIME_DIR=$$tmp/run QT_QPA_PLATFORM=offscreen \
	  ctest --output-on-failure -j $(JOBS); rc=$$?; rm -rf $$tmp; exit $$rc

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (optimised a little and with line tables only, for speed), leaks checked
# at every exit. Only leaks inside system libraries are suppressed
# (tests/sanitizers/lsan.supp).
sanitize: deps
	@[ -f $(SANITIZE_DIR)/build.ninja ] || cmake -S . -B $(SANITIZE_DIR) -G Ninja \
	  -DTARVIK_SANITIZE=ON -DTARVIK_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1"
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@tmp=$$(mktemp -d); mkdir -p -m 700 $$tmp/config $$tmp/run; \
	cd $(SANITIZE_DIR) && XDG_CONFIG_HOME=$$tmp/config XDG_RUNTIME_DIR=$$tmp/run QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS); rc=$$?; rm -rf $$tmp; exit $$rc

# Builds the fuzz targets with clang in their own folder (line tables only:
# enough for a finding's stack) and runs each for FUZZ_SECONDS seconds
# (tools/fuzz.sh tells executions and coverage).
fuzz: fuzz-deps
	@[ -f $(FUZZ_DIR)/build.ninja ] || cmake -S . -B $(FUZZ_DIR) -G Ninja \
	  -DCMAKE_CXX_COMPILER=clang++ -DTARVIK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only"
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@tools/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# Minutes the fault soak runs in `make soak`.
SOAK_MINUTES ?= 10

# The fault soak of the application against the simulated logger, run for
# SOAK_MINUTES minutes; it reports rounds, faults and resident memory.
soak: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS) --target test_app
	@tmp=$$(mktemp -d); mkdir -p -m 700 $$tmp/config $$tmp/run; \
	XDG_CONFIG_HOME=$$tmp/config XDG_RUNTIME_DIR=$$tmp/run QT_QPA_PLATFORM=offscreen \
	  SOAK_MINUTES=$(SOAK_MINUTES) $(BUILD_DIR)/tests/test_app \
	  --gtest_filter='FaultSoakTest.*'; rc=$$?; rm -rf $$tmp; exit $$rc

# MODEL picks the simulated logger: QM630-TH (default), QM610-V(30), QM610-V,
# QM610-A, QM650-TK, DN-630TH or DN-650TK.
MODEL ?= QM630-TH

demo: build
	@tools/demo.sh $(BUILD_DIR) '$(MODEL)'

bench-deps: deps
	$(call install_missing,$(BENCH_PACKAGES))

bench: bench-deps build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] && "$$b"; done; true

# Formats the tree with the repository's .clang-format (CI checks it).
format:
	@tools/format.sh

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
