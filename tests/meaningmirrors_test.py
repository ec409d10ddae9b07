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
# Release 9: a midpoint and a picture of its pair that open on one event, and two rows that mirror nothing and
# share a named place, in the Thai and in the English.
AS_UR = ('ห้องเช่าที่เจ้าชะตาเพิ่งย้ายเข้าไปได้สองเดือนอาจต้องทิ้งกลางดึก เพราะหม้อแปลงไฟหน้าตึกระเบิดจนทั้งซอยดับไปสามวัน หรือเพราะเจ้าของตึกคนใหม่ขึ้นค่าเช่าโดยบอกล่วงหน้าแค่สัปดาห์เดียว ที่อยู่ของเขาเปลี่ยนบ่อยกว่าที่ตั้งใจ แต่เขาก็ปรับตัวเร็ว และเมื่ออยู่ที่ไหนนานเกินสองปีโดยไม่มีอะไรเปลี่ยน เขามักเป็นคนเริ่มขนของเองเสียก่อน',
         "The native may have to leave a rented room two months after moving in, in the middle of the night, because the transformer outside blows and the whole soi is dark for three days, or because a new owner raises the rent at a week's notice. Their address changes more often than they mean it to, yet they adapt quickly, and when they stay anywhere over two years with nothing changing, they are often the one who starts packing first.")
AS_UR_ME = ('หม้อแปลงไฟหน้าซอยระเบิดตอนสองทุ่ม และภายในห้านาที ข้อความที่บอกทั้งซอยว่าต้องโทรแจ้งเบอร์ไหนและควรถอดปลั๊กอะไรบ้างก็มาจากเจ้าชะตา ความคิดของเขาจับเหตุไม่คาดฝันรอบตัวได้เร็วแล้วเรียบเรียงเป็นคำสั่งสั้น ๆ ที่คนทำตามได้ทันที งานรับแจ้งเหตุทางวิทยุหรือการดูแลกลุ่มแชตของหมู่บ้านจึงเหมาะกับเขา แต่เสียงแจ้งเตือนที่ดังไม่หยุดก็ทำให้เขาสะดุ้งตื่นแม้ในคืนที่ไม่มีอะไรเกิดขึ้น',
            'A transformer at the mouth of the lane explodes at eight in the evening, and within five minutes the message telling the whole lane which number to call and what to unplug comes from the native. Their mind catches sudden events nearby quickly and orders them into short instructions people can follow at once, so radio dispatch or running the village chat group suits them; but alerts that never stop sounding make them start awake even on nights when nothing happens.')
NO_NO_PL = ('เพื่อนร่วมรุ่นชวนเจ้าชะตาเซ็นสัญญาจ้างสามปี แต่สัญญานั้นกลายเป็นชีวิตสิบห้าปีบนแท่นขุดเจาะกลางทะเล เพราะหนี้ คนรัก และหุ้นค่อย ๆ ผูกเจ้าชะตาไว้ที่นั่น สายสัมพันธ์ที่ราหูเน้นซ้ำได้แรงดูดของพลูโตมาเพิ่ม คนที่เข้ามาในชีวิตเขาจึงมักพาไปไกลจนหาทางเดิมไม่เจอ เขาอยู่ในกลุ่มที่มีอำนาจต่อรองสูงและกฎเข้ม ออกยากทั้งทางสัญญาและทางใจ และเมื่อเขาขึ้นเป็นคนคุมกลุ่มเสียเอง สมาชิกก็ต้องเชื่อฟังแบบเดียวกัน',
            "A classmate asks the native to sign a three-year contract, and it becomes fifteen years on an offshore rig, as debt, a lover and shares slowly bind them there. Ties the Node stresses again gain Pluto's pull, so those who enter their life tend to take them so far that the old road cannot be found; they belong to groups with great bargaining power and strict rules, hard to leave by contract or by heart, and when they come to run a group themselves, its members must obey in the same way.")
VE_PL_SA = ('คนรักของเจ้าชะตาถูกส่งไปทำงานบนแท่นขุดเจาะกลางทะเลสามปีตามสัญญาที่เซ็นไว้ก่อนพบกัน และจดหมายฉบับสุดท้ายที่มาถึงคือข่าวอุบัติเหตุ หลังจากนั้นเขาเก็บแหวนไว้ในลิ้นชักเดิมนานกว่าสิบปี และปิดเรื่องเพศไปจากชีวิตเหมือนปิดห้องห้องหนึ่งในบ้าน ความรักที่ร้อนแรงของเขามักถูกบังคับให้หยุดหรือรอด้วยเหตุที่ใหญ่กว่าความตั้งใจของทั้งสองคน',
            "The native's lover is sent to work on an offshore rig for three years under a contract signed before they met, and the last letter to arrive is news of an accident. Afterwards they keep the ring in the same drawer for over ten years and shut sex out of life like closing one room of a house; their burning loves tend to be forced to stop or wait by causes larger than either person's will.")
