// The sensitive-point tree page over hand-made sensitive-point rows: the whole page
// byte for byte, the filter, the notation of each family, the header and the file.
#include "picturetools/treepage.h"

#include "file_size_limit.h"
#include "platform/encoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace picturetools;

namespace {

// The underlying type is int, so these indices go straight into Row() and Request() without a
// cast.
enum : int { AR = 0, MC = 1, SU = 3, MO = 4, ME = 6, VE = 7, MA = 8, JU = 9, SA = 10, UR = 11, NE = 12, PL = 13, Vx = 22 };

// Builds a row with every column present but only three filled: the angle decides which page row
// and side the entry goes to, the orb is printed beside it, and cpsort orders entries that share a
// cell. The row's own family is not set, so the notation on the page must come from the options.
PictureRow Row(int a, int b, int c, const char* angle, const char* orb, const char* cpsort, int ring = 0) {
    PictureRow r;
    r.a = a;
    r.b = b;
    r.c = c;
    r.ring = ring;
    r.cells.assign(size_t(kSensitiveColumns), QString());
    r.cells[SpAspAngle] = QString::fromLatin1(angle);
    r.cells[SpOrb] = QString::fromLatin1(orb);
    r.cells[SpCPsort] = QString::fromLatin1(cpsort);
    return r;
}

// Expected markup for a code the page prints in blue. In these tests that is AR, MC, SU and MO,
// whatever factors the request names; MA stays plain even when it is the request's C.
QString Blue(const char* code) { return QStringLiteral("<font color=#0000FF>%1</font>").arg(QLatin1String(code)); }

// The empty braces zero every cell first, so index 4, which is not assigned below, is 0.
HitListRequestCells Request(int mode, int a, int b, int c, int ring) {
    HitListRequestCells r{};
    r[0] = int16_t(mode);
    r[1] = int16_t(a);
    r[2] = int16_t(b);
    r[3] = int16_t(c);
    r[5] = int16_t(ring);
    return r;
}

// Shown order differs from the CPsort order: SA+JU-AR (key A) stands before MO+SU-MA (key B).
std::vector<PictureRow> Shown() {
    // The angles cover three shapes: two rows at 0, a full pair at 45 and -45, and a 90 with no
    // partner at -90.
    return {Row(SU, MO, MA, "0", "0.12", "B"), Row(ME, VE, MC, "45", "0.20", "C"),
            Row(MA, JU, SA, "90", "0.03", "E"), Row(JU, SA, AR, "0", "-0.05", "A"),
            Row(UR, NE, PL, "-45", "-0.01", "D")};
}

// Stops inside the open bold tag of the header cell, so the request's text must be appended
// directly after it. It is compared byte for byte, spacing and quotes included.
const QString kHead = QStringLiteral(
    "<html><head><title></title><meta http-equiv='Content-Type' content='text/html; charset=tis-620'><title></title>"
    "<style type='text/css'> <!-- body,td,th {font-family: Tahoma,MS Sans Serif, Arial; font-size:8pt;}"
    "body {margin-left: 2px;margin-top: 2px;margin-right: 2px;margin-bottom: 2px;} --> </style></head>"
    "<body bgcolor='#FFFFFF'><table width='300' border='1' cellspacing='0' cellpadding='1'>"
    "<tr><td colspan='4' valign='top' bgcolor='#CCCCFF'><div align='center'><font color='#3300CC'><b>");

}  // namespace

