// Drops on the personal formulas window's note: the line of each dropped point kind
// and of a picture row, with the aspect to the current formula's value worked by
// hand in the 22.5-degree module, and the memo handle. The current formula's value
// is 100 degrees (360000) unless a case says otherwise.
#include "midpoints/droppedformula.h"

#include "engine/aspects.h"

#include <gtest/gtest.h>

using namespace midpoints;

namespace {

constexpr int SU = 3, MO = 4, MA = 8;
constexpr int kDeg = 3600;
const QString kV = QStringLiteral("360000");

struct Chart {
    engine::ChartState chart;
    formula::FormulaState points;
    Chart() {
        engine::InitAspectTables(chart);
        chart.ChartPositions[0][SU] = 10 * kDeg;    // 90 from V
        chart.ChartPositions[0][MO] = 190 * kDeg;
        chart.ChartPositions[1][SU] = 100 * kDeg;   // conjunct V
        chart.ChartPositions[1][MO] = 200 * kDeg;   // 100 from V: no aspect
        chart.ChartPositions[2][SU] = 145 * kDeg;   // 45 from V
        chart.ChartPositions[3][SU] = 280 * kDeg;   // 180 from V
        // The composed midpoint is read at (ring, D1, D0); its mirror cell holds no aspect.
        chart.MidpointTable[0][MO][SU] = 100 * kDeg;
        chart.MidpointTable[0][SU][MO] = 133 * kDeg;
        chart.MidpointTable[3][MO][SU] = 235 * kDeg;  // 135 from V
        chart.ProgressedMC = 180 * kDeg;
        chart.SolarDayArc = 122 * kDeg + 1800;        // 22.5 from V
        chart.ProgressedAS = 55 * kDeg;               // 45 from V
        chart.ProgressedMoon = 57 * kDeg;             // no aspect
        points.UserPointFormulas[2] = QStringLiteral("SOr/MOr");
        points.UserPointPositions[2] = 100 * kDeg;
        points.ManualPointPosition = 10 * kDeg;
    }
    NoteDropSource source() const { return {&chart, &points, QStringLiteral("SOr+MOr-MAr")}; }
};

DroppedItem Point(int kind, int d0 = -1, int d1 = -1) {
    DroppedItem i;
    i.kind = kind;
    i.glyph = {d0, d1};
    return i;
}

DroppedItem Row(const QString& a, const QString& b, const QString& c, int ring, const QString& aspect,
                int source = 1) {
    DroppedItem i;
    i.kind = -1;
    i.pictureDragSource = source;
    i.picture[0] = a;
    i.picture[1] = b;
    i.picture[2] = c;
    i.picture[4] = aspect;
    i.picture[6] = QString::number(ring);
    return i;
}

}  // namespace

