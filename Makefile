# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= Release

ifeq ($(CI),true)
  WERROR := ON
else
  WERROR := OFF
endif

.PHONY: all deps configure build run test install bench screenshots plots fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVANTREL_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	@scripts/run $(BUILD_DIR)

test: build
	@scripts/test $(BUILD_DIR)

install: build
	@scripts/install-plugins $(BUILD_DIR)

bench: build
	@$(BUILD_DIR)/bench/vantrel_bench --benchmark_counters_tabular=true
	@$(BUILD_DIR)/bench/vantrel_peer_bench --benchmark_counters_tabular=true
	@scripts/with-display $(BUILD_DIR)/bench/vantrel_editor_bench --benchmark_counters_tabular=true

screenshots: build
	@scripts/screenshots $(BUILD_DIR) docs/screenshots

plots: build
	@scripts/plots $(BUILD_DIR) docs

fuzz: deps
	@scripts/fuzz

clean:
	rm -rf $(BUILD_DIR) build-fuzz
