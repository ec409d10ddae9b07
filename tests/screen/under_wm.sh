#!/usr/bin/env bash
# Runs a test program on the X server xvfb-run gives it, under openbox, the small
# window manager the stacking tests read the program's windows back from:
#   xvfb-run -a -s "-screen 0 1366x768x24" bash tests/screen/under_wm.sh PROGRAM [ARGS]
# The window manager is waited for (it names itself on the root window) for at most
# five seconds; its settings and cache go to a folder of their own, removed after.
set -u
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
