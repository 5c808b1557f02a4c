# The two commands of the README: `make run` plays, `make test` runs the suite.
JOBS ?= $(shell nproc)
# kill -9 trials per harness, and seconds per fuzz target (all targets run at once).
TRIALS ?= 200
FUZZ_SECONDS ?= 600

.PHONY: deps build run test test-asan bench format clean crash-trials fuzz

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	@bash scripts/play.sh

test: build
	ctest --preset release -j $(JOBS)

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

crash-trials: build
	python3 scripts/crash_trials.py --saves $(TRIALS) --downloads $(TRIALS)

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/fuzz.sh

# Each benchmark program pinned to one core (BENCH_CPU), one after another; see
# docs/performance.md for the goals and what the ratios compare.
BENCH_CPU ?= 2
bench: build
	@for b in $$(find build/release/bench -type f -name 'bench_*' -perm -u+x | sort); do \
	  echo "== $$b (core $(BENCH_CPU))"; taskset -c $(BENCH_CPU) "$$b" || echo "== $$b failed"; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
