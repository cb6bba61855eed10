#!/usr/bin/env bash
# Rewrites the stored results of tests/data/stored/<case>/expected from the
# runner of the given build (default build/RelWithDebInfo). Only for a
# change that is meant to move results: say so in the commit message.
set -euo pipefail
cd "$(dirname "$0")/.."
cli="$PWD/${1:-build/RelWithDebInfo}/src/cli/kellerix-cli"
for case_dir in tests/data/stored/*/; do
  name=$(basename "$case_dir")
  work=$(mktemp -d)
  cp "$case_dir"/input/* "$work"/
  (cd "$work" && "$cli" run "$name.gvp" --out results --field --threads 1 >/dev/null 2>&1)
  rm -rf "$case_dir/expected" && mkdir -p "$case_dir/expected"
  for f in wall1.csv wall2.csv floor.csv levels.csv floor_total.csv; do cp "$work/results/$f" "$case_dir/expected/"; done
  # The large files are kept as their digests.
  (cd "$work" && sha256sum results/field.csv $(ls SurfTempFile*.txt 2>/dev/null)) > "$case_dir/expected/digests.txt"
  rm -rf "$work"
  echo "stored: $name"
done
