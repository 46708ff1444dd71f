# make play — install what is missing to build and play, build, and start the game in a window.
# make test — install what the tests need as well, build, and run the whole test suite.
# make install [PREFIX=/usr/local] [DESTDIR=…] — install the game, its desktop entry, icons,
#   metainfo and man page.
# make package — the same as a .deb in build/.
# make goldens — rewrite every golden image the suite compares from what the game draws now.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: play test goldens build build-play deps deps-play install package clean bench

play: build-play
	./build/vardenquest

test: build
	ctest --preset default -j $(JOBS)
	./tools/run-fuzzers.sh

goldens: build
	VQ_WRITE_GOLDEN=1 ctest --preset default -j $(JOBS)
	-git status --short tests/golden

bench: build
	./build/vq_bench

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-play: deps-play
	cmake --preset play
	cmake --build --preset play -j $(JOBS)

install: build-play
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

package: build-play
	./tools/install-deps.sh package
	cd build && cpack -G DEB

deps:
	./tools/install-deps.sh play test package

deps-play:
	./tools/install-deps.sh play

clean:
	rm -rf build build-fuzz
