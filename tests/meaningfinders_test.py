#!/usr/bin/env python3
"""The writers' finders read the shapes they are meant to: tools/listshaped.py lists three
nominal items with one example and nobody acting, and passes a reading in which someone
acts; tools/openings.py counts the joints that make the chart the narrator, not the
timing of a transit, and its gate holds each joint to a fiftieth of a family."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import listshaped  # noqa: E402
import openings  # noqa: E402


class ThreeItemsAndAnExample(unittest.TestCase):
    CASES = [
        # Three nominal items and one example, with nobody acting (texts release 6 shipped).
        ("items with a person only inside the example",
         "การลงแรงร่วมกับคนในชุมชน เช่น ซ่อมถนนหรือจัดงานวัด คู่ซ้อมกีฬาที่กลายเป็นเพื่อนสนิท และหุ้นส่วนที่เน้นลงมือมากกว่าวางแผน",
         "Physical work shared with the community, such as mending a road or setting up a temple fair; a training partner "
         "who becomes a close friend; a business partner who prefers doing to planning.", "list and example"),
        ("the example names a trade, the items are nouns",
         "ความนิยมในหมู่คนจำนวนมาก เช่น นักร้องหรือนักออกแบบที่งานขายได้ทั่วประเทศ ความรักที่ขยายวงจนมีเพื่อนมากหรือมีคนรักหลายคน "
         "และรายได้ที่มาจากความงาม แฟชั่น หรือสินค้าตกแต่ง",
         "Popularity with great numbers, as with a singer or designer whose work sells nationwide; love spreading into many "
         "friendships or several lovers; and income from beauty, fashion or decorative goods.", "list and example"),
        ("a noun and its example, then two more items in a second sentence",
         "งานที่สกปรกหรืออันตราย เช่น ล้างท่อ เก็บขยะติดเชื้อ หรือรื้อถอนอาคารเก่า บาดแผลอาจติดเชื้อง่าย และความโกรธมักหันกลับมาทำร้ายตัวเอง",
         "Dirty or dangerous work, such as clearing drains, collecting infectious waste, or demolishing old buildings. Wounds "
         "may easily become infected, and anger tends to turn back against oneself.", "list and example"),
        # Readings: the native acts, and the example is a person in a situation.
        ("the native acts after the example",
         "พนักงานล้างท่อของเทศบาลที่ลงไปในบ่อพักน้ำเสียทุกวัน มีแผลถลอกที่มือนิดเดียวก็บวมอักเสบได้ทั้งสัปดาห์ เจ้าชะตามักได้งานที่สกปรกหรืออันตราย "
         "เช่น เก็บขยะติดเชื้อหรือรื้อถอนอาคารเก่า และเหนื่อยกับงานที่ทำไปแล้วไม่เห็นผล",
         "A municipal drain worker who climbs down into the sewage pits every day can have a tiny scratch swell for a week. "
         "The native often gets dirty or dangerous work, such as collecting infectious waste or demolishing old buildings, "
         "and tires of work done without visible results.", None),
        ("the English says they of the native",
         "ความรักที่ลึกจนอยากครอบครอง เช่น อยากรู้ว่าคนรักไปไหนกับใครทุกชั่วโมง ความหึงหวงที่ทดสอบทุกความสัมพันธ์ และงานศิลปะที่สะเทือนใจคน",
         "Love deep enough to want possession, such as wanting to know where the beloved is every hour; they are tested by "
         "jealousy in every tie, and their art moves people.", None),
    ]

    def test_each_text_reads_as_its_shape(self):
        for name, thai, english, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(listshaped.shape("XX/YY", thai, english), expected)


class NarratorJoints(unittest.TestCase):
    CASES = [
        ("เพื่อนบ้านที่ชวนทุกคนมารำวง คือผู้หญิงในดวงนี้", {"ในดวงนี้"}),
        ("นักวิจัยที่มีผู้ร่วมงานห้าประเทศ คือเครือข่ายแบบที่จุดนี้ให้", {"แบบที่จุดนี้…"}),
        ("ครูที่สอนด้วยการทำให้ดูเป็นภาพหนึ่งของดวงนี้", {"ภาพของจุดนี้"}),
        ("การย้ายบ้านกลางดึกเป็นเรื่องที่ดวงนี้มักเล่า", {"เรื่องที่ดวงนี้…"}),
        ("ในชีวิตคู่ จุดนี้ชี้ถึงความต้องการที่รอคำตอบ", {"จุดนี้ <verb>"}),
        ("งานกู้ภัยช่วยให้แรงในดวงนี้ไม่รั่วหายไป", {"ช่วยให้แรงนี้", "ในดวงนี้"}),
        ("งานหนักช่วยให้แรงนี้มีที่ลง", {"ช่วยให้แรงนี้"}),
        # The timing of a transit, and a point someone has strong, name no speaker.
        ("เมื่อจุดนี้ถูกกระตุ้น เจ้าชะตามักย้ายงาน", set()),
        ("ผู้ที่มีจุดนี้เด่นถูกวัดด้วยระเบียบเดียวกับทุกคน", set()),
        ("เจ้าชะตาพบภรรยาในงานบวชของเพื่อน", set()),
    ]

    def test_each_joint_is_found_and_no_other(self):
        for thai, expected in self.CASES:
            with self.subTest(thai):
                self.assertEqual(set(openings.joints(thai)), expected)


class JointGate(unittest.TestCase):
    def run_check(self, joined):
        """openings.py --check over four families of 100 plain rows, `joined` rows of the
        midpoints carrying "ในดวงนี้"."""
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "data", "meanings"))
            for family in openings.FAMILIES:
                with open(os.path.join(folder, "data", "meanings", f"{family}.tsv"), "w", encoding="utf-8") as f:
                    f.write("cid\tkey\tthai\tenglish\n")
                    for n in range(100):
                        joint = " คือผู้หญิงในดวงนี้" if family == "midpoints" and n < joined else ""
                        f.write(f"{n + 1}\tK{n}\tแถวทดสอบลำดับ {n}{joint}\trow {n}\n")
            return subprocess.run([sys.executable, os.path.join(ROOT, "tools", "openings.py"), "--check"], cwd=folder,
                                  capture_output=True, text=True)

    def test_a_joint_passes_at_a_fiftieth_and_fails_above(self):
        self.assertEqual(self.run_check(2).returncode, 0)
        over = self.run_check(3)
        self.assertEqual(over.returncode, 1)
        self.assertIn("midpoints: ในดวงนี้ 3 of 100", over.stdout)


if __name__ == "__main__":
    unittest.main()
