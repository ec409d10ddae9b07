#!/usr/bin/env python3
"""Counts how the texts of the picture, midpoint and doubled families open, by frame,
for the writers who keep one opening from carrying a family.

Run by hand from the top of the repository:
    tools/openings.py [--rows FRAME] [--family FAMILY]

A text opens with a factor as its agent when its first clause (up to the first space)
starts with a factor's name as the program shows it and that factor acts:
  - "C ทำให้"       the factor makes something of another ("ศุกร์ทำให้ความคิดของพุธ…")
  - "C ให้"         the same with ให้ alone ("พฤหัสขยาย…ให้…" counts under "C <verb>")
  - "C บน X ทำให้"  a factor standing on another makes … ("อาทิตย์บนเมอริเดียนทำให้…")
  - "X กับ Y"       two factors together as the subject ("มฤตยูกับเนปจูนทำให้…")
  - "C <verb>"      the factor as subject of another verb ("พฤหัสขยาย…", "เสาร์กัก…")
A first clause "C ที่/บน …" without ทำให้ names the factor as a thing ("พุธที่หันออกไปหา
คนหมู่มาก") and is not counted. The rule is rough on purpose: the rows are read, not
judged by it. Each family's line gives its rows, the agent openings in all, and each frame
with its share; a frame over a tenth of its family is marked. A second line counts the
openings on the native, the other frame a rewrite falls into: the text opening on
"เจ้าชะตา", and a first clause on something of the native's ("ความรักของเจ้าชะตา…").

--rows FRAME prints the key and first clause of each row of that frame.
"""
import argparse
import re

FAMILIES = ("pictures", "midpoints", "doubled")
# The factors' names as the program shows them (src/engine/nametables.cpp).
THAI_NAMES = ("เมษ", "เมอริเดียน", "ลัคนา", "อาทิตย์", "จันทร์", "ราหู", "พุธ", "ศุกร์", "อังคาร",
              "พฤหัส", "เสาร์", "มฤตยู", "เนปจูน", "พลูโต", "คิวปิโด", "ฮาเดส", "เซอุส", "โครโนส",
              "อาพอลลอน", "แอดเมตอส", "วัลคานุส", "โพไซดอน")
FACTOR = "(?:" + "|".join(THAI_NAMES) + ")"
FRAMES = ("C ทำให้", "C ให้", "C บน X ทำให้", "X กับ Y", "C <verb>")
SHARE = 0.10


def frame(thai):
    first = thai.split(" ")[0]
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


def rows_of(family):
    with open(f"data/meanings/{family}.tsv", encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f][1:]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rows", choices=FRAMES)
    ap.add_argument("--family", choices=FAMILIES)
    args = ap.parse_args()
    for family in FAMILIES:
        if args.family and family != args.family:
            continue
        rows = rows_of(family)
        counts = {f: 0 for f in FRAMES}
        for row in rows:
            f = frame(row[2])
            if f:
                counts[f] += 1
                if args.rows == f:
                    print(f"{row[1]}\t{family}\t{row[2].split(' ')[0]}")
        if args.rows:
            continue
        total = sum(counts.values())
        parts = []
        for f in FRAMES:
            mark = " (over a tenth)" if counts[f] > SHARE * len(rows) else ""
            parts.append(f"{f} {counts[f]}{mark}")
        print(f"{family}: {len(rows)} rows, {total} agent openings ({100 * total / len(rows):.0f} %): "
              + ", ".join(parts))
        native = sum(1 for row in rows if row[2].startswith("เจ้าชะตา"))
        owned = sum(1 for row in rows if "ของเจ้าชะตา" in row[2].split(" ")[0])
        marks = [" (over a tenth)" if n > SHARE * len(rows) else "" for n in (native, owned)]
        print(f"{family}: opens on เจ้าชะตา {native}{marks[0]}, on …ของเจ้าชะตา {owned}{marks[1]}")


if __name__ == "__main__":
    main()
