#!/usr/bin/env python3
"""Lists the texts of the picture, midpoint, doubled and reflection families that still read as a
bare list rather than as their own combination, for the writers who rewrite them.

Run by hand from the top of the repository (the tests run it with --check):
    tools/listshaped.py [--base REV] [--all] > tools/listshaped.out
    tools/listshaped.py --check

A row is listed when its Thai text
  - is under 110 characters (the data build refuses these), or
  - is one sentence of items joined by "และ"/"หรือ" with no example ("เช่น"), at least
    two of its items nominalised (ความ…, การ…) - the shape of "X, Y และ Z" that says
    nothing of a person, an event or a situation; the English reading, which follows
    the Thai, is taken as the sentence count, being punctuated where Thai is not, or
  - is a picture MC+MO-x, a group read as a whole since every one of them had the
    shape,
and, judged on the text as it stands now, when it
  - opens on a nominalised item (ความ…, การ…), holds at least three of them and names
    neither a factor of its key (as the program names it) nor the native: abstractions
    with nobody acting, which would read the same under the key beside it ("abstract",
    "todo" while it stays so, "read" once tools/listshaped.read records it as read and
    kept, with the reason), or
  - is one sentence of three or more items split by "; " or ", " in the English, with
    neither "เจ้าชะตา" nor "เขา" nor an example in the Thai and no subject of its own
    ("nouns"), or
  - opens, in the English, on a sentence that is only a list: three items or more
    between semicolons and commas, none with a verb that makes anyone act (outside the
    clauses of its nouns: "a friend who vanishes"), and no example ("เช่น") in the Thai
    ("bare list"); a person named inside the list ("someone whose …", "a father who
    …") does not make it a reading. Read and kept as for "abstract", or
  - is about three nominal items and an example or more ("list and example"): "เช่น" once,
    twice or more in the Thai, nobody acting (neither "the native" nor "they" in the English: an item
    of the Thai may name the native, "เกียรติของเจ้าชะตา", "ชุมชนที่เจ้าชะตาสังกัด",
    where the English says "one's" and "one"), and the English, its "such as …" cut away
    (an example in the middle of a comma list only through its own members, so the
    items after it still count: "a woman met …, an ease with strangers in places such
    as markets or buses, and work that …"),
    three items or more between full stops, semicolons and commas, the first of them
    a noun phrase with no verb ("Popularity with great numbers, as with a singer …;
    love spreading into …; and income from …"). The example names a person or a
    trade, but nobody in the text does anything, or
  - is a text in which nobody acts ("nobody acts"), whatever verbs its items carry: no
    native in the Thai ("เจ้าชะตา", "เขา", "คนนี้"), neither "the native" nor "they" nor
    "this person" in the English, and no person it names (a mother, a clerk, the neighbours,
    husband and wife, "she") as the subject of a verb of their own, outside its examples and
    the clauses of its nouns (see person_acts).
Each line: key, family, why, and "done" once the Thai differs from the text of
--base (the sources as the last release shipped them), else "todo". --all prints the
done rows too (the default); --todo only the rows still to do.

This is a finder for people: its rules are rough on purpose, and a row it misses or
lists wrongly is judged by reading it. --check judges the texts as they stand (the
last three rules, without --base) and exits with 1, listing them, while any row they
find is neither rewritten nor recorded as read.
"""
import argparse
import re
import subprocess
import sys

FAMILIES = ("pictures", "doubled", "midpoints", "reflections")
# The sources as release 2 shipped them.
DEFAULT_BASE = "2a97a349"
NOMINAL = re.compile(r"^(และ|หรือ)?(ความ|การ)")
SHORT = 110
# The factors' names as the program shows them (src/engine/nametables.cpp).
THAI_NAMES = {
    "AR": "เมษ", "MC": "เมอริเดียน", "AS": "ลัคนา", "SU": "อาทิตย์", "MO": "จันทร์", "NO": "ราหู",
    "ME": "พุธ", "VE": "ศุกร์", "MA": "อังคาร", "JU": "พฤหัส", "SA": "เสาร์", "UR": "มฤตยู",
    "NE": "เนปจูน", "PL": "พลูโต", "CU": "คิวปิโด", "HA": "ฮาเดส", "ZE": "เซอุส", "KR": "โครโนส",
    "AP": "อาพอลลอน", "AD": "แอดเมตอส", "VU": "วัลคานุส", "PO": "โพไซดอน",
}
READ = "tools/listshaped.read"
NOMINAL_ITEM = re.compile(r"(?:^|\s|และ|หรือ)(?:ความ|การ)")