TEST(DroppedFormula, LineOfEachPointKind) {
    Chart c;
    DroppedItem user = Point(19);
    user.userPoint = 2;
    DroppedItem axis = Point(29);
    axis.userPoint = 2;
    DroppedItem search = Point(21);
    search.picture = {"3", "4", "8", "", "", "", "1", "3", "360000"};
    DroppedItem searchOpless = Point(20);
    searchOpless.picture = {"3", "4", "8", "", "", "", "0", "7", "441000"};  // 122.5: 22.5 from V
    struct Case {
        const char* what;
        DroppedItem item;
        int directionMode;
        QString line;
    } cases[] = {
        {"radix glyph", Point(0, SU), 0, "=r SU[90]"},
        {"transit glyph", Point(1, MO), 0, "=t MO"},
        {"directed glyph v1", Point(2, SU), 0, "=v1 SU[45]"},
        {"directed glyph v2", Point(2, SU), 1, "=v2 SU[180]"},
        {"radix midpoint", Point(3, SU, MO), 0, "=r SU/MO[0]"},
        {"directed midpoint v2", Point(5, SU, MO), 1, "=v2 SU/MO[135]"},
        {"user point", user, 0, "= SOr/MOr[0]"},
        {"axis point", axis, 0, "= SOr/MOr[0]"},
        {"search row", search, 0, "=t SU/MO//MA[0]"},
        {"search row without operators", searchOpless, 0, "=r SUMOMA[22.5]"},
        {"manual point", Point(99), 0, "= SOr+MOr-MAr[90]"},
        {"progressed MC", Point(103), 0, "=p MC"},
        {"solar day", Point(104), 0, "=SolarDay[22.5]"},
        {"progressed AS", Point(105), 0, "=p AS[45]"},
        {"progressed Moon", Point(106), 0, "=p MO"},
        // Midpoints across rings: transit SU 100 / radix MO 190 = 145, directed SU 145 /
        // radix MO 190 = 167.5 (an odd multiple of 22.5 from V), transit SU 100 / directed
        // SU 145 = 122.5.
        {"transit with radix", Point(200, SU, MO), 0, "= SUt/MOr[45]"},
        {"directed with radix", Point(201, SU, MO), 0, "= SUv/MOr[22.5]"},
        {"transit with directed", Point(202, SU, SU), 0, "= SUt/SUv[22.5]"},
    };
    for (const Case& k : cases) {
        c.chart.DirectionMode = k.directionMode;
        const NoteDropResult r = AppendDroppedFormula(QString(), kV, k.item, c.source());
        EXPECT_TRUE(r.changed) << k.what;
        EXPECT_EQ(r.note, k.line) << k.what;
        EXPECT_EQ(r.valueBox, kV) << k.what;
    }
}

TEST(DroppedFormula, NoteValueAndUnreadableDrops) {
    const Chart c;
    const DroppedItem sun = Point(0, SU);
    // A note gets a line break; one of only blanks keeps its blanks and the line follows.
    EXPECT_EQ(AppendDroppedFormula(QStringLiteral("old"), kV, sun, c.source()).note,
              QStringLiteral("old\r\n=r SU[90]"));
    EXPECT_EQ(AppendDroppedFormula(QStringLiteral("   "), kV, sun, c.source()).note, QStringLiteral("   =r SU[90]"));
    // No current formula: the value box becomes "0" and the aspect is taken to 0 Aries.
    const NoteDropResult empty = AppendDroppedFormula(QString(), QString(), Point(103), c.source());
    EXPECT_EQ(empty.valueBox, QStringLiteral("0"));
    EXPECT_EQ(empty.note, QStringLiteral("=p MC[180]"));
    // A kind outside the table appends only the line break.
    const NoteDropResult unknown = AppendDroppedFormula(QStringLiteral("old"), kV, Point(7, SU), c.source());
    EXPECT_TRUE(unknown.changed);
    EXPECT_EQ(unknown.note, QStringLiteral("old\r\n"));
    // Drops whose glyphs, user point or cells cannot be read leave the note as it was
    // (frmABCD's rows drag kind 200 without glyphs).
    DroppedItem badUser = Point(19);
    badUser.userPoint = 21;
    DroppedItem badSearch = Point(22);
    badSearch.picture = {"3", "x", "8", "", "", "", "2", "0", "100"};
    for (const DroppedItem& item : {Point(200), Point(0, 23), Point(3, SU, -1), Point(201, -5, MO), badUser, badSearch})
        EXPECT_FALSE(AppendDroppedFormula(QStringLiteral("old"), kV, item, c.source()).changed) << item.kind;
    EXPECT_FALSE(AppendDroppedFormula(QStringLiteral("old"), kV, sun, NoteDropSource{}).changed);
}

