#!/usr/bin/env bash
# The transit date step counted in instructions, which the machine's load does not
# change: bench_wheel's date step (`--profile-steps=N`) run under callgrind, every
# thread of the program counted (work moved to another thread is still work of the
# step). Only the steps are counted: callgrind writes out its counts, every thread's
# since the dump before, each time the event loop is run for a step's paint
# (QCoreApplication::processEvents, once a step: the step function itself is inlined
# into main), so that of STEPS + 1 steps the last STEPS dumps hold STEPS whole steps,
# from one step's paint to the next's, and the start-up (whose fontconfig cache
# rebuild, when one happens, is near a thousand million instructions) and the end are
# left out. Printed for this build and
# for a reference build of an earlier commit made beside it, at 1000 px (the wheel's
# 500 units at twice the scale) and at 500 px (the screen's own scale):
#   - instructions per date step, all threads, and their ratio to the reference's;
#   - the library's `swe_calc` calls per step (callgrind's call counts, the calls made
#     through swe_calc_ut included), and their ratio;
#   - the wheel's painted pixels per step (logical pixels of the picture's paint
#     events, from an ordinary bench_wheel run at 1000 px), beside those of the
#     build before the wheel's tiled repaint;
# and the goal lines, in bench::GoalLine's words:
#   - instructions per step at most 0.60 of the reference's, at 1000 px and at 500 px;
#   - painted pixels per step at most 1.5 times the pixel reference's;
#   - swe_calc calls per step at most half the reference's.
#
#   bench/date_step_instructions.sh [REFERENCE [PIXEL_REFERENCE]]
#
# REFERENCE defaults to 6e588b45, PIXEL_REFERENCE to 5efb96f0. This build is
# BUILD_DIR (default build; its bench_wheel is built first). Each reference is the
# commit's tree (git archive) in BUILD_DIR/ref-<commit>, built there with the same
# compiler cache (only bench_wheel); a second run finds it built. Environment: STEPS
# (default 60) counted steps, JOBS (default 3) for the builds. It takes some minutes
# (four callgrind runs and two timed runs); CI does not run it. It
# installs valgrind with apt-get when callgrind is missing (or: apt-get install -y
# valgrind). Exits non-zero only when a build or a run fails; a missed goal is a
# finding.
set -euo pipefail

reference=${1:-6e588b45}
pixelReference=${2:-5efb96f0}
steps=${STEPS:-60}
jobs=${JOBS:-3}
here=$(git rev-parse --show-toplevel)
build=${BUILD_DIR:-$here/build}
[[ $build = /* ]] || build=$PWD/$build

if ! command -v valgrind >/dev/null; then
    echo "callgrind is missing: installing valgrind (apt-get install -y valgrind)" >&2
    apt-get install -y valgrind >/dev/null || { apt-get update >/dev/null && apt-get install -y valgrind >/dev/null; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# bench_wheel of this build, and of a commit built in BUILD_DIR/ref-<commit>: the
# source beside its build as in a worktree, so that the compiler cache (its base_dir
# set to a folder above both) takes the units it already holds.
buildHere() {
    [[ -f $build/build.ninja ]] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target bench_wheel -j"$jobs" >/dev/null
    echo "$build/bench/bench_wheel"
}
buildAt() {
    local commit full dir
    full=$(git -C "$here" rev-parse --verify "$1^{commit}")
    commit=${full:0:8}
    dir=$build/ref-$commit
    if [[ ! -x $dir/build/bench/bench_wheel ]]; then
        if [[ ! -f $dir/CMakeLists.txt ]]; then
            mkdir -p "$dir"
            git -C "$here" archive "$full" | tar -x -C "$dir"
        fi
        [[ -f $dir/build/build.ninja ]] ||
            cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build "$dir/build" --target bench_wheel -j"$jobs" >/dev/null
    fi
    echo "$dir/build/bench/bench_wheel"
}

echo "building bench_wheel: this build ($build), $reference and $pixelReference" >&2
now=$(buildHere)
ref=$(buildAt "$reference")
pixelRef=$(buildAt "$pixelReference")

# Per step at a scale, the mean of STEPS steps: "instructions swe_calc-calls", every
# thread. bench_wheel makes STEPS + 1 steps after its warming ones; callgrind dumps
# its counts (and zeroes them) on each entry to processEvents, which a step calls once
# for its paint (and the start-up a few times), so the last STEPS numbered dumps hold
# STEPS steps, and the end's own file the last paint and the exit.
perStep() {
    local bench=$1 scale=$2 out dumps i files=()
    out=$(mktemp -d "$work/cg.XXXXXX")
    QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
        --dump-before='QCoreApplication::processEvents(QFlags<QEventLoop::ProcessEventsFlag>)' \
        "$bench" --profile-steps=$((steps + 1)) >/dev/null 2>&1 ||
        { echo "callgrind run failed: $bench" >&2; return 1; }
    dumps=$(find "$out" -type f -name 'cg.*' | wc -l)
    if ((dumps < steps + 1)); then
        echo "callgrind wrote $dumps dumps, fewer than the $((steps + 1)) steps: $bench" >&2
        return 1
    fi
    # Every file in the order written: callgrind names a function once as "(id) name"
    # and by "(id)" after that, in the later files too; only the last STEPS count.
    for ((i = 1; i <= dumps; i++)); do files+=("$out/cg.$i"); done
    # The totals line, and the calls to swe_calc ("calls=" follows the cfn= it counts).
    awk -v first=$((dumps - steps + 1)) -v steps="$steps" '
        FNR == 1 { dump++ }
        /^totals:/ { if (dump >= first) total += $2; next }
        /^c?fn=\(/ {
            id = $1; sub(/^c?fn=/, "", id); sub(/\).*/, ")", id)
            if (NF > 1) name[id] = $2
            target = ($1 ~ /^cfn=/) ? name[id] : ""
            next
        }
        /^calls=/ { n = $1; sub(/^calls=/, "", n); if (target == "swe_calc" && dump >= first) calls += n; target = ""; next }
        END { printf "%.0f %.1f\n", total / steps, calls / steps }' "${files[@]}"
    rm -rf "$out"
}

