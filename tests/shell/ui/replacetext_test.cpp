// A plain text box's text replaced by ReplacePlainText reads, scrolls, selects and
// paints as the same box after QPlainTextEdit::setPlainText, from every state a user
// can leave it in.
#include "shell/ui/windowhelpers.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Eight lines, two of them empty, against the five of kOther, so replacing one by the other
// changes the number of blocks in both directions.
const QString kMeaning = QStringLiteral(
    "จันทร์\nจันทร์คือจิตใจที่ขึ้นลงตามวันเวลา ความรู้สึกที่รับรู้ได้ก่อนคิด และความต้องการความอบอุ่นของผู้คนรอบตัว\n\n"
    "ความหมายทั่วไป\nมารดา ครอบครัว ของเหลวในร่างกาย และมวลชนที่อารมณ์เปลี่ยนง่าย ซึ่งเปลี่ยนไปตามเวลา\n\n"
    "Sabian Symbol\nคนกลุ่มเดิมกลับมาพบกันอีกครั้งหลังจากแยกย้ายไปหลายปี และเล่าเรื่องเก่าให้กันฟังจนดึก");
const QString kOther = QStringLiteral("เมษ\nจุดเมษบอกว่าเจ้าชะตาผูกพันกับผู้คนและเหตุการณ์ส่วนรวมอย่างไร\n\nSabian Symbol\nทะเลยามเช้า");

// A shown box of fixed size, so that two of them wrap and scroll alike and can be compared pixel
// by pixel.
struct Box {
    QPlainTextEdit edit;
    Box() {
        edit.resize(240, 70);
        edit.show();
        // Handles the show and layout events now, so that the texts set later meet a box that is
        // already laid out.
        QApplication::processEvents();
    }
    QImage shot() {
        // Repaints and layout still waiting from a text change must be done before the picture is
        // taken.
        QApplication::processEvents();
        return edit.grab().toImage();
    }
};

// Compares everything setPlainText decides. The pictures come first because taking them handles
// the pending events, after which the scroll bars hold their settled values. Undo counts too:
// setPlainText clears the history, so a replacement made as an ordinary edit would show up here as
// an undo step.
void ExpectSameBox(Box& a, Box& b, const char* what) {
    // As they stand once painted.
    EXPECT_TRUE(a.shot() == b.shot()) << what << ": the two boxes paint differently";
    EXPECT_EQ(a.edit.toPlainText(), b.edit.toPlainText()) << what;
    EXPECT_EQ(a.edit.document()->blockCount(), b.edit.document()->blockCount()) << what;
    EXPECT_EQ(a.edit.textCursor().position(), b.edit.textCursor().position()) << what;
    EXPECT_EQ(a.edit.textCursor().anchor(), b.edit.textCursor().anchor()) << what;
    EXPECT_EQ(a.edit.verticalScrollBar()->value(), b.edit.verticalScrollBar()->value()) << what;
    EXPECT_EQ(a.edit.verticalScrollBar()->maximum(), b.edit.verticalScrollBar()->maximum()) << what;
    EXPECT_EQ(a.edit.document()->isUndoAvailable(), b.edit.document()->isUndoAvailable()) << what;
    EXPECT_EQ(a.edit.document()->isModified(), b.edit.document()->isModified()) << what;
}

}  // namespace

// Each case brings two boxes to the same state, then sets the new text by setPlainText in one and
// by ReplacePlainText in the other. The first box is the reference, so no expected positions or
// scroll values are written down.
TEST(ReplacePlainText, LeavesTheBoxAsSetPlainTextDoes) {
    struct Case {
        const char* what;
        QString before, after;
        std::function<void(QPlainTextEdit&)> user;   // what the user did to the box meanwhile
    } cases[] = {
        {"a re-focus after a re-focus", kMeaning, kOther, nullptr},
        {"back again", kOther, kMeaning, nullptr},
        {"the same text", kMeaning, kMeaning, nullptr},
        {"an empty box", QString(), kMeaning, nullptr},
        {"to no text", kMeaning, QString(), nullptr},
        {"an old text ending in a line break", kOther + u'\n', kMeaning, nullptr},
        {"a new text ending in a line break", kMeaning, kOther + u'\n', nullptr},
        {"the cursor moved into the text", kMeaning, kOther,
         [](QPlainTextEdit& e) { e.moveCursor(QTextCursor::End); }},
        {"a word selected", kMeaning, kOther,
         [](QPlainTextEdit& e) {
             // textCursor() hands out a copy, so the selection counts only after setTextCursor.
             // Positions 3 to 9 of kMeaning take the last three characters of the six-character
             // first line, the line break at 6 and two characters of the second line, so the
             // selection spans two blocks.
             QTextCursor c = e.textCursor();
             c.setPosition(3);
             c.setPosition(9, QTextCursor::KeepAnchor);
             e.setTextCursor(c);
         }},
        {"the box scrolled down", kMeaning, kOther,
         [](QPlainTextEdit& e) { e.verticalScrollBar()->setValue(e.verticalScrollBar()->maximum()); }},
        {"a line typed at the start", kMeaning, kOther,
         [](QPlainTextEdit& e) {
             e.moveCursor(QTextCursor::Start);
             e.insertPlainText(QStringLiteral("บันทึก "));
             // The typing left the cursor behind the inserted word. Moved back, it stands at 0 as
             // in an untouched box, while the text and the undo history differ.
             e.moveCursor(QTextCursor::Start);
         }},
    };
    for (const Case& c : cases) {
        Box plain, replaced;
        for (Box* box : {&plain, &replaced}) {
            box->edit.setPlainText(c.before);
            // Calling an empty std::function throws, and the cases without a user action hold one.
            if (c.user) c.user(box->edit);
            QApplication::processEvents();
        }
        plain.edit.setPlainText(c.after);
        shellui::ReplacePlainText(&replaced.edit, c.after);
        ExpectSameBox(plain, replaced, c.what);
        // Typing afterwards goes where it goes in the other box.
        for (Box* box : {&plain, &replaced}) box->edit.insertPlainText(QStringLiteral("ก"));
        EXPECT_EQ(plain.edit.toPlainText(), replaced.edit.toPlainText()) << c.what << ": typed after";
        EXPECT_EQ(plain.edit.textCursor().position(), replaced.edit.textCursor().position()) << c.what;
    }
}
