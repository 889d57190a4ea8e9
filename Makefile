# Two entry points for newcomers: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= 2

.PHONY: deps configure build run test bench references clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	@scripts/run-velunor $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: build
	@scripts/run-benchmarks $(BUILD_DIR)

# Rewrites the whole-seal reference pictures and golden hashes after an intended drawing change.
references: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target test_reference
	@VELUNOR_UPDATE_REFERENCES=1 QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bin/test_reference
	@git status --short tests/reference/data

clean:
	rm -rf $(BUILD_DIR)
