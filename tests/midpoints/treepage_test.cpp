// The midpoint tree page over hand-made hit rows: the whole file byte for byte, the
// counters, the filter, the ring suffixes, the titles and an unwritable page.
#include "midpoints/treepage.h"

#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "file_size_limit.h"
#include "platform/encoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace midpoints;

namespace {

struct Hit {
    int a, b;
    const char* k;
    const char* angle;
    const char* orb;
    const char* sort5;
    const char* ring = "0";
    const char* notation = "";
};

search::HitRow MakeRow(const Hit& h) {
    search::HitRow r;
    r.cells[search::ColNotation] = QString::fromUtf8(h.notation);
    r.cells[search::ColI] = QString::number(h.a);
    r.cells[search::ColJ] = QString::number(h.b);
    r.cells[search::ColK] = QString::fromUtf8(h.k);
    r.cells[search::ColAspect] = QString::fromUtf8(h.angle);
    r.cells[search::ColOrb] = QString::fromUtf8(h.orb);
    r.cells[search::ColSort5] = QString::fromUtf8(h.sort5);
    r.cells[search::ColStarType] = QString::fromUtf8(h.ring);
    r.cells[search::ColText1] = QStringLiteral("not copied");
    return r;
}

// The hit list of SU/MO in the radix, in the hit list's own order.
// Factors: 0 AR, 1 MC, 3 SU, 4 MO, 6 ME, 7 VE, 8 MA, 9 JU; 23 the manual point, 30 a user point.
const Hit kHits[] = {
    {1, 3, "", "0", "0.12", "01"},                               // two personal points: both red
    {3, 8, "", "45", "-0.30", "04"},                             // mixed: SU blue, MA plain
    {9, 9, "", "-45", "1.05", "05"},                             // a single factor: green
    {6, 7, "-", "90", "0.40", "08b"},                            // a reflected pair: brackets
    {4, 4, "-", "90", "-0.05", "08a"},                           // a reflected single: "-", listed first by Sort5
    {30, 30, "", "-90", "0.01", "09", "100", "\xEF\x80\xB0 LM1"},  // a user point: its text without two characters
    {23, 23, "", "180", "0.20", "16", "0", "Manual"},            // the manual point: its text
    {0, 8, "", "60", "0.10", "99"},                              // no hard class: left out
};

search::HitListState MainState(int kind = 1, int f1 = 3, int f2 = 4, int f3 = 23, int ring = 0) {
    search::HitListState s;
    s.HitListRequest = {int16_t(kind), int16_t(f1), int16_t(f2), int16_t(f3), 0, int16_t(ring)};
    s.zavIzidado[0] = QStringLiteral("LM1 <12:00>");
    return s;
}

MidpointListingCopy Copy(const search::HitListState& state = MainState(), int leaveOut = -1) {
    std::vector<search::HitRow> rows;
    for (int i = 0; i < int(std::size(kHits)); ++i)
        if (i != leaveOut) rows.push_back(MakeRow(kHits[i]));
    return CopyMainMidpointList(rows, state);
}

QString Page(const MidpointListingCopy& copy, bool checkTransit = false, bool filter = false) {
    return MidpointListingPageText(BuildMidpointListing(copy, {checkTransit, filter}));
}

const QString kMcSu = QStringLiteral(
    "<b><font color='#FF0000'>MC</font></b><b>/</b><b><font color='#FF0000'>SU</font></b> 0.12");
const QString kSuMa = QStringLiteral("-0.30 <b><font color='#0000FF'>SU</font></b><b>/</b><b>MA</b>");
const QString kJu = QStringLiteral("<b><font color='#009900'>JU</font></b> 1.05");
const QString kNinety = QStringLiteral(
    "-0.05 <b>-</b><b><font color='#FF0000'>MO</font></b><br>0.40 <b>(</b><b>ME</b><b>/</b><b>VE</b><b>)</b>");
const QString kUser = QStringLiteral("<b>LM1</b> 0.01");
const QString kManual = QStringLiteral("<b>Manual</b> 0.20");

QString Paired(const QString& angle, const QString& plus, const QString& minus, bool yellow, bool widths = false) {
    const QString w15 = widths ? QStringLiteral(" width='15%'") : QString();
    const QString w35 = widths ? QStringLiteral(" width='35%'") : QString();
    return (yellow ? QStringLiteral("<tr bgcolor='#FFFFCC'>") : QStringLiteral("<tr>")) + "<td" + w15 +
           " valign='top'><div align='center'>" + angle + "</div></td><td" + w35 +
           " valign='top'><div align='right'>" + plus + "</div></td><td" + w35 + " valign='top'><div align='left'>" +
           minus + "</div></td><td" + w15 + " valign='top'><div align='center'>-" + angle + "</div></td></tr>";
}

}  // namespace

