#!/usr/bin/env python3
"""Lists the mirror rows of the picture, doubled and reflection families that tell one scene, for
the writers who give each row its own.

Run by hand from the top of the repository (the tests run it with --check):
    tools/mirrors.py [--all] [--show]
    tools/mirrors.py --check

Mirror rows hold the same factors in other roles, so they are read side by side:
  - "doubled"     A+A-B and B+B-A (doubled.tsv), A and B from MC to PL;
  - "reflected"   A+A-AR (doubled.tsv) and AR+AR-A (reflections.tsv);
  - "pictures"    the three pictures of one set of three factors from MC to PL: A+B-C, A+C-B, B+C-A;
  - "Aries"       the three pictures of AR with two factors: A+B-AR, AR+A-B, AR+B-A;
  - "pair"        A+A-B (doubled.tsv) and the midpoint A/B it doubles a factor of (midpoints.tsv):
                  the doubled row says what A taken twice adds, not its pair's scene.
Two rows tell one scene when they share
  - a run of Thai of at least RUN characters that no other row of the four families holds
    ("งานบวช งานแต่ง และงานเปิดร้าน", "ดูแลญาติที่ป่วยเรื้อรัง"): the words of an event, a place or a
    person, since the words of a theme or a joint stand in many rows ("ความสัมพันธ์แบบนี้"). The
    factors' names and "เจ้าชะตา" are taken out first, and a run is counted only where it holds
    at least WORDS Thai letters outside the names; or
  - RARE or more English words that no more than FEW rows of the four families use (the nouns of
    a scene: "ordinations", "fence", "parking"), outside the words of the factors and the
    function words.
The rules are rough on purpose: a pair they list is read, and one read and kept as two scenes is
recorded in tools/mirrors.read with what each row tells. Each line: the two keys, the shape, what
they share. --check prints the pairs neither rewritten nor recorded and exits with 1 when there are
any. --all lists the recorded pairs too; --show adds both rows' texts.
"""
import argparse
import collections
import difflib
import itertools
import re
import sys

FAMILIES = ("pictures", "midpoints", "doubled", "reflections")
MAIN = ("MC", "AS", "SU", "MO", "NO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL")
READ = "tools/mirrors.read"
# The factors' names as the program shows them (src/engine/nametables.cpp), and the native.
THAI_NAMES = ("เมษ", "เมอริเดียน", "ลัคนา", "อาทิตย์", "จันทร์", "ราหู", "พุธ", "ศุกร์", "อังคาร", "พฤหัส", "เสาร์",
              "มฤตยู", "เนปจูน", "พลูโต", "คิวปิโด", "ฮาเดส", "เซอุส", "โครโนส", "อาพอลลอน", "แอดเมตอส",
              "วัลคานุส", "โพไซดอน", "เจ้าชะตา")
NAMES = re.compile("|".join(sorted(THAI_NAMES, key=len, reverse=True)))
RUN = 12
WORDS = 10
FEW = 6
RARE = 2
OTHERS = 1
STOP = set("""about above across after again against along also although among another any anyone anything are
around because been before being below beside between both but came can cannot come comes could does doing down
during each either else even ever every everyone everything from further gets give given gives goes going gone
had has have having here herself himself into itself just keep keeps kept less like made make makes many might
more most much must myself never nothing often once only other others ought over same several shall should
since some someone something still such than that their theirs them themselves then there these they thing things
this those though through till too under until upon very was were what whatever when where whether which while
who whom whose why will with within without would your yours native natives life lives twice double doubled
second time times twofold taken measure weight weighs counts stressed strong stronger power people person
point aries sun moon node mercury venus mars jupiter saturn uranus neptune pluto midheaven meridian ascendant
cupido hades zeus kronos apollon admetos vulkanus poseidon""".split())


def rows_of(family):
    with open(f"data/meanings/{family}.tsv", encoding="utf-8") as f:
        return {f[1]: f for f in (line.rstrip("\n").split("\t") for line in f.readlines()[1:])}


