// The formula listing window through the program's composition.
#include "midpointwindow_fixture.h"

#include "shell/ui/controldrag.h"
#include "shell/ui/windowhelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <set>
#include <string>
#include <vector>

namespace {

using midpointstest::MidpointWindow;
using shellui::TwipsToPixels;

TEST_F(MidpointWindow, OpensFromTheAnalysisMenuWithItsControls) {
    ASSERT_TRUE(menuItem());
    midpointsui::frmMidpoint* w = openListing();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Formular Listing"));
    for (const char* name : {"Toolbar7", "Toolbar1", "cboHarmonic", "Frame2", "OptFormula(0)", "OptFormula(20)",
                             "CheckMirror", "chkTransNeptune", "imgStar", "lblAngle", "lbl45", "lbl2230", "CheckMod",
                             "CheckFilter", "lblCount", "lblChkOrb(0)", "lblChkOrb(1)", "txtFormula", "cmdSpacial(0)",
                             "cmdSpacial(1)", "cmdSolarArc", "cmdCloseCircuit", "Command1", "lvwFormula", "lvwFilter",
                             "ProgressBar1", "txtResult"})
        EXPECT_TRUE(w->findChild<QObject*>(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(w->findChild<QObject*>(QStringLiteral("OptFormula(19)")));
}

// The type buttons' box as the style draws it: its caption "สมการ" stands clear of
// every button (none touches it), each button stands inside the box's frame and clear
// of the others, and each is as large as its caption needs.
TEST_F(MidpointWindow, TheFormulaBoxCaptionStandsClearOfItsButtons) {
    midpointsui::frmMidpoint* w = openListing();
    ASSERT_TRUE(w);
    auto* box = w->findChild<QGroupBox*>(QStringLiteral("Frame2"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title(), QStringLiteral("สมการ"));
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect caption = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    ASSERT_FALSE(caption.isEmpty());
    // The caption's text as drawn, and a pixel round it: touching is not clear.
    const QRect text = QRect(caption.topLeft(), box->fontMetrics().size(Qt::TextShowMnemonic, box->title()))
                           .intersected(caption)
                           .adjusted(-1, -1, 1, 1);
    // Inside the frame's line and a pixel clear of it.
    const QRect inside = box->rect().adjusted(2, 2, -2, -2);
    std::vector<const QRadioButton*> buttons;
    for (const QRadioButton* b : box->findChildren<QRadioButton*>())
        if (b->isVisibleTo(w)) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 20u);
    const auto where = [](const QRect& r) {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
               std::to_string(r.y());
    };
    for (const QRadioButton* b : buttons) {
        const std::string name = b->objectName().toStdString() + " at " + where(b->geometry());
        EXPECT_FALSE(b->geometry().intersects(text)) << name << " touches the caption at " << where(text);
        EXPECT_TRUE(inside.contains(b->geometry())) << name << " inside " << where(inside);
        EXPECT_GE(b->height(), b->sizeHint().height()) << name;
        EXPECT_GE(b->width(), b->sizeHint().width()) << name;
        for (const QRadioButton* other : buttons)
            if (other != b) EXPECT_FALSE(b->geometry().intersects(other->geometry())) << name << " and " << other->objectName().toStdString();
    }
    // The box stands whole above the lists.
    const auto* list = w->findChild<QTableView*>(QStringLiteral("lvwFormula"));
    ASSERT_TRUE(list);
    EXPECT_LT(box->geometry().bottom(), list->geometry().top());
}

TEST_F(MidpointWindow, OpensFromTheWheelsPopUpMenuToo) {
    auto* item = main().findChild<QAction*>(QStringLiteral("mnuPopUp(10)"));
    ASSERT_TRUE(item);
    EXPECT_FALSE(listing());
    item->trigger();
    ASSERT_TRUE(listing());
    EXPECT_TRUE(listing()->isVisible());
    // Again: the one window comes forward, no second one.
    item->trigger();
    EXPECT_EQ(tools().OpenCount(shell::windows::frmMidpoint), 1);
}

// The listing over the known chart: its radix shows the factors 0..13 (the
// hypothetical planets are hidden), the transit ring ten years on.
class Listing : public MidpointWindow {
protected:
    void SetUp() override {
        MidpointWindow::SetUp();
        w = openOnKnownChart();
        ASSERT_TRUE(w);
        list = w->findChild<QTableView*>(QStringLiteral("lvwFormula"));
        ASSERT_TRUE(list);
    }

    testsupport::WindowDriver drive() { return driver(); }
    midpointsui::FormulaModel& model() { return *w->formulaModel(); }
    QString header(midpointsui::FormulaModel& m, int column) {
        return m.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    QStringList valueTitles(midpointsui::FormulaModel& m) { return {header(m, 3), header(m, 4), header(m, 5)}; }
    // Sub-item k of a row as the list holds it (column k + 1).
    QString sub(int row, int k) { return model().data(model().index(row, k), Qt::DisplayRole).toString(); }
    QStringList column(int k) {
        QStringList texts;
        for (int r = 0; r < model().rowCount(); ++r) texts << sub(r, k);
        return texts;
    }
    std::set<QString> distinct(int k) {
        const QStringList texts = column(k);
        return {texts.begin(), texts.end()};
    }
    QAction* action(const char* bar, int b) {
        return w->findChild<QAction*>(testsupport::WindowDriver::ArrayName(QString::fromLatin1(bar), b));
    }
    // A click on a toolbar button as the user gives it.
    void clickButton(const char* bar, int b) {
        auto* toolbar = w->findChild<QToolBar*>(QString::fromLatin1(bar));
        QWidget* button = toolbar && action(bar, b) ? toolbar->widgetForAction(action(bar, b)) : nullptr;
        ASSERT_TRUE(button && button->isVisible()) << bar << b;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
    void clickHeader(int column) {
        QHeaderView* h = list->horizontalHeader();
        const int x = h->sectionViewportPosition(column - 1) + h->sectionSize(column - 1) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, h->height() / 2));
    }
    QString label(const char* name) { return w->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    void typeModulus(const QString& keys) {
        drive().type(QStringLiteral("cboHarmonic"), keys, false);
        drive().key(QStringLiteral("cboHarmonic"), Qt::Key_Return);
    }
    QString comboText() { return w->findChild<QComboBox*>(QStringLiteral("cboHarmonic"))->currentText(); }
    // Every row's value reduced by m as the hidden key of a value column holds it.
    void expectKeysModulo(int k, qint64 m) {
        for (int r = 0; r < model().rowCount(); ++r) {
            const qint64 v = sub(r, 12).toLongLong();
            ASSERT_EQ(sub(r, k), QStringLiteral("%1").arg(v % m, 7, 10, QLatin1Char('0'))) << r;
        }
    }

    midpointsui::frmMidpoint* w = nullptr;
    QTableView* list = nullptr;
};

TEST_F(Listing, OpensOnTypeAOverBOfTheRadixSortedByTheFullCircleValue) {
    // 13 factors alone (AR is never alone) and the 14 x 13 / 2 = 91 pairs.
    ASSERT_EQ(model().rowCount(), 104);
    EXPECT_EQ(valueTitles(model()), (QStringList{"360", "45", "22:30"}));
    EXPECT_EQ(valueTitles(*w->filterModel()), (QStringList{"360", "45", "22:30"}));
    EXPECT_EQ(header(model(), 2), QStringLiteral("   Star"));
    EXPECT_EQ(comboText(), QStringLiteral("16"));
    // Sorted by sub-item 6, the seven-digit key of the 360-degree value, as text.
    const QStringList keys = column(6);
    for (int r = 1; r < keys.size(); ++r) ASSERT_LE(keys[r - 1], keys[r]) << r;
    expectKeysModulo(6, 1296000);
    expectKeysModulo(7, 162000);
    expectKeysModulo(8, 81000);
    EXPECT_EQ(distinct(14), std::set<QString>{"0"});
    EXPECT_EQ(distinct(16), std::set<QString>{"0"});
    // Only the item text, the formula and the three values are shown.
    for (int c = 0; c < 17; ++c) EXPECT_EQ(list->isColumnHidden(c), !(c == 0 || (c >= 2 && c <= 5))) << c;
    EXPECT_EQ(list->columnWidth(2), TwipsToPixels(950));
    EXPECT_EQ(model().data(model().index(0, 3), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    // The point: AR of the radix at 0.
    EXPECT_EQ(label("lblAngle"), QStringLiteral("0:00"));
    EXPECT_EQ(label("lbl45"), QStringLiteral("0:00"));
    EXPECT_EQ(label("lbl2230"), QStringLiteral("0:00"));
    EXPECT_FALSE(label("imgStar").isEmpty());
    EXPECT_EQ(w->state().txtStar, QStringLiteral("0"));
    EXPECT_EQ(w->state().txtSumpus, QStringLiteral("0"));
    EXPECT_FALSE(action("Toolbar1", 1)->isEnabled());
    EXPECT_TRUE(action("Toolbar7", 1)->isChecked());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("lvwFilter"))->isVisible());
    // The same-as window is registered with the listing: its button is live.
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("cmdCloseCircuit"))->isEnabled());
}

TEST_F(Listing, TypeButtonsListTheirRows) {
    struct Case {
        int type;
        int rows;
    };
    // 14 factors: A+B the 91 pairs; A each factor alone with AR (14); A-B 14 x 13 ordered pairs.
    for (const Case& c : {Case{2, 91}, Case{10, 14}, Case{4, 182}, Case{0, 104}}) {
        drive().click(testsupport::WindowDriver::ArrayName(QStringLiteral("OptFormula"), c.type));
        EXPECT_EQ(w->state().FormulaType, c.type);
        EXPECT_EQ(model().rowCount(), c.rows) << c.type;
    }
    // A new list is shown from its first row, whatever was scrolled to before.
    list->scrollToBottom();
    ASSERT_GT(list->verticalScrollBar()->value(), 0);
    drive().click(QStringLiteral("OptFormula(4)"));
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    // The three value columns stand whole beside the scroll bar: no column is cut.
    QHeaderView* h = list->horizontalHeader();
    EXPECT_LE(h->sectionViewportPosition(5) + h->sectionSize(5), list->viewport()->width());
    EXPECT_EQ(h->sectionSize(0), 17);   // 260 twips
    // A double-click is a click.
    drive().doubleClick(QStringLiteral("OptFormula(2)"));
    EXPECT_EQ(model().rowCount(), 91);
    // The main window's reflected points are off: no "(A/B)" box.
    EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("CheckMirror"))->isVisible());
}