# The wheel's painted pixels per step at 1000 px: the picture's lines of the paint
# table an ordinary run prints (the picture and its own parts).
painted() {
    QT_QPA_PLATFORM=offscreen "$1" --benchmark_filter=TransitDateStep 2>/dev/null | awk '
        /^paint events per step, by widget/ { on = 1; next }
        on && /^[^ ]/ { on = 0 }
        on && $2 ~ /^picStar/ { px += $(NF - 1) }
        END { printf "%.0f\n", px }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "nan" }'; }
goal() {   # name figure op target [unit]
    awk -v name="$1" -v f="$2" -v op="$3" -v t="$4" -v unit="${5:-}" 'BEGIN {
        met = (f != "nan") && ((op == "<=") ? f + 0 <= t + 0 : f + 0 >= t + 0)
        printf "goal: %s: %s%s (%s %s%s) %s\n", name, f, unit, op, t, unit, met ? "met" : "MISSED" }'
}

echo "load average at the start: $(cut -d' ' -f1 /proc/loadavg)"
echo "date step, callgrind, all threads, the mean of $steps steps (the start-up left out):"
printf '  %-8s %-12s %16s %16s %8s %12s %12s %8s\n' px build instructions "ref instr." ratio swe_calc "ref swe_calc" ratio
declare -A ratios calls
for px in 1000 500; do
    scale=$((px / 500))
    read -r in cn < <(perStep "$now" "$scale")
    read -r ir cr < <(perStep "$ref" "$scale")
    ratios[$px]=$(ratio "$in" "$ir")
    calls[$px]=$(ratio "$cn" "$cr")
    printf '  %-8s %-12s %16s %16s %8s %12s %12s %8s\n' "$px" "$(git -C "$here" rev-parse --short=8 HEAD)" "$in" "$ir" \
        "${ratios[$px]}" "$cn" "$cr" "${calls[$px]}"
done
pn=$(painted "$now")
pr=$(painted "$pixelRef")
pixelRatio=$(ratio "$pn" "$pr")
echo "wheel's painted pixels per step at 1000 px (logical): this build $pn, $pixelReference $pr, ratio $pixelRatio"
echo "load average at the end: $(cut -d' ' -f1 /proc/loadavg)"
goal "instructions per date step, all threads, at 1000 px, over $reference's" "${ratios[1000]}" "<=" 0.60
goal "instructions per date step, all threads, at 500 px, over $reference's" "${ratios[500]}" "<=" 0.60
goal "wheel's painted pixels per step over $pixelReference's" "$pixelRatio" "<=" 1.50
goal "swe_calc calls per date step over $reference's" "${calls[1000]}" "<=" 0.50
