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
        # Two examples and more count as one does (release 9's MA/SA, SA/PL, JU+PL-MO).
        ('MA/SA',
         'การทำงานหนักภายใต้แรงกดดัน เช่น ทำงานสองกะติดกันเพราะขาดคน หรือรับงานด่วนจากหัวหน้าที่ไม่ยอมฟังเหตุผล ความอดทนจึงใกล้ขีดจำกัดอยู่บ่อย ๆ ถูกขวางจนโกรธแต่พูดไม่ได้ และเสี่ยงบาดเจ็บที่กระดูกหรือข้อ งานที่ต้องใช้ความอึด เช่น ก่อสร้างหรือวิศวกรรมโครงสร้าง คือที่ที่แรงแบบนี้ได้ใช้เต็มที่',
         'Hard work under pressure, such as two shifts in a row for lack of staff, or urgent jobs from a boss who will not hear reasons. Endurance is often near its limit, blocked until angry yet unable to speak, and the risk of injury to bones or joints; work demanding stamina, such as construction or structural engineering, is where this kind of strength is fully used.',
         'list and example'),
        ('SA/PL',
         'ความอดทนถึงขีดสุดในวิกฤต เช่น ดูแลธุรกิจครอบครัวช่วงที่ใกล้ล้มละลาย หรือผ่านการรักษามะเร็งหลายปี งานหนักในช่วงนี้เปลี่ยนชีวิต และการสูญเสียกลายเป็นความแข็งแกร่ง แรงกดดันจากอำนาจที่ใหญ่กว่า เช่น เจ้าหนี้หรือหน่วยงานรัฐ เข้ามาทดสอบ',
         "Utmost endurance in a crisis, such as running the family business when it is close to bankruptcy, or going through years of cancer treatment. Hard work in such times changes one's life, and loss turns into strength; pressure from a greater power, such as creditors or a state agency, comes to test one.",
         'list and example'),
        ('JU+PL-MO',
         'ผู้หญิงที่มีบารมีและดูแลคนจำนวนมากได้ เช่น หัวหน้าครอบครัวใหญ่หรือผู้บริหารหญิงที่ลูกน้องเคารพ แม่อาจเป็นแกนกลางของตระกูลที่ทุกคนต้องฟัง ในการงาน ผู้หญิงแบบนี้มักขึ้นถึงตำแหน่งที่ตัดสินใจแทนคนจำนวนมาก เช่น ผู้อำนวยการโรงพยาบาลหรือประธานสหกรณ์',
         "A woman of stature who can look after many, like the head of a large family or a respected female executive. The mother may be the clan's centre whom all must heed; at work such a woman often rises to decide for many, as a hospital director or head of a cooperative.",
         'list and example'),
    ]

    def test_each_text_reads_as_its_shape(self):
        for name, thai, english, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(listshaped.shape("XX/YY", thai, english), expected)