TEST_F(Listing, HypotheticalPlanetsAsTheWheelShowsThemAndTheBoxAllows) {
    // The main wheel shows the factors up to 21: A/B lists 21 alone and 22 x 21 / 2 = 231 pairs.
    testsupport::WindowDriver(&main()).click(QStringLiteral("chkTransNeptune"));
    ASSERT_TRUE(main().session().view().chkTransNeptune);
    w->RefreshFormulaList();
    EXPECT_EQ(model().rowCount(), 21 + 231);
    // This window's box cleared: the factors up to 13 only.
    drive().click(QStringLiteral("chkTransNeptune"));
    EXPECT_EQ(model().rowCount(), 104);
}

TEST_F(Listing, TypedModuliAndTheirKeyFilter) {
    struct Case {
        QString keys;
        QString shown;   // the combo after Enter
        QString title;   // column 6
        qint64 m2;       // 0: no value in column 6
    };
    const Case cases[] = {
        // 7 x 3600 + 5 x 60 = 25500; the point becomes ":".
        {"7.5", "7:5", "7:05", 25500},
        {"7 5", "7:5", "7:05", 25500},
        {"x7/5", "7:5", "7:05", 25500},
        // 0 stands for 22:30.
        {"0", "22:30", "22:30", 81000},
        {"10", "10", "10:00", 36000},
        // A modulus below 0 gives no value anywhere.
        {"-5", "-5", "", 0},
    };
    for (const Case& c : cases) {
        typeModulus(c.keys);
        EXPECT_EQ(comboText(), c.shown) << qPrintable(c.keys);
        EXPECT_EQ(model().rowCount(), 104) << qPrintable(c.keys);
        // A typed modulus always lists 360 and 22:30 beside it.
        EXPECT_EQ(header(model(), 3), QStringLiteral("360")) << qPrintable(c.keys);
        EXPECT_EQ(header(model(), 4), QStringLiteral("22:30")) << qPrintable(c.keys);
        if (c.m2 == 0) {
            EXPECT_EQ(column(5), QStringList(104, QString())) << qPrintable(c.keys);
            EXPECT_EQ(column(8), QStringList(104, QString())) << qPrintable(c.keys);
            EXPECT_EQ(label("lbl2230"), QStringLiteral("0:00")) << "kept";
            continue;
        }
        EXPECT_EQ(header(model(), 5), c.title) << qPrintable(c.keys);
        expectKeysModulo(7, 81000);
        expectKeysModulo(8, c.m2);
        EXPECT_EQ(label("lbl2230"), QStringLiteral("0:00")) << qPrintable(c.keys);
    }
    // A pick from the list takes its moduli again: two steps down from "16" is "12".
    drive().key(QStringLiteral("cboHarmonic"), Qt::Key_Down);
    drive().key(QStringLiteral("cboHarmonic"), Qt::Key_Down);
    EXPECT_EQ(comboText(), QStringLiteral("12"));
    EXPECT_FALSE(w->state().TypedModulus);
    EXPECT_EQ(valueTitles(model()), (QStringList{"120", "60", "30"}));
    expectKeysModulo(6, 432000);
}

