# The README's two commands: `make run` (build and launch the desktop app) and `make test` (build and run every test).
SHELL := /bin/bash
ROOT := $(abspath .)
UI_DIST := $(ROOT)/ui/dist
HOST_BUILD := $(ROOT)/build/host
HAS_HOST := $(wildcard host/CMakeLists.txt)
# Brotli quality of the embedded UI: full for the app users run, fast for test builds (same bytes served).
ASSET_QUALITY ?= 11

.PHONY: run test deps ui host serve clean package

deps:
	scripts/install-deps

ui: deps
	cd ui && npm run build

host: ui
ifneq ($(HAS_HOST),)
	cmake -S host -B $(HOST_BUILD) -DCMAKE_BUILD_TYPE=Release -DZELTO_UI_DIST=$(UI_DIST) \
	  -DZELTO_ASSET_QUALITY=$(ASSET_QUALITY)
	cmake --build $(HOST_BUILD) -j2
endif

run: host
ifneq ($(HAS_HOST),)
	$(HOST_BUILD)/zelto-rurovud
else
	@echo "The desktop host is not built yet; serving the interface for a browser instead."
	cd ui && node scripts/serve-dist.mjs 4173
endif

# The Debian package, build/zelto-rurovud_<version>_amd64.deb, from a build of its own at full Brotli quality
# (the test build in build/host is never packaged).
PACKAGE_BUILD := $(ROOT)/build/package
package: ui
	cmake -S host -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DZELTO_UI_DIST=$(UI_DIST) \
	  -DZELTO_ASSET_QUALITY=11 -DBUILD_TESTING=OFF
	cmake --build $(PACKAGE_BUILD) -j2 --target zelto-rurovud
	packaging/build-deb $(PACKAGE_BUILD)/zelto-rurovud build

# The interface alone, for a browser, at http://127.0.0.1:4173/
serve: ui
	cd ui && node scripts/serve-dist.mjs 4173

# The build's seconds are recorded with the suites' in build/test-times.txt.
test: ASSET_QUALITY = 5
test:
	@mkdir -p build; start=$$(date +%s); \
	  $(MAKE) --no-print-directory host ASSET_QUALITY=$(ASSET_QUALITY); status=$$?; \
	  echo "build $$(( $$(date +%s) - start ))" > build/build-time.txt; exit $$status
	scripts/test-all

clean:
	rm -rf build ui/dist ui/build icons/build