TEST(MidpointListingPage, FileByteForByte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const MidpointListingWrite w = WriteMidpointListingHtml(dir.path(), Copy(), {});
    ASSERT_TRUE(w.written);
    EXPECT_EQ(w.path, QDir(dir.path()).filePath(QStringLiteral("MidpointListing.html")));
    // Singles JU, MO, the user point and the manual point; personal cells MC/SU 2,
    // SU/MA 1 and MO twice = 5 (AR/MA, left out, adds nothing).
    EXPECT_EQ(w.page.single, 4);
    EXPECT_EQ(w.page.personal, 5);

    const QString nb = QStringLiteral("&nbsp;");
    const QString expected =
        QStringLiteral("<html><head><title></title><meta http-equiv='Content-Type' content='text/html; charset=tis-620'>"
                       "<style type='text/css'> <!-- body,td,th {font-family: Tahoma,MS Sans Serif, Arial; "
                       "font-size:8pt;}body {margin-left: 2px;margin-top: 2px;margin-right: 2px;margin-bottom: 2px;} "
                       "--> </style></head><body bgcolor='#FFFFFF'>") +
        "<table width='260' border='1' cellspacing='0' cellpadding='1'>"
        "<tr bgcolor='#CCCCFF'><td valign='top'><div align='center'>4</div></td><td colspan='2' valign='top'>"
        "<div align='center'>r SU/MO</div></td><td valign='top'><div align='center'>5</div></td></tr>"
        "<tr bgcolor='#FFFFCC'><td valign='top'><div align='center'>0</div></td><td colspan='2' valign='top'>"
        "<div align='center'>" + kMcSu + "</div></td><td valign='top'><div align='center'>0</div></td></tr>" +
        Paired(QStringLiteral("22.5"), nb, nb, false, true) + Paired(QStringLiteral("45"), kSuMa, kJu, true) +
        Paired(QStringLiteral("67.5"), nb, nb, false) + Paired(QStringLiteral("90"), kNinety, kUser, true) +
        Paired(QStringLiteral("112.5"), nb, nb, false) + Paired(QStringLiteral("135"), nb, nb, true) +
        Paired(QStringLiteral("157.5"), nb, nb, false) +
        "<tr bgcolor='#FFFFCC'><td valign='top'><div align='center'>180</div></td><td colspan='2' valign='top'>"
        "<div align='center'>" + kManual + "</div></td><td valign='top'><div align='center'>180</div></td></tr>"
        "</table><br><br><table width='260' border='1' cellspacing='0' cellpadding='1'>"
        "<tr><td width='33%' height='85'><div align='center'>" + kSuMa +
        "</div></td><td width='34%'><div align='center'>" + kMcSu + "</div></td><td width='33%'><div align='center'>" +
        kJu + "</div></td></tr>"
        "<tr><td height='85'><div align='center'>" + kNinety +
        "</div></td><td bgcolor='#ECECFF'><div align='center'><b><font size='3'>r SU/MO</font></b></div></td>"
        "<td><div align='center'>" + kUser + "</div></td></tr>"
        "<tr><td height='85'><div align='center'>&nbsp;</div></td><td><div align='center'>" + kManual +
        "</div></td><td><div align='center'>&nbsp;</div></td></tr></table></body></html>\r\n";
    QFile f(w.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), platform::ToCp874(expected));
}

