// The sensitive-point list against a plain transcription of its loops: the family
// scans (keys kept as a text searched by substring, as the window keeps them) and the
// t=r/v list on random charts, then hand-made charts for the texts the list shows.
#include "picturetools/sensitivepoint.h"

#include "engine/aspects.h"
#include "engine/texts.h"
#include "scanfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace picturetools;
using namespace scanfixture;

namespace {

struct PlainRow {
    int a = 0, b = 0, c = 0, ring = 0, family = 0, kind = 0, aspect = 0, mark = 1;
    Angle x = 0, s = 0;
    std::vector<QString> cells;
    int32_t colour = -1, orbColour = -1;
    bool bold = false;
};

struct PlainList {
    std::vector<PlainRow> rows;
    int counter = 0;
};

QString Seven(long long v) { return QStringLiteral("%1").arg(v, 7, 10, QLatin1Char('0')); }

QString AngleText(double a, bool wasAbove180) {
    return QString::asprintf("%05.1f", std::fabs(a)) + (wasAbove180 ? "1" : "0");
}

// The class rule, the orb test and the offset of one candidate, as the list's rule reads.
struct PlainMatch {
    bool kept = false;
    int R = 0;
    Angle d = 0, s = 0;
    double a = 0;
    bool above = false;
};

PlainMatch PlainClass(Angle X, Angle P, int cls, int orb) {
    PlainMatch m;
    const long long M = cls == 4 ? 81000 : 162000;
    const long long e = X % M, g = P % M;
    long long d = std::llabs(e - g);
    long long n = RoundEven(double(std::llabs((long long)X - P) + 7200) / double(M));
    int level = 0;
    if (M == 162000) {
        if (n > 8) n -= 8;
        m.R = int(n);
        level = (n == 0 || n == 8) ? 0 : n == 4 ? 1 : (n == 2 || n == 6) ? 2 : 3;
    } else {
        if (n % 2 == 1) {
            m.R = 9;
        } else {
            if (n > 16) n -= 16;
            m.R = int(n / 2);
        }
        level = 4;
    }
    const long long tol = orb * 60LL + 30;
    if (level > cls || !(d <= tol || d >= M - tol)) return m;
    m.kept = true;
    long long s = e - g;
    if (d > tol) {   // passed only across the module's end
        d = M - d;
        s = e > g ? e - g - M : e - g + M;
    }
    m.d = Angle(d);
    m.s = Angle(s);
    long long diff = (long long)X - P;
    if (diff < 0) diff += 1296000;
    const long long U = (diff + 40501) / 81000;
    double a = 22.5 * double(U);
    m.above = a > 180;
    if (a > 180) a -= 360;
    m.a = a;
    return m;
}

int Personal(int f) { return f <= 5 ? 1 : 0; }

int32_t Colour(int a, int b, int c) {
    switch (Personal(a) + Personal(b) + Personal(c)) {
    case 3: return 249;
    case 2: return 16711680;
    case 1: return 16711935;
    default: return -1;
    }
}

// Columns shared by the family rows and the t=r/v rows.
void FillColumns(PlainRow& row, const PlainMatch& m, const QString& formula, int family, int ring, int mark,
                 int kind, int counter) {
    const auto& t = engine::Aspects();
    const QString code = t.AspectFormulaCodes[size_t(m.R)];
    std::vector<QString>& c = row.cells;
    c.assign(24, QString());
    c[1] = t.AspectGlyphs45[size_t(m.R)];
    c[2] = formula;
    c[3] = engine::FormatDegDotMin(row.x);
    QString orb = engine::FormatDegDotMin(m.d);
    if (m.s < 0) orb = "-" + orb;
    if (orb == "-0.00") orb = "0.00";
    c[4] = orb;
    const double v = std::fabs(orb.toDouble());
    row.orbColour = v <= 0.1 ? 249 : v <= 0.2 ? 16711680 : -1;
    row.bold = v == 0;
    c[5] = QString::asprintf("%06.2f", c[3].toDouble());
    c[6] = QString::number(row.b);
    c[7] = QString::number(row.a);
    c[8] = QString::number(row.c);
    c[9] = "1" + code;
    c[10] = QString::number(counter);
    c[11] = Seven(m.s + 648000LL);
    c[13] = code + "1";
    c[15] = QString::number(row.x);
    const double angles[10] = {0, 45, 90, 135, 180, -135, -90, -45, 0, 22.5};
    c[16] = QString::number(angles[m.R]);
    c[17] = QString::number(family);
    c[18] = QString::number(ring);
    c[19] = QString::number(mark);
    c[20] = QString::number(kind);
    c[21] = QString::number(m.a);
    c[22] = code + ((m.R == 0 || m.R == 8) ? QString() : AngleText(m.a, m.above)) + (m.s < 0 ? "0" : "1") +
            Seven(m.s + 648000LL);
    c[23] = QString::asprintf("%02d%02d%02d", row.c, row.b, row.a);
}

Angle Mod360(long long v) {
    v %= 1296000;
    return Angle(v < 0 ? v + 1296000 : v);
}

Angle MidOfMid(Angle a, Angle b, Angle c) {
    Angle ab = engine::RoundHalfEven(engine::Midpoint(a, b));
    return Mod360(engine::RoundHalfEven(engine::Midpoint(ab, c)));
}

// One family scan of the window, transcribed.
void PlainFamilyScan(engine::ChartState& ch, const PictureScanRequest& q, int family, int ring, int cls,
                     PlainList& list) {
    const auto& pos = ch.ChartPositions;
    const Angle P = q.point;
    const int L = q.personalPointsOnly ? 5 : (q.chkTransNeptune ? 21 : 13);
    const int reqRing = q.hitListRequest[5], mode = q.hitListRequest[0];
    QString keys = "/";
    auto n = [](int v) { return QString::number(v); };
    for (int A = 0; A <= L; ++A) {
        for (int B = family == 3 ? 1 : 0; B <= L; ++B) {
            int firstC = family == 3 ? 1 : 0, lastC = L;
            if ((family == 0 && q.CheckAR[0]) || (family == 2 && q.CheckAR[1])) lastC = 0;
            for (int C = firstC; C <= lastC; ++C) {
                if (A == C || B == C) continue;
                if (family == 1 && ring != 2 && (A == 0 || B == 0)) continue;
                if (family == 2 && A == B) continue;
                if (family == 3 && !(A < B)) continue;
                if (q.personalPicturesOnly && !(A <= 5 || B <= 5 || C <= 5)) continue;
                long long X = 0;
                if (family == 0) X = Mod360((long long)pos[ring][A] + pos[ring][B] - pos[ring][C]);
                if (family == 1)
                    X = ring == 2 ? Mod360((long long)pos[0][A] + pos[0][B] + pos[2][C])
                                  : Mod360((long long)pos[ring][A] + pos[ring][B] + pos[ring][C]);
                if (family == 2)
                    X = ring == 2 ? Mod360((long long)pos[2][0] + pos[0][A] - pos[0][B] - pos[0][C])
                                  : Mod360((long long)pos[ring][A] - pos[ring][B] - pos[ring][C]);
                if (family == 3) X = MidOfMid(pos[ring][A], pos[ring][B], pos[ring][C]);
                const PlainMatch m = PlainClass(Angle(X), P, cls, q.orbMinutes);
                if (!m.kept) continue;
                QString key;
                if (family == 0) key = "/" + n(B) + "+" + n(A) + "-" + n(C) + "/";
                if (family == 1) key = "/" + n(A) + "+" + n(B) + "+" + n(C) + "/";
                if (family == 2) key = "/" + n(A) + "-" + n(B) + "-" + n(C) + "/";
                if (family == 3) key = "/" + n(A) + "|" + n(B) + "||" + n(C) + "/";
                if (keys.contains(key)) continue;
                const auto& shown = ring == 0 ? q.glyphs.imgStarR : ring == 1 ? q.glyphs.imgStarT : q.glyphs.imgStarV;
                if (!shown[A] || !shown[B] || !shown[C]) continue;

                PlainRow row;
                row.a = A, row.b = B, row.c = C, row.ring = ring, row.family = family, row.kind = family;
                row.x = Angle(X), row.s = m.s, row.aspect = m.R;
                row.colour = Colour(A, B, C);
                const QString ops[4][2] = {{"+", "-"}, {"+", "+"}, {"-", "-"}, {"/", "//"}};
                const QString rm = RingMark(ring);
                QString text = Glyph(A) + rm + ops[family][0] + Glyph(B) + rm;
                if (C != 0) text += ops[family][1] + Glyph(C) + rm;
                int mark = 1;
                QString marks;
                if (family <= 2 && ring != reqRing && reqRing >= 0 && reqRing <= 2)
                    marks = engine::MatchSensitivePicture(ch, mode, q.hitListRequest[1], q.hitListRequest[2],
                                                          q.hitListRequest[3], reqRing, family, A, B, C, ring);
                const QString label = q.pointLabel.trimmed();
                if (family == 0 && ring == reqRing && reqRing >= 0 && reqRing <= 2 &&
                    q.chartYears[1] != q.chartYears[0] &&
                    ((mode >= 0 && mode <= 3) || ((mode == 8 || mode == 52) && label.size() == 9 && label.contains("//"))))
                    marks = engine::MatchSameAsPicture(ch, mode, q.hitListRequest[1], q.hitListRequest[2],
                                                       q.hitListRequest[3], reqRing, 2, A, B, C, 1,
                                                       q.orbMinutes <= 30 ? 3 : 2);
                if (!marks.isEmpty()) mark = 0;
                text += marks;
                if (!engine::AspectMark(ch, pos[ring][B], pos[ring][C], 1, 31, 33).isEmpty()) text += "[";
                if (!engine::AspectMark(ch, pos[ring][A], pos[ring][C], 1, 31, 36).isEmpty()) text += "]";
                row.mark = mark;
                FillColumns(row, m, text, family, ring, mark, family, list.counter);
                list.rows.push_back(row);
                if (family == 0) keys += n(B) + "+" + n(A) + "-" + n(C) + "/" + n(A) + "+" + n(B) + "-" + n(C) + "/";
                if (family == 1) {
                    const int f[3] = {A, B, C};
                    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
                    for (const auto& o : orders) keys += n(f[o[0]]) + "+" + n(f[o[1]]) + "+" + n(f[o[2]]) + "/";
                }
                if (family == 2) keys += n(A) + "-" + n(B) + "-" + n(C) + "/" + n(A) + "-" + n(C) + "-" + n(B) + "/";
                if (family == 3) keys += n(A) + "|" + n(B) + "||" + n(C) + "/" + n(B) + "|" + n(A) + "||" + n(C) + "/";
                ++list.counter;
            }
        }
    }
}

// The t=r/v list, transcribed.
PlainList PlainTrv(const engine::ChartState& ch, const PictureScanRequest& q) {
    PlainList list;
    const auto& pos = ch.ChartPositions;
    const int L = q.chkTransNeptune ? 21 : 13;
    const int fam = q.family;
    QString keys = "/";
    auto n = [](int v) { return QString::number(v); };
    auto plain = [&](int r, int A, int B, int C) -> Angle {
        switch (fam) {
        case 0: return Mod360((long long)pos[r][A] + pos[r][B] - pos[r][C]);
        case 1: return Mod360((long long)pos[r][A] + pos[r][B] + pos[r][C]);
        case 2: return Mod360((long long)pos[r][A] - pos[r][B] - pos[r][C]);
        default: return MidOfMid(pos[r][A], pos[r][B], pos[r][C]);
        }
    };
    for (int A = 0; A <= L; ++A)
        for (int B = 0; B <= L; ++B)
            for (int C = 0; C <= L; ++C) {
                bool shown = true;
                for (int f : {A, B, C})
                    shown = shown && q.glyphs.imgStarR[f] && q.glyphs.imgStarT[f] && q.glyphs.imgStarV[f];
                if (!shown) continue;
                if (A == C || B == C) continue;
                const Angle T = plain(1, A, B, C);
                Angle Rp = plain(0, A, B, C);
                Angle V = 0;
                if (fam == 0 || fam == 3) V = plain(2, A, B, C);
                if (fam == 1) V = Mod360((long long)pos[0][A] + pos[0][B] + pos[2][C]);
                if (fam == 2) V = Mod360((long long)pos[2][A] - pos[0][B] - pos[0][C]);
                const Angle X = Mod360(engine::RoundHalfEven(engine::Midpoint(Rp, V)));
                const PlainMatch m = PlainClass(X, T, q.harmonicClass, q.orbMinutes);
                if (!m.kept) continue;
                if (keys.contains("/" + n(B) + "+" + n(A) + "-" + n(C) + "/")) continue;
                PlainRow row;
                row.a = A, row.b = B, row.c = C, row.ring = 1, row.family = fam, row.kind = 10 + fam;
                row.x = X, row.s = m.s, row.aspect = m.R, row.mark = 2;
                row.colour = Colour(A, B, C);
                QString text;
                if (fam == 0) text = C == 0 ? Glyph(A) + "+" + Glyph(B) : Glyph(A) + "+" + Glyph(B) + "-" + Glyph(C);
                if (fam == 1) text = Glyph(A) + "+" + Glyph(B) + "+" + Glyph(C);
                if (fam == 2) text = C == 0 ? Glyph(A) + "-" + Glyph(B) : Glyph(A) + "-" + Glyph(B) + "-" + Glyph(C);
                if (fam == 3) text = A == B ? Glyph(A) + "/" + Glyph(C) : Glyph(A) + "/" + Glyph(B) + "//" + Glyph(C);
                FillColumns(row, m, text, fam, 1, 2, 10 + fam, list.counter);
                list.rows.push_back(row);
                keys += n(B) + "+" + n(A) + "-" + n(C) + "/" + n(A) + "+" + n(B) + "-" + n(C) + "/";
                if (fam == 3 && A == B) keys += n(C) + "+" + n(C) + "-" + n(A) + "/";
                ++list.counter;
            }
    return list;
}

void ExpectSame(const PictureScanResult& got, const PlainList& want, const QString& what) {
    ASSERT_EQ(got.rows.size(), want.rows.size()) << qPrintable(what);
    EXPECT_EQ(got.rowCounter, want.counter) << qPrintable(what);
    for (size_t i = 0; i < want.rows.size(); ++i) {
        const PictureRow& g = got.rows[i];
        const PlainRow& w = want.rows[i];
        const QString where = what + QStringLiteral(" row %1").arg(i);
        ASSERT_EQ(g.cells.size(), w.cells.size()) << qPrintable(where);
        for (size_t k = 0; k < w.cells.size(); ++k)
            EXPECT_EQ(g.cells[k], w.cells[k]) << qPrintable(where) << " column " << k;
        EXPECT_EQ(std::tie(g.a, g.b, g.c, g.ring, g.family, g.handBackKind, g.aspect, g.mark),
                  std::tie(w.a, w.b, w.c, w.ring, w.family, w.kind, w.aspect, w.mark))
            << qPrintable(where);
        EXPECT_EQ(g.longitude, w.x) << qPrintable(where);
        EXPECT_EQ(g.offset, w.s) << qPrintable(where);
        EXPECT_EQ(g.formulaColour, w.colour) << qPrintable(where);
        EXPECT_EQ(g.orbColour, w.orbColour) << qPrintable(where);
        EXPECT_EQ(g.orbBold, w.bold) << qPrintable(where);
        if (::testing::Test::HasFailure()) return;   // one row's story is enough
    }
}

struct ScanSetup {
    const char* what;
    int cls, orb;
    bool neptune = false, personalPictures = false, personalPoints = false, ar0 = false, ar1 = false;
    int requestRing = 0, mode = 0;
    bool yearsDiffer = true;
};

const ScanSetup kSetups[] = {
    {"class 0 orb 30", 0, 30},
    {"class 3 orb 60 with the hypotheticals", 3, 60, true},
    {"class 4 orb 45, transit request, midpoint mode", 4, 45, false, false, false, false, false, 1, 1},
    {"class 2 orb 120, personal pictures only", 2, 120, true, true},
    {"class 4 orb 20, personal points only", 4, 20, false, false, true},
    {"class 1 orb 90, A+B and A-B only, directed request", 1, 90, false, false, false, true, true, 2, 2},
    {"class 4 orb 15, same years, picture request", 4, 15, false, false, false, false, false, 0, 2, false},
};

PictureScanRequest RequestOf(const ScanSetup& s, const engine::ChartState& chart, unsigned seed) {
    PictureScanRequest q = AllShown();
    q.harmonicClass = s.cls;
    q.orbMinutes = s.orb;
    q.chkTransNeptune = s.neptune;
    q.personalPicturesOnly = s.personalPictures;
    q.personalPointsOnly = s.personalPoints;
    q.CheckAR = {s.ar0, s.ar1};
    q.hitListRequest = {int16_t(s.mode), 3, 4, 8, 0, int16_t(s.requestRing)};
    q.chartYears = {1980, s.yearsDiffer ? 2026 : 1980};
    q.point = s.mode == 1 ? chart.MidpointTable[s.requestRing][3][4] : Angle((seed * 7919u) % 1296000u);
    return q;
}

}  // namespace

