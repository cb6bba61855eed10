#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own. The layers,
# lowest first: model, solver, results, simulation; the runner (cli) and
# the window (ui) sit on top and do not include each other. Tests and
# benchmarks may include the layer they test and everything below it.
# Usage: scripts/check-layers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

rank() {
  case "$1" in
    model) echo 0 ;; solver) echo 1 ;; results) echo 2 ;; simulation) echo 3 ;;
    plots) echo 4 ;; cli|ui) echo 5 ;; *) echo "" ;;
  esac
}

status=0
while IFS= read -r file; do
  # The layer of the file: src/<layer>/... or tests/<layer>/...
  layer=$(echo "$file" | cut -d/ -f2)
  own=$(rank "$layer")
  [ -n "$own" ] || continue
  while IFS= read -r line; do
    inc=$(echo "$line" | sed -E 's/^[0-9]+:#include "([^"]+)".*/\1/')
    target=${inc%%/*}
    their=$(rank "$target")
    [ -n "$their" ] || continue
    lineno=${line%%:*}
    if [ "$their" -gt "$own" ] || { [ "$their" -eq 5 ] && [ "$target" != "$layer" ]; }; then
      echo "$file:$lineno: $layer includes $inc from the layer above it ($target)"
      status=1
    fi
  done < <(grep -n -E '^#include "[a-z_]+/' "$file" || true)
done < <(find src tests -name '*.h' -o -name '*.cpp' | sort)

[ $status -eq 0 ] && echo "layers: every include points downward"
exit $status
