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
                  the doubled row says what A taken twice adds, not its pair's scene;
  - "midpoint"    a midpoint A/B and each picture A+B-C that stands on it (AS/UR and AS+UR-ME).
Two mirror rows tell one scene when they share
  - a run of Thai of at least RUN letters, counted as a reader sees them (consonants, vowels and tone
    marks), that at most one other row of the families holds, when it is a clause of its own (at least
    CONSONANTS consonants: "งานบวช งานแต่ง และงานเปิดร้าน"), a named thing (at least NAMED_ALONE of its
    GRAM-letter pieces held by no more than three rows: "หม้อแปลงไฟหน้า"), or one the English of both
    names by a rare word too. The factors' names and "เจ้าชะตา" are taken out first; or
  - RARE or more English words that no more than FEW rows of the families use (the nouns of
    a scene: "ordinations", "fence", "parking"), outside the words of the factors and the
    function words.
Any other two rows ("scene") tell one scene when a named thing of the Thai is theirs alone and the
English of both names it by a word at most SCENE rows use, a thing rather than a quality or a doing
("บนแท่นขุดเจาะกลางทะเล" and "offshore"; not "doubtful" or "searching"). Every row of the factors,
midpoints, pictures, doubled pictures and reflections is read: the rows are paired through the GRAM-letter
pieces of Thai that at most three rows hold, so no pair of rows is missed and none is read in vain.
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

FAMILIES = ("pictures", "midpoints", "doubled", "reflections", "factors")
MAIN = ("MC", "AS", "SU", "MO", "NO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL")
READ = "tools/mirrors.read"
# The factors' names as the program shows them (src/engine/nametables.cpp), and the native.
THAI_NAMES = ("เมษ", "เมอริเดียน", "ลัคนา", "อาทิตย์", "จันทร์", "ราหู", "พุธ", "ศุกร์", "อังคาร", "พฤหัส", "เสาร์",
              "มฤตยู", "เนปจูน", "พลูโต", "คิวปิโด", "ฮาเดส", "เซอุส", "โครโนส", "อาพอลลอน", "แอดเมตอส",
              "วัลคานุส", "โพไซดอน", "เจ้าชะตา")
