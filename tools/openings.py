#!/usr/bin/env python3
"""Counts the frames the texts of the picture, midpoint, doubled and reflection families are written
in, for the writers who keep one frame from carrying a family, and gates them.

Run by hand from the top of the repository (the tests run it with --check):
    tools/openings.py [--rows FRAME] [--family FAMILY] [--check]

Openings. The first clause of a text (up to the first space) is counted under one frame:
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

The rules are rough on purpose: the rows are read, not judged by them. Each family's
lines give its rows and each frame and pattern with its count; one over a tenth of its
family (a joint over a fiftieth) is marked. --check prints only what is over and exits with 1 when anything is.
--rows FRAME prints the key and first clause (or the pattern found) of each row of that
frame or pattern.
"""
import argparse
import re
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
INNER = ("X กับ Y …", "C ทำให้ …")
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
PAIR = re.compile(f"({FACTOR})(?:กับ|และ)({FACTOR})")
SINGLE = re.compile(f"({FACTOR})(?:ทำให้|ให้)")


def frame(thai):
    first = thai.split(" ")[0]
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


def inner(thai):
    """The inner patterns a text carries, each with the words found."""
    found = {}
    pair = PAIR.search(thai)
    if pair:
        found["X กับ Y …"] = pair.group(0)
    for m in SINGLE.finditer(thai):
        # The factor is half of a pair when a factor and กับ/และ stand just before it.
        if re.search(f"{FACTOR}(?:กับ|และ)$", thai[:m.start()]):
            continue
        found["C ทำให้ …"] = m.group(0)
        break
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
    ap.add_argument("--rows", choices=FRAMES + INNER + tuple(JOINTS))
    ap.add_argument("--family", choices=FAMILIES)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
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
                    print(f"{row[1]}\t{family}\t{row[2].split(' ')[0]}")
                elif args.rows in INNER and args.rows in inner(row[2]):
                    print(f"{row[1]}\t{family}\t{inner(row[2])[args.rows]}")
                elif args.rows in JOINTS and args.rows in joints(row[2]):
                    print(f"{row[1]}\t{family}\t{joints(row[2])[args.rows]}")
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
    if args.check:
        for o in over:
            print(o)
        sys.exit(1 if over else 0)


if __name__ == "__main__":
    main()
