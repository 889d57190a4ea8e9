# Two entry points for newcomers: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= 2
FUZZ_SECONDS ?= 60

PREFIX ?= /usr/local

.PHONY: deps configure build run test test-asan check-layers check-format format bench fuzz references clean install package

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	@scripts/run-velunor $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest -LE bench --output-on-failure -j$(JOBS)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer; the first report fails.
ASAN_DIR ?= build-asan
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build $(ASAN_DIR) -j$(JOBS)
	@cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest -LE bench --output-on-failure -j$(JOBS)

# `make install PREFIX=/opt/velunor`; `make package` builds the Debian package in the build folder.
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: build
	@cd $(BUILD_DIR) && cpack -G DEB

check-layers:
	@scripts/check-layers

# Every C++ file as .clang-format makes it; `make format` rewrites the ones that differ.
check-format: deps
	@scripts/check-format

format: deps
	@scripts/check-format --fix

# Every benchmark, one at a time, with its figures (`ctest -L bench -R NAME` for one).
bench: build
	@cd $(BUILD_DIR) && ctest -L bench --verbose

# libFuzzer targets, built with clang in build-fuzz; FUZZ_SECONDS per target.
fuzz: deps
	@scripts/fuzz $(FUZZ_SECONDS)

# Rewrites the whole-seal reference pictures, golden hashes and sample designs after an
# intended change of the drawing or of the design file.
references: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target test_reference
	@VELUNOR_UPDATE_REFERENCES=1 QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bin/test_reference
	@git status --short tests/reference/data tests/data/designs

clean:
	rm -rf $(BUILD_DIR)
