#!/usr/bin/env bash
# Before and after in one run: the date step of bench_wheel and the start-up of
# bench_startup, from two builds of the program (e.g. the commit before a change and
# the change itself), run alternately so that both see the same machine.
#
#   bench/before_after.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [ROUNDS]
#
# Prints the medians over the rounds and the after/before ratios.
set -euo pipefail
before=${1:?before build dir}; after=${2:?after build dir}; rounds=${3:-5}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

median() { sort -g | awk '{a[NR]=$1} END {if (NR%2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
step() { "$1/bench/bench_wheel" 2>/dev/null | sed -n 's/^median step \([0-9.]*\) ms.*/\1/p'; }
startup() { "$1/bench/bench_startup" 2>/dev/null | sed -n 's/.*warm \([0-9]*\) ms, cold (empty data folder) \([0-9]*\) ms.*/\1 \2/p'; }

declare -a sb sa wb wa cb ca
for ((i = 0; i < rounds; i++)); do
    sb+=("$(step "$before")"); sa+=("$(step "$after")")
done
mb=$(printf '%s\n' "${sb[@]}" | median); ma=$(printf '%s\n' "${sa[@]}" | median)
printf 'bench_wheel date step, median of %d runs each: before %.2f ms, after %.2f ms, after/before %.3f (goal <= 1.05)\n' \
    "$rounds" "$mb" "$ma" "$(awk -v a="$ma" -v b="$mb" 'BEGIN{print a/b}')"

srounds=$(( (rounds + 1) / 2 ))
for ((i = 0; i < srounds; i++)); do
    read -r w c < <(startup "$before"); wb+=("$w"); cb+=("$c")
    read -r w c < <(startup "$after"); wa+=("$w"); ca+=("$c")
done
mwb=$(printf '%s\n' "${wb[@]}" | median); mwa=$(printf '%s\n' "${wa[@]}" | median)
mcb=$(printf '%s\n' "${cb[@]}" | median); mca=$(printf '%s\n' "${ca[@]}" | median)
printf 'bench_startup to the shown main window, median of %d runs each: warm before %s ms, after %s ms, after/before %.3f; cold before %s ms, after %s ms, after/before %.3f\n' \
    "$srounds" "$mwb" "$mwa" "$(awk -v a="$mwa" -v b="$mwb" 'BEGIN{print a/b}')" "$mcb" "$mca" "$(awk -v a="$mca" -v b="$mcb" 'BEGIN{print a/b}')"