TEST_F(Listing, PointCaptionsDroppedOnTheComboActAsEnter) {
    // 123:45 = 123 x 3600 + 45 x 60 = 445500 seconds.
    w->SetPoint(3, 445500, 0);
    EXPECT_EQ(label("lblAngle"), QStringLiteral("123:45"));
    EXPECT_EQ(label("lbl45"), QStringLiteral("33:45"));    // 445500 - 2 x 162000 = 121500
    EXPECT_EQ(label("lbl2230"), QStringLiteral("11:15"));  // 445500 - 5 x 81000 = 40500
    auto* combo = w->findChild<QComboBox*>(QStringLiteral("cboHarmonic"));
    auto drop = [&](shellui::ControlRef from) {
        return shellui::DeliverControlDrop(combo->lineEdit(), from, combo->mapToGlobal(combo->rect().center()),
                                           Qt::LeftButton, Qt::NoModifier);
    };
    // What the window's drag of a control carries.
    auto caption = [&](const char* control) {
        const std::optional<shellui::ControlRef> ref = w->CaptionDragSource(QString::fromLatin1(control));
        EXPECT_TRUE(ref) << control;
        return ref.value_or(shellui::ControlRef{});
    };
    EXPECT_EQ(caption("lbl45").text, QStringLiteral("33:45"));
    EXPECT_EQ(caption("imgStar").text, QStringLiteral("11:15"));
    EXPECT_FALSE(w->CaptionDragSource(QStringLiteral("lblCount")));
    ASSERT_TRUE(drop(caption("lblAngle")));
    EXPECT_EQ(comboText(), QStringLiteral("123:45"));
    EXPECT_EQ(header(model(), 5), QStringLiteral("123:45"));
    expectKeysModulo(8, 445500);
    // lbl45 now shows the point in 22:30 (445500 mod 81000 = 40500), lbl2230 in 123:45.
    EXPECT_EQ(label("lbl45"), QStringLiteral("11:15"));
    EXPECT_EQ(label("lbl2230"), QStringLiteral("0:00"));
    // The glyph carries lbl2230's caption.
    drop(caption("imgStar"));
    EXPECT_EQ(comboText(), QStringLiteral("22:30"));
    EXPECT_EQ(header(model(), 5), QStringLiteral("22:30"));
    // A caption from another window's control, or another control of this one, is not taken.
    shellui::ControlRef foreign = caption("lblAngle");
    foreign.window = QStringLiteral("frmDialHarmonic");
    foreign.text = QStringLiteral("7:30");
    drop(foreign);
    shellui::ControlRef other = shellui::SourceRef(w, QStringLiteral("lblCount"));
    other.kind = shellui::DragKind::FormulaText;
    other.text = QStringLiteral("7:30");
    drop(other);
    EXPECT_EQ(comboText(), QStringLiteral("22:30"));
}