class ItemsWhateverTheyHold(unittest.TestCase):
    """An item is an item whatever it holds: a verb inside its own clause ("a house the
    neighbours know is always open", "circles most cannot enter", "fighting harder the more it
    is cornered") leaves it a noun phrase of the list. The rows are as release 7 shipped them."""
    LISTS = [
        ('AS+MO-AR',
         'บ้านที่เพื่อนบ้านรู้ว่าประตูเปิดเสมอ ใครเดือดร้อนก็แวะมาได้ ผู้หญิงที่คนทั้งละแวกรู้จัก เช่น แม่ค้าประจำตลาดหรือครูในชุมชน และบรรยากาศของชุมชนที่ส่งผลต่อใจของคนในบ้านโดยตรง',
         'A house the neighbours know is always open, where anyone in trouble can call; a woman the whole area knows, such as the regular market vendor or the community teacher; and a community atmosphere that directly affects the mood of the household.',
         'list and example'),
        ('MC+ME-PL',
         'คำพูดที่มีน้ำหนักพอจะเปลี่ยนความเห็นของคนจำนวนมาก ความคิดที่ยึดติดกับเรื่องเดียวจนนอนไม่หลับ และการค้นคว้าเรื่องที่คนอื่นไม่กล้าแตะ เช่น อาชญากรรมหรือความตาย',
         'Words with enough weight to change the minds of many, thoughts fixed on a single matter until sleep fails, and research into subjects others avoid, such as crime or death.',
         'list and example'),
        ('SU+ME-NE',
         'สมองที่ชอบจินตนาการจนเขียนนิยายหรือบทภาพยนตร์ได้ดี แต่ในชีวิตจริงมักลืมนัด จำตัวเลขผิด หรือหลงเชื่อคำพูดของคนที่พูดเก่ง',
         'A mind given to fantasy that writes good fiction or screenplays, yet in daily life forgets appointments, confuses figures, or believes whoever talks most smoothly.',
         'bare list'),
        ('SU+MA-VE',
         'ชายที่เกี้ยวพาราสีอย่างเปิดเผยและกล้าบอกความรู้สึก ความแข็งแรงที่มาพร้อมความสง่างาม เช่น นักกีฬาที่เคลื่อนไหวสวย และความขยันที่ทุ่มให้งานที่ตัวเองรัก',
         'A man who courts openly and dares to say what he feels, strength joined with grace as in an athlete who moves beautifully, and diligence poured into work one loves.',
         'list and example'),
        ('SU+SA-PL',
         'บททดสอบที่หนักจนต้องรื้อชีวิตแล้วสร้างใหม่ทั้งหมด การพลัดพรากที่ไม่อาจเลือกได้ และร่างกายที่ต้องผ่านการรักษาใหญ่ เช่น การผ่าตัดหรือการรักษาต่อเนื่องหลายเดือน',
         "A trial severe enough to force one to tear down one's life and rebuild it, a separation beyond one's choosing, and a body that must go through major treatment such as surgery or months of ongoing therapy.",
         'list and example'),
        ('SU+JU-AR',
         'ความสำเร็จที่คนทั่วไปรับรู้และยินดีด้วย เช่น ได้รับตำแหน่งสำคัญ หรือกิจการที่เปิดใหม่แล้วไปได้ดี ชื่อเสียงในทางดี และการใช้ความมั่งคั่งช่วยส่วนรวม เช่น บริจาคให้โรงเรียนหรือสร้างสาธารณประโยชน์',
         'Success the public knows of and rejoices in, such as an important appointment or a new business that does well; a good reputation; and wealth used to help the community, such as donating to a school or building public amenities.',
         'list and example'),
        ('MO+VE-AR',
         'ความอ่อนโยนและความงามที่คนทั่วไปรักและจดจำ เช่น นักแสดงหญิงหรือนักร้องที่คนทุกวัยชอบ งานศิลปะหรืองานฝีมือที่แตะใจผู้คน และผู้หญิงที่เป็นที่รักของสังคมเพราะความใจดีมากกว่ารูปร่าง',
         "Tenderness and beauty the public loves and remembers, such as an actress or singer liked by all ages; art or crafts that touch people's hearts; and a woman beloved by society for her kindness more than her looks.",
         'list and example'),
        ('MO+JU-AR',
         'ความเมตตาที่สังคมรับรู้ เช่น งานการกุศล โรงทาน หรือการรับเลี้ยงเด็ก ผู้หญิงที่ได้รับความนิยมจากคนทั่วไปเพราะความใจกว้าง และช่วงที่คนทั้งชุมชนอิ่มใจร่วมกัน เช่น หลังฤดูเก็บเกี่ยวหรือในวันเทศกาล',
         'Kindness society knows of, such as charity work, soup kitchens or fostering children; a woman popular with the public for her generosity; and times when a whole community feels content together, as after harvest or on festival days.',
         'list and example'),
        ('ME+VE-AR',
         'งานเขียน ดนตรี หรือการออกแบบที่คนทั่วไปชอบและพูดถึง เช่น เพลงที่ติดหูทั้งประเทศหรือโฆษณาที่คนจำประโยคได้ การพูดจาที่มีเสน่ห์จนคนฟังเพลิน และการเจรจาต่อหน้าสาธารณะที่จบลงด้วยดี',
         'Writing, music or design the public likes and talks about, such as a song the whole country hums or an advert whose line everyone remembers; charming speech that delights listeners; and public negotiations that end well.',
         'list and example'),
        ('MA+MA-PL',
         'แรงที่ไม่หยุดจนกว่าจะชนะ ยิ่งถูกต้อนยิ่งสู้หนัก การแย่งอำนาจในที่ทำงานหรือในวงการที่ต้องใช้ทั้งแรงและเล่ห์ และความรุนแรงที่อาจเกิดขึ้นจริงเมื่อไม่มีทางถอย แรงแบบนี้ต้องมีกีฬาหนักหรืองานใหญ่เป็นที่ระบาย',
         'A drive that will not stop until it wins, fighting harder the more it is cornered; power struggles at work or in a field that takes both force and cunning; and violence that may really erupt when there is no way back. Force like this needs hard sport or a big job as an outlet.',
         'bare list'),
        ('MO+MO-JU',
         'ใจที่อิ่มแล้วอยากแบ่ง เช่น ชวนคนมากินข้าวที่บ้านหรือช่วยเพื่อนที่ลำบากโดยไม่ต้องรอให้ขอ ความเมตตาของแม่หรือผู้หญิงใจดีที่เป็นที่พึ่งของหลายคน และช่วงที่ครอบครัวมีข่าวดี เช่น คนในบ้านตั้งครรภ์หรือได้บ้านใหม่',
         'A heart so full that it wants to share, inviting people to eat at home or helping a friend in trouble without waiting to be asked; the kindness of a mother or generous woman many rely on; and a time of good news for the family, such as a pregnancy or a new house.',
         'list and example'),
        ('NO/KR',
         'การได้รู้จักผู้มีอำนาจหรือผู้เชี่ยวชาญระดับสูง การได้รับเชิญเข้าวงที่คนทั่วไปเข้าไม่ถึง และเส้นสายที่ช่วยเรื่องตำแหน่งหรือใบอนุญาต ต้องระวังไม่ให้ความสัมพันธ์เหล่านี้กลายเป็นหนี้บุญคุณที่ใช้ไม่หมด',
         'Getting to know people of power or top experts, invitations into circles most cannot enter, and connections that help with a post or a permit. Care is needed so these ties do not become debts of gratitude that can never be repaid.',
         'bare list'),
        ('AR+AR-MO',
         'อารมณ์ของมวลชนที่ย้อนกลับมากระทบใจ เช่น ความตื่นตระหนกหรือความโศกเศร้าของคนทั้งเมือง ความรู้สึกส่วนตัวที่คนอื่นสัมผัสได้แม้ไม่พูด และผู้หญิงที่มีบทบาทต่อสาธารณะ เช่น ผู้นำชุมชนหรือนักการเมืองหญิง',
         "The mood of the masses striking back at one's heart, such as a whole city's panic or grief; private feelings others sense even unspoken; and a woman with a public role, such as a community leader or woman politician.",
         'list and example'),
    ]
    # Clauses in a row, nobody named: each item says that something happens (release 7's texts).
    READINGS = [
        ('VE+MA-SA',
         'ความปรารถนาถูกกดไว้ด้วยความอาย ความกลัว หรือหน้าที่ ชีวิตคู่อาจเย็นชาหรือขาดความใกล้ชิดนานหลายปี บางคนต้องแยกจากคนรักเพราะเหตุผลภายนอก ในด้านศิลปะ นักเต้นหรือนักดนตรีที่ฝึกอย่างมีวินัยจะเก่งขึ้นเรื่อย ๆ',
         'Desire is held down by shame, fear or duty; a marriage may stay cold or without intimacy for years, and some must part from a lover for outside reasons. In the arts, a dancer or musician who trains with discipline keeps improving.'),
        ('NO+ME-NE',
         'ข้อตกลงด้วยวาจาเปิดช่องให้ต่างคนต่างเข้าใจไปคนละทาง ข่าวที่ส่งต่อกันในกลุ่มผิดเพี้ยนไปทุกทอด และการหลอกลวงทางโทรศัพท์หรือออนไลน์เป็นภัยที่ต้องระวัง ในด้านดี การคุยเรื่องธรรมะหรือความฝันกับคนที่ใจตรงกันให้ความสงบ',
         'Verbal agreements leave room for each side to understand something different, news passed around a group distorts at every step, and phone or online fraud is a real danger. On the good side, talking about faith or dreams with like-minded people brings peace.'),
    ]

    def test_a_list_of_items_is_found_whatever_its_items_hold(self):
        for key, thai, english, expected in self.LISTS:
            with self.subTest(key):
                self.assertEqual(listshaped.shape(key, thai, english), expected)

    def test_clauses_that_each_say_what_happens_are_no_list(self):
        # Neither is a list; NO+ME-NE, where nobody acts, is found as such (NobodyActs).
        for key, thai, english in self.READINGS:
            with self.subTest(key):
                self.assertIn(listshaped.shape(key, thai, english), (None, "nobody acts"))


