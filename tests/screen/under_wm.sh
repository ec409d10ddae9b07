#!/usr/bin/env bash
# Runs a test program on the X server xvfb-run gives it, under openbox, the small
# window manager the stacking tests read the program's windows back from:
#   xvfb-run -a -s "-screen 0 1366x768x24" bash tests/screen/under_wm.sh PROGRAM [ARGS]
# The window manager is waited for until it frames a window of its own (a probe,
# closed before the program starts); its settings and cache go to a folder of their
# own, removed after.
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
        # Another run took the display at the same moment, or openbox never framed a
        # window on it (exit 75, before the program started): a new server is tried.
        if grep -q "already active" "$xlog" || ((rc == 75)); then
            rm -f "$xlog"
            continue
        fi
        rm -f "$xlog"
        exit $rc
    done
    echo "under_wm: no X server with a window manager came up in five tries" >&2
    exit 1
fi
for tool in openbox xprop xwininfo xdotool xmessage wmctrl; do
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
# openbox names itself before it has loaded its theme, and an X event that comes in
# while it starts may wait in its queue until a later one wakes it: the program's
# main window, mapped then, was framed only when some other window came (under
# faketime, whose shifted file times make every start rebuild the font cache, the
# start is long and no other window ever came). So a probe window is mapped, and
# another every two seconds or so, until openbox frames one: its loop runs then.
# The probes are closed and gone from its list before the program starts.
probes=()
framed=
if [[ -n $up ]]; then
    for ((i = 0; i < 300; i++)); do
        if ((i % 20 == 0)); then
            xmessage -name under_wm_probe -timeout 300 probe >/dev/null 2>&1 &
            probes+=($!)
        fi
        if xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '0x'; then framed=1; break; fi
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    kill "${probes[@]}" 2>/dev/null
    wait "${probes[@]}" 2>/dev/null
    for ((i = 0; i < 100; i++)); do
        xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '0x' || break
        sleep 0.05
    done
fi
if [[ -z $framed ]]; then
    echo "under_wm: openbox did not come up (framed no window)" >&2
    cat "$work/openbox.log" >&2
    exit 75
fi
QT_QPA_PLATFORM=xcb "$@"