TEST_F(Listing, RingButtons) {
    // Radix and transit together: the rows of both rings, no export.
    clickButton("Toolbar7", 3);
    ASSERT_EQ(model().rowCount(), 208);
    const QStringList rings = column(14);
    EXPECT_EQ(rings.count(QStringLiteral("0")), 104);
    EXPECT_EQ(rings.count(QStringLiteral("1")), 104);
    EXPECT_FALSE(action("Toolbar1", 5)->isEnabled());
    EXPECT_EQ(w->state().ListRing, 1);
    // Type Ar-Bt with two rings: export stays off; releasing the transit enables it.
    drive().click(QStringLiteral("OptFormula(14)"));
    EXPECT_FALSE(action("Toolbar1", 5)->isEnabled());
    clickButton("Toolbar7", 3);
    EXPECT_TRUE(action("Toolbar1", 5)->isEnabled());
    EXPECT_EQ(w->state().ListRing, 0);
    // No ring pressed: an empty list.
    clickButton("Toolbar7", 1);
    EXPECT_EQ(model().rowCount(), 0);
    // The transit alone.
    clickButton("Toolbar7", 3);
    EXPECT_EQ(w->state().ListRing, 1);
    EXPECT_EQ(distinct(14), std::set<QString>{"1"});
}

TEST_F(Listing, ReflectedRowsWithBothMirrorBoxes) {
    auto* mirror = w->findChild<QCheckBox*>(QStringLiteral("CheckMirror"));
    // The main window's reflected points on: the box shows for A/B and A only.
    testsupport::WindowDriver(&main()).click(QStringLiteral("CheckMirror"));
    ASSERT_TRUE(main().session().view().CheckMirror);
    drive().click(QStringLiteral("OptFormula(2)"));
    EXPECT_FALSE(mirror->isVisible());
    drive().click(QStringLiteral("OptFormula(0)"));
    EXPECT_TRUE(mirror->isVisible());
    EXPECT_EQ(column(15).count(QStringLiteral("1")), 0);
    // Ticked: the reflected factors 1..13 alone and their 13 x 12 / 2 = 78 pairs join
    // the 104 (the wheel shows no reflected AR).
    drive().click(QStringLiteral("CheckMirror"));
    EXPECT_EQ(column(15).count(QStringLiteral("1")), 13 + 78);
    EXPECT_EQ(model().rowCount(), 104 + 13 + 78);
    drive().click(QStringLiteral("OptFormula(10)"));
    EXPECT_TRUE(mirror->isVisible());
    EXPECT_EQ(column(15).count(QStringLiteral("1")), 13);
}

