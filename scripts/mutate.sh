#!/usr/bin/env bash
# Plants simple faults in game sources one at a time, rebuilds, runs the tests of the source's folder
# (tests/game -> game_tests, tests/engine -> engine_tests) and lists the faults no test noticed.
#
#   scripts/mutate.sh [--max N] [--seed S] FILE...
#
# Faults: a comparison turned (< <=, > >=, == !=), an arithmetic operator swapped (+ -, * /), a whole
# number one more or less, an early "return;" taken away. With --max only N faults a file are tried,
# drawn with the seed (default 1). Builds with the gcc-release preset in build/gcc-release; every file is
# put back as it was, also when the script is stopped. Prints "FILE:LINE: was -> now" for each survivor and
# the kill rate at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

max=0
seed=1
files=()
while (($#)); do
  case "$1" in
    --max) max="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    *) files+=("$1"); shift ;;
  esac
done
((${#files[@]})) || { echo "usage: scripts/mutate.sh [--max N] [--seed S] FILE..." >&2; exit 6; }

preset=gcc-release
build=build/$preset
[[ -d $build ]] || CMAKE_CXX_COMPILER_LAUNCHER=ccache cmake --preset $preset >/dev/null
cmake --build --preset $preset --parallel 8 >/dev/null

backup=$(mktemp -d)
current=""
restore() { [[ -n $current ]] && cp "$backup/original" "$current"; rm -rf "$backup"; }
trap restore EXIT INT TERM

# One fault a line of output: LINE<TAB>COLUMN<TAB>WAS<TAB>NOW (columns from 0).
faults() {
  python3 - "$1" "$max" "$seed" <<'PY'
import random, re, sys
path, limit, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
swaps = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "==", "+": "-", "-": "+", "*": "/", "/": "*"}
operator = re.compile(r"(?<=[\w)\]]) (<=|>=|==|!=|<|>|\+|-|\*|/) (?=[\w(!-])")
number = re.compile(r"(?<![\w.])(\d+)(?![\w.])")
found = []
for n, line in enumerate(open(path), 1):
    code = line.split("//")[0]
    if code.lstrip().startswith(("#", "t.", "KNOCKABOUT_")) or '"' in code:
        continue
    for m in operator.finditer(code):
        found.append((n, m.start(1), m.group(1), swaps[m.group(1)]))
    for m in number.finditer(code):
        value = int(m.group(1))
        found.append((n, m.start(1), m.group(1), str(value + 1)))
        if value > 0:
            found.append((n, m.start(1), m.group(1), str(value - 1)))
    at = code.find(" return;")
    if at >= 0 and code.strip() != "return;":
        found.append((n, at + 1, "return;", ";"))
if limit > 0 and len(found) > limit:
    random.Random(seed).shuffle(found)
    found = sorted(found[:limit])
for f in found:
    print("\t".join(map(str, f)))
PY
}

plant() {  # FILE LINE COLUMN WAS NOW
  python3 - "$@" <<'PY'
import sys
path, line, column, was, now = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
lines = open(path).read().split("\n")
text = lines[line - 1]
assert text[column:column + len(was)] == was, (text, column, was)
lines[line - 1] = text[:column] + now + text[column + len(was):]
open(path, "w").write("\n".join(lines))
PY
}

tried=0
killed=0
survivors=()
for file in "${files[@]}"; do
  folder=$(echo "$file" | cut -d/ -f1)
  tests=$build/tests/${folder}_tests
  cp "$file" "$backup/original"
  current=$file
  while IFS=$'\t' read -r line column was now; do
    plant "$file" "$line" "$column" "$was" "$now"
    if cmake --build --preset $preset --parallel 8 --target "${folder}_tests" >/dev/null 2>&1; then
      tried=$((tried + 1))
      if timeout -s KILL 300 "$tests" --gtest_brief=1 >/dev/null 2>&1; then
        survivors+=("$file:$line: $was -> $now")
        echo "survived $file:$line: $was -> $now"
      else
        killed=$((killed + 1))
      fi
    fi
    cp "$backup/original" "$file"
  done < <(faults "$file")
  current=""
done
# Leaves the build as the sources are.
cmake --build --preset $preset --parallel 8 >/dev/null

echo "survivors:"
for s in "${survivors[@]+"${survivors[@]}"}"; do echo "  $s"; done
if ((tried)); then
  echo "killed $killed of $tried faults ($((100 * killed / tried))%)"
else
  echo "no fault could be planted"
fi
