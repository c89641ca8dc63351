# Thin wrapper over CMake: `make` builds build/orvane, `make run` starts it on
# the sample data, `make test` builds the sanitized test tree and runs ctest.
BUILD      ?= build
TEST_BUILD ?= build-test
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test bench fuzz clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	rm -rf $(BUILD)/demo
	mkdir -p $(BUILD)/demo
	cp -R examples/. $(BUILD)/demo/
	@if [ -x examples/make-demo.sh ]; then examples/make-demo.sh $(BUILD) $(BUILD)/demo; fi
	cd $(BUILD)/demo && ../orvane

test:
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORVANE_TESTS=ON \
	  -DORVANE_SANITIZE=ON -DORVANE_FAULT_INJECTION=ON >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
