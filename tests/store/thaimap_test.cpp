// The Thailand map's rules: the pointer on the five pictures and back, the quick
// entry of the name box, the splitting of decimal degrees and the place fields of a
// pick. Expected values are worked by hand from the calibration.
#include "store/thaimap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/chartring.h"
#include "engine/chartview.h"

using store::CoordinateBoxes;
using store::DegreeParts;
using store::MapPlace;
using store::QuickEntryForm;

namespace {
std::string S(const QString& s) { return s.toStdString(); }
int TotalMinutes(const MapPlace& p, bool latitude) {
    return latitude ? p.LatDeg * 60 + p.LatMin : p.LongDeg * 60 + p.LongMin;
}
}  // namespace

TEST(ThaiMap, PointerReadsThePlace) {
    struct Case { int picture; double x, y; const char* text; } cases[] = {
        {0, 2000, 3000, "100E37, 15N49"},
        {4, 1020, 2340, "100E26, 13N46"},
        {4, 0, 0, "100E18, 14N04"},          // 64 minutes carry into the degree
        {4, 5220, 4740, "100E58, 13N28"},    // the bottom-right corner
        {3, 3000, 8600, "103E30, 12N-31"},   // the sea below the reference
        {3, 3000, 9500, "11N-23"},           // more than a degree below: the quotient moves
        {0, 339.4, 3000, "98E00, 15N49"},    // 59.94 minutes round up and carry
        {4, 45, 2340, "100E18, 13N46"},      // 18.5 minutes: halves to even
        {4, 175, 2340, "100E20, 13N46"},     // 19.5 minutes
        {1, 2000, 3000, "99E00, 18N36"},    // 59.55 minutes carry
        {2, 2000, 3000, "99E56, 11N32"},
    };
    for (const auto& c : cases) {
        const auto place = store::MapPlaceAt(c.picture, c.x, c.y);
        ASSERT_TRUE(place) << c.picture;
        const QString text = store::MapPositionText(*place);
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.text))) << c.picture << " " << c.x << "," << c.y << ": " << S(text);
        // The inverse lands within half a minute of the pointer on both axes.
        const int k = store::kThaiMapPictures[size_t(c.picture)].k;
        const auto back = store::MapPointOf(c.picture, TotalMinutes(*place, false) / 60.0, TotalMinutes(*place, true) / 60.0);
        ASSERT_TRUE(back);
        EXPECT_LE(std::abs(back->x() - c.x), k / 120.0 + 1e-9) << c.picture << " " << c.x;
        EXPECT_LE(std::abs(back->y() - c.y), k / 120.0 + 1e-9) << c.picture << " " << c.y;
    }
    EXPECT_FALSE(store::MapPlaceAt(5, 0, 0));
    EXPECT_FALSE(store::MapPlaceAt(-1, 0, 0));
    EXPECT_FALSE(store::MapPointOf(5, 100, 13));
}

TEST(ThaiMap, PicturesCoverTheirFrames) {
    // The geographic frames of the five pictures, "about" to the tenth of a degree.
    struct Case { int picture; double west, east, south, north; } cases[] = {
        {0, 97.5, 105.7, 5.5, 20.5},   {1, 97.5, 101.4, 13.6, 20.9}, {2, 98.1, 102.9, 5.5, 14.3},
        {3, 100.6, 105.6, 10.6, 19.7}, {4, 100 + 18 / 60.0, 100 + 58 / 60.0, 13 + 28 / 60.0, 14 + 4 / 60.0},
    };
    for (const auto& c : cases) {
        const auto& pic = store::kThaiMapPictures[size_t(c.picture)];
        const auto topLeft = *store::MapPlaceAt(c.picture, 0, 0);
        const auto bottomRight = *store::MapPlaceAt(c.picture, pic.width, pic.height);
        const double tolerance = c.picture == 4 ? 1e-9 : 0.06;
        EXPECT_NEAR(TotalMinutes(topLeft, false) / 60.0, c.west, tolerance) << c.picture;
        EXPECT_NEAR(TotalMinutes(topLeft, true) / 60.0, c.north, tolerance) << c.picture;
        EXPECT_NEAR(TotalMinutes(bottomRight, false) / 60.0, c.east, tolerance) << c.picture;
        EXPECT_NEAR(TotalMinutes(bottomRight, true) / 60.0, c.south, tolerance) << c.picture;
    }
}

