#!/usr/bin/env bash
# The README's recipe for a study spread over machines with GNU parallel,
# taken from the README as it stands and run on this machine alone
# (`-S :`, two files a call, so two batches): the joined summary must be
# that of one `run` of all the files, but for the run times.
# Usage: tests/cli/parallel_recipe_test.sh KELLERIX_CLI README.md SAMPLE.gvp
set -euo pipefail
cli=$1
readme=$2
sample=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v parallel >/dev/null || fail "GNU parallel is not installed (scripts/install-deps.sh installs it)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8  # the same order of files for ls and the shell
# The recipe calls kellerix-cli by name; parallel asks once for a citation.
mkdir -p "$work/bin" "$work/home/.parallel"
ln -s "$cli" "$work/bin/kellerix-cli"
touch "$work/home/.parallel/will-cite"
export PATH="$work/bin:$PATH" HOME="$work/home"

# The recipe: from its `parallel` line to the join, with this machine for
# the hosts and two files a call.
recipe=$(awk '/^    ls variants\/.*\| parallel /{on=1} on{print substr($0, 5)} on && /^    kellerix-cli join /{exit}' "$readme")
grep -q 'kellerix-cli join .*--out summary.csv' <<<"$recipe" || fail "no GNU parallel recipe with its join found in $readme"
recipe=$(sed -E 's/-S [^ ]+/-S :/; s/-N [0-9]+/-N 2/' <<<"$recipe")
echo "$recipe"

# Four short variants of the stored calculation.
cd "$work"
kellerix-cli vary "$sample" --set "Calculation period=0" --set "Results period=1" \
  --set "Soil moisture=0.1,0.3" --set "Initial soil temperature=5,7" --out variants >/dev/null
[ "$(ls variants/*.gvp | wc -l)" = 4 ] || fail "the variants were not written"

kellerix-cli run variants/*.gvp --out whole 2>/dev/null
bash -euo pipefail -c "$recipe" 2>/dev/null
[ -f part1/summary.csv ] && [ -f part2/summary.csv ] && [ ! -e part3 ] || fail "not two batches: $(ls -d part*)"

# Both summaries without the run-time column.
without_seconds() {
  local column
  column=$(head -n 1 "$1" | tr ',' '\n' | grep -nx seconds | cut -d: -f1)
  [ -n "$column" ] || fail "$1 has no seconds column"
  awk -F, -v c="$column" 'BEGIN { OFS = "," } { $c = ""; print }' "$1"
}
expected=$(without_seconds whole/summary.csv)
joined=$(without_seconds summary.csv)
[ "$(grep -c ',ok,' <<<"$expected")" = 4 ] || fail "the single run did not calculate all four: $expected"
[ "$joined" = "$expected" ] || fail "the joined summary differs:$(diff <(echo "$expected") <(echo "$joined"))"
echo "parallel recipe: two batches joined give the summary of one run"
