# The two commands of the README: `make run` plays, `make test` runs the suite.
JOBS ?= $(shell nproc)
# kill -9 trials per harness, and seconds per fuzz target (all targets run at once), or a
# fixed number of inputs from a fixed seed (FUZZ_RUNS, what CI uses).
TRIALS ?= 200
FUZZ_SECONDS ?= 600
FUZZ_RUNS ?= 0

.PHONY: deps build build-asan run test package install icons test-asan bench format clean crash-trials fuzz autoplay soak soak-short

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	@bash scripts/play.sh

# A test that fails is run once more before it counts: the window tests under Xvfb drive the
# game by real time, and a machine busy with other work can starve one of its frames. A test
# that fails twice fails the run.
CTEST_RETRY ?= --repeat until-pass:2

test: build
	ctest --preset release -j $(JOBS) $(CTEST_RETRY)

# A .deb in build/release/ (its dependencies found by dpkg-shlibdeps).
package: build
	cmake --build --preset release --target package

# Into PREFIX (default /usr/local), as `cmake --install` does; DESTDIR is honoured.
PREFIX ?= /usr/local
install: build
	cmake --install build/release --prefix $(PREFIX)

# The icons of packaging/icons/, drawn again from the car and robot models (checked in).
icons: build
	/usr/bin/python3 scripts/render-icons.py

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS) $(CTEST_RETRY)

crash-trials: build
	python3 scripts/crash_trials.py --saves $(TRIALS) --downloads $(TRIALS) --garage $(TRIALS) \
	  --copies $(TRIALS)

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_RUNS=$(FUZZ_RUNS) JOBS=$(JOBS) bash scripts/fuzz.sh

# Each benchmark program pinned to one core (BENCH_CPU), one after another; see
# docs/performance.md for the goals and what the ratios compare. The window benchmarks
# (bench_render_*) need a display: when xvfb-run is there they run under it on two cores
# (BENCH_CPUS), with Mesa's software rasteriser at one and at two threads; otherwise they say
# they were skipped.
BENCH_CPU ?= 2
BENCH_CPUS ?= 2,3
bench: build
	@for b in $$(find build/release/bench -type f -name 'bench_*' -perm -u+x | sort); do \
	  case "$$(basename $$b)" in \
	  bench_render_*) \
	    if ! command -v xvfb-run >/dev/null; then echo "== $$b skipped (no xvfb-run)"; continue; fi; \
	    for t in 1 2; do echo "== $$b (cores $(BENCH_CPUS), LP_NUM_THREADS=$$t)"; \
	      LP_NUM_THREADS=$$t SDL_AUDIODRIVER=dummy taskset -c $(BENCH_CPUS) \
	        xvfb-run -a -s "-screen 0 1280x720x24" "$$b" || echo "== $$b failed"; done ;; \
	  *) echo "== $$b (core $(BENCH_CPU))"; taskset -c $(BENCH_CPU) "$$b" || echo "== $$b failed" ;; \
	  esac; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build

# Long runs by hand (docs/testing.md): the bot's win of level 1 for seeds 1-10 in both builds,
# and the soak (3600 s release, 600 s under the sanitizers; seconds of the run's unscaled clock,
# which a headless run advances by its fixed frame time, so it takes less on the wall).
SEEDS ?= 1 2 3 4 5 6 7 8 9 10
autoplay: build build-asan
	@for b in release asan; do for s in $(SEEDS); do d=$$(mktemp -d); \
	  build/$$b/steel-patrol --headless --seed $$s --persistent-dir $$d --autoplay \
	    --dump-state $$d/a.json --log-level error || { echo "== $$b seed $$s FAILED ($$d)"; exit 1; }; \
	  echo "== $$b seed $$s won"; rm -rf $$d; done; done

SOAK_SECONDS ?= 3600
SOAK_ASAN_SECONDS ?= 600
soak: build build-asan
	@bash scripts/soak.sh release $(SOAK_SECONDS)
	@bash scripts/soak.sh asan $(SOAK_ASAN_SECONDS)

# The short soak of .ci/run: 300 s, release, memory within 1.10 x, frame times not judged.
soak-short: build
	@bash scripts/soak.sh release 300
