// The dial pictures as the screen shows them, pixel for pixel against images of the
// same pictures kept from before their paint caches learnt to leave out covered
// operations, to blit circles and to keep the still rings of a drag: the double dial
// in a drag (fast redraws one after another), the double dial with key 6's lines over
// a hit list of many repeated rows, the same after a turn of the pointer, and the
// harmonic dial's key 6. Only antialiased edges may differ, a little.
//
// VELMAR_WRITE_DIAL_PIXELS=<folder> writes the images instead of comparing.
#include "dials/dialactions.h"
#include "dials/dialkeys.h"
#include "dials/dialmodes.h"
#include "dials/doubledial.h"
#include "dials/doubledial_aspects.h"
#include "dials/doubledial_refresh.h"
#include "dials/geometry.h"
#include "dials/refresh.h"
#include "dials/ui/dialpicture.h"
#include "dials/ui/doubledialpicture.h"
#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "shell/ui/fonts.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

namespace dd = dials::doubledial;
constexpr int kSide = 300;

// Bangkok, the radix of 17 May 1980 06:30 and the transit of 15 March 2024 10:20:30,
// the factors then pressed together (radix f at 100 + f/4 degrees, transit at
// 101.5 + 0.3 f with the odd ones half a circle on) so that the rings spread their
// glyphs and draw legs; a 30-degree arc.
struct Charts {
    std::unique_ptr<engine::ChartState> chart = std::make_unique<engine::ChartState>();
    engine::ChartView view;
    explicit Charts(bool crowded) {
        engine::FillNameTables(engine::MutableNames());
        engine::InitAspectTables(*chart);
        view.PlaceTable = {engine::PlaceRow{},
                           engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                            QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
        view.cboPlace = {0, 0};
        view.cboPlaceText = {QStringLiteral("Bangkok"), QStringLiteral("Bangkok")};
        view.DTPicker = {engine::PickerSerial(QDate(1980, 5, 17)), engine::PickerSerial(QDate(2024, 3, 15))};
        view.txtTime[0] = QStringLiteral("6:30:00");
        view.txtTime[1] = QStringLiteral("10:20:30");
        view.chkTransNeptune = true;
        engine::CalcChart(*chart, view, 0);
        engine::CalcChart(*chart, view, 1);
        const engine::Angle arc = 30 * 3600;
        if (crowded) {
            for (int f = 1; f < engine::kFactorCount; ++f) {
                chart->ChartPositions[0][f] = 360000 + 900 * f;
                chart->ChartPositions[1][f] = (365400 + 1080 * f + (f % 2) * 648000) % engine::kFullCircle;
            }
            chart->ChartPositions[2][0] = arc;
        } else {
            for (int f = 1; f < engine::kFactorCount; ++f) {
                chart->ChartPositions[2][f] = (chart->ChartPositions[0][f] + arc) % engine::kFullCircle;
                chart->ChartPositions[3][f] =
                    (chart->ChartPositions[0][f] + engine::kFullCircle - arc) % engine::kFullCircle;
            }
            chart->ChartPositions[2][0] = arc;
            view.imgStarT.fill(true);
        }
        view.lblShow = {QStringLiteral("Radix"), QStringLiteral("Transit")};
    }
};

// A point hit list of `count` rows, many of them the same pair again (a busy list):
// every midpoint of two factors on rings 0..2, each factor alone on every ring, then
// rows of random pairs, rings and aspects from a fixed sequence.
std::vector<wheel::DialHitRow> BusyRows(int count) {
    std::vector<wheel::DialHitRow> rows;
    uint32_t x = 2024;
    const auto next = [&x](uint32_t n) {
        x = x * 1103515245u + 12345u;
        return int((x >> 16) % n);
    };
    const auto row = [&](int a, int b, const QString& third, int ring, int aspect) {
        const int minutes = next(361) - 180;
        rows.push_back({QString::asprintf("%s%d.%02d", minutes < 0 ? "-" : "", std::abs(minutes) / 60,
                                          std::abs(minutes) % 60),
                        QString::number(a), QString::number(b), third, QString::number(ring),
                        QString::number(aspect)});
    };
    for (int ring = 0; ring <= 2; ++ring)
        for (int a = 0; a < 23; ++a)
            for (int b = a + 1; b < 23; b += 3) row(a, b, QStringLiteral("0"), ring, 2 * next(5));
    for (int ring = 0; ring <= 3; ++ring)
        for (int a = 0; a < 22; ++a) row(a, a, next(4) == 0 ? QStringLiteral("-") : QStringLiteral("0"), ring, next(22));
    while (int(rows.size()) < count) {
        const int a = next(23);
        const int b = (a + 1 + next(22)) % 23;
        row(a, b, QString::number(1 + next(22)), next(3), next(22));
    }
    return rows;
}

// The double dial at kSide pixels with the options ticked, redrawn once.
struct DoubleDial {
    Charts c;
    dd::DoubleDialRecord d;
    std::unique_ptr<dialsui::DoubleDialPicture> picture;
    explicit DoubleDial(std::initializer_list<int> options) : c(true) {
        dd::OpenDoubleDial(d);
        d.fit.DialSide = kSide;
        for (int i : options) d.CheckCircle[size_t(i)] = true;
        dd::SetDialColours(d);
        dd::LayoutDialRings(d);
        d.DialReady = true;
        Turn(0);
        Refresh();
        picture = std::make_unique<dialsui::DoubleDialPicture>(d);
        picture->setUnits(kSide);
    }
    void Turn(int degrees) {
        d.PointerSeconds = degrees * 3600;
        d.PointerDegrees = degrees;
    }
    void Refresh() { dd::RefreshDial(d, *c.chart, c.view); }
    QImage Shown() {
        picture->update();
        return picture->Render(kSide);
    }
};

// The window's side of the harmonic dial's handlers: nothing offscreen.
class NoWindow : public dials::DialActions {
public:
    void SendPick(const dials::DialPick&) override {}
    void CaptureDial() override {}
    void ShowAspectPanel() override {}
    void SetRepeatTimer(bool) override {}
    void HideMainManualGlyph() override {}
    void SetStayOnTop(bool) override {}
    void EditFreestyle(int) override {}
};

QString PixelsFolder() { return QStringLiteral(VELMAR_SOURCE_DIR "/tests/dials/ui/pixels"); }

// The pixels of an image whose largest channel difference from its kept image is
// above `level` (of 255).
int PixelsOff(const QImage& image, const QImage& kept, int level) {
    int n = 0;
    const QImage x = image.convertToFormat(QImage::Format_RGB32), y = kept.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            n += std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                           std::abs(qBlue(p[col]) - qBlue(q[col]))}) > level;
    }
    return n;
}