TEST(SensitivePointScan, FamilyScansMatchTheirLoops) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const engine::ChartState chart = RandomChart(seed);
        for (const ScanSetup& s : kSetups) {
            PictureScanRequest q = RequestOf(s, chart, seed);
            for (int ring = 0; ring <= 2; ++ring)
                for (int family = 0; family < 4; ++family) {
                    engine::ChartState mine = chart, plain = chart;
                    PictureScanResult got;
                    ScanFamily(mine, q, family, ring, s.cls, false, got);
                    PlainList want;
                    PlainFamilyScan(plain, q, family, ring, s.cls, want);
                    ExpectSame(got, want,
                               QStringLiteral("%1, seed %2, ring %3, family %4").arg(s.what).arg(seed).arg(ring).arg(family));
                    EXPECT_EQ(got.headerBoxes[4], QString::number(want.counter));
                    if (HasFailure()) return;
                }
        }
    }
}

TEST(SensitivePointScan, SomeRowsCarryEachMark) {
    // The random charts above must reach the marks, or the comparison proves little.
    int cross = 0, twice = 0, brackets = 0;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const engine::ChartState chart = RandomChart(seed);
        for (const ScanSetup& s : kSetups) {
            PictureScanRequest q = RequestOf(s, chart, seed);
            for (int ring = 0; ring <= 2; ++ring) {
                engine::ChartState mine = chart;
                PictureScanResult got;
                ScanFamily(mine, q, 0, ring, s.cls, false, got);
                for (const PictureRow& r : got.rows) {
                    cross += r.marks == " !";
                    twice += r.marks == " !!";
                    brackets += r.bracketAC || r.bracketBC;
                }
            }
        }
    }
    EXPECT_GT(cross, 0);
    EXPECT_GT(twice, 0);
    EXPECT_GT(brackets, 0);
}