TEST(DroppedFormula, PictureRowLines) {
    Chart c;
    struct Case {
        const char* what;
        DroppedItem item;
        QString line;
    } cases[] = {
        {"pair", Row("3", "4", "23", 0, "90"), "=r SU/MO[90]"},
        {"single factor", Row("3", "3", "23", 1, "45"), "=t SU[45]"},
        {"reflected single", Row("3", "3", "-", 0, "0"), "=r -SU[0]"},
        {"reflected pair", Row("3", "4", "-", 0, "0"), "=r (SU/MO)[0]"},
        {"directed A with radix B", Row("3", "4", "23", 20, "0"), "= SUv/MOr[0]"},
        {"user point", Row("3", "4", "102", 0, "135"), "= SOr/MOr[135]"},
        {"progressed MC", Row("3", "4", "202", 0, "0"), "=p MC[0]"},
        {"solar day", Row("3", "4", "203", 1, "0"), "= SolarDay[0]"},
        {"progressed AS", Row("3", "4", "204", 0, "0"), "=p AS[0]"},
        {"progressed Moon", Row("3", "4", "205", 0, "0"), "=p MO[0]"},
        {"other point from 200", Row("3", "4", "200", 0, "0"), "=p SU/MO[0]"},
    };
    for (const Case& k : cases) {
        const NoteDropResult r = DropOnNote(QString(), kV, k.item, c.source());
        EXPECT_TRUE(r.changed) << k.what;
        EXPECT_EQ(r.note, k.line) << k.what;
        EXPECT_EQ(r.valueBox, kV) << k.what;
    }
    // Only the main list and frmCloseCircuit (source 1) append; unreadable factors append nothing.
    for (const DroppedItem& item : {Row("3", "4", "23", 0, "0", 2), Row("3", "4", "23", 0, "0", 0),
                                    Row("x", "4", "23", 0, "0"), Row("3", "40", "23", 0, "0")})
        EXPECT_FALSE(DropOnNote(QStringLiteral("old"), kV, item, c.source()).changed);

    // The ring suffix of the row's ring by direction mode and lunar arc type.
    const int rings[][4] = {{0, 5, 0, 0}, {1, 5, 0, 1}, {2, 0, 0, 2}, {2, 1, 0, 3}, {2, 2, 0, 4},
                            {2, 2, 1, 5}, {2, 3, 0, 6}, {2, 7, 0, 7}, {2, 6, 0, 8}, {3, 0, 0, 3},
                            {3, 1, 0, 2}, {3, 2, 0, 8}, {20, 0, 0, 8}, {4, 0, 0, 8}};
    const QString texts[9] = {"r", "t", "v1", "v2", "v3", "v6", "p", "v7", ""};
    for (const auto& r : rings) EXPECT_EQ(PictureRowRingSuffix(r[0], r[1], r[2]), texts[r[3]]) << r[0] << "/" << r[1];
    c.chart.DirectionMode = 2;
    c.chart.LunarArcType = 1;
    EXPECT_EQ(DropOnNote(QString(), kV, Row("3", "4", "23", 2, "0"), c.source()).note, QStringLiteral("=v6 SU/MO[0]"));
}

TEST(DroppedFormula, MemoHandleReplacesTheNote) {
    const Chart c;
    DroppedItem memo = Point(0, SU);
    memo.memoHandle = true;
    memo.memoText = QStringLiteral("memo");
    const NoteDropResult r = DropOnNote(QStringLiteral("old note"), QString(), memo, c.source());
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.note, QStringLiteral("memo"));
    EXPECT_EQ(r.valueBox, QString());
    // A glyph goes through the point kinds.
    EXPECT_EQ(DropOnNote(QString(), kV, Point(0, SU), c.source()).note, QStringLiteral("=r SU[90]"));
}

