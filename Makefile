# make play — install what is missing to build and play, build, and start the game in a window.
# make test — install what the tests need as well, build, and run the whole test suite,
#   then the unit tests, scripts and a one-minute soak again under AddressSanitizer and
#   UBSan (build-sanitize/), then the fuzz targets.
# make install [PREFIX=/usr/local] [DESTDIR=…] — install the game (stripped) into PREFIX/bin,
#   its desktop entry, icons, metainfo, man page and notes; it installs no packages, only
#   says which are missing.
# make uninstall [PREFIX=/usr/local] [DESTDIR=…] — remove exactly what make install put there.
# make distro — build the game as a distribution does, into build-distro/: the flags
#   dpkg-buildflags gives (DEB_BUILD_MAINT_OPTIONS, hardening=+all unless set), the
#   system's C++ runtime, for /usr.
# make package — that build as a .deb in build-distro/, installing no packages.
# make goldens — rewrite every golden image the suite compares from what the game draws now.
# make windows — cross-build build-windows/vardenquest.exe for 64-bit Windows, and the release
#   zip (and installer) beside it.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: play test goldens build build-play deps deps-play deps-web deps-windows check-deps-play \
	check-deps-package install uninstall distro package clean bench web web-zip serve windows

play: build-play
	./build/vardenquest

test: build web-zip windows distro
	ctest --preset default -j $(JOBS)
	./tools/run-clang-tidy.sh
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	./tools/run-fuzzers.sh

goldens: build
	VQ_WRITE_GOLDEN=1 ctest --preset default -j $(JOBS)
	-git status --short tests/golden docs/screenshots

bench: build
	./build/vq_bench

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# The game alone into build/.
define build_game
	cmake --preset play
	cmake --build --preset play -j $(JOBS)
endef

build-play: deps-play
	$(build_game)

install: check-deps-play
	$(build_game)
	DESTDIR="$(DESTDIR)" ./tools/install-game.sh install build "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" ./tools/install-game.sh uninstall build "$(PREFIX)"

# A distribution's build: the flags come from the environment alone, as
# dpkg-buildflags gives them. CMake reads them when it has no cache, so the
# cache goes at every configure (the objects stay): a change of
# DEB_BUILD_MAINT_OPTIONS or DEB_CXXFLAGS_APPEND takes effect.
DEB_BUILD_MAINT_OPTIONS ?= hardening=+all
export DEB_BUILD_MAINT_OPTIONS
# Every file is compiled, not taken from a cache: a hit would hide a compiler
# that is not deterministic, and ccache's rewritten paths change the objects.
distro: check-deps-package
	rm -f build-distro/CMakeCache.txt
	eval "$$(dpkg-buildflags --export=sh)" && cmake --preset distro
	CCACHE_DISABLE=1 cmake --build --preset distro -j $(JOBS)

# The folders CPack makes, and the members of the .deb it writes, take their
# modes from the umask: the one Debian builds with, whatever the caller's.
package: distro
	cd build-distro && umask 022 && cpack -G DEB

# The game in the browser: build-web/ holds the page, its script and its WebAssembly.
web: deps-web
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

# The page as one zip for a static game host (build-wasm/vardenquest-web.zip):
# every address in it is relative, so it plays from any folder.
web-zip: web
	cmake --build --preset web --target web_zip

# Plays it: open the address it prints (127.0.0.1 only; make serve PORT=N for another port).
PORT ?= 8080
serve: web
	node tools/serve-web.mjs build-web $(PORT)

# The game for Windows, cross-built with MinGW-w64: build-windows/vardenquest.exe. libpng is
# compiled from Debian's source (fetched into build-windows/sources/ once).
windows: deps-windows
	./tools/fetch-windows-sources.sh build-windows/sources
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)

# The browser and Windows tests need those builds' packages too.
deps:
	./tools/install-deps.sh play test package web windows

deps-play:
	./tools/install-deps.sh play

deps-windows:
	./tools/install-deps.sh play windows

# Installing and packaging only check: they never install packages themselves.
check-deps-play:
	./tools/install-deps.sh --check play

check-deps-package:
	./tools/install-deps.sh --check play package

# The web build also uses the play build's compilers, CMake and console fonts.
deps-web:
	./tools/install-deps.sh play web

clean:
	rm -rf build build-distro build-fuzz build-wasm build-web build-sanitize build-windows
