#!/usr/bin/env python3
"""Counts the frames the texts of the picture, midpoint, doubled and reflection families are written
in, for the writers who keep one frame from carrying a family, and gates them.

Run by hand from the top of the repository (the tests run it with --check):
    tools/openings.py [--rows FRAME] [--family FAMILY] [--check]

Openings. The first clause of a text (up to the first space; the spaces beside mai yamok, "เล็ก ๆ ที่",
do not end it) is counted under one frame:
  - "C ทำให้"       a factor as agent makes something of another ("ศุกร์ทำให้ความคิดของพุธ…")
  - "C ให้"         the same with ให้ alone ("พฤหัสขยาย…ให้…" counts under "C <verb>")
  - "C บน X ทำให้"  a factor standing on another makes … ("อาทิตย์บนเมอริเดียนทำให้…")
  - "X กับ Y"       two factors together as the subject ("มฤตยูกับเนปจูนทำให้…")
  - "C <verb>"      the factor as subject of another verb ("พฤหัสขยาย…", "เสาร์กัก…")
  - "the native"    the native as the topic: the text opens on "เจ้าชะตา" or "เขา", or its
                    first clause is something of the native's ("ความรักของเจ้าชะตา…")
  - "when …"        a clause of time or condition ("เมื่อ…", "ตอน…", "ยาม…", "ช่วง…", "หาก…", "ถ้า…")
  - "a person who"  "คนที่…", "ผู้ที่…"
A first clause "C ที่/บน …" without ทำให้ names the factor as a thing ("พุธที่หันออกไปหา
คนหมู่มาก") and is not counted.

Inner patterns. Anywhere in a text, once per text:
  - "X กับ Y …"     two factors joined as one agent ("…อาทิตย์กับราหูทำให้…", "…พุธกับพลูโตชอบ…")
  - "C ทำให้ …"     one factor as agent of ทำให้ or ให้ ("…เสาร์ให้…"), not as half of "X กับ Y"
  - "C ที่มาอยู่ระหว่าง A กับ B"  a factor standing between the two of its pair ("พฤหัสที่มาอยู่ระหว่างราหู
                    กับอังคาร…", "เมื่อพลูโตมาอยู่ระหว่างพุธกับพฤหัส"); its pair is not counted under "X กับ Y …"

Narrator joints. Anywhere in a text, once per text, the phrases that make the chart or
"this point" the speaker or the agent instead of the native or the person of the example:
  - "ในดวงนี้"          "…คือผู้หญิงในดวงนี้", "…ในดวงนี้มัก…"
  - "แบบที่จุดนี้…"     "…แบบที่จุดนี้ให้", "…แบบที่จุดนี้ชี้ถึง"
  - "ภาพของจุดนี้"      "…เป็นภาพของจุดนี้", "…เป็นภาพหนึ่งของดวงนี้"
  - "เรื่องที่ดวงนี้…"   "…เป็นเรื่องที่ดวงนี้มักเล่า"
  - "จุดนี้ <verb>"     the point as agent: "จุดนี้ชี้ถึง…", "จุดนี้พาเข้ามา…", "จุดนี้ให้…"
  - "ช่วยให้แรงนี้"      the closer "X ช่วยให้แรงนี้ / แรงในดวงนี้ / หุ้นส่วนในดวงนี้…"
Each is held to about a fiftieth of a family. "เมื่อจุดนี้ถูกกระตุ้น", the timing of a
transit, says when, not who, and is not counted.

The point as narrator. Any other "จุดนี้" or "ตรงนี้" in the Thai ("ผู้ที่มีจุดนี้เด่น",
"ครอบครัวในจุดนี้", "ศิลปะที่เกิดตรงนี้"), and any "this point" in the English outside "when
this point is stirred/triggered/touched/set off/activated", names the point where the native or
the person of the example should stand. Each language is held to about a fiftieth of a family
(a row counted once whatever it holds).

"คนนี้" naming the native ("ในวงสังคมคนนี้มักได้รับเชิญ…") and "this person" in the English are held to none
(--rows "คนนี้ / this person"); "คนคนนี้", pointing back at someone the text named, and "ลูกคนนี้" are not counted.

Opening kinds (--kinds). Each row's opening is given one kind, to see that no sentence plan
carries the rows a round rewrote: the frames above ("the native", "when …", "a person who",
the agent frames as "a factor acts"), and for the rest
  - "a theme first"           a nominal first clause ("ความ…", "การ…")
  - "a factor named"          a factor as a thing ("พุธที่หันออกไปหาคนหมู่มาก…")
  - "the native's example"    a scene of the native's own ("ซอยที่เจ้าชะตาอยู่มายี่สิบปี…")
  - "a stranger, tied back"   someone else first, the native after it ("ครูคนหนึ่ง…", "หมอ
                              โรงพยาบาลชุมชนที่…", then "เจ้าชะตาก็… / แบบนี้ / ทำนองนั้น /
                              ไม่ต่างกัน" or the native's own sentence)
  - "the situation first"     an event, a place, a thing first, the native after it
                              ("เที่ยวบินไปเชียงรายดีเลย์สี่ชั่วโมง…")
  - "someone else's story"    a scene or a person with the native never named.
Someone else is a first clause opening on a word for a person ("คน…", "ครู…", "พนักงาน…",
"นัก…", "แม่…"; PERSON below).
The strict plan, "<someone>คนหนึ่ง…" first and a tie back after it, is counted apart. With
--base REV only the rows whose Thai differs from REV's are counted (the rows a round rewrote).

The rules are rough on purpose: the rows are read, not judged by them. Each family's
lines give its rows and each frame and pattern with its count; one over a tenth of its
family (a joint over a fiftieth) is marked. --check prints only what is over and exits with 1 when anything is.
--rows FRAME prints the key and first clause (or the pattern found) of each row of that
frame or pattern; --rows "point as narrator" the rows where the point stands as narrator.
--kinds prints each row's opening kind and, per family, how many rows each kind holds.
"""
import argparse
import re
import subprocess
import sys

