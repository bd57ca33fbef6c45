# `make run` and `make test` do everything on a fresh Debian 12 machine.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Extra CMake options for the first configure (e.g. `make configure CMAKE_ARGS=-DVERDAMIRA_PCH=ON`).
CMAKE_ARGS ?=
# Test entries run at once; many of them spend their time waiting on a child process or a timer.
TEST_JOBS ?= $(JOBS)

.PHONY: deps configure build run test test-fast bench clean install-desktop format

deps:
	@bash scripts/install-deps.sh

# Configures once; after that the build re-runs CMake by itself whenever a CMake file changes.
configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The launcher and the "verdamira:" link handler for this user.
install-desktop: build
	@bash scripts/install-desktop-entry.sh $(BUILD_DIR)/verdamira || echo "Could not register the desktop entry; the program runs all the same."

run: install-desktop
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "No display found; starting under Xvfb."; \
		xvfb-run -a -s "-screen 0 1920x1080x24" $(BUILD_DIR)/verdamira; \
	else \
		$(BUILD_DIR)/verdamira; \
	fi

# Each test case in a process of its own (forked from one per few suites), so a crash names its test;
# the CTest summary comes last.
test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(TEST_JOBS)

# For developers: the cases of a suite share one process; a crash takes the rest of its suite along.
test-fast: build
	@bash scripts/test-fast.sh $(BUILD_DIR)/tests/verdamira_core_tests $(JOBS)
	@bash scripts/test-fast.sh $(BUILD_DIR)/tests/verdamira_tests $(JOBS)

bench: build
	@cmake --build $(BUILD_DIR) --target verdamira_bench -j $(JOBS)
	@$(BUILD_DIR)/bench/verdamira_bench

# Formats every C++ file as CI expects it.
format: deps
	@bash scripts/check-format.sh fix

clean:
	@rm -rf $(BUILD_DIR)