class AnExampleInMidList(unittest.TestCase):
    """An example in the middle of a comma list ends with its own members: the items after it
    are still read (AS+NO-MO and NE/VU as release 8 shipped them), while an example that closes
    its sentence, however many members it has, adds no item: such a text is no list, though nobody acts in it."""
    CASES = [
        ('AS+NO-MO',
         'ผู้หญิงที่พบแล้วรู้สึกเหมือนรู้จักกันมานาน การพูดคุยกับคนแปลกหน้าในที่สาธารณะได้ง่าย เช่น ในตลาดหรือบนรถโดยสาร และงานที่ต้องพบปะประชาชนทุกวัน',
         'A woman met who feels like an old acquaintance, an ease in talking to strangers in public places such as markets or buses, and work that involves meeting the public every day.',
         'list and example'),
        ('NE/VU',
         'พลังที่มองไม่เห็นแต่รู้สึกได้ เช่น กระแสความศรัทธาหรือความตื่นตระหนกของฝูงชน ภัยจากน้ำท่วม แก๊ส หรือสารเคมี และความหลงใหลที่ดึงเข้าไปลึกเกินจะถอน',
         'Invisible but palpable forces, such as a wave of faith or panic in a crowd, dangers from flood, gas or chemicals, and an infatuation that draws one in too deep to withdraw.',
         'list and example'),
        ('XX/YY',
         'งานที่สกปรกหรืออันตราย เช่น ล้างท่อ เก็บขยะติดเชื้อ หรือรื้อถอนอาคารเก่า',
         'Dirty or dangerous work, such as clearing drains, collecting infectious waste, or demolishing old buildings.',
         'nobody acts'),
    ]

    def test_the_items_after_the_example_are_counted(self):
        for key, thai, english, expected in self.CASES:
            with self.subTest(key):
                self.assertEqual(listshaped.shape(key, thai, english), expected)