TEST(SensitiveTreePage, WholePageWithTheFilter) {
    // Header t SU+MO-MA; the 0 row holds both 0-degree rows in CPsort order, entry then
    // orb; 45 has both sides (orb first on the left); 90 has one side only and 180
    // nothing, so the filter leaves them out.
    const QString expected =
        kHead + QStringLiteral("t SU+MO-MA&nbsp;</b></font></div></td></td></tr>") +
        QStringLiteral("<tr bgcolor='#FFFFCC'><td valign='top'><div align='center'>0</div></td>"
                       "<td colspan='2' valign='top'><div align='center'>") +
        QStringLiteral("<b>SA+JU-") + Blue("AR") + QStringLiteral("</b> -0.05<br><b>") + Blue("MO") +
        QStringLiteral("+") + Blue("SU") + QStringLiteral("-MA</b> 0.12") +
        QStringLiteral("</div></td><td valign='top'><div align='center'>0</div></td></tr>") +
        QStringLiteral("<tr bgcolor='#FFFFCC'><td valign='top'><div align='center'>45</div></td>"
                       "<td valign='top'><div align='right'>0.20 <b>VE+ME-") +
        Blue("MC") +
        QStringLiteral("</b></div></td><td valign='top'><div align='left'><b>NE+UR-PL</b> -0.01</div></td>"
                       "<td valign='top'><div align='center'>-45</div></td></tr>") +
        QStringLiteral("</table></body></html>");
    SensitiveTreeOptions o;
    o.filter = true;
    // The request's ring 1 gives the "t" and its mode 2 the A+B-C form. The header keeps the
    // request's order, SU+MO, while a list row with the same a and b is written B first, as MO+SU.
    EXPECT_EQ(SensitiveTreePageText(Shown(), Request(2, SU, MO, MA, 1), o), expected);
}

TEST(SensitiveTreePage, WithoutTheFilterEveryRowStands) {
    SensitiveTreeOptions o;
    o.filter = false;
    const QString page = SensitiveTreePageText(Shown(), Request(2, SU, MO, MA, 1), o);
    // Closing tags do not match "<tr", so this counts rows: 1 + 1 + 7 + 1 = 10.
    EXPECT_EQ(page.count(QStringLiteral("<tr")), 10) << "header, 0, seven pairs, 180";
    // A pair with no entry on either side still stands, with a non-breaking space in each cell.
    // This row has cell widths and no background colour, unlike the 90 row below.
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<tr><td width='13%' valign='top'><div align='center'>22.5</div></td>"
        "<td width='37%' valign='top'><div align='right'>&nbsp;</div></td>"
        "<td width='37%' valign='top'><div align='left'>&nbsp;</div></td>"
        "<td width='13%' valign='top'><div align='center'>-22.5</div></td></tr>")));
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<tr bgcolor='#FFFFCC'><td valign='top'><div align='center'>90</div></td>"
        "<td valign='top'><div align='right'>0.03 <b>JU+MA-SA</b></div></td>"
        "<td valign='top'><div align='left'>&nbsp;</div></td>")));
    // Matching the end of the page also proves that 180 is the last row and that the closing tags
    // follow it. Like the 0 row, it has one cell across both sides.
    EXPECT_TRUE(page.endsWith(QStringLiteral(
        "<tr bgcolor='#FFFFCC'><td valign='top'><div align='center'>180</div></td>"
        "<td colspan='2' valign='top'><div align='center'>&nbsp;</div></td>"
        "<td valign='top'><div align='center'>180</div></td></tr></table></body></html>")));

    // Only 0-degree rows: with the filter the header and the 0 row alone.
    o.filter = true;
    const QString only0 = SensitiveTreePageText({Row(SU, MO, MA, "0", "0.12", "B")}, Request(0, SU, SU, SU, 0), o);
    EXPECT_EQ(only0.count(QStringLiteral("<tr")), 2);
}

// The sum and midpoint forms write B before A, but A-B keeps A first, since swapping a difference
// would change its meaning.
TEST(SensitiveTreePage, NotationFollowsTheWindowsFamily) {
    // j = SU (A), i = MO (B), k = MA (C), a transit row at -90: entry, blank, orb.
    struct Case {
        const char* what;
        int family;
        // Index 0 drops C from A+B-C and index 1 drops it from A-B-C. Each box acts on its own
        // family only: with both set, A+B+C still shows its C.
        std::array<bool, 2> CheckAR;
        bool CheckTransit;
        QString entry;
    } cases[] = {
        {"A+B-C", 0, {false, false}, false, Blue("MO") + "+" + Blue("SU") + "-MA"},
        {"A+B only", 0, {true, false}, false, Blue("MO") + "+" + Blue("SU")},
        {"A-B box does not narrow A+B-C", 0, {false, true}, false, Blue("MO") + "+" + Blue("SU") + "-MA"},
        {"A+B+C", 1, {true, true}, false, Blue("MO") + "+" + Blue("SU") + "+MA"},
        {"A-B-C", 2, {false, false}, false, Blue("SU") + "-" + Blue("MO") + "-MA"},
        {"A-B only", 2, {false, true}, false, Blue("SU") + "-" + Blue("MO")},
        {"A/B//C", 3, {false, false}, false, Blue("MO") + "/" + Blue("SU") + "//MA"},
        {"ring suffix with CheckTransit", 2, {false, false}, true, "t " + Blue("SU") + "-" + Blue("MO") + "-MA"},
    };
    for (const Case& c : cases) {
        SensitiveTreeOptions o;
        o.family = c.family;
        o.CheckAR = c.CheckAR;
        o.CheckTransit = c.CheckTransit;
        // The single row at -90 has no partner at 90, so the filter would leave its pair out and
        // there would be no entry to find.
        o.filter = false;
        // The row has ring 1 in every case, so only CheckTransit decides whether the "t " appears.
        const QString page = SensitiveTreePageText({Row(SU, MO, MA, "-90", "-0.07", "X", 1)}, Request(9, 0, 0, 0, 0), o);
        // The bold tags on both sides of the entry make the match exact: an "A+B only" case fails
        // if "-MA" is still written.
        EXPECT_TRUE(page.contains(QStringLiteral("<div align='left'><b>") + c.entry + QStringLiteral("</b> -0.07</div>")))
            << c.what;
    }
}

