// The analysis windows' drops through the composed main window, each delivered as the
// program delivers a drag (shellui::DeliverControlDrop with the sender's payload):
// main-wheel glyphs onto the pair analysis's imgStar(0..1); the options window's
// formula set label and the formula list's handle Frame2 onto the temporary formula
// table. Known radix (swetest): SU 298.42 (SUr reads 298:25).
#include "analysis/ui/frmbirthanalysis.h"
#include "analysis/ui/frmmemoformula.h"
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "search/ui/formulasearchpage.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/frmoption.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <tuple>

using analysisui::frmBirthAnalysis;
using analysisui::frmMemoFormula;
using namespace engine;

namespace {

// A drag of `source` released over `target`, as the wheel and the lists end theirs.
bool Drop(QWidget* target, const shell::ControlPayload& source) {
    return shellui::DeliverControlDrop(target, source, target->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                                       Qt::NoModifier);
}

class AnalysisDrops : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        analysisui::RegisterBirthAnalysisWindow(tools());
        analysisui::RegisterMemoFormulaWindow(tools());
        Start();
        testsupport::EnterKnownRadix(main());
        answer = QMessageBox::Ok;
    }
    template <class W>
    W* open(const char* menu, int item, QLatin1StringView name) {
        auto* menus = main().part<shellui::MainMenus>();
        menus->RefreshItems();
        menus->Click(QString::fromLatin1(menu), item);
        return tools().WindowAs<W>(name);
    }
    // A glyph of the main wheel, as its picture names it in a drag.
    shell::ControlPayload wheelGlyph(const char* control, int index, QStringList factors = {}) {
        shell::ControlPayload p = shellui::SourceRef(&main(), QString::fromLatin1(control), index);
        if (!factors.isEmpty()) {
            p.kind = shell::DragKind::Factors;
            p.cells = factors;
        }
        return p;
    }
};

using PairKey = std::tuple<int, int, int, int>;
std::vector<PairKey> Keys(const frmBirthAnalysis* w) {
    std::vector<PairKey> out;
    for (const auto& r : w->rows()) out.emplace_back(r.type, r.i, r.j, r.k);
    return out;
}

QStringList Formulas(const frmMemoFormula* w) {
    QStringList out;
    for (int r = 0; r < w->lvwFormula->topLevelItemCount(); ++r) out << w->lvwFormula->topLevelItem(r)->text(1);
    return out;
}

}  // namespace

TEST_F(AnalysisDrops, WheelGlyphsOnThePairGlyphs) {
    auto* w = open<frmBirthAnalysis>("mnuAnalysis", 3, shell::windows::frmBirthAnalysis);
    ASSERT_NE(w, nullptr);
    const auto atOpening = Keys(w);
    const QString caption = w->Label1->text();

    // A transit factor glyph on imgStar(1): that glyph's factor, and no new list.
    ASSERT_TRUE(Drop(w->imgStar[1], wheelGlyph("imgStarT", JU)));
    EXPECT_EQ(w->txtStar[6]->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtStar[7]->text(), QString::number(JU));
    EXPECT_EQ(w->imgStar[1]->text(), Names().FactorGlyphs[JU]);
    EXPECT_EQ(Keys(w), atOpening);
    EXPECT_EQ(w->Label1->text(), caption);

    // A picture point carries its pair: both glyphs, and the pair listed at once, as
    // the pair chosen by hand and listed with button 1.
    ASSERT_TRUE(Drop(w->imgStar[0], wheelGlyph("imgStarUra", 0, {QString::number(SU), QString::number(MO)})));
    EXPECT_EQ(w->txtStar[6]->text(), QString::number(SU));
    EXPECT_EQ(w->txtStar[7]->text(), QString::number(MO));
    EXPECT_EQ(w->imgStar[0]->text(), Names().FactorGlyphs[SU]);
    EXPECT_EQ(w->imgStar[1]->text(), Names().FactorGlyphs[MO]);
    const auto dropped = Keys(w);
    const QString droppedCaption = w->Label1->text();
    EXPECT_NE(droppedCaption, caption);
    w->SetPair(AR, MC);
    w->Toolbar1_ButtonClick(1);
    w->SetPair(SU, MO);
    w->Toolbar1_ButtonClick(1);
    EXPECT_EQ(Keys(w), dropped);
    EXPECT_EQ(w->Label1->text(), droppedCaption);

    // Anything else changes nothing: a dial's glyph of the same name, a point without
    // its factors, a glyph index past the factors, the cross-ring midpoint.
    const shell::ControlPayload others[] = {
        [] {
            shell::ControlPayload p;
            p.window = QString(shell::windows::frmDialHarmonic);
            p.instance = 1;
            p.control = QStringLiteral("imgStarR");
            p.index = SA;
            return p;
        }(),
        wheelGlyph("imgStarUraT", 0),
        wheelGlyph("imgStarR", 40),
        wheelGlyph("imgStarUraVR", 0, {QString::number(SA), QString::number(JU)}),
    };
    for (const auto& p : others) {
        Drop(w->imgStar[0], p);
        EXPECT_EQ(w->txtStar[6]->text(), QString::number(SU)) << p.control.toStdString();
        EXPECT_EQ(w->txtStar[7]->text(), QString::number(MO)) << p.control.toStdString();
        EXPECT_EQ(Keys(w), dropped) << p.control.toStdString();
    }
}