NAMES = re.compile("|".join(sorted(THAI_NAMES, key=len, reverse=True)))
# A run of Thai is measured in the letters a reader sees: consonants, vowels and tone marks alike, so that
# a named thing of a few words ("หม้อแปลงไฟหน้า", "บนแท่นขุดเจาะกลางทะเล") counts as much as a long clause.
RUN = 12
THAI_LETTER = re.compile(r"[\u0e01-\u0e4e]")
# Rows are paired through the runs of GRAM characters they share with at most OTHERS other row: the
# index that lets every pair of rows be read without reading every pair.
GRAM = 6
FEW = 6
RARE = 2
OTHERS = 1
# Rows that hold no mirror of each other tell one scene when a run of Thai is theirs alone and the English
# of both names the same rare thing: a word that at most SCENE rows use ("transformer", "offshore").
SCENE = 3
# The endings of English words that name a quality, a manner or a doing rather than a thing ("doubtful",
# "credibility", "searching", "allowing"): two rows may share such a word and tell their own scenes.
ABSTRACT = re.compile(r"(?:ing|ed|ly|ful|less|ive|ous|ou|ity|ness|ance|ence|ship|able|ible|al|ic|ion|ment|ism|ent)$")
# A run of a mirror pair counts alone when it is a clause (CONSONANTS consonants) or a named thing (NAMED_ALONE
# grams that no more than OTHERS + 2 rows hold); a run the English of both rows confirms by a rare word of a thing
# needs NAMED such grams where the rows mirror nothing.
CONSONANTS = 10
NAMED_ALONE = 7
NAMED = 5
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
cupido hades zeus kronos apollon admetos vulkanus poseidon midpoint""".split())


def rows_of(family):
    with open(f"data/meanings/{family}.tsv", encoding="utf-8") as f:
        return {f[1]: f for f in (line.rstrip("\n").split("\t") for line in f.readlines()[1:])}


def factors_of(key):
    return re.split(r"[/+-]", key)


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
    # A midpoint A/B and the pictures A+B-C that stand on it, whatever C is.
    sums = collections.defaultdict(list)
    for key in keys:
        if "+" in key:
            a, b, _ = factors_of(key)
            if a != b:
                sums[frozenset((a, b))].append(key)
    for key in keys:
        if "/" in key:
            for picture in sorted(sums.get(frozenset(factors_of(key)), ())):
                yield "midpoint", key, picture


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


def letters(run):
    return len(THAI_LETTER.findall(run))


class Corpus:
    def __init__(self, texts):
        """texts: key -> (thai, english) of every row of the families."""
        self.texts = texts
        self.bare = {k: bare(t) for k, (t, _) in texts.items()}
        self.words = {k: english_words(e) for k, (_, e) in texts.items()}
        self.word_rows = collections.Counter(w for s in self.words.values() for w in s)
        self.grams = {k: {b[i:i + GRAM] for i in range(len(b) - GRAM + 1) if "|" not in b[i:i + GRAM]}
                      for k, b in self.bare.items()}
        self.gram_rows = collections.defaultdict(set)
        for k, grams in self.grams.items():
            for g in grams:
                self.gram_rows[g].add(k)

    def holders(self, run):
        """The rows that hold a run: those that hold each of its grams and the run itself."""
        grams = [run[i:i + GRAM] for i in range(len(run) - GRAM + 1)]
        rows = set.intersection(*(self.gram_rows.get(g, set()) for g in grams)) if grams else set(self.bare)
        return {k for k in rows if run in self.bare[k]}

    def runs(self, p, q, most=OTHERS + 2):
        """The runs of Thai both rows hold, RUN letters or more, that at most `most` rows hold."""
        found = []
        a, theirs = self.bare[p], self.grams[q]
        start = None
        for i in range(len(a) - GRAM + 2):
            shared = i <= len(a) - GRAM and a[i:i + GRAM] in theirs
            if shared and start is None:
                start = i
            elif not shared and start is not None:
                run = a[start:i - 1 + GRAM].strip(" |")
                start = None
                if "|" in run or letters(run) < RUN or run in found:
                    continue
                holders = self.holders(run)
                if q in holders and len(holders) <= most:
                    found.append(run)
        return found

    def rare_letters(self, run):
        """How much of a run no more than OTHERS + 2 rows hold: its grams that rare, a named thing
        ("หม้อแปลงไฟหน้า" 9, "เสียงแจ้งเตือน" 8) where a phrase of a theme ("ความกลัวที่ไม่มีรูปร่าง") has none."""
        return sum(1 for i in range(len(run) - GRAM + 1) if len(self.gram_rows.get(run[i:i + GRAM], ())) <= OTHERS + 2)

    def rare_words(self, p, q, most=FEW):
        return sorted(w for w in self.words[p] & self.words[q] if self.word_rows[w] <= most)

    def shared(self, p, q, clauses=True):
        """What two mirror rows share of one scene, or None: a run of Thai that is a clause of its own
        (CONSONANTS consonants outside the names; not asked with clauses=False), a named thing (NAMED rare
        grams), or one the English of both names by a rare word of a thing too; or RARE rare words of the
        English."""
        words = self.rare_words(p, q)
        things = [w for w in words if not ABSTRACT.search(w)]
        runs = [r for r in self.runs(p, q) if things or self.rare_letters(r) >= NAMED_ALONE
                or (clauses and len(re.findall(r"[ก-ฮ]", r)) >= CONSONANTS)]
        if runs or len(words) >= RARE:
            return runs, words
        return None

    def shared_scene(self, p, q):
        """What two rows that mirror nothing share of one scene: a named thing of the Thai that is theirs
        alone, which the English of both names by a word at most SCENE rows use; or None."""
        words = [w for w in self.rare_words(p, q, SCENE) if not ABSTRACT.search(w)]
        runs = [r for r in self.runs(p, q, 2) if self.rare_letters(r) >= NAMED] if words else []
        return (runs, words) if runs else None

    def candidates(self):
        """The pairs of rows that share a gram no third row... at most OTHERS other rows hold."""
        pairs = set()
        for rows in self.gram_rows.values():
            if 2 <= len(rows) <= OTHERS + 2:
                pairs.update(itertools.combinations(sorted(rows), 2))
        return pairs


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
    """(shape, key, key, (runs, words)) for every pair of rows that tells one scene: the mirror pairs by their
    own measure, any other two rows by shared_scene."""
    mirrored = set()
    for shape, p, q in mirrors(corpus.texts):
        if p in corpus.texts and q in corpus.texts and frozenset((p, q)) not in mirrored:
            mirrored.add(frozenset((p, q)))
            # A picture on a midpoint's pair speaks of its midpoint's theme in its words: only a named thing
            # of both, or a thing the English of both names, is one scene there.
            hit = corpus.shared(p, q, clauses=shape != "midpoint")
            if hit:
                yield shape, p, q, hit
    for p, q in sorted(corpus.candidates()):
        if frozenset((p, q)) not in mirrored:
            hit = corpus.shared_scene(p, q)
            if hit:
                yield "scene", p, q, hit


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