// Rings 0, 1 and 2 become r, t and v1. Mode 0 names one factor and ignores the repeated ones, mode
// 1 writes A/B and mode 2 A+B-C; modes 3 and 8 give no name, only a non-breaking space.
TEST(SensitiveTreePage, HeaderNamesTheRequest) {
    struct Case {
        HitListRequestCells request;
        const char* header;
    } cases[] = {
        {Request(0, SU, SU, SU, 0), "r SU"},
        {Request(0, Vx, Vx, Vx, 1), "t Vx"},
        {Request(1, SU, MO, MO, 1), "t SU/MO"},
        {Request(2, SU, MO, MA, 2), "v1 SU+MO-MA"},
        {Request(8, SU, MO, MA, 0), "&nbsp;"},
        {Request(3, SU, MO, MA, 0), "&nbsp;"},
    };
    for (const Case& c : cases) {
        // No rows are passed, so the header must not depend on the list having entries.
        const QString page = SensitiveTreePageText({}, c.request, {});
        EXPECT_TRUE(page.contains(QStringLiteral("<font color='#3300CC'><b>") + QLatin1String(c.header) +
                                  QStringLiteral("&nbsp;</b></font>")))
            << c.header;
    }
}

TEST(SensitiveTreePage, WrittenWholeAndAnUnwritablePageKeepsTheOld) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const SensitiveTreeWrite first = WriteSensitiveTreePage(dir.path(), {}, Request(0, SU, SU, SU, 0), {});
    ASSERT_TRUE(first.written);
    EXPECT_EQ(first.path, QDir(dir.path()).filePath(QStringLiteral("MidpointListing.html")));
    QFile file(first.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = file.readAll();
    // Closed so that the same QFile can be opened again after the second write.
    file.close();
    EXPECT_TRUE(oldBytes.endsWith("</html>\r\n"));
    // The file is the page text in code page 874 plus one line break; decoding the bytes lets them
    // be compared with the text.
    EXPECT_EQ(platform::FromCp874(oldBytes),
              SensitiveTreePageText({}, Request(0, SU, SU, SU, 0), {}) + QStringLiteral("\r\n"));

    // 200 entries in the 0 row make the new page far more than 100 bytes longer than the old one,
    // so it cannot fit under the limit set below.
    std::vector<PictureRow> many;
    for (int n = 0; n < 200; ++n) many.push_back(Row(SU, MO, MA, "0", "0.12", "B"));
    // The lambda bounds the limit's lifetime: the object is destroyed on return, before the old
    // page is read back. It returns a bool, so it uses EXPECT_TRUE; ASSERT_TRUE needs a void
    // function.
    const bool written = [&] {
        testsupport::FileSizeLimit limit(oldBytes.size() + 100);
        EXPECT_TRUE(limit.set());
        return WriteSensitiveTreePage(dir.path(), many, Request(0, SU, SU, SU, 0), {}).written;
    }();
    EXPECT_FALSE(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), oldBytes);
    // The failed write must not leave a second file, such as a partial page, beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("MidpointListing.html")});
}
