#!/usr/bin/env bash
# The README's recipe for a study on a Slurm cluster (a job array, then a
# job that joins its parts), taken from the README as it stands and run on
# a one-node cluster of throw-away daemons started here: the joined
# summary must be that of one local `run` of the same files, but for the
# run times. Then the array submitted again after one variant's results
# were lost calculates only that one, and a study with a variant that
# fails has that variant's error row, as a local study does, and a join
# that says the study is not complete. Every daemon started here is
# stopped at the end, also on failure; exits 77 (skipped) with the reason
# when Slurm cannot start on this machine.
# Usage: tests/cli/slurm_recipe_test.sh KELLERIX_CLI README.md SAMPLE.gvp
set -euo pipefail
cli=$(realpath "$1")
readme=$(realpath "$2")
sample=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
for program in munged slurmctld slurmd sbatch sinfo squeue scancel; do
  command -v "$program" >/dev/null ||
    fail "$program is not installed (scripts/install-deps.sh installs slurm-wlm and munge)"
done
# shellcheck source=tests/cli/slurm_cluster.sh
source "$here/slurm_cluster.sh"
work=$(mktemp -d)
cleanup() {
  slurm_cluster_stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP  # a timeout or ^C ends through the cleanup too
export LC_ALL=C.UTF-8  # the same order of files for the shell here and in the jobs
unset LANGUAGE         # and the runner's Russian lines, which the checks read
mkdir -p "$work/bin"
ln -s "$cli" "$work/bin/kellerix-cli"
export PATH="$work/bin:$PATH"  # the jobs take the submitter's environment

# The recipe: from the batch script to the join, with this machine's
# cores for each task and two files a task (so the six files make three).
recipe=$(awk '/^    cat > study.sbatch/{on=1} on{print substr($0, 5)} on && /^    sbatch --dependency=/{exit}' "$readme")
grep -q 'kellerix-cli join ' <<<"$recipe" || fail "no Slurm recipe with its join found in $readme"
recipe=$(sed -E 's/--cpus-per-task=[0-9]+/--cpus-per-task=1/; s/^per=20$/per=2/; s|\(n \+ 19\) / 20|(n + 1) / 2|' <<<"$recipe")
grep -q '^per=2$' <<<"$recipe" && grep -q '(n + 1) / 2' <<<"$recipe" ||
  fail "the recipe's batch size (per=20, (n + 19) / 20) was not found: $recipe"
echo "$recipe"

started=$SECONDS
slurm_cluster_start "$work/cluster" || exit $?
echo "one-node cluster up in $(( SECONDS - started )) s"

# A study folder with the variants and the local study of the same files.
study() {  # study FOLDER --set ... : the variants of the sample in FOLDER/variants
  local folder=$1
  shift
  mkdir -p "$folder"
  (cd "$folder" && kellerix-cli vary "$sample" --set "Calculation period=0" --set "Results period=1" "$@" \
     --out variants >/dev/null)
}
# Runs the recipe in FOLDER and waits for its jobs; prints the join job's id.
submit() {
  local folder=$1 out
  out=$(cd "$folder" && bash -euo pipefail -c "$recipe") || fail "the recipe failed in $folder: $out"
  sed -n 's/^Submitted batch job //p' <<<"$out" | tail -n 1
}
wait_for_jobs() {
  slurm_cluster_wait 300 || { squeue >&2 || true; slurm_cluster_log_tail >&2; fail "the jobs did not end within 300 s"; }
}
without_seconds() {
  local column
  column=$(head -n 1 "$1" | tr ',' '\n' | grep -nx seconds | cut -d: -f1)
  [ -n "$column" ] || fail "$1 has no seconds column"
  awk -F, -v c="$column" 'BEGIN { OFS = "," } { $c = ""; print }' "$1"
}
same_summaries() {  # same_summaries LOCAL JOINED
  local expected joined
  expected=$(without_seconds "$1")
  joined=$(without_seconds "$2")
  [ "$joined" = "$expected" ] || fail "the joined summary $2 differs:$(diff <(echo "$expected") <(echo "$joined"))"
}

# A 2 × 3 sweep; beside it a study of two files, one of which fails (a
# negative time step), submitted at the same time.
study "$work/sweep" --set "Soil moisture=0.1,0.3" --set "Initial soil temperature=3,5,7"
study "$work/bad" --set "Time step=3600,-3600"
[ "$(ls "$work"/sweep/variants/*.gvp | wc -l)" = 6 ] || fail "the sweep's variants were not written"
(cd "$work/sweep" && kellerix-cli run variants/*.gvp --out whole >/dev/null 2>&1) || fail "the local study failed"
(cd "$work/bad" && kellerix-cli run variants/*.gvp --out whole >/dev/null 2>&1) && fail "the broken variant did not fail"

submitted=$SECONDS
join_job=$(submit "$work/sweep")
bad_join_job=$(submit "$work/bad")
wait_for_jobs
echo "array and join through Slurm in $(( SECONDS - submitted )) s"

cd "$work/sweep"
[ -d part1 ] && [ -d part2 ] && [ -d part3 ] && [ ! -e part4 ] || fail "not three array tasks: $(ls -d part* 2>&1)"
[ -f summary.csv ] || fail "the join wrote no summary: $(cat "slurm-$join_job.out" 2>&1)"
same_summaries whole/summary.csv summary.csv
[ "$(grep -c ',ok,' summary.csv)" = 6 ] || fail "not six calculated variants: $(cat summary.csv)"
grep -q 'не завершено' "slurm-$join_job.out" && fail "the join says the study is not complete: $(cat "slurm-$join_job.out")"

# The bad study: the failing variant's row as a local study writes it, and
# a join that says the study is not complete.
cd "$work/bad"
[ -f summary.csv ] || fail "the join of the bad study wrote no summary: $(cat "slurm-$bad_join_job.out" 2>&1)"
same_summaries whole/summary.csv summary.csv
[ "$(grep -c ',error,' summary.csv)" = 1 ] || fail "the failing variant has no error row: $(cat summary.csv)"
grep -q 'Исследование не завершено: без результатов файлов 1 из 2' "slurm-$bad_join_job.out" ||
  fail "the join of the bad study does not say it is incomplete: $(cat "slurm-$bad_join_job.out")"

# One variant's results lost: the array submitted again calculates it
# alone and takes the other five as they are.
cd "$work/sweep"
lost=$(ls -d part2/*/ | head -n 1)
rm -rf "$lost" summary.csv slurm-*.out
resubmitted=$SECONDS
submit "$work/sweep" >/dev/null
wait_for_jobs
echo "resubmitted array in $(( SECONDS - resubmitted )) s"
[ "$(cat slurm-*_*.out | grep -c 'уже рассчитан')" = 5 ] || fail "not five variants taken: $(cat slurm-*_*.out)"
[ "$(cat slurm-*_*.out | grep -c 'готово за')" = 1 ] || fail "not one variant calculated: $(cat slurm-*_*.out)"
same_summaries whole/summary.csv summary.csv
echo "slurm recipe: three array tasks joined give the summary of one run; resubmitted, only the lost variant is calculated ($(( SECONDS - started )) s in all)"