FAMILIES = ("pictures", "midpoints", "doubled", "reflections")
# The factors' names as the program shows them (src/engine/nametables.cpp).
THAI_NAMES = ("เมษ", "เมอริเดียน", "ลัคนา", "อาทิตย์", "จันทร์", "ราหู", "พุธ", "ศุกร์", "อังคาร",
              "พฤหัส", "เสาร์", "มฤตยู", "เนปจูน", "พลูโต", "คิวปิโด", "ฮาเดส", "เซอุส", "โครโนส",
              "อาพอลลอน", "แอดเมตอส", "วัลคานุส", "โพไซดอน")
FACTOR = "(?:" + "|".join(THAI_NAMES) + ")"
AGENT_FRAMES = ("C ทำให้", "C ให้", "C บน X ทำให้", "X กับ Y", "C <verb>")
OTHER_FRAMES = ("the native", "when …", "a person who")
FRAMES = AGENT_FRAMES + OTHER_FRAMES
BETWEEN_KIND = "C ที่มาอยู่ระหว่าง A กับ B"
INNER = ("X กับ Y …", "C ทำให้ …", BETWEEN_KIND)
SHARE = 0.10
JOINTS = {
    "ในดวงนี้": re.compile(r"ในดวงนี้"),
    "แบบที่จุดนี้…": re.compile(r"แบบที่(?:จุด|ดวง)นี้"),
    "ภาพของจุดนี้": re.compile(r"ภาพ(?:หนึ่ง)?ของ(?:จุด|ดวง)นี้"),
    "เรื่องที่ดวงนี้…": re.compile(r"เรื่องที่(?:จุด|ดวง)นี้"),
    # Not the point of "แบบที่จุดนี้ให้" or "เรื่องที่ดวงนี้มักเล่า", which count under their own joint.
    "จุดนี้ <verb>": re.compile(r"(?<!แบบที่)(?<!เรื่องที่)(?:จุด|ดวง)นี้(?:มัก|อาจ|จึง|ก็)?(?:ชี้|พา|พูด|วัด|ให้|บอก|เล่า|เตือน|ถาม|เรียกร้อง"
                               r"|ต้องการ|ทำให้|เปิด|คือ|เป็นของ)"),
    "ช่วยให้แรงนี้": re.compile(r"ช่วยให้(?:แรง|หุ้นส่วน|พลัง)(?:ใน)?(?:ดวง)?นี้"),
}
JOINT_SHARE = 0.02
POINT = "point as narrator"
# The timing of a transit: "เมื่อจุดนี้ถูกกระตุ้น" and its English.
TRANSIT_THAI = re.compile(r"(?:จุด|ตรง)นี้ถูกกระตุ้น")
TRANSIT_ENGLISH = re.compile(r"\b(?:when|while|once) this point is (?:stirred|triggered|touched|set off|activated)\b", re.I)
POINT_THAI = re.compile(r"(?:จุด|ตรง)นี้")
POINT_ENGLISH = re.compile(r"\bthis point\b", re.I)
POINT_SHARE = 0.02
TIE_BACK = re.compile(r"เจ้าชะตาก็|แบบนี้|แบบนั้น|ทำนองนั้น|ทำนองเดียวกัน|ไม่ต่างกัน|เช่นเดียวกัน")
STRANGER = re.compile(r"(?:คน|คู่|ตระกูล|ครอบครัว)หนึ่ง")
KINDS = ("the native", "when …", "a person who", "a factor acts", "a theme first", "a factor named",
         "the native's example", "a stranger, tied back", "the situation first", "someone else's story")