# Two rows that mirror nothing and share a phrase of their theme and a word of a quality (release 9's MC/MO, MC/SA).
MC_MO = ('วันไหนใจดี เจ้าชะตาก็มั่นใจพอจะยื่นใบสมัครงานใหม่ วันไหนใจหม่นก็สงสัยในตัวเองจนไม่กล้าตอบข้อความของหัวหน้า เพราะความรู้สึกของวันนั้นคือสิ่งที่บอกเขาว่าตัวเองเป็นใคร แม่ ภรรยา หรือผู้หญิงใกล้ตัวมีผลต่อเป้าหมายชีวิต และความตั้งใจจึงแกว่งขึ้นลงตามอารมณ์ของแต่ละสัปดาห์',
         "On a good day the native is confident enough to send off a new job application, on a gloomy one too doubtful to answer the boss's message, because that day's feeling is what tells them who they are. A mother, wife or close woman influences life's aims, and intentions rise and fall with the mood of each week.")
MC_SA = ('การพัฒนาตัวเองอย่างช้าแต่มั่นคง เช่น ทำงานบริษัทเดียวยี่สิบปีจนได้เป็นผู้จัดการ หรือเรียนภาคค่ำจนจบปริญญา เจ้าชะตาเคร่งครัดต่อหน้าที่ และบางช่วงก็เศร้าหรือสงสัยในตัวเอง จึงถอยออกมาอยู่เงียบ ๆ เพื่อตั้งหลัก ช่วงนั้นไม่ใช่ความล้มเหลว แต่เป็นเวลาที่ชีวิตวางฐานใหม่',
         'Slow but steady self-development, such as twenty years at one company until becoming manager, or studying at night until graduating. The native is strict about duty and at times sad or doubtful of themselves, so they withdraw quietly to regain their footing; that time is no failure but the period in which life lays a new foundation.')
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


class EveryPairOfRows(unittest.TestCase):
    """Every two rows are read: a midpoint with the pictures on its pair, and rows that mirror nothing. A run is
    measured in the letters a reader sees, so a named thing of a few words counts ("หม้อแปลงไฟหน้า", nine
    consonants)."""

    def texts(self):
        texts = dict(FILLER)
        texts.update({"AS/UR": AS_UR, "AS+UR-ME": AS_UR_ME, "NO+NO-PL": NO_NO_PL, "VE+PL-SA": VE_PL_SA,
                      "MC/MO": MC_MO, "MC/SA": MC_SA})
        return texts

    def test_a_midpoint_and_its_picture_that_open_on_one_event_are_found(self):
        c = mirrors.Corpus(self.texts())
        self.assertIn(("midpoint", "AS/UR", "AS+UR-ME"), {found[:3] for found in mirrors.found_pairs(c)})
        runs, words = c.shared("AS/UR", "AS+UR-ME")
        self.assertEqual(runs, ["หม้อแปลงไฟหน้า"])
        self.assertIn("transformer", words)

    def test_rows_that_mirror_nothing_are_found_by_a_named_place_and_passed_by_a_theme(self):
        found = {(p, q): hit for shape, p, q, hit in mirrors.found_pairs(mirrors.Corpus(self.texts())) if shape == "scene"}
        runs, words = found[("NO+NO-PL", "VE+PL-SA")]
        self.assertEqual(runs, ["บนแท่นขุดเจาะกลางทะเล"])
        self.assertIn("offshore", words)
        self.assertNotIn(("MC/MO", "MC/SA"), found)

    def test_the_midpoint_is_paired_with_every_picture_on_its_pair(self):
        keys = {"AS/UR": None, "AS+UR-ME": None, "UR+AS-MO": None, "AS+ME-UR": None, "AS+AS-UR": None}
        pairs = {(p, q) for shape, p, q in mirrors.mirrors(keys) if shape == "midpoint"}
        self.assertEqual(pairs, {("AS/UR", "AS+UR-ME"), ("AS/UR", "UR+AS-MO")})


class Gate(unittest.TestCase):
    def run_check(self, read_lines):
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "data", "meanings"))
            os.makedirs(os.path.join(folder, "tools"))
            rows = {"doubled": [("NO+NO-JU", NO_NO_JU), ("JU+JU-NO", JU_JU_NO)],
                    "pictures": [("MO+NO-NE", MO_NO_NE), ("MO+NE-NO", MO_NE_NO)], "midpoints": [], "factors": [],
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
