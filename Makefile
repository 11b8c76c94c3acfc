# Tidewake: `make run` and `make test` work from a fresh Debian 12 machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
GENERATOR  := -G Ninja
export QTWEBENGINE_CHROMIUM_FLAGS ?= --disable-gpu
ifeq ($(shell id -u),0)
export QTWEBENGINE_DISABLE_SANDBOX := 1
endif

.PHONY: all deps build programs asan run test package package-check bench soak fuzz clean

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_WERROR=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

# The programs and libraries of the stage folder only: what `make run` starts, without tests.
programs: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target programs

# Without precompiled headers, so a source that forgets an include it uses fails here.
$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DTW_WERROR=ON -DTW_SANITIZE=ON -DTW_PCH=OFF

asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD)

run: programs
	$(BUILD)/stage/twsetup
	"$${XDG_DATA_HOME:-$$HOME/.local/share}/halvorn/TidewakeBrowser/tidewake"

test: build asan
	cd $(ASAN_BUILD) && dbus-run-session -- ctest --output-on-failure
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen dbus-run-session -- ctest --output-on-failure

# The Debian package (CPack's DEB generator over the build above) in $(BUILD)/package/.
package: build
	rm -rf $(BUILD)/package
	cd $(BUILD) && cpack -G DEB

# Lintian, the menu entry and AppStream data, the file list, and a first start of the
# unpacked package with a temporary HOME.
package-check: package
	dbus-run-session -- bash packaging/check-package.sh $(BUILD)

bench: build
	cmake --build $(BUILD) --target benchmarks
	QT_QPA_PLATFORM=offscreen dbus-run-session -- bash bench/run.sh $(BUILD)

# Long use in one process (outside `make test`): 1,000 navigations, then 50 windows.
soak: build
	dbus-run-session -- python3 bench/soak.py --stage $(BUILD)/stage

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_FUZZ=ON -DTW_SANITIZE=OFF
	cmake --build $(FUZZ_BUILD) --target fuzzers
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# A release for the update server from this tree: the setup program carrying its programs as
# VERSION and the signed updchk.qdf for it, in OUT. See the README.
# The programs are built with VERSION as their own version, in a build folder of their own
# with the main build's other settings (update key, server); STAGE= names a folder of
# programs built already instead.
RELEASE_BUILD ?= build-release
STAGE ?= $(RELEASE_BUILD)/stage
.PHONY: update-bundle
# Only the signing tool of the main build is needed (also when a test calls this target).
update-bundle: $(BUILD)/build.ninja
	@if [ -z "$(VERSION)" ] || [ -z "$(KEY)" ] || [ -z "$(OUT)" ]; then \
	  echo "usage: make update-bundle VERSION=x.yy.zzzz KEY=<secret key file> OUT=<folder> [SERIAL=n]" >&2; \
	  exit 2; fi
	@if [ "$(STAGE)" = "$(RELEASE_BUILD)/stage" ]; then \
	  mkdir -p $(RELEASE_BUILD) && \
	  sed -n 's/^\(TW_[A-Z0-9_]*\):\([A-Z]*\)=\(.*\)$$/set(\1 "\3" CACHE \2 "")/p' \
	    $(BUILD)/CMakeCache.txt > $(RELEASE_BUILD)/settings.cmake && \
	  cmake -S . -B $(RELEASE_BUILD) $(GENERATOR) -C $(RELEASE_BUILD)/settings.cmake \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_APP_VERSION="$(VERSION)" && \
	  cmake --build $(RELEASE_BUILD) --target programs; fi
	cmake --build $(BUILD) --target twsign
	$(BUILD)/bin/twsign bundle "$(KEY)" "$(VERSION)" "$(STAGE)" "$(OUT)" $(SERIAL)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