def read_rows(text):
    rows = {}
    for line in text.splitlines()[1:]:
        f = line.split("\t")
        if len(f) >= 4:
            rows[f[1]] = (f[2], f[3])
    return rows


def english_sentences(en):
    return len(re.findall(r"[.!?;:](\s|$)", en))


def why_listed(key, thai, english):
    if len(thai) < SHORT:
        return "short"
    items = thai.split(" ")
    nominal = sum(1 for i in items if NOMINAL.match(i))
    one_sentence = english_sentences(english) == 1
    joined = re.search(r", (and|or) ", english) is not None
    if one_sentence and joined and "เช่น" not in thai and nominal >= 2:
        return "list"
    if key.startswith("MC+MO-"):
        return "group"
    return None


def abstract(key, thai):
    codes = re.split(r"[/+-]", key)
    if not re.match(r"(ความ|การ)", thai) or len(NOMINAL_ITEM.findall(thai)) < 3:
        return False
    return "เจ้าชะตา" not in thai and not any(THAI_NAMES.get(c, "?") in thai for c in codes)


SUBJECT = re.compile(r"(The native|They|He|She|One|Someone|Whoever|In |When |For )")


def nouns(thai, english):
    if any(w in thai for w in ("เจ้าชะตา", "เขา", "เช่น")):
        return False
    if len(re.findall(r"[.!?](\s|$)", english)) != 1 or SUBJECT.match(english):
        return False
    return len(re.split(r"; |, and |, or ", english)) >= 3


# A sentence's verb, in the English: a word a clause needs to say that someone does
# or is something. The verbs are those whose forms are seldom nouns.
AUXILIARIES = set("is are was were be been has have had can could may might must will would shall should "
                  "does do did".split())
VERBS = set("""accept add admire agree appear arrive ask avoid become begin believe belong bring build buy carry
choose come complain consider continue dare decide deepen depend eat enjoy enter expect feel find follow forget get
give go grow hate hear hide hold insist keep know learn like listen lose make marry meet miss outrun pack prefer
prove put refuse remain remember say see seek seem sell send settle shoot sit speak spend take tell tend think try
understand wear widen write operate pick""".split())
# Forms that are verbs in these texts though their base is often a noun ("the body runs").
S_FORMS = set("leaks runs overturns turn turns reacts call calls pays plays swings leaves".split())
FORMS = AUXILIARIES | VERBS | S_FORMS | {re.sub(r"y$", "ie", v) + ("es" if re.search(r"(s|sh|ch|x|o)$", v) else "s")
                               if re.search(r"[^aeiou]y$", v) or re.search(r"(s|sh|ch|x|o)$", v) else v + "s"
                               for v in VERBS}
# Words that open a clause inside a noun phrase ("a friend who …", "a life in which …").
INSIDE = set("that who whom whose which where when while how whether if because as than once until before "
             "after like".split())
PRONOUNS = set("they one it he she we you".split())


def has_verb(sentence):
    """Whether the sentence says that someone does or is something, outside the clauses
    of its noun phrases (which run to the next comma or semicolon)."""
    words = re.findall(r"[A-Za-z'-]+|[,;:]", sentence)
    inside, before = False, ""
    for i, word in enumerate(w.lower() for w in words):
        if word in (",", ";", ":"):
            inside, before = False, word
            continue
        if word in INSIDE:
            inside = True
        if not inside and before != "to":
            if word in FORMS or before in PRONOUNS or (before == "native" and words[i - 2].lower() == "the"):
                return True
        before = word
    return False


def bare_list(thai, english):
    """A text whose first sentence is only a list: three items or more (between
    semicolons and commas), no verb that makes anyone act, and no example in the Thai."""
    if "เช่น" in thai:
        return False
    first = re.split(r"(?<=[.!?])\s+", english.strip())[0]
    items = [i for i in re.split(r";\s+|,\s+", first) if i.strip()]
    return len(items) >= 3 and not has_verb(first)


# Who acts in a text: the native or "they" in the English, which the Thai follows. The Thai is not
# asked: "เจ้าชะตา" stands as often inside an item of a list ("ร่างกาย สุขภาพ และเกียรติของเจ้าชะตา",
# "กลุ่มที่เจ้าชะตาสังกัด") as in a scene, and where the English of such an item says "one's", nobody
# acts. Nor is "their": it belongs as often to the things of a list ("regulations … nobody sees
# their use").
ACTOR_ENGLISH = re.compile(r"\b(?:the native|they|them|themselves)\b", re.I)
# Where an example opens in the English.
EXAMPLE = re.compile(r",?\s*\b(?:such as|for example|e\.g\.|as with|as for|as after|like)\b")