class AListThatNamesTheNative(unittest.TestCase):
    """A list stays a list when one of its items names the native ("เกียรติของเจ้าชะตา", "ชุมชนที่
    เจ้าชะตาสังกัด") while its English says "one": nobody acts in it. Nor is "their" an actor: in
    HA/KR it is the regulations' own. The rows are as releases 8 and 9 shipped them; the readings
    name the native as the one who acts, or as the owner of a home in which people act."""
    LISTS = [
        ('AR+AR-SU',
         'ร่างกาย สุขภาพ และเกียรติของเจ้าชะตาที่ถูกมองในที่สาธารณะ เช่น นักกีฬา ผู้นำ หรือคนที่ต้องขึ้นเวที ผู้ชายที่เป็นบุคคลสาธารณะ และพลังชีวิตที่ถูกเรียกไปใช้ในงานของส่วนรวมจนเหลือให้ตัวเองน้อย',
         "One's body, health and honour as seen in public, as with an athlete, a leader or anyone who must take the stage; a man who is a public figure; and vitality called upon for public work until little is left for oneself.",
         'list and example'),
        ('AR+AR-CU',
         'ครอบครัวในสายตาสังคม เช่น ตระกูลที่คนรู้จักหรืองานแต่งที่มีแขกหลายร้อยคน ชุมชนที่เจ้าชะตาสังกัดและถูกมองว่าเป็นตัวแทน และวงการศิลปะที่เปิดให้คนทั่วไปเข้าชม',
         "The family in society's eyes, such as a well-known clan or a wedding with hundreds of guests; the community one belongs to and is seen to represent; and an art world open to the general public.",
         'list and example'),
        ('HA/KR',
         'ผู้บริหารหรือข้าราชการที่หมดบารมีแล้วแต่ยังไม่ยอมลงจากตำแหน่ง การถูกปลด ถูกลดขั้น หรือถูกย้ายไปประจำที่ที่ไม่มีใครอยากไป และระเบียบเก่าที่ยังบังคับใช้ทั้งที่ไม่มีใครเห็นประโยชน์',
         'A director or official whose prestige is spent but who will not step down, being dismissed, demoted or posted where nobody wants to go, and old regulations still enforced though nobody sees their use.',
         'bare list'),
    ]
    READINGS = [
        # The native acts in a scene, and the English says so.
        ('AR+AR-NO',
         'ชมรมจักรยานที่เจ้าชะตาปั่นด้วยทุกเช้าวันหยุดออกไปขวางรถตัดต้นไม้ริมถนนจนเป็นข่าวภาคค่ำ วันรุ่งขึ้นลูกค้าที่ร้านของเขาก็แบ่งเป็นสองพวก ทั้งที่เขาไม่ได้อยู่ในขบวนวันนั้น',
         'The cycling club the native rides with every weekend morning blocks the trucks sent to cut the roadside trees and makes the evening news. The next day the customers at their shop split into two camps, though they were not in the line that day.'),
        # Clauses of the native's home, each saying what someone there does (release 8).
        ('MO+SA-SU',
         'ความอบอุ่นในบ้านของเจ้าชะตาเย็นลง ผู้ชายในบ้านหาเลี้ยงครอบครัวครบแต่ไม่เคยพูดถึงความรู้สึก ความหนาวในใจทำให้ร่างกายอ่อนและภูมิต้านทานต่ำ และความทุกข์ของแม่ส่งผลต่อสุขภาพของลูก เช่น เด็กที่ป่วยบ่อยในช่วงพ่อแม่มีปัญหา',
         "The warmth of the native's home cools: the man of the house provides fully but never speaks of feelings, a coldness of heart weakens the body and lowers its defences, and a mother's unhappiness affects the children's health, such as a child who falls ill often while the parents are in trouble."),
    ]

    def test_a_list_is_found_though_an_item_names_the_native(self):
        for key, thai, english, expected in self.LISTS:
            with self.subTest(key):
                self.assertEqual(listshaped.shape(key, thai, english), expected)

    def test_a_scene_that_names_the_native_is_no_list(self):
        for key, thai, english in self.READINGS:
            with self.subTest(key):
                self.assertIsNone(listshaped.shape(key, thai, english))