TEST(ThaiMap, GridRoundTripOnEveryPicture) {
    for (int picture = 0; picture < store::kThaiMapPictureCount; ++picture) {
        const auto& pic = store::kThaiMapPictures[size_t(picture)];
        int checked = 0;
        // Every whole minute of the picture's frame comes back as itself.
        for (int lon = 97 * 60; lon <= 106 * 60; ++lon) {
            for (int lat = 5 * 60; lat <= 21 * 60; lat += 7) {
                const auto point = *store::MapPointOf(picture, lon / 60.0, lat / 60.0);
                if (point.x() < 0 || point.x() > pic.width || point.y() < 0 || point.y() > pic.height) continue;
                const auto place = *store::MapPlaceAt(picture, point.x(), point.y());
                ++checked;
                if (TotalMinutes(place, false) != lon || TotalMinutes(place, true) != lat) {
                    ADD_FAILURE() << "picture " << picture << " lon " << lon << " lat " << lat << " read "
                                  << S(store::MapPositionText(place));
                    break;
                }
            }
        }
        EXPECT_GT(checked, 100) << picture;
        // Every pointer position, a pixel apart, reads a place whose point is within
        // half a minute of it.
        for (int x = 0; x <= pic.width; x += 15) {
            for (int y = 0; y <= pic.height; y += 15) {
                const auto place = *store::MapPlaceAt(picture, x, y);
                const auto back = *store::MapPointOf(picture, TotalMinutes(place, false) / 60.0,
                                                     TotalMinutes(place, true) / 60.0);
                if (std::abs(back.x() - x) > pic.k / 120.0 + 1e-9 || std::abs(back.y() - y) > pic.k / 120.0 + 1e-9) {
                    ADD_FAILURE() << "picture " << picture << " at " << x << "," << y;
                    break;
                }
            }
        }
    }
}

TEST(ThaiMap, DecimalDegreesSplitAtWholeSeconds) {
    struct Case { const char* text; bool split; DegreeParts expect; } cases[] = {
        {"13.75", true, {13, 45, 0}},
        {"100.5083", true, {100, 30, 30}},   // 361829.88 seconds
        {"13.999999", true, {14, 0, 0}},     // the seconds carry through
        {" 7.5 ", true, {7, 30, 0}},
        {"abc.", true, {0, 0, 0}},           // no number: zeros
        {".", true, {0, 0, 0}},
        {"13", false, {}},                   // no ".": the boxes stay
        {"", false, {}},
    };
    for (const auto& c : cases) {
        const auto parts = store::SplitDegreeBox(QString::fromUtf8(c.text));
        ASSERT_EQ(parts.has_value(), c.split) << c.text;
        if (parts) {
            EXPECT_EQ(*parts, c.expect) << c.text << " gave " << parts->deg << " " << parts->min << " " << parts->sec;
        }
    }
}

TEST(ThaiMap, CoordinateBoxKeys) {
    using store::BoxKey;
    struct Case { bool degreeBox; int code; BoxKey::Action action; int passed; } cases[] = {
        {true, '5', BoxKey::Pass, '5'},   {true, ':', BoxKey::Pass, ':'},   {true, ' ', BoxKey::Pass, '.'},
        {true, '.', BoxKey::Pass, '.'},   {true, 8, BoxKey::Pass, 8},       {true, 13, BoxKey::NextControl, 0},
        {true, '-', BoxKey::Discard, 0},  {true, 'a', BoxKey::Discard, 0},  {true, 0x0E01, BoxKey::Discard, 0},
        {false, '0', BoxKey::Pass, '0'},  {false, '.', BoxKey::Discard, 0}, {false, ' ', BoxKey::Discard, 0},
        {false, 8, BoxKey::Pass, 8},      {false, 13, BoxKey::NextControl, 0}, {false, '/', BoxKey::Discard, 0},
    };
    for (const auto& c : cases) {
        const auto k = store::FilterCoordinateKey(c.degreeBox, c.code);
        EXPECT_EQ(k.action, c.action) << c.degreeBox << " " << c.code;
        if (k.action == BoxKey::Pass) {
            EXPECT_EQ(k.code, c.passed) << c.degreeBox << " " << c.code;
        }
    }
}