TEST_F(Listing, DirectedRingsOnlyAsTheMainWheelShowsThem) {
    // The transit box unticked, the main wheel shows no directed ring: SolarArc adds
    // nothing.
    testsupport::WindowDriver wheel(&main());
    wheel.click(QStringLiteral("CheckTransit"));
    clickButton("Toolbar7", 2);
    EXPECT_EQ(model().rowCount(), 104);
    EXPECT_EQ(distinct(14), std::set<QString>{"0"});
    // The transit ring shown again over two dates brings the directed ring.
    wheel.click(QStringLiteral("CheckTransit"));
    w->RefreshFormulaList();
    // A/B: radix, directed, then the second directed ring.
    const QStringList rings = column(14);
    ASSERT_EQ(rings.size(), 3 * 104);
    EXPECT_EQ(rings.count(QStringLiteral("2")), 104);
    EXPECT_EQ(rings.count(QStringLiteral("3")), 104);
    // A+B-C: radix and directed only, 14 single factors and 1274 pictures each.
    drive().click(QStringLiteral("OptFormula(1)"));
    const QStringList pictures = column(14);
    EXPECT_EQ(pictures.size(), 2 * 1288);
    EXPECT_EQ(pictures.count(QStringLiteral("2")), 1288);
    EXPECT_EQ(pictures.count(QStringLiteral("3")), 0);
}