TEST_F(AnalysisDrops, TheOptionsWindowsFormulaSetOntoTheFormulaTable) {
    auto* w = open<frmMemoFormula>("mnuHelp", 13, shell::windows::frmMemoFormula);
    ASSERT_NE(w, nullptr);
    tools().Show(shell::windows::frmOption);
    auto* options = tools().WindowAs<shellui::frmOption>(shell::windows::frmOption);
    ASSERT_NE(options, nullptr);
    const QStringList nine = {"SUr", "", "SAr", "QQr", "SUr", "", "", "", "ASr"};
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(options->formulas.txtFormula[size_t(i)], nullptr);
        options->formulas.txtFormula[size_t(i)]->setText(nine[i]);
    }
    // The label's drag still names its set for the dials.
    EXPECT_EQ(options->lblFormulaDragPayload().text, options->formulas.lblFormula->text());
    asked.clear();
    ASSERT_TRUE(Drop(w->lvwFormula->viewport(), options->lblFormulaDragPayload()));
    // In box order, the empty boxes and the one that does not evaluate passed over;
    // no duplicate check.
    EXPECT_EQ(Formulas(w), (QStringList{"SUr", "SAr", "SUr", "ASr"}));
    EXPECT_EQ(w->lvwFormula->topLevelItem(0)->text(2), QStringLiteral("298:25"));
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("4"));
    EXPECT_FALSE(asked.isEmpty()) << "the bad formula is reported";

    // The set label dropped on the data list lists nothing there.
    Drop(w->lvwData->viewport(), options->lblFormulaDragPayload());
    EXPECT_EQ(w->lvwData->topLevelItemCount(), 0);
}

TEST_F(AnalysisDrops, TheFormulaListsHandleOntoBothListsOfTheFormulaTable) {
    auto* page = main().part<searchui::FormulaSearchPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Frame2, nullptr);
    EXPECT_EQ(page->Frame2->objectName(), QStringLiteral("Frame2"));
    auto row = [](const char* code, const char* formula, int a, int b, int c, bool checked) {
        search::FormulaListRow r;
        r.cells[search::FlCode] = QString::fromLatin1(code);
        r.cells[search::FlNames] = QString::fromLatin1(formula);
        r.cells[search::FlMean] = QStringLiteral("ความหมาย ") + QString::fromLatin1(code);
        r.cells[search::FlA] = QString::number(a);
        r.cells[search::FlB] = QString::number(b);
        r.cells[search::FlC] = QString::number(c);
        r.cells[search::FlHitR] = QStringLiteral("*");
        r.checked = checked;
        return r;
    };
    page->model->setRows({row("SU/SA", "SUr/SAr", SU, SA, -1, true), row("JU", "JUr", JU, -1, -1, false),
                          row("SU+SA-AS", "SUr+SAr-ASr", SU, SA, AS, true)});
    // Radix and transit listed: R and T shown.
    page->SetColumnWidth(11, 300);
    page->SetColumnWidth(12, 0);
    page->SetColumnWidth(13, 300);
    const shell::ControlPayload handle = page->Frame2DragPayload();
    EXPECT_EQ(handle.window, QStringLiteral("divAdudozu"));

    auto* w = open<frmMemoFormula>("mnuHelp", 13, shell::windows::frmMemoFormula);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Drop(w->lvwData->viewport(), handle));
    ASSERT_EQ(w->lvwData->topLevelItemCount(), 2);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lvwData->topLevelItem(1)->text(2), QStringLiteral("SU+SA-AS"));
    EXPECT_EQ(w->lvwData->topLevelItem(0)->text(10), QStringLiteral("*"));
    // Both ring columns wide: R, V, T at R's width, the meaning at 1975 - 3R.
    for (int c = 10; c <= 12; ++c) {
        EXPECT_FALSE(w->lvwData->isColumnHidden(c)) << c;
        EXPECT_EQ(w->lvwData->columnWidth(c), shellui::TwipsToPixels(300)) << c;
    }
    EXPECT_EQ(w->lvwData->columnWidth(4), shellui::TwipsToPixels(1075));

    // Onto the table with the radix button down: the checked rows as formulas of "r".
    w->Toolbar2Buttons[1]->trigger();
    ASSERT_TRUE(Drop(w->lvwFormula->viewport(), handle));
    EXPECT_EQ(Formulas(w), (QStringList{"SUr/SAr", "SUr+SAr-ASr"}));

    // The list later changed does not reach the window: the drop took the payload.
    page->model->setRows({});
    EXPECT_EQ(w->lvwData->topLevelItemCount(), 2);

    // A Frame2 of another window lists nothing.
    shell::ControlPayload foreign = handle;
    foreign.window = QString(shell::windows::frmMidpoint);
    Drop(w->lvwData->viewport(), foreign);
    Drop(w->lvwFormula->viewport(), foreign);
    EXPECT_EQ(w->lvwData->topLevelItemCount(), 2);
    EXPECT_EQ(Formulas(w).size(), 2);
}