class NobodyActs(unittest.TestCase):
    """A text in which nobody acts is found whatever verbs its items carry: no native in the Thai, neither "the
    native" nor "they" in the English, and no person it names doing something. The rows are release 9's, which the
    finder of release 9 passed; the scenes are release 9's rows in which a person the text names acts."""
    ROWS = [
        ('AS+UR-VE',
         'ความรักที่เกิดขึ้นทันทีที่เห็นหน้าคนที่เพิ่งพบ คู่รักที่ไม่ตรงกับแบบแผนที่ครอบครัวคาดไว้ ความสัมพันธ์หวานเร็วแต่อาจขาดลงได้ในวันเดียว',
         'Love the moment one sees someone just met, a partner who fits none of the patterns the family expected; the romance turns sweet fast but may snap in a single day.'),
        ('AS+VE-JU',
         'สภาพแวดล้อมที่สวยงามและสะดวกสบาย คนรอบข้างใจดีและพร้อมช่วยเหลือ ช่วงนี้เหมาะกับการจัดงานมงคล เปิดร้าน หรือต้อนรับแขกสำคัญ และความรักก็มักได้รับคำอวยพรจากทุกฝ่าย',
         "Beautiful, comfortable surroundings with kind people ready to help. It is a good time for a wedding, opening a shop or receiving important guests, and love usually has everyone's blessing."),
        ('SU+UR-NO',
         'การเข้าร่วมกลุ่มที่อยากเปลี่ยนแปลงสังคมหรือชุมชนนักประดิษฐ์ เพื่อนที่คิดนอกกรอบและชอบท้าทายกฎ การพบกันในงานเทคโนโลยีหรือผ่านเครือข่ายออนไลน์กลายเป็นจุดเปลี่ยนของงาน',
         "Joining groups that want to change society or communities of inventors, friends who think outside the box and like to challenge rules; a meeting at a tech event or through an online network becomes a turning point in one's work."),
        ('ME+JU-UR',
         'ข่าวดีมาแบบไม่ทันตั้งตัว เช่น ได้รับเลือกเข้าโครงการหรือได้ทุนไปต่างประเทศในเวลาไม่กี่วัน ความคิดแปลกใหม่ที่คนอื่นหัวเราะใส่กลับขายได้ การเรียนผ่านเทคโนโลยีหรือการค้าออนไลน์เปิดทางให้เติบโตเร็ว',
         'Good news arrives out of the blue, such as being selected for a programme or awarded a grant abroad within days. An odd idea others laughed at turns out to sell, and learning through technology or online trade opens a path to rapid growth.'),
        ('NO+ME-NE',
         'ข้อตกลงด้วยวาจาเปิดช่องให้ต่างคนต่างเข้าใจไปคนละทาง ข่าวที่ส่งต่อกันในกลุ่มผิดเพี้ยนไปทุกทอด และการหลอกลวงทางโทรศัพท์หรือออนไลน์เป็นภัยที่ต้องระวัง ในด้านดี การคุยเรื่องธรรมะหรือความฝันกับคนที่ใจตรงกันให้ความสงบ',
         'Verbal agreements leave room for each side to understand something different, news passed around a group distorts at every step, and phone or online fraud is a real danger. On the good side, talking about faith or dreams with like-minded people brings peace.'),
        ('MA+MA-SA',
         'เสาร์ที่อยู่ตรงอังคารสองชั้นรั้งแรงทั้งหมดนั้นไว้ เหมือนเครื่องยนต์ที่เร่งเต็มที่แต่เบรกมือยังดึงอยู่ เช่น คนงานที่ยกของทั้งวันแต่ไม่เคยได้ขึ้นค่าแรง หรือลูกที่ทำงานในกิจการครอบครัวโดยไม่มีเงินเดือน ความโกรธที่พูดออกไปไม่ได้จึงค้างอยู่ข้างในจนกระดูก ข้อ และฟันรับแรงตึงนั้น และแรงที่ถูกรั้งจะคลายลงได้ก็ด้วยงานกายที่อดทนทำไปทีละขั้น เช่น ก่ออิฐหรือว่ายน้ำระยะไกล',
         'Saturn at the doubled Mars reins in all that force, like an engine at full throttle with the handbrake still on, such as a labourer who lifts loads all day and never gets a raise, or a child working in the family business without a salary. Anger that cannot be spoken stays inside until bones, joints and teeth bear the strain, and the restrained force eases only through patient physical work done step by step, such as bricklaying or long-distance swimming.'),
    ]
    SCENES = [
        # A woman named, then "she" acting; the woman of the house doing; an artist who finds a patron.
        ('SA+NE-MO',
         'ผู้หญิงที่ยิ้มให้ทุกคนในเวลากลางวันแต่ร้องไห้คนเดียวตอนกลางคืน เพราะไม่อยากเป็นภาระใคร เธอมักรับหน้าที่ดูแลญาติผู้สูงอายุโดยไม่มีใครช่วย จนเหนื่อยสะสมและภูมิคุ้มกันตก ความกลัวถูกทอดทิ้งเป็นแผลที่ติดตัวมาจากวัยเด็ก',
         'A woman who smiles at everyone by day and cries alone at night because she does not want to burden anyone. She often takes on the care of elderly relatives with no help, until accumulated fatigue lowers her immunity; the fear of being abandoned is a wound carried from childhood.'),
        ('MO+MA-AS',
         'บ้านนี้ไม่เคยเงียบ ทั้งเสียงหัวเราะและเสียงทะเลาะดังพอกัน เรื่องที่จอดรถหรือเสียงรบกวนทำให้มีปากเสียงกับเพื่อนบ้านได้ง่าย และผู้หญิงในบ้านมักทำอะไรเร็วจนคนอื่นตามไม่ทัน',
         'This house is never quiet; laughter and quarrels ring equally loud. Parking or noise easily leads to words with the neighbours, and the woman of the house does everything so fast that others cannot keep up.'),
        ('VE+SA-JU',
         'ความรักที่ต้องรอคอยหรือถูกขัดขวางมานานได้รับไฟเขียวในที่สุด เช่น ครอบครัวยอมรับคู่ที่เคยคัดค้าน หรือคู่ที่อยู่ด้วยกันมาหลายปีได้จดทะเบียนสมรส ศิลปินที่ทำงานเงียบ ๆ มานานได้ผู้อุปถัมภ์ที่อายุมากกว่า และเงินที่สองคนช่วยกันเก็บกลายเป็นบ้านหลังแรก',
         'A love long delayed or opposed finally gets the green light, as when the family accepts a partner it once rejected, or a couple together for years can at last register their marriage. An artist who worked quietly for years finds an older patron, and money saved together becomes a first home.'),
        ('XX/YY',
         'เสมียนที่อำเภอประทับตราเอกสารผิดช่อง ใบโฉนดของทั้งซอยจึงต้องกลับไปเริ่มใหม่ และเพื่อนบ้านก็ไปยืนรอหน้าห้องกันตั้งแต่เช้า',
         "A clerk at the district office stamps the wrong box, so the whole lane's deeds go back to the start, and the "
         "neighbours queue outside the office from dawn."),
        ('XX/YY',
         'ห้องเช่าที่เจ้าชะตาเพิ่งย้ายเข้าไปอาจต้องทิ้งกลางดึก',
         'The native may have to leave a rented room in the middle of the night.'),
    ]

    def test_a_text_with_nobody_acting_is_found(self):
        for key, thai, english in self.ROWS:
            with self.subTest(key):
                self.assertTrue(listshaped.nobody_acts(thai, english))
                self.assertIsNotNone(listshaped.shape(key, thai, english))

    def test_a_scene_in_which_someone_acts_passes(self):
        for key, thai, english in self.SCENES:
            with self.subTest(english[:40]):
                self.assertFalse(listshaped.nobody_acts(thai, english))
                self.assertIsNone(listshaped.shape(key, thai, english))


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


