# The README's two commands: `make run` (build and launch the desktop app) and `make test` (build and run every test).
SHELL := /bin/bash
ROOT := $(abspath .)
UI_DIST := $(ROOT)/ui/dist
HOST_BUILD := $(ROOT)/build/host
HAS_HOST := $(wildcard host/CMakeLists.txt)

.PHONY: run test deps ui host serve clean

deps:
	scripts/install-deps

ui: deps
	cd ui && npm run build

host: ui
ifneq ($(HAS_HOST),)
	cmake -S host -B $(HOST_BUILD) -DCMAKE_BUILD_TYPE=Release -DZELTO_UI_DIST=$(UI_DIST)
	cmake --build $(HOST_BUILD) -j2
endif

run: host
ifneq ($(HAS_HOST),)
	$(HOST_BUILD)/zelto-rurovud
else
	@echo "The desktop host is not built yet; serving the interface for a browser instead."
	cd ui && node scripts/serve-dist.mjs 4173
endif

# The interface alone, for a browser, at http://127.0.0.1:4173/
serve: ui
	cd ui && node scripts/serve-dist.mjs 4173

test: host
	scripts/test-all

clean:
	rm -rf build ui/dist ui/build icons/build