def without_examples(english):
    """The English with its examples cut away, and only them. An example may stand in the middle
    of a comma list ("an ease with strangers in places such as markets or buses, and work that
    …"), so it runs to the next full stop or semicolon only through its own members: its first,
    and on to a member "or …" when one comes before any "and …" or another example ("such as
    clearing drains, collecting waste, or demolishing old buildings"). The members after the first
    of "such as a meditation group, a philosophy class or a movement" are read as items: a list
    that needs its example to run on is read as one."""
    text, at = english, 0
    while True:
        found = EXAMPLE.search(text, at)
        if not found:
            return text
        end = found.end() + re.search(r"[;.](?:\s|$)|$", text[found.end():]).start()
        members = text[found.end():end].split(", ")
        last = 0
        for n, member in enumerate(members[1:], 1):
            if member.startswith("and ") or EXAMPLE.search(member):
                break
            if member.startswith("or "):
                last = n
                break
        rest = ", ".join(members[last + 1:])
        text = text[:found.start()] + (", " + rest if rest else "") + text[end:]
        at = found.start()


def list_and_example(thai, english):
    """About three nominal items and an example or more ("เช่น" once, twice …), with nobody acting."""
    if "เช่น" not in thai or ACTOR_ENGLISH.search(english):
        return False
    rest = without_examples(english).strip()
    items = [i for i in re.split(r"[.;:]\s*|,\s+(?:and|or)\s+|,\s+", rest) if i.strip()]
    first = re.split(r"[.;]\s*", rest)[0]
    return len(items) >= 3 and not has_verb(first)


# What may follow the head of a noun phrase and leave it a noun phrase, whatever comes after:
# a clause of its own ("a friend who …", "circles most cannot enter", "a house the neighbours
# know is always open"), a preposition or a participle ("a drive fighting harder …").
MODIFIERS = INSIDE | set("of in into with at for from on by to about over under through around between among "
                         "across against without".split())
# Words that open a clause inside a noun phrase with no "that": "a woman the whole area knows".
CLAUSE_SUBJECTS = set("a an the some many most few one two three any each every another others nobody no "
                      "everyone anyone people society".split())


def noun_phrase(item):
    """Whether an item opens on a noun phrase: no verb between its head and the first word that
    opens what it holds. What it holds, verbs and all, stays inside the item."""
    words = [w.lower() for w in re.findall(r"[A-Za-z'-]+", item)]
    while words and words[0] in ("and", "or"):
        words = words[1:]
    if not words or words[0] in PRONOUNS or words[0] in ("someone", "whoever"):
        return False
    for word in words[1:]:
        if word in MODIFIERS or word in CLAUSE_SUBJECTS or word.endswith("ing"):
            return True
        if word in FORMS:
            return False
    return True


def items(thai, english):
    """Three or more noun phrases, the last joined by "and"/"or", make the first sentence of the
    English with nobody acting in the text (see ACTOR_ENGLISH), whatever each item holds: "A house the neighbours
    know is always open, where …; a woman the whole area knows, such as …; and a community
    atmosphere …". The items are split at semicolons where the sentence has them, else at
    commas; the examples are cut away first."""
    if ACTOR_ENGLISH.search(english) or person_acts(english):
        return False
    first = re.split(r"(?<=[.!?])\s+", without_examples(english).strip())[0]
    parts = [p for p in re.split(r";\s+", first) if p.strip()]
    if len(parts) < 3:
        parts = [p for p in re.split(r",\s+", first) if p.strip()]
    return len(parts) >= 3 and re.match(r"(?:and|or)\s", parts[-1]) is not None and all(map(noun_phrase, parts))