// The item a drop's payload describes, read from the payload alone; then the line
// it adds (the same chart as above).
TEST(DroppedFormula, PayloadsOfTheNoteSources) {
    Chart c;
    auto payload = [](const char* window, const char* control, int index, shell::DragKind kind = shell::DragKind::Control,
                      QStringList cells = {}, QString text = {}) {
        shell::ControlPayload p;
        p.window = QString::fromLatin1(window);
        p.control = QString::fromLatin1(control);
        p.index = index;
        p.kind = kind;
        p.cells = std::move(cells);
        p.text = std::move(text);
        return p;
    };
    using K = shell::DragKind;
    struct Case {
        const char* what;
        shell::ControlPayload payload;
        QString line;  // the note "old" becomes "old" CR LF line
    } cases[] = {
        {"radix glyph", payload("divAdudozu", "imgStarR", SU), "=r SU[90]"},
        {"transit glyph", payload("divAdudozu", "imgStarT", MO), "=t MO"},
        {"directed glyph", payload("divAdudozu", "imgStarV", SU), "=v1 SU[45]"},
        {"radix midpoint marker", payload("divAdudozu", "imgStarUra", 0, K::Factors, {"3", "4"}), "=r SU/MO[0]"},
        {"directed midpoint marker", payload("divAdudozu", "imgStarUraV", 0, K::Factors, {"4", "3"}), "=v1 MO/SU"},
        {"user point", payload("divAdudozu", "imgStarO", 2), "= SOr/MOr[0]"},
        {"manual point", payload("divAdudozu", "imgStarManual", -1), "= SOr+MOr-MAr[90]"},
        {"progressed MC", payload("divAdudozu", "imgStarUraT", 6), "=p MC"},
        {"solar day", payload("divAdudozu", "imgStarUraT", 3), "=SolarDay[22.5]"},
        {"progressed AS", payload("divAdudozu", "imgStarUraT", 4), "=p AS[45]"},
        // Cross points: glyph 0 transit/radix, 1 transit/directed, 2 directed/radix.
        {"transit with radix", payload("divAdudozu", "imgStarUraVR", 0, K::Factors, {"3", "4"}), "= SUt/MOr[45]"},
        {"transit with directed", payload("divAdudozu", "imgStarUraVR", 1, K::Factors, {"3", "3"}), "= SUt/SUv[22.5]"},
        {"directed with radix", payload("divAdudozu", "imgStarUraVR", 2, K::Factors, {"3", "4"}), "= SUv/MOr[22.5]"},
        // The composed picture's kind is outside the table: the line break alone.
        {"radix picture marker", payload("divAdudozu", "imgStarUra", 1, K::Factors, {"3", "4", "8"}), ""},
        {"picture row", payload("divAdudozu", "revAzideve", 5, K::RowCells, {"3", "4", "-", "0", "90", "0:12", "0"}),
         "=r (SU/MO)[90]"},
    };
    for (const Case& k : cases) {
        const std::optional<DroppedItem> item = DroppedItemOf(k.payload);
        ASSERT_TRUE(item) << k.what;
        const NoteDropResult r = DropOnNote(QStringLiteral("old"), kV, *item, c.source());
        EXPECT_TRUE(r.changed) << k.what;
        EXPECT_EQ(r.note, QStringLiteral("old\r\n") + k.line) << k.what;
    }

    // The memo handle carries the memo text.
    const std::optional<DroppedItem> memo =
        DroppedItemOf(payload("frmMemo", "txtDragDrop", -1, K::Control, {}, QStringLiteral("memo text")));
    ASSERT_TRUE(memo);
    EXPECT_EQ(DropOnNote(QStringLiteral("old"), kV, *memo, c.source()).note, QStringLiteral("memo text"));

    // Nothing the note takes: glyphs of another window, indices out of range, markers
    // without their factors, the free-style glyphs, frmABCD's rows, an empty row.
    const shell::ControlPayload none[] = {
        payload("frmDialHarmonic", "imgStarR", SU),
        payload("frmMemo", "txtResult", -1, K::Control, {}, QStringLiteral("memo text")),
        payload("divAdudozu", "imgStarR", 23),
        payload("divAdudozu", "imgStarT", -1),
        payload("divAdudozu", "imgStarUra", 0),
        payload("divAdudozu", "imgStarUra", 0, K::Factors, {"3", "40"}),
        payload("divAdudozu", "imgStarUraVR", 3, K::Factors, {"3", "4"}),
        payload("divAdudozu", "imgStarUraT", 7),
        payload("divAdudozu", "imgStarO", 21),
        payload("divAdudozu", "imgStarFreestyle", 2, K::FormulaText, {}, QStringLiteral("SUr/MOr")),
        payload("frmABCD", "revAzideve", 0, K::RowCells, {"3", "4", "8"}),
        payload("divAdudozu", "revAzideve", 0, K::RowCells, {}),
    };
    for (const shell::ControlPayload& p : none)
        EXPECT_FALSE(DroppedItemOf(p)) << p.window.toStdString() << " " << p.control.toStdString() << p.index;
}