TEST(MidpointListingPage, CopyTakesSubItemsOneToNineteenInSort5Order) {
    const MidpointListingCopy copy = Copy();
    ASSERT_EQ(copy.rows.size(), std::size(kHits));
    EXPECT_EQ(copy.rows[3].cells[search::ColSort5], u"08a");   // the two 90-degree rows swapped
    EXPECT_EQ(copy.rows[4].cells[search::ColSort5], u"08b");
    EXPECT_TRUE(copy.rows[0].cells[search::ColText1].isEmpty());
    EXPECT_EQ(copy.zavIzidado[0], u"LM1 <12:00>");
    EXPECT_EQ(copy.HitListRequest[2], 4);
    // Equal keys keep the hit list's order.
    std::vector<search::HitRow> rows{MakeRow({8, 8, "", "0", "0.01", "1"}), MakeRow({9, 9, "", "0", "0.02", "1"})};
    const MidpointListingCopy same = CopyMainMidpointList(rows, MainState());
    EXPECT_EQ(same.rows[0].cells[search::ColI], u"8");
}

TEST(MidpointListingPage, FilterLeavesOutTreeRowsWithoutEntriesOnBothSides) {
    // Without JU the 45-degree row has only its positive side: it leaves the first
    // table, while the cross still shows SU/MA.
    const QString page = Page(Copy(MainState(), 2), false, true);
    EXPECT_FALSE(page.contains(QStringLiteral("<div align='center'>45</div>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td width='33%' height='85'><div align='center'>") + kSuMa));
    EXPECT_TRUE(page.contains(QStringLiteral("<div align='center'>90</div>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<div align='center'>180</div>")));
    EXPECT_FALSE(page.contains(QStringLiteral("22.5")));
    EXPECT_FALSE(page.contains(QStringLiteral(">135<")));

    // An empty hit list: head row (counters 0), title and cross; with the filter off
    // every tree row stands with blank cells.
    const MidpointListingCopy empty = CopyMainMidpointList({}, MainState());
    const QString filtered = Page(empty, false, true);
    EXPECT_TRUE(filtered.contains(QStringLiteral("<div align='center'>0</div></td><td colspan='2' valign='top'>"
                                                 "<div align='center'>r SU/MO</div></td><td valign='top'><div "
                                                 "align='center'>0</div></td></tr></table><br><br>")));
    const QString all = Page(empty);
    EXPECT_EQ(all.count(QStringLiteral("&nbsp;")), 16 + 8);
}

TEST(MidpointListingPage, RingSuffixesWithCheckTransit) {
    // Factors below 23 carry their ring's suffix inside the bold text; the user point
    // and the manual point do not; a ring outside the suffix table adds nothing.
    std::vector<search::HitRow> rows{MakeRow({3, 3, "", "0", "0.01", "1", "1"}),
                                     MakeRow({4, 8, "-", "-22.5", "0.02", "2", "7"}),
                                     MakeRow({9, 9, "", "90", "0.03", "3", "99"}),
                                     MakeRow({23, 23, "", "180", "0.04", "4", "1", "Manual"})};
    const QString page = Page(CopyMainMidpointList(rows, MainState()), true);
    EXPECT_TRUE(page.contains(QStringLiteral("<b>t </b><b><font color='#FF0000'>SU</font></b> 0.01")));
    EXPECT_TRUE(page.contains(QStringLiteral("<b>v7 </b><b>(</b><b><font color='#0000FF'>MO</font></b><b>/</b><b>MA</b><b>)</b> 0.02")));
    EXPECT_TRUE(page.contains(QStringLiteral("0.03 <b><font color='#009900'>JU</font></b>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<b>Manual</b> 0.04")));
}

