#!/usr/bin/env python3
"""Sends keys to the X server from one process that stays up, so that no process start
runs beside the step being timed, and writes when each key was sent.

    keysender.py LOG        reads commands from standard input, one a line:
      <key>                 an X keysym (Up, Down, Return ...): taps it (press and
                            release at once) and appends "sent <us>" to LOG, the
                            monotonic clock's microseconds just before the press
                            was sent;
      wait <ms>             waits that long before the next command (the pause
                            between two steps, with no process started for it);
      mark <name>           appends "mark <us> <name>" to LOG (where a part of a
                            run begins);
      sync                  writes "synced" to standard output once every command
                            before it is done.

The program's flush log (VELMAR_FLUSH_LOG) uses the same clock. Talks to Xlib and the
XTest extension through ctypes (the libraries xdotool itself uses).
"""
import ctypes
import ctypes.util
import sys
import time


def load(name):
    path = ctypes.util.find_library(name)
    if not path:
        sys.exit(f"keysender: lib{name} not found")
    return ctypes.CDLL(path)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    x11, xtst = load("X11"), load("Xtst")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("keysender: no X display")
    codes = {}
    with open(sys.argv[1], "a", buffering=1) as log:
        for line in sys.stdin:
            words = line.split()
            if not words:
                continue
            name = words[0]
            if name == "wait" and len(words) == 2:
                time.sleep(int(words[1]) / 1000)
                continue
            if name == "mark" and len(words) == 2:
                log.write(f"mark {time.monotonic_ns() // 1000} {words[1]}\n")
                continue
            if name == "sync":
                print("synced", flush=True)
                continue
            if name not in codes:
                codes[name] = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
            code = codes[name]
            if not code:
                sys.exit(f"keysender: no key for {name}")
            sent = time.monotonic_ns() // 1000
            xtst.XTestFakeKeyEvent(display, code, 1, 0)
            xtst.XTestFakeKeyEvent(display, code, 0, 0)
            x11.XFlush(display)
            log.write(f"sent {sent}\n")


if __name__ == "__main__":
    main()
