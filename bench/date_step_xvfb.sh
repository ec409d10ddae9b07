#!/usr/bin/env bash
# The transit date step as the user sees it: the real program on an X server (Xvfb,
# with openbox as its window manager), the main window's wheel on 1000 x 1000 pixels
# (a screen of 1366 x 768 units at twice the scale), the transit date stepped forward
# with the Up key pressed through xdotool in the typed date box a click on the transit
# date opens, each step on to a date the program has not computed. The step runs as
# the key is let go, as the user's does. The keys come from one sender that stays up
# (bench/keysender.py, through XTest), so no process starts beside the step; it taps
# each key with no hold between press and release, writes when it sent the key, and
# waits between the steps itself. The program writes the moment it takes each key
# press, each flush of the main window to the screen and when the X server has drawn
# each flush (VELMAR_FLUSH_LOG, src/app/flushlog.h), on the same monotonic clock; a
# step is the key sent to the server's drawing of the last flush of the burst it
# starts (the program's own last flush is printed beside it). The steps run twice in one start: with the tables
# beside the wheel on their first page, then with the houses page shown (a click on
# its tab; the window is sized again if the wheel changed). Printed for each page:
# the median and the spread of the steps, how long the key took to reach the program
# and how long it was held, and the goal line (at most 0.50 of a 16.7 ms frame); then
# bench_wheel's date step from the same build and hour beside them and the machine's
# load.
#
#   bench/date_step_xvfb.sh [BUILD_DIR] [STEPS]
#
# BUILD_DIR defaults to build (it needs src/app/velmar and bench/bench_wheel);
# STEPS to 60. PIN=6,7 runs the program and bench_wheel on those cores (taskset; the
# X server stays unpinned, as on the user's machine); NO_BENCH=1 leaves bench_wheel
# out. Installs xvfb, xdotool and openbox with apt-get when they are missing (xdotool
# for the window's placing; the sender uses the X libraries it brings).
set -euo pipefail

if [[ ${1:-} == --inside ]]; then
    # On the X server: $2 the program, $3 the log, $4 the steps, $5 the report.
    program=$2 log=$3 steps=$4 report=$5
    sent=$log.sent
    : >"$sent"
    openbox >/dev/null 2>&1 &
    wm=$!
    pin=()
    [[ -n ${PIN:-} ]] && pin=(taskset -c "$PIN")
    "${pin[@]}" "$program" >/dev/null 2>&1 &
    pid=$!
    coproc SENDER { exec python3 -u "$(dirname "$0")/keysender.py" "$sent"; }
    sender=$SENDER_PID
    stop() {
        kill "$sender" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; kill "$wm" 2>/dev/null || true
    }
    trap stop EXIT
    # The main window is up when it reports the transit picker's place.
    last() { awk -v k="$1" '$1 == k {v = $0} END {print v}' "$log"; }
    for ((i = 0; i < 600; i++)); do
        [[ -n $(last transit) ]] && break
        sleep 0.1
    done
    [[ -n $(last transit) ]] || { echo "the main window did not show" >"$report"; exit 1; }
    sleep 1
    win=$(xdotool search --onlyvisible --pid "$pid" --name . | tail -1)
    [[ -n $win ]] || { echo "no window of the program" >"$report"; exit 1; }
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    # Sized until the wheel has 1000 device pixels (the window's frame and the
    # panels beside the wheel take the rest).
    fit() {
        for ((i = 0; i < 4; i++)); do
            read -r _ pw ph <<<"$(last picture)"
            ((pw == 1000 && ph == 1000)) && break
            eval "$(xdotool getwindowgeometry --shell "$win")"
            xdotool windowsize --sync "$win" $((WIDTH + 1000 - pw)) $((HEIGHT + 1000 - ph)) 2>/dev/null || true
            sleep 1
        done
        read -r _ pw ph <<<"$(last picture)"
    }
    # A click in the transit date picker gives it the keys.
    focus_transit() {
        read -r _ tx ty <<<"$(last transit)"
        xdotool mousemove "$tx" "$ty" click 1
        sleep 0.5
        xdotool mousemove 0 0
        sleep 0.5
    }
    # Two warming steps (the first ones open files and fill caches), then the steps,
    # 300 ms apart, waited out in the sender; back here once the last is sent and
    # its burst is over.
    run_steps() {
        echo "mark $1" >&"${SENDER[1]}"
        for ((i = 0; i < 2 + steps; i++)); do
            echo Up >&"${SENDER[1]}"
            echo "wait 300" >&"${SENDER[1]}"
        done
        echo "wait 200" >&"${SENDER[1]}"
        echo sync >&"${SENDER[1]}"
        read -r -t 600 _ <&"${SENDER[0]}"
    }
    fit
    echo "picture default $pw $ph" >"$report"
    focus_transit
    run_steps default
    # The houses page, by a click on its tab.
    read -r _ hx hy <<<"$(last houses)"
    [[ -n $hx ]] || { echo "no houses tab" >>"$report"; exit 1; }
    xdotool mousemove "$hx" "$hy" click 1
    sleep 1
    xdotool mousemove 0 0
    fit
    echo "picture houses $pw $ph" >>"$report"
    focus_transit
    run_steps houses
    echo "mark end" >&"${SENDER[1]}"
    echo sync >&"${SENDER[1]}"
    read -r -t 60 _ <&"${SENDER[0]}"
    [[ -n ${SHOT:-} ]] && import -window root "$SHOT"
    # Each key sent to the X server's drawing of the last flush of its burst (and,
    # beside it, to that flush itself): the flushes that follow the key each within
    # 200 ms of the one before (the text cursor's blink, which a key starts over,
    # flushes again 500 ms on and belongs to no step). The two logs merged in time
    # order; a mark ends the steps of one page and begins the next.
    sort -s -g -k2,2 "$log" "$sent" |
        awk 'function step() {print "step", page, (d > k ? d - k : -1), (f > k ? f - k : -1)}
             $1 == "mark" {if (k) step(); page = $3; keys = 0; k = 0; next}
             $1 == "sent" {if (++keys <= 2) next; if (k) step(); k = $2; last = $2; f = 0; d = 0; taken = 0; next}
             keys <= 2 || !k {next}
             $1 == "key" {pressed = $2; if (!taken) {print "taken", page, $2 - k; taken = 1}; if ($3 !~ /txtDate\(1\)/) print "focus", page, $3}
             $1 == "release" && pressed {print "hold", page, $2 - pressed; pressed = 0}
             $1 == "flush" && $2 - last < 200000 {f = $2; last = $2}
             $1 == "drawn" && f && $2 - last < 200000 {d = $2}' >>"$report"
    exit 0
