#!/usr/bin/env python3
"""tools/mirrors.py reads mirror rows side by side: it pairs the rows that hold the same factors in
other roles, finds two rows that tell one scene (a run of Thai or rare English nouns no other row
holds), passes two rows that share only the words of their theme, and its gate fails until such
a pair is rewritten or recorded as read."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import mirrors  # noqa: E402

# Rows as release 8 shipped them: the first two pairs tell one scene in the Thai, the third in
# the English nouns.
NO_NO_JU = ("การให้ก่อนขอทำให้เจ้าชะตาเป็นที่รักของคนมากมาย และเครือข่ายที่ราหูขยายซ้ำสองหนก็ได้พฤหัสมาเปิดประตูอีกชั้น "
            "งานบวช งานแต่ง และงานเปิดร้านที่เขาได้รับเชิญในเดือนเดียวมีมากจนต้องแบ่งวันหยุดเป็นรอบเช้ากับรอบบ่าย")
JU_JU_NO = ("ยิ่งรู้จักคนมาก โชคก็ยิ่งมา วงนี้หมุนเร็วเพราะพฤหัสที่มาซ้อนสองชั้นบนราหูขยายวงคนออกไปเป็นเท่าตัว "
            "บัตรเชิญงานบวช งานแต่ง และงานเปิดร้านเสียบอยู่ข้างตู้เย็นจนล้นลงพื้น")
SA_SA_NE = ("เสาร์ที่ซ้ำสองหนบนเนปจูนเอาความรับผิดชอบไปผูกกับสิ่งที่จับต้องไม่ได้ เจ้าชะตาดูแลญาติที่ป่วยเรื้อรังด้วยวินัยอย่างทหาร "
            "ยาหกขวดเรียงอยู่บนโต๊ะข้างเตียงผู้ป่วย")
NE_NE_SA = ("วันที่ช่างเคาะเสาบ้านแล้วพบว่าปลวกกินจนกลวง เจ้าชะตาไม่ได้ตกใจเท่าคนอื่น "
            "และภาระดูแลญาติที่ป่วยเรื้อรังก็มักตกมาที่เขาโดยไม่มีใครถามความสมัครใจ")
VE_VE_SA = ("Venus in double measure is governed by Saturn, such as seven years together before there is money for a "
            "wedding. Since the age of twenty-five they have worn the same silk outfit to every important occasion.")
SA_SA_VE = ("Their engagement ring sits in a drawer for seven years before the wedding really happens; they buy one new "
            "outfit a year and choose old wooden furniture and silk that will last a lifetime.")
# Two rows that share only a phrase of their theme, which other rows hold too (release 8's MO+NO-NE, MO+NE-NO).
MO_NO_NE = ("จะว่าเพื่อนก็ไม่ใช่ จะว่าคนรักก็ไม่เชิง ความสัมพันธ์แบบนี้เกิดกับเจ้าชะตาบ่อยกว่าคนอื่น "
            "เช่น คนที่โทรคุยกันทุกคืนมาสามปีแต่ไม่เคยนัดเจอ")
MO_NE_NO = ("ความผูกพันเกิดกับคนที่แทบไม่เคยเห็นหน้า เช่น เพื่อนทางจดหมาย หรือสมาชิกกลุ่มสวดมนต์ "
            "ความสัมพันธ์แบบนี้อบอุ่นมากในช่วงหนึ่งแล้วค่อย ๆ เลือนหายไปเอง")
# Rows of other keys that carry the theme's words, so that they are not rare.
FILLER = {f"F{n}": (f"ความสัมพันธ์แบบนี้พาเจ้าชะตาไปพบคนใหม่ในบ้านหลังที่ {n}",
                    f"Love, a wedding and the first years of a life; a friend met every night. Row {n}.") for n in range(8)}


def corpus(**rows):
    texts = dict(FILLER)
    for key, (thai, english) in rows.items():
        texts[key.replace("_", "+", 1).replace("_", "-")] = (thai, english)
    return mirrors.Corpus(texts)


class SharedScenes(unittest.TestCase):
    def test_one_scene_is_found_in_the_thai_or_the_english_and_a_theme_is_not(self):
        c = corpus(NO_NO_JU=(NO_NO_JU, ""), JU_JU_NO=(JU_JU_NO, ""), SA_SA_NE=(SA_SA_NE, ""), NE_NE_SA=(NE_NE_SA, ""),
                   VE_VE_SA=("", VE_VE_SA), SA_SA_VE=("", SA_SA_VE), MO_NO_NE=(MO_NO_NE, "Not quite a friend."),
                   MO_NE_NO=(MO_NE_NO, "Attachments form with people one has hardly seen, such as a friend."))
        cases = [
            ("NO+NO-JU", "JU+JU-NO", ["งานบวช งานแต่ง และงานเปิดร้าน"], []),
            ("SA+SA-NE", "NE+NE-SA", ["ดูแลญาติที่ป่วยเรื้อรัง"], []),
            ("VE+VE-SA", "SA+SA-VE", [], ["outfit", "seven", "silk"]),
        ]
        for p, q, runs, words in cases:
            with self.subTest(p):
                self.assertEqual(c.shared(p, q), (runs, words))
        # "ความสัมพันธ์แบบนี้" and "friend" stand in many rows: a theme, no scene.
        self.assertIsNone(c.shared("MO+NO-NE", "MO+NE-NO"))


class MirrorShapes(unittest.TestCase):
    def test_each_family_pairs_the_rows_of_the_same_factors(self):
        pairs = list(mirrors.mirrors({"AR/MA": None, "VE/MA": None}))
        counts = {}
        for shape, _, _ in pairs:
            counts[shape] = counts.get(shape, 0) + 1
        # 13 factors from MC to PL: 78 pairs A/B, 286 sets of three with three pairs each; 169 doubled rows.
        self.assertEqual(counts, {"doubled": 78, "reflected": 13, "pictures": 858, "Aries": 234, "pair": 169})
        found = {frozenset((p, q)) for _, p, q in pairs}
        for p, q in [("NO+NO-JU", "JU+JU-NO"), ("UR+UR-AR", "AR+AR-UR"), ("MC+MO-MA", "MC+MA-MO"),
                     ("MO+SA-AR", "AR+SA-MO"), ("AR+MO-SA", "AR+SA-MO"), ("MA+MA-VE", "VE/MA"), ("MA+MA-AR", "AR/MA")]:
            with self.subTest(p):
                self.assertIn(frozenset((p, q)), found)

    def test_every_key_of_a_pair_is_a_row_of_its_family(self):
        texts = mirrors.load()
        missing = sorted({k for _, p, q in mirrors.mirrors(texts) for k in (p, q) if k not in texts})
        self.assertEqual(missing, [])


class Gate(unittest.TestCase):
    def run_check(self, read_lines):
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "data", "meanings"))
            os.makedirs(os.path.join(folder, "tools"))
            rows = {"doubled": [("NO+NO-JU", NO_NO_JU), ("JU+JU-NO", JU_JU_NO)],
                    "pictures": [("MO+NO-NE", MO_NO_NE), ("MO+NE-NO", MO_NE_NO)], "midpoints": [],
                    "reflections": list((k, t) for k, (t, _) in FILLER.items())}
            for family, lines in rows.items():
                with open(os.path.join(folder, "data", "meanings", f"{family}.tsv"), "w", encoding="utf-8") as f:
                    f.write("cid\tkey\tthai\tenglish\n")
                    for n, (key, thai) in enumerate(lines):
                        f.write(f"{n + 1}\t{key}\t{thai}\t\n")
            with open(os.path.join(folder, "tools", "mirrors.read"), "w", encoding="utf-8") as f:
                f.write("# key\tkey\twhat each tells\n" + "".join(line + "\n" for line in read_lines))
            return subprocess.run([sys.executable, os.path.join(ROOT, "tools", "mirrors.py"), "--check"], cwd=folder,
                                  capture_output=True, text=True)

    def test_a_pair_that_shares_a_scene_fails_until_it_is_recorded_as_read(self):
        listed = self.run_check([])
        self.assertEqual(listed.returncode, 1)
        self.assertEqual(listed.stdout, "NO+NO-JU\tJU+JU-NO\tdoubled\tงานบวช งานแต่ง และงานเปิดร้าน\n")
        self.assertEqual(self.run_check(["JU+JU-NO\tNO+NO-JU\tinvitations counted; invitations tucked by the fridge"])
                         .returncode, 0)


if __name__ == "__main__":
    unittest.main()