// How many pixels may be off by more than a level.
struct Allowance {
    int level, count;
};
// One picture against its kept image, within each allowance.
void ExpectKept(const QImage& image, const char* name, std::initializer_list<Allowance> allowances) {
    const QString path = QDir(PixelsFolder()).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (const QByteArray out = qgetenv("VELMAR_WRITE_DIAL_PIXELS"); !out.isEmpty()) {
        ASSERT_TRUE(image.convertToFormat(QImage::Format_RGB32)
                        .save(QDir(QString::fromLocal8Bit(out)).filePath(QString::fromLatin1(name) + ".png")));
        return;
    }
    const QImage kept(path);
    ASSERT_FALSE(kept.isNull()) << path.toStdString();
    ASSERT_EQ(kept.size(), image.size()) << name;
    for (const Allowance& a : allowances)
        EXPECT_LE(PixelsOff(image, kept, a.level), a.count) << name << ": pixels off by more than " << a.level;
}

// Exact but for rounding in the last bit of a blend.
constexpr std::initializer_list<Allowance> kSame = {{2, 0}};
// Key 6's figures repeated many times over: the rims of the glyph discs and rings,
// laid once instead of dozens of times, come out lighter (a few thousand pixels of
// the 90,000, a few dozen of them strongly); a missing or misplaced figure would
// change hundreds of pixels strongly.
constexpr std::initializer_list<Allowance> kRims = {{24, 2600}, {128, 60}};

class DialPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shell::RegisterGlyphFonts(); }
};

}  // namespace

// A drag: the full redraw shown, then the dial following the mouse a few degrees at a
// time, each fast redraw shown after the last one (the paint caches hold the earlier
// ones); the last two are compared.
TEST_F(DialPixels, DoubleDialDrag) {
    DoubleDial dial({0, 2, 3, 5, 11, 12, 14});
    (void)dial.Shown();
    QImage before;
    for (int angle : {3, 4, 9, 17}) {
        dial.d.LiveDialAngle = angle;
        dd::RedrawDialFast(dial.d);
        before = dial.Shown();
        if (angle == 9) ExpectKept(before, "doubledial_drag_9", kSame);
    }
    ExpectKept(before, "doubledial_drag_17", kSame);
}

// Key 6 over a busy list on the 45-degree dial with the 360 ring, then the pointer a
// degree on, the redraw and key 6 again: repeated discs, rings and lines are painted
// once, so only their antialiased edges may come out lighter.
TEST_F(DialPixels, DoubleDialKey6) {
    DoubleDial dial({0, 3, 14});
    const std::vector<wheel::DialHitRow> rows = BusyRows(3000);
    (void)dial.Shown();
    dd::DrawPictureLines(dial.d, dial.c.view, rows);
    ExpectKept(dial.Shown(), "doubledial_key6", kRims);
    dial.Turn(1);
    dial.Refresh();
    dd::DrawPictureLines(dial.d, dial.c.view, rows);
    ExpectKept(dial.Shown(), "doubledial_key6_turned", kRims);
    // Painted again unchanged (an expose): the same picture, which is also the plain
    // drawing (every operation stroked as it comes, past the paint caches) but for
    // the rims.
    const QImage again = dial.Shown();
    ExpectKept(again, "doubledial_key6_turned", kRims);
    const QImage plain = dial.picture->RenderUncached(kSide);
    for (const Allowance& a : kRims) EXPECT_LE(PixelsOff(again, plain, a.level), a.count) << a.level;
}

// The harmonic dial's key 6 on the 90-degree dial over the same kind of list.
TEST_F(DialPixels, HarmonicDialKey6) {
    Charts c(false);
    const std::vector<wheel::DialHitRow> rows = BusyRows(3000);
    dials::DialSource src;
    src.chart = c.chart.get();
    src.view = &c.view;
    src.pickerDates = c.view.DTPicker;
    src.timeTexts = {c.view.txtTime[0], c.view.txtTime[1]};
    src.hitRows = [&rows] { return rows; };
    dials::HarmonicDialState s;
    dials::OpenHarmonicDial(s, src);
    s.DialSide = kSide;
    dials::SelectDialMode(s, src, dials::kModeDefault, QString());
    dials::ComputeDialGeometry(s);
    dials::RefreshDial(s, src);
    dialsui::DialPicture picture(s);
    picture.setUnits(kSide);
    (void)picture.Render(kSide);
    NoWindow act;
    dials::DialKeyDown(s, src, act, '6', 0);
    picture.update();
    ExpectKept(picture.Render(kSide), "harmonic_key6", kSame);
}
