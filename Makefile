# Two commands for a newcomer: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local

.PHONY: deps build run test test-release test-asan bench install package screenshots clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/emberhold $(ARGS)

test-release: build
	ctest --preset release -j $(JOBS)

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

test: test-release test-asan

# The binary in PREFIX/bin, its assets in PREFIX/share/emberhold.
install: build
	cmake --install build/release --prefix $(PREFIX)

# A Debian package of the release build in build/release.
package: build
	cd build/release && cpack -G DEB

bench: build
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# Reference pictures for the README: the start screen, play, the result screen and the shop at
# five window shapes, the reward skin (offered after the fifth level), then each shipped level
# while the bot plays it, drawn in the real window on a virtual X server of its own. Counted runs with a screenshot take the fixed clock, so each
# picture is the same on any machine.
SHOT = SDL_AUDIODRIVER=dummy VIRTUAL_SCREEN=2000x2000x24 scripts/virtual-display.sh \
  ./build/release/emberhold --seed 1
screenshots: build
	@mkdir -p docs/screenshots
	@d=$$(mktemp -d) && $(SHOT) --frames 40 --data-dir $$d --screenshot docs/screenshots/start.png \
	  >/dev/null 2>&1 && rm -rf $$d && echo docs/screenshots/start.png
	@for size in 360x640 540x960 1080x1920 1280x720 1920x1080; do \
	  for shot in "start --frames 40" "play --autoplay --frames 300" \
	              "result --autoplay --screenshot-on result --frames 4000" \
	              "shop --autoplay shop --screenshot-on shop --frames 600"; do \
	    name=$${shot%% *}; args=$${shot#* }; d=$$(mktemp -d); \
	    $(SHOT) --window $$size $$args --data-dir $$d \
	      --screenshot docs/screenshots/$$name-$$size.png >/dev/null 2>&1 || { rm -rf $$d; exit 1; }; \
	    rm -rf $$d; echo docs/screenshots/$$name-$$size.png; \
	  done; \
	done
	@d=$$(mktemp -d) && $(SHOT) --level 4 --autoplay --screenshot-on reward --frames 6000 \
	  --data-dir $$d --screenshot docs/screenshots/reward.png >/dev/null 2>&1 && rm -rf $$d && \
	  echo docs/screenshots/reward.png
	@for f in assets/Levels/level*.json; do \
	  name=$$(basename $$f .json); number=$$(echo $$name | sed 's/^level0*//'); d=$$(mktemp -d); \
	  $(SHOT) --level $$number --autoplay --frames 300 --data-dir $$d \
	    --screenshot docs/screenshots/$$name.png >/dev/null 2>&1 || { rm -rf $$d; exit 1; }; \
	  rm -rf $$d; echo docs/screenshots/$$name.png; \
	done

clean:
	rm -rf build
