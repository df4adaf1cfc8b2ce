#!/usr/bin/env bash
# The set-up scripts ask the configured build whether a program has a target. That answer must be
# the same every time: it once depended on a race between the target list and its reader.
#   target_checks.sh BUILD_DIR [ROUNDS]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/setup.sh"
dir=$1
rounds=${2:-20}

programs=()
for p in discora dice scurry featherdash skinconv; do
  # A program's folder adds its executable target once the program has a window (or, for
  # skinconv, at all); the core-only folders have none.
  grep -q "collection_program(" "$ROOT/$p/CMakeLists.txt" 2>/dev/null && programs+=("$p")
done
[ ${#programs[@]} -gt 0 ] || { echo "no program with an executable in this checkout"; exit 1; }

failures=0
for ((i = 0; i < rounds; i++)); do
  for p in "${programs[@]}"; do
    has_target "$dir" "$p" || { echo "round $i: $p reported as having no target"; failures=$((failures + 1)); }
  done
done
if has_target "$dir" "no-such-program"; then
  echo "a program that does not exist was reported as built"; failures=$((failures + 1))
fi
echo "${#programs[@]} programs, $rounds rounds, $failures wrong answers"
[ "$failures" -eq 0 ]