TEST(SensitivePointScan, TransitRadixVersoMatchesItsLoops) {
    for (unsigned seed = 4; seed <= 5; ++seed) {
        const engine::ChartState chart = RandomChart(seed);
        for (const ScanSetup& s : kSetups) {
            PictureScanRequest q = RequestOf(s, chart, seed);
            for (int family = 0; family < 4; ++family) {
                q.family = family;
                engine::ChartState mine = chart;
                const PictureScanResult got = ScanTransitRadixVerso(mine, q);
                ExpectSame(got, PlainTrv(chart, q),
                           QStringLiteral("t=r/v %1, seed %2, family %3").arg(s.what).arg(seed).arg(family));
                EXPECT_EQ(got.headerBoxes[0], "t=r/v");
                if (HasFailure()) return;
            }
        }
    }
}

TEST(SensitivePointScan, RebuildSortsByTheKeyAndCopiesTheHeader) {
    const engine::ChartState chart = RandomChart(9);
    PictureScanRequest q = RequestOf(kSetups[1], chart, 9);
    for (int i = 0; i < 11; ++i) q.mainHeaderBoxes[i] = QStringLiteral("box%1").arg(i);
    q.family = 2;
    q.ring = 1;
    for (int key : {13, 23, 4, 19}) {
        q.sortKey = key;
        const PictureScanResult got = RunSensitiveScan(chart, q);
        engine::ChartState plain = chart;
        PlainList want;
        PlainFamilyScan(plain, q, 2, 1, q.harmonicClass, want);
        std::stable_sort(want.rows.begin(), want.rows.end(), [key](const PlainRow& x, const PlainRow& y) {
            return x.cells[key].toCaseFolded() < y.cells[key].toCaseFolded();
        });
        ExpectSame(got, want, QStringLiteral("sorted by %1").arg(key));
        EXPECT_EQ(got.sortKey, key);
        EXPECT_EQ(got.headerBoxes[0], "box0");
        EXPECT_EQ(got.headerBoxes[6], "box7");
        EXPECT_EQ(got.headerBoxes[9], "box9");
        EXPECT_EQ(got.headerBoxes[10], "box10");
        EXPECT_EQ(got.headerBoxes[4], QString::number(want.counter));
    }
    // Button 4: the four families one after another, the counter running on.
    q.sortKey = 10;
    const PictureScanResult all = RunAllFamilyScans(chart, q);
    PlainList want;
    for (int family = 0; family < 4; ++family) {
        engine::ChartState plain = chart;
        PlainFamilyScan(plain, q, family, 1, q.harmonicClass, want);
    }
    std::stable_sort(want.rows.begin(), want.rows.end(), [](const PlainRow& x, const PlainRow& y) {
        return x.cells[10] < y.cells[10];
    });
    ExpectSame(all, want, "all four families");
}

TEST(SensitivePointWindow, HeaderBoxesAndPaneLayout) {
    // Box -> sort column: formula, position, signed orb, aspect code, orb, aspect code,
    // none, mark, last factor first, none, aspect code.
    const int keys[12] = {2, 5, 11, 9, 4, 13, -1, 19, 23, -1, 13, -1};
    for (int box = 0; box < 12; ++box) EXPECT_EQ(SensitiveHeaderBoxSortKey(box), keys[box]) << box;

    struct Case {
        int height;
        bool hidden;
        int list, top;
    } cases[] = {
        {8595, false, 6745, 7095},   // 8595 - 950 - 1470 + 570
        {8595, true, 8215, 8915},    // 8595 - 950 + 570
        {4000, false, 3150, 3500},   // never lower than 3150
    };
    for (const Case& c : cases) {
        const PaneLayout l = SensitivePaneLayout(c.height, c.hidden);
        EXPECT_EQ(l.listHeight, c.list) << c.height << " " << c.hidden;
        EXPECT_EQ(l.paneTop, c.top) << c.height << " " << c.hidden;
    }
}
