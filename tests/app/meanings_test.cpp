// The shipped meanings where the windows read them, on fixture databases that hold
// the meanings instead of the samples: a factor's double-click, a reflected factor's
// click, the search tab's pictures of a pair and the natal relations' doubled
// pictures. The texts are compared with the source files' rows of their keys.
#include "analysis/ui/frmsingle.h"
#include "engine/nametables.h"
#include "search/formulalist.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/relationsview.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/mainmenus.h"
#include "shell/windownames.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/wheelattach.h"
#include "known_chart.h"
#include "meanings_corpus.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeView>
#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class MeaningsInWindows : public testsupport::WindowFixture {
protected:
    MeaningsInWindows() { shippedMeanings = true; }
    void SetUp() override {
        WindowFixture::SetUp();
        corpus = testsupport::MeaningCorpus();
        ASSERT_EQ(corpus.size(), 1557);
    }
    const testsupport::CorpusRow& row(const QString& key) const {
        static const testsupport::CorpusRow none;
        const auto it = corpus.constFind(testsupport::CanonicalKey(key));
        return it == corpus.cend() ? none : *it;
    }
    static QString Thai(int factor) { return engine::Names().FactorNames[0][size_t(factor)]; }
    wheel::ControlMouse Glyph(int set, int factor) {
        wheel::ControlMouse m;
        m.set = set;
        m.index = factor;
        m.button = Qt::LeftButton;
        return m;
    }

    QMap<QString, testsupport::CorpusRow> corpus;
};

TEST_F(MeaningsInWindows, ARadixFactorDoubleClickWritesItsNameOwnAndGeneralMeaning) {
    testsupport::EnterKnownRadix(main());
    main().part<wheel::FocusControls>()->DblClick(Glyph(wheel::SetR, engine::SU));
    const QString expect = Thai(engine::SU) + kCrLf + row(QStringLiteral("SU/SU")).thai + kCrLf + kCrLf +
                           QStringLiteral("ความหมายทั่วไป") + kCrLf + row(QStringLiteral("SU")).thai;
    const QString result = main().part<wheel::MainWheelLink>()->formulaView.txtResult;
    EXPECT_TRUE(result.startsWith(expect)) << result.toStdString();
    // The box shows it.
    const QString shown = main().part<wheel::FormulaBar>()->txtResult->toPlainText();
    EXPECT_TRUE(shown.contains(row(QStringLiteral("SU/SU")).thai)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(row(QStringLiteral("SU")).thai)) << shown.toStdString();
}

TEST_F(MeaningsInWindows, AReflectedFactorClickReadsTheReflectionOfAries) {
    testsupport::EnterKnownRadix(main());
    main().part<wheel::FocusControls>()->Click(Glyph(wheel::SetRM, engine::MO));
    const QString result = main().part<wheel::MainWheelLink>()->formulaView.txtResult;
    const QString ar = Thai(engine::AR);
    EXPECT_TRUE(result.startsWith(Thai(engine::MO) + kCrLf + row(QStringLiteral("MO/MO")).thai + kCrLf + kCrLf +
                                  QStringLiteral("ความหมายทั่วไป") + kCrLf + row(QStringLiteral("MO")).thai))
        << result.toStdString();
    EXPECT_TRUE(result.endsWith(kCrLf + kCrLf + ar + u'+' + ar + u'-' + Thai(engine::MO) + kCrLf +
                                row(QStringLiteral("AR+AR-MO")).thai))
        << result.toStdString();
}