class ThePointAsNarrator(unittest.TestCase):
    CASES = [
        # PL/CU as release 7 shipped it: the point stands where the family should, in both languages.
        ("ตระกูลของเจ้าชะตาอาจแตกเป็นสองฝ่ายหลังแบ่งมรดก ครอบครัวและกลุ่มที่จุดนี้เปลี่ยนทั้งโครงสร้าง และศิลปะที่เกิดตรงนี้ปลุกความรู้สึกร่วมของคนหมู่มาก",
         "The native's clan may split: family and group change their whole structure at this point.", {"thai", "english"}),
        ("วิศวกรหรือผู้ประกอบการที่ชอบเริ่มของใหม่หลายอย่างพร้อมกันมีจุดนี้เด่น",
         "Engineers or entrepreneurs who like to start several new things at once have this point strong.",
         {"thai", "english"}),
        ("งานอาหาร ขนม หรืองานดูแลเด็กเหมาะกับตรงนี้", "Food, sweets or childcare work suit the native.", {"thai"}),
        # The timing of a transit says when, in either language.
        ("ภาพนี้อาจไม่ตรงกับที่เจ้าตัวคิด แต่เมื่อจุดนี้ถูกกระตุ้น เป้าหมายส่วนตัวจะกลายเป็นเรื่องที่คนอื่นพูดถึง",
         "The picture may not match their own, but when this point is stirred their aims become others' talk.", set()),
        ("เจ้าชะตาพบภรรยาในงานบวชของเพื่อน", "The native meets a wife at a friend's ordination.", set()),
    ]

    def test_the_point_is_found_in_each_language_outside_the_timing_of_a_transit(self):
        for thai, english, expected in self.CASES:
            with self.subTest(english):
                self.assertEqual(set(openings.point_as_narrator(thai, english)), expected)


