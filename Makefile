# make play — install what is missing, build, and start the game in a window.
# make test — install what is missing, build, and run the whole test suite.
JOBS ?= $(shell nproc)

.PHONY: play test build deps clean bench

play: build
	./build/vardenquest

test: build
	ctest --preset default -j $(JOBS)
	./tools/run-fuzzers.sh

bench: build
	./build/vq_bench

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

deps:
	./tools/install-deps.sh

clean:
	rm -rf build build-fuzz