TEST(MidpointListingPage, TitleByKindOfRequest) {
    struct Case {
        search::HitListState state;
        const char* title;
    } cases[] = {
        {MainState(0, 3, 3, 3, 1), "t SU"},
        {MainState(0, 22, 22, 22, 0), "r Vx"},
        {MainState(2, 3, 4, 8, 2), "v1 SU+MO-MA"},
        {MainState(7, 3, 4, 8, 0), "LM1 &lt;12:00&gt;"},   // the point's label box, escaped
    };
    for (const Case& c : cases) {
        const QString page = Page(CopyMainMidpointList({}, c.state));
        EXPECT_TRUE(page.contains(QStringLiteral("<div align='center'>") + QString::fromUtf8(c.title) +
                                  QStringLiteral("</div>")))
            << c.title;
        EXPECT_TRUE(page.contains(QStringLiteral("<b><font size='3'>") + QString::fromUtf8(c.title))) << c.title;
    }
}

TEST(MidpointListingPage, UnwritablePageIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A page that cannot be written whole is reported, and the old page stays as it was.
    const MidpointListingWrite before = WriteMidpointListingHtml(dir.path(), CopyMainMidpointList({}, MainState()), {});
    ASSERT_TRUE(before.written);
    QFile old(before.path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = old.readAll();
    old.close();
    const bool written = [&] {
        testsupport::FileSizeLimit limit(oldBytes.size() + 100);
        EXPECT_TRUE(limit.set());
        return WriteMidpointListingHtml(dir.path(), Copy(), {}).written;
    }();
    EXPECT_FALSE(written);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), oldBytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("MidpointListing.html")});

    // A data folder that does not exist.
    EXPECT_FALSE(WriteMidpointListingHtml(dir.filePath(QStringLiteral("missing/deeper")), Copy(), {}).written);
}

TEST(MidpointListingPage, TreeOfARealHitList) {
    // The radix Sun at 10:00 as the point; MC 283:20, MO 100:00, ME 56:05,
    // MA 188:24:59, JU 69:26:40. Against the Sun: MA 178:25 → 180 (-1.35);
    // MO 90 (0.00); ME 46:05 → 45 (1.05); MC/MO 11:40 → 0 (1.40); SU/MA 99:12:30
    // → 90 (-0.47); SU/MO 55 → 45 (0.00); MO/MA 144:12:30 → 135 (-0.47); MC/MA
    // 235:52:30 → -135 (0.52); JU is on no hard angle. Within a class the copy runs
    // from the hits before the point to those after it.
    using namespace engine;
    FillNameTables(MutableNames());
    ChartState chart;
    InitAspectTables(chart);
    auto& p = chart.ChartPositions[0];
    p[MC] = 1020000;
    p[SU] = 36000;
    p[MO] = 360000;
    p[ME] = 201900;
    p[MA] = 678299;
    p[JU] = 250000;
    MidpointPass(chart, ChartView{}, 0);
    formula::FormulaState points;
    search::HitOptions options;
    for (int f : {MC, SU, MO, ME, MA, JU}) options.imgStarR[size_t(f)] = true;
    search::HitListState state;
    const auto rows = search::ShowPointHits(chart, points, options, state, {0, SU, SU, SU, 36000, 0}).rows;

    const MidpointListingPage page = BuildMidpointListing(CopyMainMidpointList(rows, state), {});
    QStringList lines = listings::RenderText(page.body).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    const QStringList expected = {
        QStringLiteral("3\tr SU\t9"),
        QStringLiteral("0\tMC/MO 1.40\t0"),
        QStringLiteral("22.5\t\t\t-22.5"),
        QStringLiteral("45\t0.00 SU/MO 1.05 ME\t\t-45"),
        QStringLiteral("67.5\t\t\t-67.5"),
        QStringLiteral("90\t-0.47 SU/MA 0.00 MO\t\t-90"),
        QStringLiteral("112.5\t\t\t-112.5"),
        QStringLiteral("135\t-0.47 MO/MA\tMC/MA 0.52\t-135"),
        QStringLiteral("157.5\t\t\t-157.5"),
        QStringLiteral("180\tMA -1.35\t180"),
        QStringLiteral("0.00 SU/MO 1.05 ME\tMC/MO 1.40\t"),
        QStringLiteral("-0.47 SU/MA 0.00 MO\tr SU\t"),
        QStringLiteral("-0.47 MO/MA\tMA -1.35\tMC/MA 0.52"),
    };
    EXPECT_EQ(lines, expected);
}
