# Thin wrapper over CMake: `make` builds build/orvane and build/navtool,
# `make run` starts the program on the sample data, `make test` builds the
# sanitized test tree and runs ctest, `make bench` builds the benchmarks
# (Release) and runs each of them, `make fuzz` builds the fuzz targets and runs
# each for FUZZ_SECONDS, `make install` installs the program, navtool, its
# man page, its bash completion and its data files (share/navtool) under
# PREFIX (/usr/local), the folder the build compiles in. Each first
# installs what the machine lacks for it (scripts/install-deps; a look at a
# few files when nothing is missing).
BUILD      ?= build
TEST_BUILD ?= build-test
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX     ?= /usr/local
# WERROR=1 turns compiler warnings into errors (CI sets it).
WERROR_FLAG = $(if $(filter 1 ON on yes,$(WERROR)),-DORVANE_WERROR=ON,-DORVANE_WERROR=OFF)

.PHONY: all build run install test bench fuzz clean format format-check deps-build deps-test deps-bench deps-fuzz

# The first rule is the one a bare `make` makes.
all: build

deps-build deps-test deps-bench deps-fuzz:
	@scripts/install-deps $(@:deps-%=%)

build: deps-build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	rm -rf $(BUILD)/demo
	mkdir -p $(BUILD)/demo
	cp -R examples/. $(BUILD)/demo/
	@if [ -x examples/make-demo.sh ]; then examples/make-demo.sh $(BUILD) $(BUILD)/demo; fi
	cd $(BUILD)/demo && ../orvane

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

test: deps-test
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORVANE_TESTS=ON \
	  -DORVANE_SANITIZE=ON -DORVANE_FAULT_INJECTION=ON $(WERROR_FLAG) >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The benchmarks run in a scratch folder: the sort makes its work file in the
# current directory. Then the whole program against sort, cp and the floors
# (bench/paged_floor.cpp), on data written into $(BUILD)/bench and on the
# world sample loaded as make run loads it (the floors' page transfers need
# strace, peak memory /usr/bin/time, the instruction count valgrind); and
# navtool's commands on the world sample against its dump, and the dump
# against cat of its output (bench/run_navtool.sh).
bench: deps-bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DORVANE_BENCH=ON \
	  -DORVANE_SANITIZE=OFF -DORVANE_FAULT_INJECTION=OFF >/dev/null
	cmake --build $(BENCH_BUILD) --target benchmarks orvane navtool -j $(JOBS)
	rm -rf $(BENCH_BUILD)/run && mkdir -p $(BENCH_BUILD)/run
	cd $(BENCH_BUILD)/run && for b in ../bench/*_bench; do echo "== $$b"; $$b || exit 1; done
	$(BENCH_BUILD)/navtool load examples/world.csv $(BENCH_BUILD)/WORLD.DAT
	bench/run_programs.sh $(BENCH_BUILD)/orvane $(BENCH_BUILD)/bench/bench_data \
	  $(BENCH_BUILD)/bench/paged_floor $(BUILD)/bench $(BENCH_BUILD)/WORLD.DAT
	bench/run_navtool.sh $(BENCH_BUILD)/navtool examples/world.csv $(BUILD)/bench/navtool

# The fuzz targets, built by Clang with libFuzzer and the sanitizers, run at
# once for FUZZ_SECONDS each from the seeds in fuzz/corpus.
fuzz: deps-fuzz
	@# A build folder from the time the fuzz targets were a project of their own
	@if grep -qs '^CMAKE_HOME_DIRECTORY.*/fuzz$$' $(FUZZ_BUILD)/CMakeCache.txt; then rm -rf $(FUZZ_BUILD); fi
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DORVANE_FUZZ=ON $(WERROR_FLAG) >/dev/null
	cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)
	fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Our C++ sources as .clang-format lays them out: format-check changes
# nothing and fails on the first file that differs, format rewrites them.
FORMAT_SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)
format-check:
	@clang-format --dry-run --Werror $(FORMAT_SOURCES) && echo "clang-format: every source as .clang-format lays it out"
format:
	clang-format -i $(FORMAT_SOURCES)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
