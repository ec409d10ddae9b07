/*
 * Stores the points a user has listed as personal formula records, either the single point now in
 * the hit list or the rows of the formula search page. Both ways run the same course: check that
 * there is something to save, check the chart IDs the ring calls for, ask, build the records,
 * write them and tell the session. The inputs are read from the hit list's state, the main
 * window's ID boxes and the wheel's formula state. BindPersonalSave makes both reachable, one as a
 * work entry of the page and the other as a menu command.
 */
#include "search/ui/personalsave.h"

#include "formula/manualpoint.h"
#include "search/personalsave.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "shell/registry.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/personalformulasview.h"
#include "shell/ui/statusline.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/personalformulas.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/wheelattach.h"

#include <QAction>
#include <QLineEdit>

namespace searchui {

namespace {

// Says that the birth chart is not saved yet, so nothing can be stored.
const QString kNoPerson = QStringLiteral("ดวงกำเนิดยังไม่บันทึก ไม่สามารถบันทึกข้อมูลได้");
// The same for the transit chart.
const QString kNoEvent = QStringLiteral("ดวงจรยังไม่บันทึก ไม่สามารถบันทึกข้อมูลได้");
const QString kAskSave = QStringLiteral("บันทึกสมการนี้ ?");
// Says that this formula is already in the database and asks whether to save it again.
const QString kAskAgain = QStringLiteral("มีข้อมูลสมการนี้แล้วในฐานข้อมูล  ต้องการบันทึกซ้ำหรือไม่ ?");
// Our own report of a write that did not reach the database.
const QString kSaveFailed = QStringLiteral("บันทึกข้อมูลไม่สำเร็จ");
// Said when no point has been listed yet: the hit list names none to save.
const QString kNothingToSave = QStringLiteral("ยังไม่ได้เลือกสมการ ไม่มีสมการให้บันทึก");

// Any answer other than Yes counts as a refusal.
bool Ask(QWidget* parent, const QString& text) {
    return shellui::VelmarMessage(parent, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void Critical(QWidget* parent, const QString& text) { shellui::VelmarMessage(parent, QMessageBox::Critical, text); }

// txtPersonID / txtJornID: 0 when empty or not a number.
int32_t IdOf(const QLineEdit* box) {
    return box ? box->text().trimmed().toInt() : 0;
}
// A missing box counts as empty, and so does one holding only spaces.
bool Empty(const QLineEdit* box) { return !box || box->text().trimmed().isEmpty(); }

// The open personal formulas window follows a save: it lists again and takes the
// focus, with an empty note after a save of the list's rows.
void FollowPersonalSave(bool emptyNote) {
    // The cast gives null for a missing window or one without this interface, and then nothing
    // follows the save.
    auto* view = dynamic_cast<shellui::PersonalFormulasView*>(
        shellui::ToolWindows().Window(shell::windows::frmMidpointPersonal));
    if (view) view->FollowSave(emptyNote);
}

}  // namespace

void SavePersonal(shellui::divAdudozu& main) {
    HitListPanel* hits = main.part<searchui::HitListPanel>();
    if (!hits) return;
    const search::HitListState& st = hits->state;
    const QString label = st.zavIzidado[0];
    if (label.isEmpty()) {
        shellui::VelmarMessage(&main, QMessageBox::Information, kNothingToSave);
        return;
    }
    // Text that is no number reads as 0. With mode 8, box 10 at "2" and box 6 at "0", the ring is
    // 2, so the event's ID is required below and not the person's.
    const int mode = st.zavIzidado[7].trimmed().toInt();
    // The formula box does not write the ring box; the point's own ring is the one shown.
    const int ring = (mode == 8 ? st.zavIzidado[10] : st.zavIzidado[6]).trimmed().toInt();
    const QLineEdit* person = main.panel().txtPersonID;
    const QLineEdit* event = main.panel().txtJornID;
    // Only the chart the ring belongs to must have an ID here; the other one may be empty and then
    // goes into the record as 0.
    if (ring == 0 && Empty(person)) return Critical(&main, kNoPerson);
    if (ring > 0 && Empty(event)) return Critical(&main, kNoEvent);
    if (!Ask(&main, kAskSave)) {
        shellui::ShowStatus(main, QStringLiteral("ยังไม่ได้บันทึกสมการ ") + label);
        return;
    }

    search::PersonalPointInputs in;
    in.label = label;
    in.ring = ring;
    in.mode = mode;
    in.longitude = st.zavIzidado[8].trimmed().toInt();
    // The factors sit at indexes 1 to 3 of the request, not from 0.
    in.factors = {st.HitListRequest[1], st.HitListRequest[2], st.HitListRequest[3]};
    in.directionMode = main.state().DirectionMode;
    in.lunarArcType = main.state().LunarArcType;
    in.pid = IdOf(person);
    in.jid = IdOf(event);
    if (wheel::MainWheelLink* link = main.part<wheel::MainWheelLink>()) {
        const formula::FormulaState& fs = link->formulaState;
        // Bounded by the shorter of the two containers, so further rings keep their initial value.
        for (size_t k = 0; k < in.userPointRings.size() && k < fs.UserPointRings.size(); ++k)
            in.userPointRings[k] = fs.UserPointRings[k];
        for (const QString& f : fs.UserPointFormulas) in.userPointFormulas << f;
    }
    // The registry text serves alone when the wheel link is absent; with a link, the current
    // formula state is combined with it and replaces the first result.
    const QString stored = shell::RegGetString(shell::OptionKey, QStringLiteral("DialToolFormula"));
    in.multiFormula = formula::MultiFormulaText(stored);
    if (wheel::MainWheelLink* link = main.part<wheel::MainWheelLink>())
        in.multiFormula = formula::CurrentMultiFormula(link->formulaState, stored);
    const store::PersonalFormulaRecord row = search::PersonalRecordOfPoint(in);

    // 0 means no matching record. Otherwise the user must agree a second time, and the found
    // number goes to the write together with the row.
    const int32_t found = store::FindPersonalFormula(row, true, true);
    if (found != 0 && !Ask(&main, kAskAgain)) {
        shellui::ShowStatus(main, QStringLiteral("ยังไม่ได้บันทึกสมการ ") + label);
        return;
    }
    if (store::WritePersonalFormula(row, found) == 0) return Critical(&main, kSaveFailed);
    main.session().notePersonalFormulasStored();
    shellui::ShowStatus(main, QStringLiteral("บันทึกสมการ ") + label + QStringLiteral(" แล้ว"));
}

// Unlike the single save, this needs a person's ID for every ring, and an event's ID as well when
// the ring is not 0. With no ticked row or no listed point it ends without a message.
void SavePersonalMulti(FormulaSearchPage& page, shellui::divAdudozu& main) {
    bool anyTicked = false;
    for (const search::FormulaListRow& r : page.Rows()) anyTicked = anyTicked || r.checked;
    HitListPanel* hits = main.part<searchui::HitListPanel>();
    if (!anyTicked || !hits || hits->state.zavIzidado[0].isEmpty()) return;
    // A button that was not created counts as not pressed.
    auto pressed = [&page](int b) { return page.Toolbar7Buttons[size_t(b)] && page.Toolbar7Buttons[size_t(b)]->isChecked(); };
    // Button 1 gives ring 0 and button 2 gives ring 2; anything else, even no pressed button,
    // gives ring 1.
    const int ring = pressed(1) ? 0 : pressed(2) ? 2 : 1;
    const QLineEdit* person = main.panel().txtPersonID;
    const QLineEdit* event = main.panel().txtJornID;
    if (Empty(person)) return Critical(&page, kNoPerson);
    if (ring != 0 && Empty(event)) return Critical(&page, kNoEvent);
    if (!Ask(&page, kAskSave)) return;
    // The whole list is passed on, ticked or not; the loop above only decides whether to go on.
    const QList<store::PersonalFormulaRecord> rows =
        search::PersonalRecordsOfList(page.Rows(), ring, main.state(), IdOf(person), IdOf(event));
    // No value means failure, while 0 is a valid result: it is still reported with its count, but
    // the session is not notified.
    const std::optional<int> added = store::AddPersonalFormulas(rows);
    if (!added) return Critical(&page, kSaveFailed);
    if (*added > 0) main.session().notePersonalFormulasStored();
    shellui::VelmarMessage(&page, QMessageBox::NoIcon,
                           QStringLiteral("บันทึกข้อมูลทั้งหมด ") + QString::number(*added) + QStringLiteral(" รายการ"));
    if (!shellui::ToolWindows().IsOpen(shell::windows::frmMidpointPersonal)) return;
    // A pressed glyph's wait for the A/B tab ends with the save.
    if (shellui::MainMenus* menus = main.findPart<shellui::MainMenus>()) menus->GlyphTabPending = false;
    if (wheel::GlyphComposer* composer = main.findPart<wheel::GlyphComposer>()) composer->press().GlyphTabPending = false;
    FollowPersonalSave(true);
}

void BindPersonalSave(FormulaSearchPage& page, shellui::divAdudozu& main) {
    shellui::divAdudozu* m = &main;
    // The entry keeps a plain pointer, so the main window must outlive each use of it.
    page.Work[QStringLiteral("SavePersonalMulti")] = [m](FormulaSearchPage& p, int) { SavePersonalMulti(p, *m); };
    // The shortcut menu's save: the open personal formulas window then takes the focus.
    shellui::MenuCommands().Register({shell::commands::kSavePersonal, [](shellui::divAdudozu& w) {
                                          SavePersonal(w);
                                          // SavePersonal returns no result, so this runs after a
                                          // declined save too.
                                          FollowPersonalSave(false);
                                      }, {}});
}

}  // namespace searchui