class OpeningKinds(unittest.TestCase):
    CASES = [
        ("ครูคนหนึ่งลาออกจากราชการ ขายบ้าน แล้วตามคนรักไปอยู่เกาะ เจ้าชะตาก็อาจทิ้งทุกอย่างเพื่อความรักได้", "a stranger, tied back"),
        # "ชาวเขา" names no native: the teacher's story is tied back by the native's own sentence.
        ("ครูที่สอนเด็กชาวเขาบนดอยมาสิบห้าปีได้รับเชิญไปรับโล่ ความนิยมของเจ้าชะตามักมาจากสังคมแบบนี้", "a stranger, tied back"),
        ("เที่ยวบินไปเชียงรายดีเลย์สี่ชั่วโมง ผู้โดยสารสองคนเริ่มคุยกัน เจ้าชะตาพบหุ้นส่วนในที่แบบนั้น", "the situation first"),
        ("ซอยที่เจ้าชะตาอยู่มายี่สิบปีเงียบมาตลอด จนรถไฟฟ้าสายใหม่มาจอด", "the native's example"),
        # The spaces beside mai yamok stand inside the word, not at the end of the first clause.
        ("ซอยเล็ก ๆ ที่เจ้าชะตาอยู่มาตั้งแต่เกิดมีต้นไม้ที่ปลูกเองเรียงตามรั้ว เพื่อนบ้านจำได้ทุกต้น", "the native's example"),
        ("ลูกเล็ก ๆ สองคนของเพื่อนบ้านมากินข้าวเย็นด้วยทุกวัน เจ้าชะตาก็ตั้งจานเผื่อไว้เสมอ", "a stranger, tied back"),
        ("ป้าขายกล้วยทอดปากซอยทักทุกคนที่ผ่านไปมาทุกเช้ามาห้าปี", "someone else's story"),
        ("เจ้าชะตาพบภรรยาในงานบวชของเพื่อน", "the native"),
        ("ความรักที่คนอื่นรู้เห็นและพูดถึง", "a theme first"),
        ("เสาร์ทำให้ความคิดของพุธช้าลง", "a factor acts"),
        ("เมื่อครอบครัวอยู่ในวิกฤต เจ้าชะตาอาจต้องรับช่วงหนี้สิน", "when …"),
    ]

    def test_each_opening_is_given_its_kind(self):
        for thai, expected in self.CASES:
            with self.subTest(thai):
                self.assertEqual(openings.kind(thai), expected)

    def test_the_strict_plan_is_someone_first_and_a_tie_back(self):
        self.assertTrue(openings.stranger_plan(self.CASES[0][0]))
        self.assertFalse(openings.stranger_plan(self.CASES[1][0]))
        self.assertFalse(openings.stranger_plan("ครูคนหนึ่งสอนเด็กชาวเขาบนดอยมาสิบห้าปีโดยไม่เคยคิดเรื่องรางวัล"))


class JointGate(unittest.TestCase):
    def run_check(self, joined, family="midpoints", thai=" คือผู้หญิงในดวงนี้", english=""):
        """openings.py --check over four families of 100 plain rows, `joined` rows of `family`
        carrying `thai` in the Thai and `english` in the English."""
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "data", "meanings"))
            for name in openings.FAMILIES:
                with open(os.path.join(folder, "data", "meanings", f"{name}.tsv"), "w", encoding="utf-8") as f:
                    f.write("cid\tkey\tthai\tenglish\n")
                    for n in range(100):
                        on = name == family and n < joined
                        f.write(f"{n + 1}\tK{n}\tแถวทดสอบลำดับ {n}{thai if on else ''}\trow {n}{english if on else ''}\n")
            return subprocess.run([sys.executable, os.path.join(ROOT, "tools", "openings.py"), "--check"], cwd=folder,
                                  capture_output=True, text=True)

    def test_a_joint_passes_at_a_fiftieth_and_fails_above(self):
        self.assertEqual(self.run_check(2).returncode, 0)
        over = self.run_check(3)
        self.assertEqual(over.returncode, 1)
        self.assertIn("midpoints: ในดวงนี้ 3 of 100", over.stdout)

    def test_the_point_as_narrator_passes_at_a_fiftieth_in_each_language_and_fails_above(self):
        cases = [
            ("thai", " ศิลปะที่เกิดตรงนี้", "", "reflections: the point as narrator in the thai 3 of 100"),
            ("english", "", ", as with engineers who have this point strong", "doubled: the point as narrator in the english 3 of 100"),
        ]
        for family, (language, thai, english, message) in zip(("reflections", "doubled"), cases):
            with self.subTest(language):
                self.assertEqual(self.run_check(2, family, thai, english).returncode, 0)
                over = self.run_check(3, family, thai, english)
                self.assertEqual(over.returncode, 1)
                self.assertIn(message, over.stdout)
        # The timing of a transit is no narrator, however many rows carry it.
        self.assertEqual(self.run_check(50, "pictures", " เมื่อจุดนี้ถูกกระตุ้น", ", when this point is stirred").returncode, 0)


