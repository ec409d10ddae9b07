#!/usr/bin/env python3
"""Writes, into data/meanings/earlier.tsv, the digests of the texts a content release
shipped that the sources have since rewritten, so that the start-up upgrade can tell a
row still as that release shipped it (and replace it) from a row the user edited.

Run by hand from the top of the repository whenever texts of a shipped release are
rewritten, before the commit:
    tools/earliertexts.py RELEASE REV
RELEASE is the release that shipped the texts, REV a commit whose data/meanings holds
them (its release file must say RELEASE, and the working tree's a later one). The lines
of RELEASE are written anew from the difference between REV and the working tree; the
lines of the other releases stay as they are. Running it again with the same arguments
gives the same file, so after a merge of two branches that each rewrote texts of the
release it is simply run once more: the lines of both are written, and any conflict
markers or doubled lines the merge left in earlier.tsv are dropped.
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
    if len(sys.argv) != 3 or not sys.argv[1].isdigit():
        sys.exit(__doc__)
    release, rev = sys.argv[1], sys.argv[2]
    # A wrong REV would silently drop every line of the release: a commit of a later
    # release shows no difference, one of an earlier release the wrong texts.
    shipped = subprocess.run(["git", "show", f"{rev}:data/meanings/release"], check=True, capture_output=True,
                             text=True).stdout.strip()
    if shipped != release:
        sys.exit(f"{rev} holds the sources of release {shipped}, not of release {release}")
    with open("data/meanings/release", encoding="utf-8") as f:
        current = f.read().strip()
    if not current.isdigit() or int(current) <= int(release):
        sys.exit(f"the working tree is release {current}: raise data/meanings/release above {release} first")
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
            for l in f.read().splitlines()[1:]:
                # What a merge leaves: its markers, and a line both sides added.
                if not l or l.startswith(("<<<<<<<", "=======", ">>>>>>>", "|||||||")) or l in kept:
                    continue
                if l.split("\t")[0] != release:
                    kept.append(l)
    except FileNotFoundError:
        pass
    with open(PATH, "w", encoding="utf-8") as f:
        f.write("\n".join([HEADER] + kept + lines) + "\n")
    print(f"{PATH}: {len(lines)} texts of release {release}, {len(kept)} of others", file=sys.stderr)


if __name__ == "__main__":
    main()