TEST(ThaiMap, QuickEntryReadsCoordinatesOrAName) {
    const QString caption = QStringLiteral("100E30, 13N45");
    struct Case { const char* text; QuickEntryForm form; DegreeParts lat; const char* ns; DegreeParts lon; const char* ew; } cases[] = {
        {"13.75 100.5", QuickEntryForm::Coordinates, {13, 45, 0}, "N", {100, 30, 0}, "E"},
        {"  13.75     100.5 ", QuickEntryForm::Coordinates, {13, 45, 0}, "N", {100, 30, 0}, "E"},
        {"13.75,-100.25", QuickEntryForm::Coordinates, {13, 45, 0}, "N", {100, 15, 0}, "W"},
        {"13.75, 100.25", QuickEntryForm::Coordinates, {13, 45, 0}, "N", {100, 15, 0}, "E"},
        {"13.75 N, 100.50 E", QuickEntryForm::Coordinates, {13, 45, 0}, "N", {100, 30, 0}, "E"},
        {"13.75 s, 100.50 w", QuickEntryForm::Coordinates, {13, 45, 0}, "S", {100, 30, 0}, "W"},
        // No blank before the letters: the letter alone is cut, the value is kept whole.
        {"13.75N,100.5E", QuickEntryForm::Coordinates, {13, 45, 0}, "N", {100, 30, 0}, "E"},
        {"18.7883,98.9853", QuickEntryForm::Coordinates, {18, 47, 18}, "N", {98, 59, 7}, "E"},
        // Not starting with a digit, not two numbers: a place name.
        {"-13.5,-100.25", QuickEntryForm::PlaceName, {}, "", {}, ""},
        {"เชียงใหม่", QuickEntryForm::PlaceName, {}, "", {}, ""},
        {"7 Eleven", QuickEntryForm::PlaceName, {}, "", {}, ""},
        {"13,100,7", QuickEntryForm::PlaceName, {}, "", {}, ""},
        {"13 N, 100 X", QuickEntryForm::PlaceName, {}, "", {}, ""},
        // Enter in a blank box does nothing.
        {"", QuickEntryForm::Nothing, {}, "", {}, ""},
        {"   ", QuickEntryForm::Nothing, {}, "", {}, ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto e = store::ReadQuickEntry(text, caption);
        ASSERT_EQ(int(e.form), int(c.form)) << c.text;
        if (c.form == QuickEntryForm::Coordinates) {
            EXPECT_EQ(e.lat, c.lat) << c.text;
            EXPECT_EQ(e.lon, c.lon) << c.text << " lon " << e.lon.deg << " " << e.lon.min << " " << e.lon.sec;
            EXPECT_EQ(S(e.NS), c.ns) << c.text;
            EXPECT_EQ(S(e.EW), c.ew) << c.text;
        } else if (c.form == QuickEntryForm::PlaceName) {
            EXPECT_EQ(e.locationName, text) << c.text;
            EXPECT_EQ(e.lblPlace, text.trimmed() + u' ' + caption) << c.text;
        }
    }

    // The entry fills the two rows and leaves the zone; OK then takes them.
    CoordinateBoxes boxes;
    boxes.TimeZone = QStringLiteral("8");
    store::FillBoxes(boxes, store::ReadQuickEntry(QStringLiteral("13.5 S, 100.2541 W"), caption));
    const auto taken = store::LatLongPlace(boxes, QString());
    ASSERT_TRUE(taken.pick) << S(taken.message);
    const auto& f = taken.pick->fields;
    EXPECT_EQ(S(f[engine::Lat] + f[engine::NS] + f[engine::LatN]), "13S30.00");
    EXPECT_EQ(S(f[engine::Long] + f[engine::EW] + f[engine::LongN]), "100W15.25");   // 15'15"
    EXPECT_EQ(S(f[engine::TZ]), "8");
}

TEST(ThaiMap, ClickWritesTheRingsPlace) {
    struct Case { const char* name; MapPlace place; const char* location; const char* lblPlace; const char* placeText; } cases[] = {
        {"เชียงใหม่", {98, 59, 18, 47}, "เชียงใหม่", "เชียงใหม่ 98E59,18N47,7,0", "18N47:98E59:7"},
        {"", {100, 37, 15, 49}, "พิกัดประเทศไทย", "100E37,15N49,7,0", "15N49:100E37:7"},
        {"  ", {100, 5, 13, 46}, "พิกัดประเทศไทย", "100E5,13N46,7,0", "13N46:100E05:7"},
        // Negative minutes stay in the fields; the place text is the same place.
        {"", {103, 30, 12, -31}, "พิกัดประเทศไทย", "103E30,12N-31,7,0", "11N29:103E30:7"},
    };
    for (const auto& c : cases) {
        const auto pick = store::ApplyMapPlace(c.place, QString::fromUtf8(c.name));
        const auto& f = pick.fields;
        EXPECT_EQ(S(f[engine::LocationName]), c.location) << c.name;
        EXPECT_EQ(S(f[engine::TZ] + u'|' + f[engine::DST] + u'|' + f[engine::EW] + u'|' + f[engine::NS]), "7|0|E|N");
        EXPECT_EQ(S(pick.lblPlace), c.lblPlace) << c.name;
        EXPECT_EQ(pick.lblLatLong, store::MapPositionText(c.place));
        EXPECT_EQ(S(pick.placeText), c.placeText) << c.name;
    }
}

TEST(ThaiMap, CustomCoordinatesOrAMessage) {
    // Each case changes the default boxes (13 45 00 N, 100 30 00 E, zone 7, DST 0).
    struct Case {
        void (*edit)(CoordinateBoxes&);
        const char* lblLatLong;   // empty: refused with a message
        const char* placeText;
    } cases[] = {
        {[](CoordinateBoxes&) {}, "พิกัดกำหนดเอง 100E30.00,13N45.00,7,0", "13N45:100E30:7"},
        {[](CoordinateBoxes& b) { b.LongS = QStringLiteral("15"); }, "พิกัดกำหนดเอง 100E30.25,13N45.00,7,0", "13N45:100E30:7"},
        {[](CoordinateBoxes& b) { b.LongS = QString(); b.LatS = QStringLiteral(" "); }, "พิกัดกำหนดเอง 100E30.00,13N45.00,7,0", "13N45:100E30:7"},
        {[](CoordinateBoxes& b) { b.LatS = QStringLiteral("59"); }, "พิกัดกำหนดเอง 100E30.00,13N45.98,7,0", "13N46:100E30:7"},
        {[](CoordinateBoxes& b) { b.NS = QStringLiteral("S"); b.EW = QStringLiteral("W"); b.TimeZone = QStringLiteral("-5"); b.DST = QStringLiteral("1"); },
         "พิกัดกำหนดเอง 100W30.00,13S45.00,-5,1", "13S45:100W30:-5"},
        {[](CoordinateBoxes& b) { b.Lat = QStringLiteral("90"); b.LatN = QStringLiteral("0"); }, "พิกัดกำหนดเอง 100E30.00,90N0.00,7,0", "90N00:100E30:7"},
        {[](CoordinateBoxes& b) { b.TimeZone = QStringLiteral("5.5"); }, "พิกัดกำหนดเอง 100E30.00,13N45.00,5.5,0", "13N45:100E30:5.5"},
        // Refused: the boxes' degrees, minutes or seconds are no whole number or out of range.
        {[](CoordinateBoxes& b) { b.Lat = QStringLiteral("abc"); }, "", ""},
        {[](CoordinateBoxes& b) { b.Lat = QString(); }, "", ""},
        {[](CoordinateBoxes& b) { b.Lat = QStringLiteral("13.5"); }, "", ""},
        {[](CoordinateBoxes& b) { b.Lat = QStringLiteral("91"); }, "", ""},
        {[](CoordinateBoxes& b) { b.Lat = QStringLiteral("90"); }, "", ""},   // 90 degrees 45 minutes
        {[](CoordinateBoxes& b) { b.Long = QStringLiteral("181"); }, "", ""},
        {[](CoordinateBoxes& b) { b.Long = QStringLiteral("-100"); }, "", ""},
        {[](CoordinateBoxes& b) { b.LongN = QStringLiteral("60"); }, "", ""},
        {[](CoordinateBoxes& b) { b.LatN = QString(); }, "", ""},
        {[](CoordinateBoxes& b) { b.LatS = QStringLiteral("1:2"); }, "", ""},
        {[](CoordinateBoxes& b) { b.LongS = QStringLiteral("60"); }, "", ""},
        {[](CoordinateBoxes& b) { b.NS = QStringLiteral("X"); }, "", ""},
        {[](CoordinateBoxes& b) { b.TimeZone = QStringLiteral("x"); }, "", ""},
        {[](CoordinateBoxes& b) { b.TimeZone = QStringLiteral("15"); }, "", ""},
        {[](CoordinateBoxes& b) { b.DST = QString(); }, "", ""},
    };
    int i = 0;
    for (const auto& c : cases) {
        CoordinateBoxes boxes;
        c.edit(boxes);
        const auto r = store::LatLongPlace(boxes, QString());
        if (*c.lblLatLong == 0) {
            EXPECT_FALSE(r.pick) << "case " << i;
            EXPECT_TRUE(r.message.contains(QStringLiteral("กรุณาพิมพ์ใหม่อีกครั้ง"))) << "case " << i;
        } else {
            ASSERT_TRUE(r.pick) << "case " << i << ": " << S(r.message);
            EXPECT_EQ(S(r.pick->lblLatLong), c.lblLatLong) << "case " << i;
            EXPECT_EQ(S(r.pick->placeText), c.placeText) << "case " << i;
            EXPECT_EQ(S(r.pick->lblPlace), S(r.pick->lblLatLong.mid(QStringLiteral("พิกัดกำหนดเอง ").size())))
                << "case " << i;
        }
        ++i;
    }

    // A typed name names the place and heads lblPlace.
    const auto named = store::LatLongPlace(CoordinateBoxes{}, QStringLiteral("บ้าน"));
    ASSERT_TRUE(named.pick);
    EXPECT_EQ(S(named.pick->fields[engine::LocationName]), "บ้าน");
    EXPECT_EQ(S(named.pick->lblPlace), "บ้าน 100E30.00,13N45.00,7,0");
}

TEST(ThaiMap, LoadBoxesAndZoneName) {
    store::PlaceFieldTexts f{QStringLiteral("x"), QStringLiteral("18"), QStringLiteral("S"), QStringLiteral("46.6"),
                             QStringLiteral("98"), QStringLiteral("W"), QStringLiteral("59"), QStringLiteral("8"),
                             QStringLiteral("1")};
    auto b = store::BoxesFromPlaceFields(f);
    EXPECT_EQ(S(b.Lat + b.NS + b.LatN + u'/' + b.Long + b.EW + b.LongN + u'/' + b.TimeZone + b.DST + b.LatS + b.LongS),
              "18S47/98W59/8100");
    // Fields that are no number or outside the boxes' lists leave the defaults.
    f = {QString(), QStringLiteral("85"), QStringLiteral("X"), QStringLiteral("-31"), QStringLiteral("abc"),
         QString(), QStringLiteral("60"), QString(), QStringLiteral("3")};
    b = store::BoxesFromPlaceFields(f);
    EXPECT_EQ(S(b.Lat + b.NS + b.LatN + u'/' + b.Long + b.EW + b.LongN + u'/' + b.TimeZone + b.DST),
              "13N45/100E30/70");

    struct Case { const char* zone; const char* box; const char* expect; } cases[] = {
        {"0", "", "UTC Time"}, {"0", "เชียงใหม่", "เชียงใหม่"}, {"7", "UTC Time", ""}, {"7", "x", "x"},
        {"0", "UTC Time", "UTC Time"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(store::NameBoxAfterZone(QString::fromUtf8(c.zone), QString::fromUtf8(c.box))), c.expect)
            << c.zone << " " << c.box;
}

TEST(ThaiMap, ChartReadsThePickedPlace) {
    // The fields of a pick, as the chart computation reads a hand-typed place.
    const auto custom = [](const char* quick, const char* zone, const char* dst) {
        CoordinateBoxes b;
        store::FillBoxes(b, store::ReadQuickEntry(QString::fromUtf8(quick), QString()));
        b.TimeZone = QString::fromUtf8(zone);
        b.DST = QString::fromUtf8(dst);
        return *store::LatLongPlace(b, QString()).pick;
    };
    struct Case { store::MapPick pick; double lat, lon, zone; } cases[] = {
        {store::ApplyMapPlace({103, 30, 12, -31}, QString()), 12 - 31 / 60.0, 103.5, 7},
        {store::ApplyMapPlace({98, 59, 18, 47}, QString()), 18 + 47 / 60.0, 98 + 59 / 60.0, 7},
        {custom("13.75 S, 100.504166 W", "-5", "1"), -13.75, -(100 + 30.25 / 60), -4},   // 100 30 15
        {custom("0.5,0.25", "0", "0"), 0.5, 0.25, 0},
    };
    int i = 0;
    for (const auto& c : cases) {
        engine::ChartState state;
        engine::ChartView view;
        view.cboPlace[1] = engine::kBuiltInPlaceLast + 1;
        state.ChartPlaceFields[1] = c.pick.fields;
        engine::ApplyChartPlace(state, view, 1);
        EXPECT_NEAR(state.ChartPlaceLatitude[1], c.lat, 1e-9) << "case " << i;
        EXPECT_NEAR(state.ChartPlaceLongitude[1], c.lon, 1e-9) << "case " << i;
        EXPECT_DOUBLE_EQ(state.ChartTimeZone[1], c.zone) << "case " << i;
        ++i;
    }
}