class ThisPerson(unittest.TestCase):
    """"คนนี้" and "this person" naming the native are found in each language (JU+SA-MC as release 9 shipped it),
    not "คนคนนี้" pointing back at the man the text named (NO+PL-SU), nor a child, nor a word that ends in คน; and
    the gate lets no row of a family keep it."""
    CASES = [
        ('ตัวตนของคนนี้สร้างบนหลักการ ทำตามคำพูดทุกครั้งและไม่ยอมลัดขั้นตอนแม้จะเสียเปรียบ ความเชื่อมั่นจากคนรอบข้างจึงสะสมขึ้นเรื่อย ๆ เหมาะกับงานกฎหมาย การเงิน หรือการบริหารราชการ แต่บางครั้งความระมัดระวังก็ทำให้พลาดโอกาสที่ต้องตัดสินใจเร็ว',
         "This person's self is built on principle: keeping every promise and refusing to skip steps even at a disadvantage, so others' trust accumulates steadily. It suits law, finance or public administration, though caution sometimes costs chances that needed a quick decision.", {"thai", "english"}),
        ('ผู้ชายที่มีอำนาจเหนือคนอื่นเข้ามามีบทบาทชี้ขาดในชีวิต อาจเป็นสามี หัวหน้า หรือแพทย์ผู้เชี่ยวชาญที่ผ่าตัดให้ ร่างกายของเจ้าชะตาผ่านการเปลี่ยนแปลงครั้งใหญ่หลังพบคนคนนี้ และพลังกายฟื้นกลับมาแรงกว่าเดิม',
         "A man with power over others plays a decisive role in life, perhaps a husband, a boss or a specialist surgeon who operates. The native's body goes through a major change after meeting this person, and physical strength comes back stronger than before.", set()),
        ("แม่เคยวาดไว้ว่าลูกคนนี้จะเป็นหมอ", "The mother once pictured this child a doctor.", set()),
        ("การรื้อระบบแบบถอนรากถอนโคนนี้กินแรงเขามาก", "This uprooting takes much of their strength.", set()),
    ]

    def test_the_native_as_this_person_is_found_in_each_language(self):
        for thai, english, expected in self.CASES:
            with self.subTest(english[:30]):
                self.assertEqual(set(openings.this_person(thai, english)), expected)

    def test_one_row_that_names_the_native_so_fails_the_gate(self):
        gate = JointGate()
        self.assertEqual(gate.run_check(0).returncode, 0)
        over = gate.run_check(1, "pictures", " คนนี้มักได้รับเชิญก่อน", ", this person is invited first")
        self.assertEqual(over.returncode, 1)
        self.assertIn("pictures: คนนี้ / this person naming the native 1 of 100", over.stdout)


class AFactorBetweenItsPair(unittest.TestCase):
    """"<C> ที่มาอยู่ระหว่าง <A> กับ <B>" is its own inner pattern (AS+UR-MA as release 9 shipped it): its pair says where
    the factor stands, so it is not counted as two factors acting as one."""
    CASES = [
        ('ไฟลุกจากแผงหมูทอดกลางตลาดนัด และก่อนใครจะคิดออกว่าจะทำอย่างไร เจ้าชะตาก็ลากถังแก๊สออกมาพ้นแผงแล้ว โดยได้รอยลวกที่มือกลับมาเป็นที่ระลึก อังคารที่มาอยู่ระหว่างลัคนากับมฤตยูทำให้แรงของเขาตอบสนองต่อสิ่งที่เกิดรอบตัวโดยไม่ผ่านการคิด ทั้งเวลาช่วยคนและเวลาปะทะ ถ้าเพื่อนบ้านเปิดเพลงดังตอนตีหนึ่ง เขาก็ไปเคาะประตูห้องนั้นเร็วพอ ๆ กัน',
         {"C ที่มาอยู่ระหว่าง A กับ B": "อังคารที่มาอยู่ระหว่างลัคนากับมฤตยู"}),
        ("เมื่อพลูโตมาอยู่ระหว่างพุธกับพฤหัส เจ้าชะตาก็เลิกเถียง", {"C ที่มาอยู่ระหว่าง A กับ B": "พลูโตมาอยู่ระหว่างพุธกับพฤหัส"}),
        ("อาทิตย์กับราหูทำให้เจ้าชะตาเป็นที่รู้จัก", {"X กับ Y …": "อาทิตย์กับราหู"}),
    ]

    def test_the_clause_is_counted_apart_from_a_pair_that_acts(self):
        for thai, expected in self.CASES:
            with self.subTest(thai[:20]):
                self.assertEqual(openings.inner(thai), expected)


if __name__ == "__main__":
    unittest.main()
