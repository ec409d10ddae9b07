#!/usr/bin/env bash
# Runs a test program on the X server xvfb-run gives it, under openbox, the small
# window manager the stacking tests read the program's windows back from:
#   xvfb-run -a -s "-screen 0 1366x768x24" bash tests/screen/under_wm.sh PROGRAM [ARGS]
# The window manager is waited for (it names itself on the root window) for at most
# five seconds; its settings and cache go to a folder of their own, removed after.
#
# With VELMAR_SCREEN (e.g. 1366x768) it starts that X server itself, on a display of
# its own (xvfb-run -a, from a random number on, tried again should another run take
# the same display at the same moment), so that several runs go side by side. A test
# program asked only for its list of tests runs at once, without any screen.
set -u
for arg in "$@"; do
    [[ $arg == --gtest_list_tests ]] && exec env QT_QPA_PLATFORM=offscreen "$@"
done
if [[ -n ${VELMAR_SCREEN:-} && -z ${VELMAR_OWN_DISPLAY:-} ]]; then
    command -v xvfb-run >/dev/null || { echo "under_wm: xvfb-run is missing (bash tools/velmar.sh installs it)" >&2; exit 1; }
    for ((try = 1; try <= 5; try++)); do
        xlog=$(mktemp)
        VELMAR_OWN_DISPLAY=1 xvfb-run -a -n $((100 + RANDOM % 5000)) -e "$xlog" -s "-screen 0 ${VELMAR_SCREEN}x24" \
            bash "$0" "$@"
        rc=$?
        if grep -q "already active" "$xlog"; then
            rm -f "$xlog"
            continue
        fi
        rm -f "$xlog"
        exit $rc
    done
    echo "under_wm: no free display for Xvfb" >&2
    exit 1
fi
for tool in openbox xprop xwininfo xdotool; do
    command -v "$tool" >/dev/null || { echo "under_wm: $tool is missing (bash tools/velmar.sh installs it)" >&2; exit 1; }
done
[[ -n ${DISPLAY:-} ]] || { echo "under_wm: no X server (run it through xvfb-run)" >&2; exit 1; }
work=$(mktemp -d)
XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
stop() {
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
up=
for ((i = 0; i < 100; i++)); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then up=1; break; fi
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
done
if [[ -z $up ]]; then
    echo "under_wm: openbox did not come up" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi
QT_QPA_PLATFORM=xcb "$@"