# Words a first clause opens on when it is about a person of the example.
PERSON = re.compile(r"(?:คน|ผู้|ครู|หมอ|พยาบาล|แม่|พ่อ|ลูก|พี่|น้อง|ป้า|ลุง|น้า|อา|ตา(?!ราง)|ยาย|ปู่|ย่า|ช่าง|พนักงาน|นัก|"
                    r"เจ้าของ|เจ้าหน้าที่|เจ้าสาว|เจ้าบ่าว|ชาย|หญิง|ข้าราชการ|พระ|เพื่อน|หลาน|สามี|ภรรยา|คู่|ทหาร|"
                    r"ตำรวจ|ชาว|วิศวกร|ปลัด|กำนัน|ทนาย|เด็ก|สาว|หนุ่ม|เศรษฐี|ทายาท|ศิลปิน|ลูกจ้าง|ผู้รับเหมา|"
                    r"หัวหน้า|ประธาน|ตระกูล|ครอบครัว|ทีม|บรรณารักษ์|เภสัชกร|ทันตแพทย์|สถาปนิก|โปรแกรมเมอร์|"
                    r"บาทหลวง|แม่ชี|ไกด์|คุณ)")
NATIVE = re.compile(r"เจ้าชะตา|(?<!ภู)(?<!ชาว)เขา")
PAIR = re.compile(f"({FACTOR})(?:กับ|และ)({FACTOR})")
# A factor standing between the two of its pair: "พฤหัสที่มาอยู่ระหว่างราหูกับอังคาร…", "เมื่อพลูโตมาอยู่ระหว่างพุธกับพฤหัส".
# Its pair names where the factor stands, not two factors acting as one.
BETWEEN = re.compile(f"({FACTOR})(?:ที่)?มาอยู่ระหว่าง({FACTOR})(?:กับ|และ)({FACTOR})")
# "คนนี้" standing for the native ("ในวงสังคมคนนี้มักได้รับเชิญ…", "ตัวตนของคนนี้…"), and "this person" in the English.
# Not "คนคนนี้", which points back at someone the text has named ("ผู้ชายที่มีอำนาจ… หลังพบคนคนนี้"), nor "ลูกคนนี้"
# or a word that ends in คน ("ถอนรากถอนโคนนี้", "ความไวเกินคนนี้").
THIS_PERSON = "คนนี้ / this person"
THIS_PERSON_THAI = re.compile(r"(?<!คน)(?<!ลูก)(?<!โ)(?<!เกิน)คนนี้")
THIS_PERSON_ENGLISH = re.compile(r"\bthis person\b", re.I)
THIS_PERSON_SHARE = 0
SINGLE = re.compile(f"({FACTOR})(?:ทำให้|ให้)")


def first_clause(thai):
    """The text up to its first space. Mai yamok stands apart but repeats the word before it, so the
    space before it never ends a clause, and the space after it does not when the words go on with
    what the doubled word names ("ซอยเล็ก ๆ ที่…", "เด็ก ๆ ในซอย…"); after "จริง ๆ" a clause may end."""
    return re.split(r" (?!ๆ)(?<!ๆ (?=ที่|ซึ่ง|ของ|ใน))", thai, maxsplit=1)[0]


def frame(thai):
    first = first_clause(thai)
    if first.startswith(("เจ้าชะตา", "เขา")) or "ของเจ้าชะตา" in first:
        return "the native"
    if first.startswith(("เมื่อ", "ตอน", "ยาม", "ช่วง", "หาก", "ถ้า")):
        return "when …"
    if first.startswith(("คนที่", "ผู้ที่")):
        return "a person who"
    if not re.match(FACTOR, first):
        return None
    if re.match(f"{FACTOR}(?:กับ|และ){FACTOR}", first):
        return "X กับ Y"
    if re.match(f"{FACTOR}ทำให้", first):
        return "C ทำให้"
    if re.match(f"{FACTOR}ให้", first):
        return "C ให้"
    if re.match(f"{FACTOR}(?:ที่|บน|ตรง|ใน)", first):
        # "พุธที่หันออกไปหาคนหมู่มาก" names the factor as a thing; only "…ทำให้" makes it act.
        return "C บน X ทำให้" if "ทำให้" in first else None
    return "C <verb>"