# The native in the Thai: "เจ้าชะตา", or "เขา" that is not part of a word ("ภูเขา", "ชาวเขา"); "คนนี้" standing for
# the native (tools/openings.py counts it) names the native too, as "this person" does in the English.
NATIVE_THAI = re.compile(r"เจ้าชะตา|(?<!ภู)(?<!ชาว)เขา|(?<!คน)(?<!ลูก)(?<!โ)(?<!เกิน)คนนี้")
THIS_PERSON = re.compile(r"\bthis person\b", re.I)
# People a text names by who they are to someone or by what they do: one of them doing something is someone
# acting. Not "someone", "people", "others" or "one": the generic person of an item acts for nobody.
PERSON_NOUNS = r"""man men woman women mother mothers father fathers wife wives husband husbands son sons daughter
daughters sister sisters brother brothers child children parent parents friend friends neighbour neighbours
colleague colleagues boss bosses clerk clerks teacher teachers doctor doctors nurse nurses student students partner
partners lover lovers stranger passenger passengers owner owners landlord landlady vendor vendors trader
traders seller buyer buyers customer customers client clients official officials officer officers soldier soldiers
worker workers labourer labourers employee employees manager managers director directors executive executives
patron patrons monk monks abbot relative relatives aunt aunts uncle uncles grandmother grandfather grandparents
cousin cousins nephew niece elder elders couple mother-in-law daughter-in-law artist artists engineer
engineers singer dancer musician musicians writer farmer farmers driver drivers contractor lawyer judge
acquaintances acquaintance person villagers residents guests guest athlete athletes chef cook monk nun shopkeeper
mechanic carpenter builder pilot captain coach player actor actress poet painter photographer journalist reporter
politician priest healer therapist surgeon pharmacist accountant banker broker investor tenant employer headman chief
leader mayor novice grandchild grandson granddaughter baby teenager boy girl lady widow widower bride groom fiance
fiancee heir heiress landowner nanny maid servant gardener tailor barber midwife""".split()
PERSON = r"(?:" + "|".join(sorted(PERSON_NOUNS, key=len, reverse=True)) + r")"
DETERMINER = r"(?:a|an|the|her|his|their|one's|some|such|another|every|each|this|that|many|most|any|no|older|" \
             r"younger|elderly|whole|own|other|new|old|close|closest|best|a\s+new)"
# The head of a clause, then the person: "the man of the house does …", "a dancer or musician keeps …",
# "husband and wife compete …", "the mother may have …", "she often takes on …".
SUBJECT_NP = re.compile(
    r"^(?:(?:and|but|yet|so|then|or|while|though|although|until|because|when|once|if|only|even|now|soon|"
    r"later|meanwhile|often|sometimes|suddenly|one\s+day|at\s+times|at\s+first|at\s+last|in\s+the\s+end|"
    r"in\s+(?:marriage|love|public|the\s+family|the\s+home|the\s+arts|business|work)|at\s+(?:work|home))\s+)*"
    r"(?:(?:he|she)\b|(?:(?:" + DETERMINER + r")\s+){0,2}(?:[a-z'-]+\s+)?" + PERSON +
    r"(?:\s+(?:or|and)\s+(?:(?:a|an|the|her|his|their)\s+)?(?:[a-z'-]+\s+)?" + PERSON + r")?\b)(.*)$")
# Words that open what a person's noun holds after it ("the man of the house", "a woman in the office or
# shop", "a mother of small children"): up to four words of it are tried as the rest of the noun.
PREPOSITIONS = set("of in at from next on nearby upstairs downstairs across".split())
ADVERBS = set("""often usually always never also still just only really quietly then soon even sometimes suddenly
rarely finally at last once already simply openly slowly quickly gladly no longer""".split())
MODALS = set("may might can could must will would should shall".split())
COPULAS = set("is are was were be been being".split())


SUBORDINATORS = set("because when until if while though although since as before after where whom whose which "
                    "who that so what how why whoever whatever".split())


def relative_then_verb(words):
    """Words after "who"/"that": whether a verb of the main clause follows the clause's own verb."""
    seen_verb = False
    for n, word in enumerate(words):
        before = words[n - 1] if n else ""
        if word in SUBORDINATORS:
            return False
        verb = word in FORMS or word in MODALS or re.search(r"[^su']s$", word) is not None
        if not verb:
            continue
        if seen_verb and before not in ("and", "or", "but", "to", "not", "nor") and before not in MODALS \
                and before not in AUXILIARIES and (word in FORMS or word in MODALS):
            return not (word in COPULAS or (word in MODALS and n + 1 < len(words) and words[n + 1] in COPULAS))
        seen_verb = True
    return False


def person_acts(english):
    """Whether a person the text names does something in a clause of their own: a role (a mother, a clerk, the
    neighbour, the father, husband and wife) or "he"/"she" as the subject of a verb, outside the examples and
    outside the clauses of a noun ("a woman who smiles …" names her, "she takes on the care …" makes her act).
    Being something ("the father may be a man of few words", "the man is ardent") is no act."""
    text = without_examples(english)
    text = re.sub(r",?\s*\bas (?:when|in|after|if)\b[^.;]*", "", text)
    for clause in re.split(r"[.;:!?]\s*|,\s*|\s+(?:and|but|yet|while|so)\s+(?=(?:he|she|the|a|an|her|his)\b)", text):
        m = SUBJECT_NP.match(clause.strip().lower())
        if not m:
            continue
        after = re.findall(r"[a-z'-]+", m.group(1))
        tries = [after]
        if after and after[0] in PREPOSITIONS:
            for n in range(2, 6):
                if any(w in FORMS or w in MODALS or w in COPULAS for w in after[1:n]):
                    break
                tries.append(after[n:])
        if any(acts_after(words) for words in tries):
            return True
    return False


