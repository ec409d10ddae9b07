#!/usr/bin/env bash
# Before and after in one run: the date step of bench_wheel, the start-up of
# bench_startup and the dial benches (bench_doubledial's full redraw and drag,
# bench_harmonicdial's worst redraw), from two builds of the program (e.g. a build of
# commit 4cb1159 in its own worktree and this one), run alternately so that both see
# the same machine.
#
#   bench/before_after.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [ROUNDS]
#
# The builds need only the bench targets (bench_wheel bench_startup bench_doubledial
# bench_harmonicdial). Both wheel benches run on the same offscreen screen of 1366 x
# 768 units at twice the scale (an older bench_wheel would otherwise have the
# offscreen screen's own 800 x 600 pixels). Prints the medians over the rounds, the
# after/before ratios and the goal line: no step slower (the worst ratio at most 1.05).
set -euo pipefail
before=${1:?before build dir}; after=${2:?after build dir}; rounds=${3:-5}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s' '{"screens":[{"name":"bench","x":0,"y":0,"width":2732,"height":1536,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}' \
    >"$work/screen.json"

median() { sort -g | awk '{a[NR]=$1} END {if (NR == 0) print "nan"; else if (NR%2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b + 0 > 0 && a != "nan") printf "%.3f", a/b; else print "nan" }'; }
step() {
    "$1/bench/bench_wheel" -platform "offscreen:configfile=$work/screen.json" 2>/dev/null |
        sed -n 's/^median step \([0-9.]*\) ms.*/\1/p'
}
# Warm and cold start-up in ms: to the ready point from the bench's table (first
# paint, ready, paint to ready), or from the one line older benches printed.
startup() {
    "$1/bench/bench_startup" 2>/dev/null | awk '
        /warm [0-9]+ ms, cold \(empty data folder\) [0-9]+ ms/ {
            for (i = 1; i < NF; i++) { if ($i == "warm") w = $(i + 1); if ($i == "folder)") c = $(i + 1) }
        }
        $1 == "warm" && $3 == "ms" && $5 == "ms" {w = $4}
        $1 == "cold" && $2 == "(empty" && $6 == "ms" && $8 == "ms" {c = $7}
        END {if (w != "" && c != "") print w, c}'
}
# The double dial's table at 1000 pixels: full redraw and drag (fast) in ms, the
# columns every build of the bench prints.
doubledial() {
    "$1/bench/bench_doubledial" --benchmark_filter=none 2>/dev/null | awk '$1 == "1000" && NF >= 7 {print $2, $6; exit}'
}
# The harmonic dial's worst computed + painted redraw, as a fraction of a frame.
harmonicdial() {
    "$1/bench/bench_harmonicdial" --benchmark_filter=none 2>/dev/null |
        sed -n 's/^worst computed + painted: \([0-9.]*\) of a frame.*/\1/p; s/^goal: [^:]*redraw[^:]*: \([0-9.]*\).*/\1/p' | head -1
}

declare -a sb sa wb wa cb ca fb fa db da hb ha
for ((i = 0; i < rounds; i++)); do
    sb+=("$(step "$before")"); sa+=("$(step "$after")")
done
mb=$(printf '%s\n' "${sb[@]}" | grep . | median); ma=$(printf '%s\n' "${sa[@]}" | grep . | median)
stepRatio=$(ratio "$ma" "$mb")
printf 'bench_wheel date step, median of %d runs each: before %s ms, after %s ms, after/before %s\n' \
    "$rounds" "$mb" "$ma" "$stepRatio"

srounds=$(( (rounds + 1) / 2 ))
for ((i = 0; i < srounds; i++)); do
    read -r w c < <(startup "$before"); wb+=("$w"); cb+=("$c")
    read -r w c < <(startup "$after"); wa+=("$w"); ca+=("$c")
done
mwb=$(printf '%s\n' "${wb[@]}" | median); mwa=$(printf '%s\n' "${wa[@]}" | median)
mcb=$(printf '%s\n' "${cb[@]}" | median); mca=$(printf '%s\n' "${ca[@]}" | median)
printf 'bench_startup to the ready point, median of %d runs each: warm before %s ms, after %s ms, after/before %s; cold before %s ms, after %s ms, after/before %s\n' \
    "$srounds" "$mwb" "$mwa" "$(ratio "$mwa" "$mwb")" "$mcb" "$mca" "$(ratio "$mca" "$mcb")"

for ((i = 0; i < srounds; i++)); do
    read -r f d < <(doubledial "$before" || true); fb+=("${f:-}"); db+=("${d:-}")
    read -r f d < <(doubledial "$after" || true); fa+=("${f:-}"); da+=("${d:-}")
    hb+=("$(harmonicdial "$before")"); ha+=("$(harmonicdial "$after")")
done
mfb=$(printf '%s\n' "${fb[@]}" | grep . | median); mfa=$(printf '%s\n' "${fa[@]}" | grep . | median)
mdb=$(printf '%s\n' "${db[@]}" | grep . | median); mda=$(printf '%s\n' "${da[@]}" | grep . | median)
mhb=$(printf '%s\n' "${hb[@]}" | grep . | median); mha=$(printf '%s\n' "${ha[@]}" | grep . | median)
printf 'bench_doubledial at 1000 px, median of %d runs each: full redraw before %s ms, after %s ms, after/before %s; drag before %s ms, after %s ms, after/before %s\n' \
    "$srounds" "$mfb" "$mfa" "$(ratio "$mfa" "$mfb")" "$mdb" "$mda" "$(ratio "$mda" "$mdb")"
printf 'bench_harmonicdial worst redraw computed + painted, median of %d runs each: before %s, after %s of a frame, after/before %s\n' \
    "$srounds" "$mhb" "$mha" "$(ratio "$mha" "$mhb")"

# The goal line, as bench::GoalLine prints it: no step slower after than before, the
# worst of the six ratios within 1.05 (alternated runs on this kind of machine still
# differ by a few hundredths between two builds of the same code).
worst=$(printf '%s\n' "$stepRatio" "$(ratio "$mwa" "$mwb")" "$(ratio "$mca" "$mcb")" "$(ratio "$mfa" "$mfb")" \
    "$(ratio "$mda" "$mdb")" "$(ratio "$mha" "$mhb")" | awk '$1 == "nan" {nan = 1} $1 > w {w = $1} END {print nan ? "nan" : w}')
awk -v r="$worst" 'BEGIN { if (r == "nan") { print "goal: no step slower, worst after/before: nan (<= 1.05) MISSED"; exit }
    printf "goal: no step slower, worst after/before: %.3f (<= 1.05) %s\n", r, (r <= 1.05 ? "met" : "MISSED") }'