def point_as_narrator(thai, english=""):
    """The words where "จุดนี้"/"ตรงนี้" or "this point" stands for the native or the person of
    the example, by language; the timing of a transit is not counted."""
    found = {}
    thai_point = POINT_THAI.search(TRANSIT_THAI.sub("", thai))
    if thai_point:
        rest = TRANSIT_THAI.sub("", thai)
        found["thai"] = rest[max(0, thai_point.start() - 12):thai_point.end() + 8]
    rest = TRANSIT_ENGLISH.sub("", english)
    english_point = POINT_ENGLISH.search(rest)
    if english_point:
        found["english"] = rest[max(0, english_point.start() - 24):english_point.end()]
    return found


def kind(thai):
    """The opening kind of a text (see --kinds)."""
    f = frame(thai)
    if f in AGENT_FRAMES:
        return "a factor acts"
    if f:
        return f
    first = first_clause(thai)
    if re.match(r"(?:ความ|การ)", first):
        return "a theme first"
    if re.match(FACTOR, first):
        return "a factor named"
    if NATIVE.search(first):
        return "the native's example"
    if NATIVE.search(thai[len(first):]) or TIE_BACK.search(thai[len(first):]):
        return "a stranger, tied back" if PERSON.match(first) else "the situation first"
    return "someone else's story"


def stranger_plan(thai):
    """The strict plan: "<someone>คนหนึ่ง…" in the first clause, a tie back after it."""
    first = first_clause(thai)
    return bool(STRANGER.search(first)) and bool(TIE_BACK.search(thai[len(first):]))


def rewritten(family, base):
    """The keys whose Thai differs from the text at commit `base`."""
    old = subprocess.run(["git", "show", f"{base}:data/meanings/{family}.tsv"], check=True, capture_output=True,
                         text=True).stdout
    was = {f[1]: f[2] for f in (line.split("\t") for line in old.splitlines()[1:]) if len(f) > 2}
    return {row[1] for row in rows_of(family) if was.get(row[1]) != row[2]}


def print_kinds(families, base):
    for family in families:
        rows = rows_of(family)
        if base:
            keys = rewritten(family, base)
            rows = [row for row in rows if row[1] in keys]
        for row in rows:
            print(f"{row[1]}\t{family}\t{kind(row[2])}\t{first_clause(row[2])}")
    for family in families:
        rows = rows_of(family)
        if base:
            keys = rewritten(family, base)
            rows = [row for row in rows if row[1] in keys]
        if not rows:
            continue
        counts = {k: sum(1 for row in rows if kind(row[2]) == k) for k in KINDS}
        plan = sum(1 for row in rows if stranger_plan(row[2]))
        which = f"rewritten since {base}" if base else "rows"
        print(f"{family}: {len(rows)} {which}; " + ", ".join(
            f"{k} {n} ({100 * n / len(rows):.0f} %)" for k, n in counts.items() if n)
            + f"; the plan stranger-then-tie-back {plan}", file=sys.stderr)


def inner(thai):
    """The inner patterns a text carries, each with the words found."""
    found = {}
    between = BETWEEN.search(thai)
    if between:
        found[BETWEEN_KIND] = between.group(0)
    pair = PAIR.search(BETWEEN.sub("", thai))
    if pair:
        found["X กับ Y …"] = pair.group(0)
    for m in SINGLE.finditer(thai):
        # The factor is half of a pair when a factor and กับ/และ stand just before it.
        if re.search(f"{FACTOR}(?:กับ|และ)$", thai[:m.start()]):
            continue
        found["C ทำให้ …"] = m.group(0)
        break
    return found


def this_person(thai, english=""):
    """Where "คนนี้" or "this person" names the native, by language. An English "this person" whose Thai says
    "คนคนนี้" points back at someone the text has named, as its Thai does."""
    found = {}
    m = THIS_PERSON_THAI.search(thai)
    if m:
        found["thai"] = thai[max(0, m.start() - 12):m.end() + 8]
    m = THIS_PERSON_ENGLISH.search(english)
    if m and "คนคนนี้" not in thai:
        found["english"] = english[max(0, m.start() - 24):m.end()]
    return found


def joints(thai):
    """The narrator joints a text carries, each with the words found."""
    return {name: m.group(0) for name, pattern in JOINTS.items() for m in [pattern.search(thai)] if m}


def rows_of(family):
    with open(f"data/meanings/{family}.tsv", encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f][1:]