fi

build=${1:-build}
steps=${2:-60}
program=$(realpath "$build/src/app/velmar")
bench=$build/bench/bench_wheel
[[ -x $program ]] || { echo "no program at $program" >&2; exit 2; }

missing=()
command -v xvfb-run >/dev/null || missing+=(xvfb)
command -v xdotool >/dev/null || missing+=(xdotool)
command -v openbox >/dev/null || missing+=(openbox)
if ((${#missing[@]})); then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get install -y "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
export VELMAR_HOME=$work/home VELMAR_FLUSH_LOG=$work/flush.log QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=xcb
: >"$VELMAR_FLUSH_LOG"
loadBefore=$(cut -d' ' -f1 /proc/loadavg)
xvfb-run -a -s "-screen 0 2732x1536x24" "$0" --inside "$program" "$VELMAR_FLUSH_LOG" "$steps" "$work/report"
loadAfter=$(cut -d' ' -f1 /proc/loadavg)
if grep -q '^focus' "$work/report"; then
    echo "a key went elsewhere than the transit date picker: $(grep -m1 '^focus' "$work/report")" >&2
    exit 1
fi
grep -q '^step houses' "$work/report" || { echo "no steps with the houses page: $(tail -1 "$work/report")" >&2; exit 1; }
frame=16.6667
median_ms() { sort -g | awk '{v[NR] = $1} END {if (NR) printf "%.2f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000; else print "?"}'; }
goals=()
for page in default houses; do
    read -r _ _ pw ph < <(grep "^picture $page " "$work/report")
    hold=$(awk -v p=$page '$1 == "hold" && $2 == p {print $3}' "$work/report" | median_ms)
    taken=$(awk -v p=$page '$1 == "taken" && $2 == p {print $3}' "$work/report" | median_ms)
    case $page in
        default) what="the tables' first page shown" ;;
        houses) what="the houses page shown" ;;
    esac
    flushed=$(awk -v p=$page '$1 == "step" && $2 == p {print $4}' "$work/report" | median_ms)
    awk -v p=$page '$1 == "step" && $2 == p {print $3}' "$work/report" | sort -g | awk -v f=$frame -v pw="$pw" -v what="$what" '
        {v[NR] = $1 / 1000; if ($1 < 0) bad++}
        END {
            m = NR
            med = m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
            printf "date step as seen, %s (Xvfb, wheel %d px, %d forward steps to new dates): key sent to the X server drawing the last flush of the main window\n", what, pw, m
            printf "  median %.2f ms = %.3f of a frame; fastest %.2f ms, slowest %.2f ms; steps with nothing drawn: %d; to the last flush itself %s ms; key reached the program after %s ms, held %s ms (medians)\n", med, med / f, v[1], v[m], bad + 0, "'"$flushed"'", "'"$taken"'", "'"$hold"'"
            printf "%f\n", med / f > "'"$work/fraction"'"
        }'
    seen=$(cat "$work/fraction")
    if [[ $pw != 1000 || $ph != 1000 ]]; then
        echo "  the wheel is drawn at $pw x $ph pixels, not 1000: the goal is not measured"
        seen=1e9
    fi
    goals+=("$(awk -v s="$seen" -v p="$page" 'BEGIN {printf "goal: date step as seen (%s page), key sent to the X server drawing the last flush at 1000 px: %.3f frame (<= 0.500 frame, 16.7 ms) %s", p, s, s <= 0.5 ? "met" : "MISSED"}')")
done
echo "  load average: $loadBefore at the start, $loadAfter at the end"
if [[ -z ${NO_BENCH:-} && -x $bench ]]; then
    pin=()
    [[ -n ${PIN:-} ]] && pin=(taskset -c "$PIN")
    line=$(env -u QT_SCALE_FACTOR -u QT_QPA_PLATFORM -u VELMAR_FLUSH_LOG "${pin[@]}" "$bench" --benchmark_filter=none \
        2>/dev/null | grep -E '^goal: date step' || true)
    echo "  beside it, bench_wheel (offscreen, load $(cut -d' ' -f1 /proc/loadavg)): ${line#goal: }"
fi
printf '%s\n' "${goals[@]}"
