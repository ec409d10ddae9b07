#!/usr/bin/env bash
# Cold builds of two source trees, alternating: each round configures and builds
# BEFORE and then AFTER in an empty folder with ccache off, under /usr/bin/time -v,
# on all cores. Prints each build's wall time, CPU time and peak memory, the median
# wall times, the ratio after/before with the goal line (at most 0.5), and whether
# AFTER's ctest -N lists the tests that LIST (a ctest -N output of the same tree built
# the old way) lists.
#   bash tools/coldbuild.sh BEFORE_SRC AFTER_SRC [ROUNDS] [LIST]
set -euo pipefail
before=${1:?before source tree}; after=${2:?after source tree}; rounds=${3:-1}; list=${4:-}
work=${COLDBUILD_WORK:-$(mktemp -d)}
mkdir -p "$work"
export CCACHE_DISABLE=1

build() {  # build <src> <dir> <log>
    rm -rf "$2" && mkdir -p "$2"
    /usr/bin/time -v -o "$3" bash -c \
        "cmake -S '$1' -B '$2' -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >'$2/configure.log' 2>&1 &&
         cmake --build '$2' -j '$(nproc)' >'$2/build.log' 2>&1" || { echo "build of $1 failed (log: $2/build.log)"; exit 1; }
    local wall cpu rss
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$3" |
           awk -F: '{ if (NF == 3) print $1*3600 + $2*60 + $3; else print $1*60 + $2 }')
    cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.0f", s }' "$3")
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$3")
    echo "$wall" >> "$work/$4.walls"
    printf '%-6s %s: wall %.0f s, cpu %s s, peak %d MB\n' "$4" "$1" "$wall" "$cpu" $((rss / 1024))
}

rm -f "$work"/before.walls "$work"/after.walls
for ((r = 1; r <= rounds; ++r)); do
    build "$before" "$work/before" "$work/before.$r.time" before
    build "$after" "$work/after" "$work/after.$r.time" after
done
median() { sort -g | awk '{a[NR]=$1} END { if (NR%2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2 }'; }
b=$(median < "$work/before.walls"); a=$(median < "$work/after.walls")
ratio=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')
echo "median wall: before $b s, after $a s over $rounds round(s)"
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 0.5) ? "met" : "MISSED" }')
echo "goal: cold build after/before: $ratio (<= 0.5) $verdict"
if [ -n "$list" ]; then
    (cd "$work/after" && QT_QPA_PLATFORM=offscreen ctest -N) | grep 'Test *#' | sed 's/^ *Test *#[0-9]*: //; s/  # GetParam.*//' | sort > "$work/after.tests"
    grep 'Test *#' "$list" | sed 's/^ *Test *#[0-9]*: //; s/  # GetParam.*//' | sort > "$work/list.tests"
    if cmp -s "$work/after.tests" "$work/list.tests"; then
        echo "ctest -N: the same $(wc -l < "$work/after.tests") tests"
    else
        echo "ctest -N differs:"; diff "$work/list.tests" "$work/after.tests" | head -20
    fi
fi
