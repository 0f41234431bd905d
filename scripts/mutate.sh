#!/usr/bin/env bash
# Mutation testing: plants one simple fault at a time in the given sources (an operator swapped, a number
# moved by one, a negation dropped, true and false swapped, an early return removed; scripts/mutate.py finds
# them), rebuilds the tests incrementally in build/mutate (the release compiler settings, with the tests),
# runs the test executable, puts the file back, and ends with the mutants no test noticed and the kill rate.
# A mutant that does not compile counts for neither side; one that makes the tests hang counts as killed.
# The file is restored after every mutant and on any exit, Ctrl-C included.
#
# Usage: scripts/mutate.sh [--max N] [--seed S] [--retry RESULTS] [--tests TARGET] [--filter GTEST_FILTER]
#                          [--timeout SEC] FILE...
#   --max N      at most N mutants per file, a random sample (default: all)
#   --seed S     seed of that sample (default 1)
#   --retry R    only the survivors listed in R, the results of an earlier run (FILE... then optional)
#   --tests T    the test executable to build and run (default game_tests)
#   --filter F   a --gtest_filter for it (default: every test)
#   --timeout S  seconds one run of the tests may take (default 30)
# Results: build/mutate/mutants.tsv (status, file, line, old, new, the line), the summary on stdout.
set -euo pipefail
cd "$(dirname "$0")/.."

MAX="" SEED=1 RETRY="" TESTS=game_tests FILTER="*" TIMEOUT=30 FILES=()
while (($#)); do
  case "$1" in
    --max) MAX=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    --retry) RETRY=$2; shift 2 ;;
    --tests) TESTS=$2; shift 2 ;;
    --filter) FILTER=$2; shift 2 ;;
    --timeout) TIMEOUT=$2; shift 2 ;;
    -h | --help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "mutate: unknown option $1" >&2; exit 2 ;;
    *) FILES+=("$1"); shift ;;
  esac
done
if [[ -n $RETRY ]] && ((${#FILES[@]} == 0)); then
  mapfile -t FILES < <(awk -F'\t' '$1 == "survived" && !seen[$2]++ { print $2 }' "$RETRY")
fi
((${#FILES[@]})) || { echo "usage: scripts/mutate.sh [--max N] [--seed S] [--retry R] [--tests T] [--filter F] [--timeout S] FILE..." >&2; exit 2; }
for f in "${FILES[@]}"; do [[ -f $f ]] || { echo "mutate: no file $f" >&2; exit 2; }; done

BUILD=build/mutate
WORK=$(mktemp -d)
BACKUP="" PLANTED=""
# Puts a planted file back; runs after every mutant and on any way out. The copy takes a new time stamp,
# so the next build compiles the original again (ccache makes that cheap) rather than keep the mutant.
restore() {
  if [[ -n $PLANTED ]]; then cp "$BACKUP" "$PLANTED"; PLANTED=""; fi
}
trap 'restore; rm -rf "$WORK"' EXIT
trap 'echo; echo "mutate: interrupted, sources restored" >&2; exit 130' INT TERM

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [[ ! -f $BUILD/build.ninja ]]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
    -DKNOCKABOUT_TESTS=ON -DKNOCKABOUT_BENCHMARKS=OFF "${launcher[@]}" >"$WORK/configure.log" 2>&1 ||
    { cat "$WORK/configure.log" >&2; exit 1; }
fi
build() { cmake --build "$BUILD" --target "$TESTS" --parallel "${MUTATE_JOBS:-8}" >"$WORK/build.log" 2>&1; }
# 0 when every test passes; timeout's 124 when they hang.
run_tests() {
  timeout --kill-after=5 "$TIMEOUT" "$BUILD/tests/$TESTS" --gtest_filter="$FILTER" --gtest_fail_fast \
    --gtest_brief=1 >"$WORK/test.log" 2>&1
}

echo "mutate: building $TESTS in $BUILD"
build || { tail -n 40 "$WORK/build.log" >&2; echo "mutate: the unmutated build fails" >&2; exit 1; }
run_tests || { tail -n 40 "$WORK/test.log" >&2; echo "mutate: the unmutated tests fail" >&2; exit 1; }

max_args=()
[[ -n $MAX ]] && max_args=(--max "$MAX")
if [[ -n $RETRY ]]; then
  # A survivor is known by its file, line and the text it swaps.
  python3 scripts/mutate.py list "${FILES[@]}" | awk -F'\t' '
    NR == FNR { if ($1 == "survived") want[$2 FS $3 FS $4 FS $5]; next }
    ($1 FS $2 FS $4 FS $5) in want' "$RETRY" - >"$WORK/mutants"
else
  python3 scripts/mutate.py list "${max_args[@]}" --seed "$SEED" "${FILES[@]}" >"$WORK/mutants"
fi
total=$(wc -l <"$WORK/mutants")
RESULTS=$BUILD/mutants.tsv
: >"$RESULTS"
start=$SECONDS n=0 killed=0 hung=0 survived=0 broken=0
# The list comes in on its own descriptor, so nothing the loop runs can read from it.
while IFS=$'\t' read -r -u 3 file line column old new; do
  n=$((n + 1))
  BACKUP=$WORK/original
  cp "$file" "$BACKUP"
  PLANTED=$file
  python3 scripts/mutate.py apply "$file" "$line" "$column" "$old" "$new"
  source_line=$(sed -n "${line}p" "$BACKUP" | sed 's/^ *//')
  rc=0
  if build; then run_tests || rc=$?; else rc=-1; fi
  case $rc in
    -1) status=uncompiled broken=$((broken + 1)) ;;
    0) status=survived survived=$((survived + 1)) ;;
    124 | 137) status=hung killed=$((killed + 1)) hung=$((hung + 1)) ;;
    *) status=killed killed=$((killed + 1)) ;;
  esac
  restore
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$status" "$file" "$line" "$old" "$new" "$source_line" >>"$RESULTS"
  printf '[%d/%d] %-10s %s:%s: %s -> %s\n' "$n" "$total" "$status" "$file" "$line" "$old" "${new:-(nothing)}" >&2
done 3<"$WORK/mutants"
build || true  # leave the build matching the restored sources

echo
echo "Survivors:"
awk -F'\t' '$1 == "survived" { printf "  %s:%s: %s -> %s    %s\n", $2, $3, $4, ($5 == "" ? "(nothing)" : $5), $6 }' "$RESULTS"
scored=$((killed + survived))
rate=$(awk -v k="$killed" -v s="$scored" 'BEGIN { printf "%.1f", s ? 100 * k / s : 0 }')
echo "mutate: $total mutants: $killed killed ($hung by hanging), $survived survived, $broken did not compile;" \
  "kill rate $rate% of $scored; $((SECONDS - start)) s"