TEST_F(Listing, ColumnClicksSortAsTheKeysCompareAsTexts) {
    auto ordered = [&](int k, bool descending) {
        const QStringList keys = column(k);
        for (int r = 1; r < keys.size(); ++r)
            if (descending ? keys[r - 1] < keys[r] : keys[r - 1] > keys[r]) return false;
        return true;
    };
    // Column 1: always ascending by sub-item 13, also on a second click.
    clickHeader(1);
    EXPECT_TRUE(ordered(13, false));
    clickHeader(1);
    EXPECT_TRUE(ordered(13, false));
    // Column 4: one click and two clicks give opposite orders.
    clickHeader(4);
    const bool first = ordered(6, true);
    clickHeader(4);
    EXPECT_NE(first, ordered(6, true));
    EXPECT_TRUE(ordered(6, true) || ordered(6, false));
    // Column 3 by the row key.
    clickHeader(3);
    const bool up = ordered(1, false);
    EXPECT_TRUE(up || ordered(1, true));
    clickHeader(3);
    EXPECT_EQ(ordered(1, false), !up);
    // Columns 5 and 6 by sub-items 7 and 8.
    clickHeader(5);
    EXPECT_TRUE(ordered(7, false) || ordered(7, true));
    clickHeader(6);
    EXPECT_TRUE(ordered(8, false) || ordered(8, true));
}

// The columns' own keys order the rows as the listing sorts them, so a list sorted
// through the model (the filter list) keeps the listing's order.
TEST_F(Listing, ColumnKeysSortAsTheListing) {
    using midpoints::FormulaSortKey;
    struct Key {
        FormulaSortKey key;
        int column;   // model column of the key's sub-item
    };
    const Key keys[] = {{FormulaSortKey::Column1Key, 13}, {FormulaSortKey::RowKey, 1}, {FormulaSortKey::Value0, 6},
                        {FormulaSortKey::Value1, 7},     {FormulaSortKey::Value2, 8}};
    auto ids = [](const std::vector<midpoints::FormulaRow>& rows) {
        std::vector<std::pair<int, int>> out;
        for (const midpoints::FormulaRow& r : rows) out.emplace_back(r.value, r.f[0] * 100 + r.f[1]);
        return out;
    };
    for (const char* button : {"OptFormula(0)", "OptFormula(9)", "cmdSpacial(0)"}) {
        drive().click(QString::fromLatin1(button));
        for (const Key& k : keys)
            for (bool descending : {false, true}) {
                std::vector<midpoints::FormulaRow> expected = model().rows();
                midpoints::SortFormulaRows(expected, {k.key, descending});
                model().sortBy(k.column, descending);
                EXPECT_EQ(ids(model().rows()), ids(expected)) << button << " " << k.column << " " << descending;
            }
    }
}

TEST_F(Listing, SpecialListTitlesAndCount) {
    drive().click(QStringLiteral("cmdSpacial(0)"));
    EXPECT_EQ(w->state().FormulaType, 30);
    EXPECT_TRUE(w->state().SpecialListActive);
    EXPECT_EQ(valueTitles(model()), (QStringList{"360", "360", "Orb"}));
    EXPECT_EQ(valueTitles(*w->filterModel()), (QStringList{"360", "45", "22:30"}));
    ASSERT_GT(model().rowCount(), 0);
    EXPECT_EQ(label("lblCount"), QString::number(model().rowCount()));
    EXPECT_EQ(distinct(16), std::set<QString>{"30"});
    EXPECT_TRUE(action("Toolbar1", 5)->isEnabled());
    // A refresh rebuilds the special list.
    const int rows = model().rowCount();
    w->RefreshFormulaList();
    EXPECT_EQ(model().rowCount(), rows);
    EXPECT_EQ(header(model(), 5), QStringLiteral("Orb"));
    // "=" replaces it; a type button brings the modulus titles back.
    drive().click(QStringLiteral("cmdSpacial(1)"));
    EXPECT_EQ(distinct(16), std::set<QString>{"31"});
    EXPECT_EQ(label("lblCount"), QString::number(model().rowCount()));
    drive().click(QStringLiteral("OptFormula(0)"));
    EXPECT_FALSE(w->state().SpecialListActive);
    EXPECT_EQ(valueTitles(model()), (QStringList{"360", "45", "22:30"}));
    EXPECT_EQ(model().rowCount(), 104);
}