def mirrors(keys):
    """(shape, key, key) for each mirror pair; keys, the rows there are, give the midpoint's order."""
    for a, b in itertools.combinations(MAIN, 2):
        yield "doubled", f"{a}+{a}-{b}", f"{b}+{b}-{a}"
    for a in MAIN:
        yield "reflected", f"{a}+{a}-AR", f"AR+AR-{a}"
    order = {f: n for n, f in enumerate(MAIN)}
    for trio in itertools.combinations(MAIN, 3):
        x, y, z = sorted(trio, key=order.get)
        for p, q in itertools.combinations((f"{x}+{y}-{z}", f"{x}+{z}-{y}", f"{y}+{z}-{x}"), 2):
            yield "pictures", p, q
    for x, y in itertools.combinations(MAIN, 2):
        for p, q in itertools.combinations((f"{x}+{y}-AR", f"AR+{x}-{y}", f"AR+{y}-{x}"), 2):
            yield "Aries", p, q
    for a in MAIN:
        for b in ("AR",) + MAIN:
            if a != b:
                yield "pair", f"{a}+{a}-{b}", f"{a}/{b}" if f"{a}/{b}" in keys else f"{b}/{a}"


def bare(thai):
    """The Thai with the factors' names and the native taken out; a name leaves a gap no run crosses."""
    return NAMES.sub("|", thai)


def english_words(english):
    found = set()
    for word in re.findall(r"[a-z]+", english.lower()):
        if len(word) < 4 or word in STOP:
            continue
        word = re.sub(r"ies$", "y", word)
        found.add(re.sub(r"(?<=[^s])s$", "", word))
    return found


class Corpus:
    def __init__(self, texts):
        """texts: key -> (thai, english) of every row of the four families."""
        self.texts = texts
        self.bare = {k: bare(t) for k, (t, _) in texts.items()}
        self.words = {k: english_words(e) for k, (_, e) in texts.items()}
        self.word_rows = collections.Counter(w for s in self.words.values() for w in s)

    def runs(self, p, q):
        """The runs of Thai the two rows share, RUN characters or more, that at most one other row holds."""
        found = []
        a, b = self.bare[p], self.bare[q]
        for block in difflib.SequenceMatcher(None, a, b, autojunk=False).get_matching_blocks():
            words = a[block.a:block.a + block.size].strip(" |")
            if "|" in words or len(words) < RUN or len(re.findall(r"[ก-ฮ]", words)) < WORDS:
                continue
            if sum(1 for t in self.bare.values() if words in t) <= OTHERS + 2:
                found.append(words)
        return found

    def rare_words(self, p, q):
        return sorted(w for w in self.words[p] & self.words[q] if self.word_rows[w] <= FEW)

    def shared(self, p, q):
        """What the two rows share of one scene, or None."""
        runs, words = self.runs(p, q), self.rare_words(p, q)
        if runs or len(words) >= RARE:
            return runs, words
        return None


def load():
    texts = {}
    for family in FAMILIES:
        for key, row in rows_of(family).items():
            texts[key] = (row[2], row[3] if len(row) > 3 else "")
    return texts


def recorded():
    kept = set()
    with open(READ, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                p, q = line.split("\t")[:2]
                kept.add(frozenset((p, q)))
    return kept


def found_pairs(corpus):
    for shape, p, q in mirrors(corpus.texts):
        if p in corpus.texts and q in corpus.texts:
            hit = corpus.shared(p, q)
            if hit:
                yield shape, p, q, hit


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--all", action="store_true")
    ap.add_argument("--show", action="store_true")
    args = ap.parse_args()
    corpus = Corpus(load())
    kept = recorded()
    listed = 0
    for shape, p, q, (runs, words) in found_pairs(corpus):
        read = frozenset((p, q)) in kept
        if read and not args.all:
            continue
        listed += not read
        print(f"{p}\t{q}\t{shape}\t" + " | ".join(runs + [", ".join(words)] if words else runs)
              + ("\tread" if read else ""))
        if args.show and not args.check:
            for key in (p, q):
                print(f"  {key}: {corpus.texts[key][0]}\n      {corpus.texts[key][1]}")
    if args.check:
        sys.exit(1 if listed else 0)
    print(f"{listed} mirror pairs share a scene", file=sys.stderr)


if __name__ == "__main__":
    main()
