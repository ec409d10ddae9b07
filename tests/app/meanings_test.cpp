// The shipped meanings where the windows read them, on fixture databases that hold
// the meanings instead of the samples: a factor's double-click with its degree
// image, a reflected factor's click, the search tab's pictures of a pair, houses and
// signs, the natal relations' doubled pictures, the factors in the houses of a
// focused factor, the planets in their signs and the special formulas' tab. The
// texts are compared with the source files' rows of their keys.
#include "analysis/ui/frmsingle.h"
#include "engine/nametables.h"
#include "search/formulalist.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/relationsview.h"
#include "search/ui/specialpage.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/mainmenus.h"
#include "shell/windownames.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/housespage.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/wheelattach.h"
#include "known_chart.h"
#include "meanings_corpus.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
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
    // The Thai name of a code of the point name table (a factor f at f + 1, house h at
    // h + 22, sign s at s + 35).
    static QString PointThai(int code) { return engine::PointName(engine::Names(), engine::NameThai, code); }
    static QString Text(const QString& file, const QString& key) { return testsupport::FamilyCorpus(file).value(key).thai; }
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

// The Sun of the known radix stands at 298.42 (swetest): the 299th degree, the
// 29th of Capricorn, whose image ends the double-click's texts.
TEST_F(MeaningsInWindows, ARadixFactorDoubleClickEndsWithItsDegreeImage) {
    testsupport::EnterKnownRadix(main());
    main().part<wheel::FocusControls>()->DblClick(Glyph(wheel::SetR, engine::SU));
    const QString image = Text(QStringLiteral("degrees.tsv"), QStringLiteral("CAP 29"));
    ASSERT_FALSE(image.isEmpty());
    const QString result = main().part<wheel::MainWheelLink>()->formulaView.txtResult;
    EXPECT_TRUE(result.startsWith(Thai(engine::SU) + kCrLf + row(QStringLiteral("SU/SU")).thai)) << result.toStdString();
    EXPECT_TRUE(result.endsWith(row(QStringLiteral("SU")).thai + kCrLf + kCrLf + QStringLiteral("Sabian Symbol ") + kCrLf + image))
        << result.toStdString();
    EXPECT_TRUE(main().part<wheel::FormulaBar>()->txtResult->toPlainText().contains(image));
}

