# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= Release

ifeq ($(CI),true)
  WERROR := ON
else
  WERROR := OFF
endif

.PHONY: all deps configure build run test install package bench screenshots plots fuzz clean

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

# With PREFIX (and DESTDIR as packagers use it): the system-wide layout of cmake --install.
# Without: the plug-ins for the current user, in ~/.vst3 and ~/.lv2.
install: build
ifdef PREFIX
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"
else
	@scripts/install-plugins $(BUILD_DIR)
endif

# A Debian package of the system-wide layout under /usr, in $(BUILD_DIR)/package.
package: build
	@cpack --config $(BUILD_DIR)/CPackConfig.cmake -G DEB -B $(BUILD_DIR)/package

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