def acts_after(words):
    """Whether the words after a person's noun make that person do something."""
    while words and words[0] in ADVERBS:
        words = words[1:]
    if not words:
        return False
    first = words[0]
    if first in ("who", "that"):
        # The clause of the noun runs to its first verb and what that verb takes; a known verb after it, not
        # joined by "and"/"or", is the person's own ("a dancer who trains with discipline keeps improving").
        return relative_then_verb(words[1:])
    if first in MODALS or first in ("does", "did", "do", "has", "have", "had"):
        rest = [w for w in words[1:] if w not in ADVERBS and w != "not"]
        return not (rest and rest[0] in COPULAS)
    if first in COPULAS:
        return len(words) > 1 and words[1].endswith("ing")
    return first in FORMS or first in VERBS or re.search(r"[^su']s$", first) is not None


def nobody_acts(thai, english):
    """A text in which nobody acts: no native in the Thai ("เจ้าชะตา", "เขา", "คนนี้"), neither "the native" nor
    "they" (nor "this person") in the English, and no person it names doing something (see person_acts), whatever
    verbs its items carry ("Love the moment one sees someone just met, a partner who fits none of the patterns the
    family expected; the romance turns sweet fast but may snap in a single day")."""
    if NATIVE_THAI.search(thai) or ACTOR_ENGLISH.search(english) or THIS_PERSON.search(english):
        return False
    return not person_acts(english)


def order(key, family):
    # The order the rewriting takes: pictures with AR, MC+MO-x, MC+AS-x, the rest.
    if family == "pictures" and "AR" in key.replace("+", " ").replace("-", " ").split():
        return 0
    if key.startswith("MC+MO-"):
        return 1
    if key.startswith("MC+AS-"):
        return 2
    return 3 + FAMILIES.index(family)


def shape(key, thai, english):
    """Why the text as it stands reads as a list, None when it does not."""
    if abstract(key, thai):
        return "abstract"
    if nouns(thai, english):
        return "nouns"
    if bare_list(thai, english):
        return "bare list"
    if list_and_example(thai, english):
        return "list and example"
    if items(thai, english):
        # Items that carry a verb of their own ("a house the neighbours know is always open").
        return "list and example" if "เช่น" in thai else "bare list"
    if nobody_acts(thai, english):
        return "nobody acts"
    return None


def check(kept):
    listed = []
    for family in FAMILIES:
        with open(f"data/meanings/{family}.tsv", encoding="utf-8") as f:
            for key, (thai, english) in read_rows(f.read()).items():
                why = shape(key, thai, english)
                if why and key not in kept:
                    listed.append(f"{key}\t{family}\t{why}")
    for line in listed:
        print(line)
    return 1 if listed else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--base", default=DEFAULT_BASE)
    ap.add_argument("--todo", action="store_true")
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    found = []
    with open(READ, encoding="utf-8") as f:
        kept = {line.split("\t")[0] for line in f if line.strip() and not line.startswith("#")}
    if args.check:
        sys.exit(check(kept))
    for family in FAMILIES:
        path = f"data/meanings/{family}.tsv"
        with open(path, encoding="utf-8") as f:
            now = read_rows(f.read())
        base = read_rows(subprocess.run(["git", "show", f"{args.base}:{path}"], check=True,
                                        capture_output=True, text=True).stdout)
        for key, (thai, english) in now.items():
            was = base.get(key)
            why = why_listed(key, *was) if was else None
            if shape(key, thai, english):
                why, done = shape(key, thai, english), key in kept
            elif why is None:
                continue
            else:
                done = thai != was[0]
            if args.todo and done:
                continue
            found.append((order(key, family), family, key, why, "done" if done else "todo"))
    found.sort()
    for _, family, key, why, state in found:
        if why in ("abstract", "nouns", "bare list", "list and example", "nobody acts") and state == "done":
            state = "read"
        print(f"{key}\t{family}\t{why}\t{state}")
    counts = {}
    for _, family, _, _, state in found:
        counts.setdefault(family, [0, 0])[state == "done"] += 1
    for family, (todo, done) in counts.items():
        print(f"{family}: {todo + done} listed, {done} done", file=sys.stderr)


if __name__ == "__main__":
    main()