// With the houses tab open, a double-click on the radix Moon lays the houses out
// from it (the Moon on the cusp of the 10th, by hand: house n starts 30 (n - 10)
// degrees from the Moon); ToolbarHouse button 4 writes every factor MC..PL but the
// Moon in its house of the Moon with that text. A double-click on the vertex lays
// the houses from 0 Libra, whose texts are the world houses' (code 1); a click on the
// Aries or Libra cardinal label lays the world houses from 0 Aries or 0 Libra.
TEST_F(MeaningsInWindows, TheFactorsInHousesReportReadsEachFactorsHouseOfTheFrame) {
    testsupport::EnterKnownRadix(main());
    main().part<shellui::MainMenus>()->SSTab2->setCurrentIndex(3);
    QCoreApplication::processEvents();
    auto* focus = main().part<wheel::FocusControls>();
    wheel::HousesPage& page = *focus->houses;
    QTextEdit* report = main().findChild<QTextEdit*>(QStringLiteral("rtfText"));
    ASSERT_TRUE(report);
    const auto& positions = main().state().ChartPositions[0];
    const auto sector = [&](engine::Angle from, int factor) {
        return int(((positions[size_t(factor)] - from) % 1296000 + 1296000) % 1296000 / 108000);
    };
    const QStringList codes = testsupport::FactorCodes();

    struct Frame {
        int glyph;              // the double-clicked radix glyph, -1 for a cardinal label
        int axisLabel;          // the clicked cardinal label lblAxis(i), -1 for a glyph
        const char* frame;      // the frame of the texts
        const char* ending;     // " ของ" + the frame's name
    };
    const Frame frames[] = {{engine::MO, -1, "MO", nullptr},
                            {22, -1, "AR", " ของตุล"},
                            {-1, 0, "AR", " ของเมษ"},
                            {-1, 2, "AR", " ของตุล"}};
    for (const Frame& f : frames) {
        if (f.glyph >= 0) {
            focus->DblClick(Glyph(wheel::SetR, f.glyph));
        } else {
            auto* label = main().findChild<QLabel*>(QStringLiteral("lblAxis(%1)").arg(f.axisLabel));
            ASSERT_TRUE(label);
            QTest::mouseClick(label, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(page.ToolbarHouseButtons[4]);
        page.ToolbarHouseButtons[4]->trigger();
        const QString text = report->toPlainText();
        const QString ending = f.ending ? QString::fromUtf8(f.ending) : QStringLiteral(" ของ") + PointThai(engine::MO + 1);
        int found = 0;
        for (int j = engine::MC; j <= engine::PL; ++j) {
            if (j == f.glyph) continue;
            // From the Moon: the Moon's sector is house 10; from Libra: 180 degrees is house 1.
            const engine::Angle world = f.axisLabel == 0 ? 0 : 648000;   // 0 Aries or 0 Libra
            const int h = f.glyph == engine::MO ? (sector(positions[engine::MO], j) + 9) % 12 + 1 : sector(world, j) + 1;
            const QString key = codes[j] + QStringLiteral("=%1/").arg(h, 2, 10, QLatin1Char('0')) + QLatin1String(f.frame);
            const QString meaning = Text(QStringLiteral("houses.tsv"), key);
            ASSERT_FALSE(meaning.isEmpty()) << key.toStdString();
            const QString paragraph = PointThai(j + 1) + QStringLiteral("ใน") + PointThai(h + 22) + ending + u'\n' + meaning + QStringLiteral("\n\n");
            EXPECT_TRUE(text.contains(paragraph)) << f.frame << " " << key.toStdString() << "\n" << text.toStdString();
            ++found;
        }
        EXPECT_EQ(found, f.glyph == engine::MO ? 12 : 13);
        EXPECT_FALSE(text.contains(PointThai(f.glyph + 1) + QStringLiteral("ใน"))) << "the frame is no paragraph of its own houses";
        EXPECT_TRUE(report->isVisible()) << "the report page comes to the front";
        if (f.axisLabel >= 0) {
            EXPECT_EQ(focus->houses->lblHouseText[0]->text(), QStringLiteral("เรือนชะตาโลก"));
        }
    }
}

// A press on the sign label writes the 21 factors MC..PO of the radix in their
// signs, sign by sign, each with its text.
TEST_F(MeaningsInWindows, TheSignLabelWritesEveryFactorInItsSignWithItsText) {
    testsupport::EnterKnownRadix(main());
    QLabel* label = main().findChild<QLabel*>(QStringLiteral("lblHouseText(2)"));
    QTextEdit* pane = main().findChild<QTextEdit*>(QStringLiteral("rtfText"));
    ASSERT_TRUE(label && pane);
    QTest::mouseClick(label, Qt::LeftButton);
    const auto& positions = main().state().ChartPositions[0];
    const auto& names = engine::Names();
    QString want;
    int factors = 0;
    for (int s = 0; s < 12; ++s)
        for (int k = engine::MC; k <= engine::PO; ++k) {
            if (positions[size_t(k)] / 108000 != s) continue;
            const QString key = testsupport::FactorCodes()[k] + QLatin1Char('/') + testsupport::SignCodes()[s];
            ASSERT_FALSE(Text(QStringLiteral("signs.tsv"), key).isEmpty()) << key.toStdString();
            want += Thai(k) + names.RingSuffixes[10] + QStringLiteral(" สถิตย์") + PointThai(s + 35) + u'\n' +
                    Text(QStringLiteral("signs.tsv"), key) + QStringLiteral("\n\n");
            ++factors;
        }
    EXPECT_EQ(factors, 21);
    EXPECT_EQ(pane->toPlainText().trimmed(), want.trimmed());
}

// The special formulas' tab with every combo on "-" lists the 45 formulas of two
// pairs of personal points in code order, each with its text.
TEST_F(MeaningsInWindows, TheSpecialTabListsTheFortyFiveFormulasWithTheirTexts) {
    testsupport::WindowDriver d(&main());
    main().part<shellui::MainMenus>()->SSTab1->setCurrentIndex(3);
    auto& page = *main().part<searchui::SpecialFormulaPage>();
    for (int i = 0; i < 4; ++i) ASSERT_EQ(page.cboMidPoint[i]->currentIndex(), 0);
    ASSERT_TRUE(d.click(QStringLiteral("cmdMidpoint")));
    EXPECT_EQ(page.lblRecCount1->text(), QStringLiteral("45 แถว"));
    const auto corpus = testsupport::FamilyCorpus(QStringLiteral("special.tsv"));
    ASSERT_EQ(page.lvwMidpoint->topLevelItemCount(), 45);
    QStringList listed;
    for (int i = 0; i < page.lvwMidpoint->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = page.lvwMidpoint->topLevelItem(i);
        listed << item->text(2);
        EXPECT_EQ(item->text(4), corpus.value(item->text(2)).thai) << item->text(2).toStdString();
    }
    // The running number and the code show whole in their columns.
    for (int c : {1, 2}) {
        EXPECT_GE(page.lvwMidpoint->columnWidth(c),
                  static_cast<const QAbstractItemView*>(page.lvwMidpoint)->sizeHintForColumn(c))
            << "column " << c;
    }
    QStringList rule = testsupport::SpecialKeysByRule();
    EXPECT_EQ(listed.first(), QStringLiteral("AR.MC.AS.SU"));
    EXPECT_EQ(listed.last(), QStringLiteral("AS.NO.SU.MO"));
    listed.sort(), rule.sort();
    EXPECT_EQ(listed, rule);
}

// The search tab's houses and planets in signs find the new rows by their factors,
// and the keyword search the signs' texts once "A/B" is off.
TEST_F(MeaningsInWindows, TheSearchTabFindsHousesSignsAndSignsByKeyword) {
    testsupport::WindowDriver d(&main());
    main().part<shellui::MainMenus>()->SSTab1->setCurrentIndex(2);
    auto& page = *main().part<searchui::FormulaSearchPage>();
    auto* kind = d.find<QComboBox>(QStringLiteral("cboFormula"));
    ASSERT_NE(kind, nullptr);
    const auto houses = testsupport::FamilyCorpus(QStringLiteral("houses.tsv"));
    const auto signs = testsupport::FamilyCorpus(QStringLiteral("signs.tsv"));
    const auto keysOfRows = [&](const QMap<QString, testsupport::CorpusRow>& corpus) {
        QStringList keys;
        for (const search::FormulaListRow& r : page.Rows()) {
            const QString key = r.cells[size_t(search::FlCode)];
            keys << key;
            EXPECT_EQ(r.cells[size_t(search::FlCid)], QString::number(corpus.value(key).cid)) << key.toStdString();
            EXPECT_EQ(r.cells[size_t(search::FlMean)], corpus.value(key).thai) << key.toStdString();
        }
        return keys;
    };

    const struct {
        int kind, a, b, c;   // cboFormula's item; the combos' items
        int count;
        std::function<bool(const QString&)> in;
    } searches[] = {
        // Houses: VE in the 7th of MO; then everything in the houses of NO.
        {1, 7, 7, 4, 1, [](const QString& k) { return k == QLatin1String("VE=07/MO"); }},
        {1, 0, 0, 5, 144, [](const QString& k) { return k.endsWith(QLatin1String("/NO")); }},
        // Planet in sign: MA in the twelve signs, then the 21 factors in Scorpio.
        {2, 8, 0, 0, 12, [](const QString& k) { return k.startsWith(QLatin1String("MA/")); }},
        {2, 0, 8, 0, 21, [](const QString& k) { return k.endsWith(QLatin1String("/SCO")); }},
    };
    for (const auto& q : searches) {
        kind->setCurrentIndex(q.kind);
        page.cboFormula_Click();
        d.find<QComboBox>(QStringLiteral("cboStar"), 0)->setCurrentIndex(q.a);
        d.find<QComboBox>(QStringLiteral("cboStar"), 1)->setCurrentIndex(q.b);
        if (q.kind == 1) d.find<QComboBox>(QStringLiteral("cboStar"), 2)->setCurrentIndex(q.c);
        ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(0)")));
        const auto& corpus = q.kind == 1 ? houses : signs;
        QStringList keys = keysOfRows(corpus), want;
        for (const QString& key : corpus.keys())
            if (q.in(key)) want << key;
        EXPECT_EQ(keys.size(), q.count) << q.kind << " " << q.a << " " << q.b;
        // The code column shows a house's code whole, within the cell's margins.
        auto* list = d.find<QTreeView>(QStringLiteral("lvwData"));
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        EXPECT_GE(list->columnWidth(search::FlCode), list->fontMetrics().horizontalAdvance(keys.value(0)) + margins)
            << keys.value(0).toStdString();
        keys.sort(), want.sort();
        EXPECT_EQ(keys, want) << q.kind << " " << q.a << " " << q.b;
    }

    // The keyword search: a sign's own text, found only with "A/B" off.
    const testsupport::CorpusRow aries = signs.value(QStringLiteral("ARI"));
    ASSERT_EQ(aries.cid, 13);
    kind->setCurrentIndex(3);
    page.cboFormula_Click();
    page.txtSearch[0]->setText(aries.thai);   // pasted: Thai cannot be typed through the test's keys
    ASSERT_TRUE(page.CheckMidpointFilter->isChecked());
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(1)")));
    EXPECT_TRUE(page.Rows().empty());
    page.CheckMidpointFilter->click();
    ASSERT_FALSE(page.Rows().empty());
    EXPECT_EQ(page.Rows().front().cells[size_t(search::FlCid)], QStringLiteral("13"));
    EXPECT_EQ(page.Rows().front().cells[size_t(search::FlCode)], QStringLiteral("ARI"));
    EXPECT_EQ(page.SelectedFormulaCid, 13);
    EXPECT_TRUE(d.find<QPlainTextEdit>(QStringLiteral("txtDetail"))->toPlainText().endsWith(aries.thai));
}

}  // namespace
