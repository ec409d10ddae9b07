#!/usr/bin/env python3
"""Writes, into data/meanings/earlier.tsv, the digests of the texts a content release
shipped that the sources have since rewritten, so that the start-up upgrade can tell a
row still as that release shipped it (and replace it) from a row the user edited.

Run by hand from the top of the repository whenever texts of a shipped release are
rewritten, before the commit:
    tools/earliertexts.py RELEASE REV
RELEASE is the release that shipped the texts, REV a commit whose data/meanings holds
them. The lines of RELEASE are written anew from the difference between REV and the
working tree; the lines of the other releases stay as they are.
"""
import hashlib
import subprocess
import sys

FAMILIES = ("factors", "midpoints", "reflections", "pictures", "doubled",
            "houses", "signs", "special", "degrees")
PATH = "data/meanings/earlier.tsv"
HEADER = "release\tkey\tthai\tenglish"


def texts(content, family):
    """key -> (thai, english) of one family file."""
    out = {}
    for line in content.splitlines()[1:]:
        f = line.split("\t")
        if family == "special":
            out[f[0]] = (f[1], "")
        elif family == "degrees":
            out[f[1]] = (f[2], "")
        else:
            out[f[1]] = (f[2], f[3] if len(f) > 3 else "")
    return out


def sha(text):
    return hashlib.sha256(text.encode("utf-8")).hexdigest()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    release, rev = sys.argv[1], sys.argv[2]
    lines = []
    for family in FAMILIES:
        path = f"data/meanings/{family}.tsv"
        was = texts(subprocess.run(["git", "show", f"{rev}:{path}"], check=True, capture_output=True,
                                   text=True).stdout, family)
        with open(path, encoding="utf-8") as f:
            now = texts(f.read(), family)
        for key, (thai, english) in was.items():
            if key not in now:
                continue
            new_thai, new_english = now[key]
            thai_digest = sha(thai) if thai != new_thai else ""
            english_digest = sha(english) if english and english != new_english else ""
            if thai_digest or english_digest:
                lines.append(f"{release}\t{key}\t{thai_digest}\t{english_digest}")
    kept = []
    try:
        with open(PATH, encoding="utf-8") as f:
            kept = [l for l in f.read().splitlines()[1:] if l and l.split("\t")[0] != release]
    except FileNotFoundError:
        pass
    with open(PATH, "w", encoding="utf-8") as f:
        f.write("\n".join([HEADER] + kept + lines) + "\n")
    print(f"{PATH}: {len(lines)} texts of release {release}, {len(kept)} of others", file=sys.stderr)


if __name__ == "__main__":
    main()
