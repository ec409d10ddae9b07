#!/usr/bin/env python3
"""Merges the meaning sources row by row, where git merges them line by line.

Two branches that rewrite different rows of one family file often touch neighbouring
lines, and git reports those as conflicts although no row was changed on both sides.
Here each row is matched by its key and each field (Thai, English ...) is taken from
the side that changed it; only a field both sides changed differently is a conflict.

Run by hand from the top of the repository:
    tools/mergemeanings.py [--take ours|theirs]
        during a merge that stopped on conflicts: every unmerged data/meanings/*.tsv
        of a family is merged from the index's base, ours and theirs and written in
        place (then `git add` it). earlier.tsv is not merged here: run
        tools/earliertexts.py again for the release it records.
    tools/mergemeanings.py [--take ours|theirs] BASE OURS THEIRS OUTDIR
        writes the family files of the three commits, merged, into OUTDIR (to see
        what a merge would give before making it).
Exits with 1 and lists the rows when a field was changed differently on both sides,
or when the sides do not hold the same keys; nothing is written then. With --take, a
field changed on both sides is taken from that side instead, and each such row is
listed: for a branch that rewrote whole rows (Thai and English together) which the
other only mended, take the rewriting side once its rows have been read.
"""
import os
import subprocess
import sys

FAMILIES = ("factors", "midpoints", "reflections", "pictures", "doubled",
            "houses", "signs", "special", "degrees")
KEY_FIELD = {"special": 0}   # every other family: the key is the second field


def git(*args):
    return subprocess.run(["git", *args], check=True, capture_output=True, text=True).stdout


def rows(content, family):
    """(header, [(key, fields)]) of one family file, in file order."""
    lines = [l for l in content.split("\n") if l]
    at = KEY_FIELD.get(family, 1)
    return lines[0], [(l.split("\t")[at], l.split("\t")) for l in lines[1:]]


def merge(family, base, ours, theirs, take=None):
    """The merged file and the conflicts (empty when none); with take ("ours" or
    "theirs") a field changed on both sides comes from that side and is reported on
    standard error instead."""
    header, ours_rows = rows(ours, family)
    base_rows, theirs_rows = dict(rows(base, family)[1]), dict(rows(theirs, family)[1])
    conflicts = []
    if set(base_rows) != {k for k, _ in ours_rows} or set(base_rows) != set(theirs_rows):
        return None, [f"{family}.tsv: the sides do not hold the same keys"]
    out = [header]
    for key, mine in ours_rows:
        was, other = base_rows[key], theirs_rows[key]
        width = max(len(was), len(mine), len(other))
        pad = lambda f: f + [""] * (width - len(f))
        was, mine, other = pad(was), pad(mine), pad(other)
        merged = []
        for i in range(width):
            if mine[i] == other[i] or other[i] == was[i]:
                merged.append(mine[i])
            elif mine[i] == was[i]:
                merged.append(other[i])
            else:
                note = f"{family}.tsv {key}: field {i + 1} changed on both sides"
                if take:
                    print(f"{note}: {take} taken", file=sys.stderr)
                else:
                    conflicts.append(note)
                merged.append(other[i] if take == "theirs" else mine[i])
        while merged and merged[-1] == "" and len(merged) > len(header.split("\t")):
            merged.pop()
        out.append("\t".join(merged))
    return "\n".join(out) + "\n", conflicts


def main():
    args, take = sys.argv[1:], None
    if args[:1] == ["--take"]:
        if len(args) < 2 or args[1] not in ("ours", "theirs"):
            sys.exit(__doc__)
        args, take = args[2:], args[1]
    if len(args) == 4:
        base, ours, theirs, outdir = args
        show = lambda rev, path: git("show", f"{rev}:{path}")
        jobs = [(f, show(base, p), show(ours, p), show(theirs, p), os.path.join(outdir, f"{f}.tsv"))
                for f in FAMILIES for p in [f"data/meanings/{f}.tsv"]]
    elif not args:
        unmerged = {l.split("\t")[1] for l in git("ls-files", "-u", "data/meanings").splitlines()}
        jobs = [(f, git("show", f":1:{p}"), git("show", f":2:{p}"), git("show", f":3:{p}"), p)
                for f in FAMILIES for p in [f"data/meanings/{f}.tsv"] if p in unmerged]
    else:
        sys.exit(__doc__)
    results, conflicts = [], []
    for family, base, ours, theirs, path in jobs:
        merged, found = merge(family, base, ours, theirs, take)
        conflicts += found
        results.append((path, merged))
    if conflicts:
        sys.exit("\n".join(conflicts))
    for path, merged in results:
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(merged)
        print(f"{path}: merged row by row", file=sys.stderr)


if __name__ == "__main__":
    main()