def counts_of(rows):
    """(frame -> [keys], pattern -> [keys]) of a family's rows."""
    frames = {f: [] for f in FRAMES}
    patterns = {p: [] for p in INNER}
    for row in rows:
        f = frame(row[2])
        if f:
            frames[f].append(row[1])
        for p in inner(row[2]):
            patterns[p].append(row[1])
    return frames, patterns


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rows", choices=FRAMES + INNER + tuple(JOINTS) + (POINT, THIS_PERSON))
    ap.add_argument("--family", choices=FAMILIES)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--kinds", action="store_true")
    ap.add_argument("--base")
    args = ap.parse_args()
    if args.kinds:
        print_kinds([f for f in FAMILIES if not args.family or f == args.family], args.base)
        return
    over = []
    for family in FAMILIES:
        if args.family and family != args.family:
            continue
        rows = rows_of(family)
        line = SHARE * len(rows)
        frames, patterns = counts_of(rows)
        if args.rows:
            for row in rows:
                if args.rows in FRAMES and frame(row[2]) == args.rows:
                    print(f"{row[1]}\t{family}\t{first_clause(row[2])}")
                elif args.rows in INNER and args.rows in inner(row[2]):
                    print(f"{row[1]}\t{family}\t{inner(row[2])[args.rows]}")
                elif args.rows in JOINTS and args.rows in joints(row[2]):
                    print(f"{row[1]}\t{family}\t{joints(row[2])[args.rows]}")
                elif args.rows == THIS_PERSON and this_person(row[2], row[3] if len(row) > 3 else ""):
                    found = this_person(row[2], row[3] if len(row) > 3 else "")
                    print(f"{row[1]}\t{family}\t" + " | ".join(found.values()))
                elif args.rows == POINT and point_as_narrator(row[2], row[3] if len(row) > 3 else ""):
                    found = point_as_narrator(row[2], row[3] if len(row) > 3 else "")
                    print(f"{row[1]}\t{family}\t" + " | ".join(found.values()))
            continue
        marked = []
        for name, keys in list(frames.items()) + list(patterns.items()):
            if len(keys) > line:
                over.append(f"{family}: {name} {len(keys)} of {len(rows)}, over a tenth")
            marked.append(f"{name} {len(keys)}" + (" (over a tenth)" if len(keys) > line else ""))
        told = []
        for name in JOINTS:
            keys = [row[1] for row in rows if name in joints(row[2])]
            if len(keys) > JOINT_SHARE * len(rows):
                over.append(f"{family}: {name} {len(keys)} of {len(rows)}, over a fiftieth")
            told.append(f"{name} {len(keys)}" + (" (over a fiftieth)" if len(keys) > JOINT_SHARE * len(rows) else ""))
        points = []
        for language in ("thai", "english"):
            keys = [row[1] for row in rows if language in point_as_narrator(row[2], row[3] if len(row) > 3 else "")]
            high = len(keys) > POINT_SHARE * len(rows)
            if high:
                over.append(f"{family}: the point as narrator in the {language} {len(keys)} of {len(rows)}, "
                            "over a fiftieth")
            points.append(f"{language} {len(keys)} ({100 * len(keys) / len(rows):.1f} %)"
                          + (" (over a fiftieth)" if high else ""))
        named = [row[1] for row in rows if this_person(row[2], row[3] if len(row) > 3 else "")]
        if len(named) > THIS_PERSON_SHARE * len(rows):
            over.append(f"{family}: {THIS_PERSON} naming the native {len(named)} of {len(rows)}: " + " ".join(named))
        if args.check:
            continue
        agents = sum(len(frames[f]) for f in AGENT_FRAMES)
        print(f"{family}: {len(rows)} rows, {agents} agent openings ({100 * agents / len(rows):.0f} %)")
        print(f"  openings: " + ", ".join(marked[:len(FRAMES)]))
        native = sum(1 for row in rows if row[2].startswith("เจ้าชะตา"))
        print(f"  the native: on เจ้าชะตา {native}, on เขา {sum(1 for row in rows if row[2].startswith('เขา'))}, "
              f"on …ของเจ้าชะตา {len(frames['the native']) - native - sum(1 for row in rows if row[2].startswith('เขา'))}")
        print(f"  inside: " + ", ".join(marked[len(FRAMES):]))
        print(f"  narrator joints: " + ", ".join(told))
        print(f"  the point as narrator: " + ", ".join(points))
        print(f"  {THIS_PERSON} naming the native: {len(named)}" + (" (none may)" if named else ""))
    if args.check:
        for o in over:
            print(o)
        sys.exit(1 if over else 0)


if __name__ == "__main__":
    main()