TEST_F(Listing, ANewRadixResetsThePointButNotTheList) {
    w->SetPoint(4, 445500, 0);
    const QStringList before = column(12);
    // The filter on the point, every filtered row ticked.
    clickButton("Toolbar1", 2);
    auto* tickAll = w->findChild<QCheckBox*>(QStringLiteral("CheckFilter"));
    drive().click(QStringLiteral("CheckFilter"));
    ASSERT_TRUE(tickAll->isChecked());
    ASSERT_GT(w->filterModel()->rowCount(), 0);
    ASSERT_TRUE(w->filterModel()->isChecked(0));
    // A new transit date is no natal change.
    main().dtPicker[1]->setValue(QDate(2011, 3, 1));
    main().entry().RingDateChanged(1);
    EXPECT_EQ(label("lblAngle"), QStringLiteral("123:45"));
    EXPECT_FALSE(action("Toolbar1", 1)->isEnabled());
    // A new radix date in the main window.
    main().dtPicker[0]->setValue(QDate(1999, 6, 5));
    main().entry().RingDateChanged(0);
    EXPECT_TRUE(action("Toolbar1", 1)->isEnabled());
    EXPECT_FALSE(action("Toolbar1", 2)->isChecked());
    EXPECT_EQ(label("lblAngle"), QString());
    EXPECT_EQ(label("imgStar"), QString());
    EXPECT_EQ(w->state().txtStar, QString());
    EXPECT_EQ(w->state().txtSumpus, QString());
    EXPECT_EQ(column(12), before);
    EXPECT_FALSE(tickAll->isChecked());
    for (int r = 0; r < w->filterModel()->rowCount(); ++r) EXPECT_FALSE(w->filterModel()->isChecked(r)) << r;
    // The refresh lists the new chart and greys its button again.
    clickButton("Toolbar1", 1);
    EXPECT_NE(column(12), before);
    EXPECT_FALSE(action("Toolbar1", 1)->isEnabled());
}

TEST_F(Listing, ListsKeepTheirLeastHeight) {
    const int correction = w->state().HeightCorrection;
    auto listHeight = [&] { return list->height(); };
    auto resultTop = [&] { return w->findChild<QPlainTextEdit*>(QStringLiteral("txtResult"))->y(); };
    // At open the lists are 8670 - 4280 = 4390 twips high, whatever the frame.
    EXPECT_EQ(listHeight(), TwipsToPixels(4390));
    // "V" is not hidden under the list it stands on.
    auto* v = w->findChild<QPushButton*>(QStringLiteral("Command1"));
    EXPECT_EQ(w->childAt(v->geometry().center()), v);
    // Expanded: 8670 - 2490 = 6180, the text box at 6180 + 2500, as far below the lists'
    // top as the design's 1950 (the lists stand below the type buttons' box, which is as
    // high as its Thai caption and rows need).
    drive().click(QStringLiteral("Command1"));
    EXPECT_EQ(listHeight(), TwipsToPixels(6180));
    EXPECT_EQ(resultTop() - list->y(), TwipsToPixels(8680) - TwipsToPixels(1950));
    drive().click(QStringLiteral("Command1"));
    // The rule at a low height: 6000 - 4280 + c is below 3150 and held there; the box's
    // top from the height before.
    ASSERT_LT(6000 - 4280 + correction, 3150);
    const midpointsui::ListLayout low = midpointsui::FormulaListLayout(6000, correction, false);
    EXPECT_EQ(low.listHeight, 3150);
    EXPECT_EQ(low.resultTop, 6000 - 4280 + correction + 1980);
    // The window goes no lower than where the lists reach their least height in either
    // layout (3150 + 4280 - c twips collapsed), so the box never stands over a list.
    const int width = w->width();
    w->resize(width + 50, 400);
    EXPECT_EQ(w->width(), width);
    EXPECT_EQ(w->height(), TwipsToPixels(3150 + 4280 - correction));
    EXPECT_EQ(listHeight(), TwipsToPixels(3150));
    EXPECT_EQ(w->findChild<QTableView*>(QStringLiteral("lvwFilter"))->height(), TwipsToPixels(3150));
    EXPECT_GE(resultTop(), list->y() + listHeight());
}

}  // namespace
