# Two commands do all the set-up on a fresh machine:
#   make run   — installs, builds, creates the default database and starts the program
#   make test  — installs, builds and runs every test
BUILD ?= build
JOBS  ?= $(shell nproc)
# ccache, when installed, makes a rebuild after a small change (or in a second checkout) quick.
CCACHE := $(shell command -v ccache 2>/dev/null)
LAUNCHER := $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache,-UCMAKE_CXX_COMPILER_LAUNCHER)
# The three programs; `make run` builds only these, `make test` everything.
PROGRAMMAS := quira-advies quira QuiraAdviesAlias

.PHONY: all deps configure build programs run test bench package clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMMAS)

# QUIRA_SERVER=postgresql://user@host/dbname puts the database on that server instead of in a folder.
run: programs
	@if [ -n "$${QUIRA_SERVER:-}" ]; then \
	  $(BUILD)/apps/QuiraAdviesAlias/QuiraAdviesAlias --server "$$QUIRA_SERVER"; \
	else \
	  $(BUILD)/apps/QuiraAdviesAlias/QuiraAdviesAlias --dir "$${QUIRA_DATA_DIR:-$${XDG_DATA_HOME:-$$HOME/.local/share}/QuiraAdvies2015}"; \
	fi
	@$(BUILD)/apps/quira-advies/quira-advies

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every benchmark runs, also after one that failed; the run fails at the end naming those that did.
bench: build
	@mislukt=""; for b in $(BUILD)/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || mislukt="$$mislukt $$(basename $$b)"; fi; done; \
	if [ -n "$$mislukt" ]; then echo "make bench: failed:$$mislukt" >&2; exit 1; fi

# A Debian package of the three programs and their files (build/quira-advies_<version>_<arch>.deb).
package: programs
	@cd $(BUILD) && cpack -G DEB

clean:
	@rm -rf $(BUILD)