TEST_F(MeaningsInWindows, TheSearchTabListsThePairsMidpointThenItsPicturesEachWithItsText) {
    testsupport::WindowDriver d(&main());
    main().part<shellui::MainMenus>()->SSTab1->setCurrentIndex(2);
    auto& page = *main().part<searchui::FormulaSearchPage>();
    auto* kind = d.find<QComboBox>(QStringLiteral("cboFormula"));
    ASSERT_NE(kind, nullptr);
    kind->setCurrentIndex(0);   // planetary pictures
    page.cboFormula_Click();
    d.find<QComboBox>(QStringLiteral("cboStar"), 0)->setCurrentIndex(4);   // SU
    d.find<QComboBox>(QStringLiteral("cboStar"), 1)->setCurrentIndex(5);   // MO
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(0)")));

    // SU/MO, then SU+MO-X for the twelve other main factors AR..PL.
    const auto& rows = page.Rows();
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(d.find<QTreeView>(QStringLiteral("lvwData"))->model()->rowCount(), 13);
    EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblRecCount(0)"))->text(), QStringLiteral("13"));
    QStringList keys;
    for (const search::FormulaListRow& r : rows) {
        const int c = r.cells[size_t(search::FlC)].toInt() + 1;
        const QString key = c > 0 ? QStringLiteral("SU+MO-") + testsupport::FactorCodes().at(c - 1) : QStringLiteral("SU/MO");
        keys << key;
        EXPECT_EQ(r.cells[size_t(search::FlCid)], QString::number(row(key).cid)) << key.toStdString();
        EXPECT_EQ(r.cells[size_t(search::FlMean)], row(key).thai) << key.toStdString();
    }
    EXPECT_EQ(keys.first(), QStringLiteral("SU/MO"));
    QStringList want;
    for (const char* x : {"AR", "MC", "AS", "NO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL"})
        want << QStringLiteral("SU+MO-") + QLatin1String(x);
    QStringList pictures = keys.mid(1);
    pictures.sort(), want.sort();
    EXPECT_EQ(pictures, want);
    // The first row is shown and selected.
    EXPECT_EQ(page.SelectedFormulaCid, row(QStringLiteral("SU/MO")).cid);
    EXPECT_TRUE(d.find<QPlainTextEdit>(QStringLiteral("txtDetail"))->toPlainText().contains(row(QStringLiteral("SU/MO")).thai));
}

TEST_F(MeaningsInWindows, ANatalRelationRowOfSunAndMarsReadsBothDoubledPictures) {
    analysisui::RegisterSingleWindow(tools());
    Start();
    testsupport::EnterKnownRadix(main());
    // Mars square the Sun: the pair is listed whatever the day's Mars.
    auto& positions = main().state().ChartPositions[0];
    positions[engine::MA] = (positions[engine::SU] + 324000) % 1296000;

    auto* button = main().part<searchui::RelationsView>()->findChild<QAction*>(QStringLiteral("Toolbar14(4)"));
    ASSERT_NE(button, nullptr);
    button->trigger();
    auto* w = tools().WindowAs<analysisui::frmSingle>(QString(shell::windows::frmSingle));
    ASSERT_NE(w, nullptr);
    // The radix as ring A (the window opens on the directed ring while a later transit is shown).
    auto* radix = w->findChild<QAction*>(QStringLiteral("Toolbar2(1)"));
    ASSERT_NE(radix, nullptr);
    radix->trigger();
    ASSERT_EQ(w->ringA(), 0);
    int at = -1;
    for (size_t k = 0; k < w->rows().size(); ++k) {
        const auto& r = w->rows()[k];
        if (r.i == engine::SU && r.j == engine::MA && !r.soft && !r.mirror) at = int(k);
    }
    ASSERT_GE(at, 0) << "the row SU / MA";
    w->lvwAspect_ItemClick(at);
    const QString reading = w->findChild<QPlainTextEdit*>(QStringLiteral("txtResult"))->toPlainText();
    const QString su = Thai(engine::SU), ma = Thai(engine::MA);
    const qsizetype first = reading.indexOf(su + u'+' + su + u'-' + ma);
    const qsizetype second = reading.indexOf(ma + u'+' + ma + u'-' + su);
    ASSERT_GE(first, 0) << reading.toStdString();
    ASSERT_GT(second, first) << reading.toStdString();
    EXPECT_TRUE(reading.mid(first, second - first).contains(row(QStringLiteral("SU+SU-MA")).thai)) << reading.toStdString();
    EXPECT_TRUE(reading.mid(second).contains(row(QStringLiteral("MA+MA-SU")).thai)) << reading.toStdString();
}

}  // namespace
