/*
 * Turns points on the Thai map pictures, typed coordinates and the texts of coordinate boxes into
 * place fields and the labels that go with them. A map point becomes whole degrees and minutes and
 * then a pick on the N and E sides in zone 7. Typed text is either split into degrees, minutes and
 * seconds that can fill the boxes, or kept as a place name. The boxes are checked as a whole
 * before they give a pick or a message. Both ways to a pick share the same label and place text
 * helpers, and the functions keep no state between calls.
 */
#include "store/thaimap.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

#include "engine/angles.h"
#include "engine/digits.h"

namespace store {

// The country pictures are 5220 x 9540 twips, Bangkok 5220 x 4740.
const std::array<ThaiMapPicture, kThaiMapPictureCount> kThaiMapPictures{{
    {"Thailand", 295, 97, 9870, 5, 635, 5220, 9540, 267, 23, 9900, 610},
    {"เหนือ", 630, 97, 10390, 13, 1320, 5220, 9540, 2, 2, 9900, 610},
    {"ใต้", 90, 98, 10050, 5, 1080, 5220, 9540, 2, 2, 9900, 610},
    {"ตะวันออก", 680, 100, 8050, 12, 1050, 5220, 9540, 267, 23, 9900, 610},
    // 130 twips a minute: minutes 18 + (X + 20) / 130 and 28 + (4680 - Y) / 130.
    {"กรุงเทพ", 2360, 100, 8320, 13, 7800, 5220, 4740, 2, 2, 5100, 290},
}};

namespace {

const QString kMapPlaceName = QStringLiteral("พิกัดประเทศไทย");
const QString kCustomPlaceName = QStringLiteral("พิกัดกำหนดเอง");

// Degrees and minutes of v twips past the reference: whole degrees from the rounded
// twips (the quotient towards zero), the rest in minutes. The minutes are one
// division of exact values, so a true half minute rounds to even.
void AxisPlace(double v, int refDeg, int k, int& deg, int& min) {
    // With 635 twips a degree and reference 97, v = 2295 gives 3 whole degrees (1905 twips) and
    // 390 * 60 / 635 = 36.85, so 100 degrees 37 minutes.
    const int64_t whole = engine::RoundHalfEven64(v) / k;
    deg = refDeg + int(whole);
    min = engine::RoundHalfEven((v - double(whole) * k) * 60.0 / k);
    // A rest just under a degree can round up to 60 minutes: 634 of 635 twips gives 59.9, which
    // becomes minute 0 of the next degree.
    if (min > 59) {
        min -= 60;
        deg += 1;
    }
}

// Minutes as "00" writes them: two digits after the sign.
QString Minutes2(int m) {
    // The sign is taken off before padding so that it does not count as a digit: -5 gives "-05",
    // not "-5".
    const QString digits = QString::number(std::abs(m)).rightJustified(2, u'0');
    return m < 0 ? u'-' + digits : digits;
}

std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double v = engine::AsciiDigits(text.trimmed()).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A box holding a whole number (blanks around it allowed).
std::optional<int> WholeNumber(const QString& text) {
    // Four digits at most keep toInt from overflowing, and a sign or a decimal point makes the
    // text no whole number.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString t = engine::AsciiDigits(text.trimmed());
    if (!digits.match(t).hasMatch()) return std::nullopt;
    return t.toInt();
}

// Longitude comes first here, as in "100E30,13N45,7,0", while PlaceText puts latitude first.
QString Coordinates(const PlaceFieldTexts& f) {
    using namespace engine;
    return f[Long] + f[EW] + f[LongN] + u',' + f[Lat] + f[NS] + f[LatN] + u',' + f[TZ] + u',' + f[DST];
}

QString PlaceLabel(const QString& name, const PlaceFieldTexts& f) {
    // A blank name leaves the coordinates alone, without a leading space.
    return (name.trimmed().isEmpty() ? QString() : name + u' ') + Coordinates(f);
}

// "13N45:100E30:7" from signed totals in minutes.
QString PlaceText(int64_t latMinutes, int64_t lonMinutes, const QString& zone) {
    const auto part = [](int64_t total, QChar plus, QChar minus) {
        // The side carries the sign, so degrees and minutes are taken from the absolute total: -90
        // as a latitude is "1S30".
        const int64_t a = std::llabs(total);
        return QString::number(a / 60) + (total < 0 ? minus : plus) + QString::number(a % 60).rightJustified(2, u'0');
    };
    return part(latMinutes, u'N', u'S') + u':' + part(lonMinutes, u'E', u'W') + u':' + zone;
}

// Signed arc-minutes of whole degrees, minutes and seconds on a side, rounded.
int64_t TotalMinutes(int deg, int min, int sec, bool negative) {
    // The sign is applied after rounding, so both sides round alike. 13 45 30 is 825.5 minutes and
    // gives 826 (13N46); 13 44 30 is 824.5 and gives 824 (13N44), as halves go to even.
    const int64_t seconds = int64_t(deg) * 3600 + int64_t(min) * 60 + sec;
    const int64_t m = engine::RoundHalfEven64(double(seconds) / 60.0);
    return negative ? -m : m;
}

}  // namespace

// Only the picture number and finite values are checked. A point outside the picture's edges is
// still converted.
std::optional<MapPlace> MapPlaceAt(int picture, double x, double y) {
    if (picture < 0 || picture >= kThaiMapPictureCount || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    const ThaiMapPicture& p = kThaiMapPictures[size_t(picture)];
    MapPlace place;
    AxisPlace(x + p.a, p.lonD, p.k, place.LongDeg, place.LongMin);
    // Y grows downwards and latitude upwards, hence the subtraction. On the Bangkok picture y =
    // 2470 gives 8320 - 2470 = 5850 twips, which is 45 minutes past 13 degrees.
    AxisPlace(p.b - y, p.latD, p.k, place.LatDeg, place.LatMin);
    return place;
}

std::optional<QPointF> MapPointOf(int picture, double longitude, double latitude) {
    if (picture < 0 || picture >= kThaiMapPictureCount) return std::nullopt;
    const ThaiMapPicture& p = kThaiMapPictures[size_t(picture)];
    // The inverse of MapPlaceAt without its rounding: 100.5 and 13.75 on the Bangkok picture give
    // x = 0.5 * 7800 - 2360 = 1540 and y = 8320 - 0.75 * 7800 = 2470.
    return QPointF((longitude - p.lonD) * p.k - p.a, p.b - (latitude - p.latD) * p.k);
}

QString MapPositionText(const MapPlace& p) {
    return QString::number(p.LongDeg) + u'E' + Minutes2(p.LongMin) + QStringLiteral(", ") +
           QString::number(p.LatDeg) + u'N' + Minutes2(p.LatMin);
}

BoxKey FilterCoordinateKey(bool degreeBox, int code) {
    constexpr int kBackspace = 8, kEnter = 13, kBlank = 32, kPoint = 46;
    if (code == kEnter) return {BoxKey::NextControl, 0};
    if (code == kBackspace || (code >= 48 && code <= 58)) return {BoxKey::Pass, code};
    // A Thai digit goes in as the digit it is, as the boxes' texts are read.
    if (code > 0 && code <= 0xFFFF && engine::IsDigit(QChar(char16_t(code))))
        return {BoxKey::Pass, engine::AsciiDigit(QChar(char16_t(code))).unicode()};
    // A blank typed in a degree box goes in as a decimal point, the mark SplitDegreeBox looks for.
    // Other boxes discard both keys.
    if (degreeBox && (code == kPoint || code == kBlank)) return {BoxKey::Pass, kPoint};
    return {BoxKey::Discard, 0};
}

DegreeParts SplitDegrees(double value) {
    // Beyond any coordinate the boxes take 0, as for a text that is no number.
    if (!std::isfinite(value) || std::abs(value) > 1.0e6) return {};
    // Rounded once to whole seconds before splitting, so no part can come out as 60: 13.99999 is
    // 50399.96 seconds, rounds to 50400 and gives 14 0 0. A negative value gives negative parts,
    // so callers that name a side pass the absolute value.
    const int64_t s = engine::RoundHalfEven64(value * 3600.0);
    return {int(s / 3600), int(s % 3600 / 60), int(s % 60)};
}

std::optional<DegreeParts> SplitDegreeBox(const QString& text) {
    // Without a point there is nothing to split. A text with a point that is no number gives zeros
    // instead, and "100.5" gives 100 30 0.
    if (!text.contains(u'.')) return std::nullopt;
    return SplitDegrees(Number(text).value_or(0.0));
}

// Each box is filled only from a usable field; otherwise it keeps the value a new CoordinateBoxes
// starts with. The seconds boxes are not filled from the fields.
CoordinateBoxes BoxesFromPlaceFields(const PlaceFieldTexts& f) {
    using namespace engine;
    CoordinateBoxes boxes;
    const auto entry = [&f](PlaceField field, int last, QString& box) {
        const auto v = Number(f[field]);
        if (!v) return;
        // Rounded and range-checked as a double, because converting a huge value to int first
        // would be undefined. Minutes written with a fraction, such as "45.25", fill the box with
        // 45.
        const double r = engine::RoundHalfEvenToDouble(*v);
        if (r >= 0 && r <= last) box = QString::number(int(r));
    };
    entry(Lat, 80, boxes.Lat);
    entry(Long, 180, boxes.Long);
    entry(LatN, 59, boxes.LatN);
    entry(LongN, 59, boxes.LongN);
    if (f[NS] == QLatin1String("N") || f[NS] == QLatin1String("S")) boxes.NS = f[NS];
    if (f[EW] == QLatin1String("E") || f[EW] == QLatin1String("W")) boxes.EW = f[EW];
    if (!f[TZ].isEmpty() && Number(f[TZ])) boxes.TimeZone = f[TZ];
    if (f[DST] == QLatin1String("0") || f[DST] == QLatin1String("1")) boxes.DST = f[DST];
    return boxes;
}

// The UTC name goes only into an empty box and is removed only while it still stands there
// unchanged, so a name the user typed survives a change of zone. The zone is compared as text:
// "0.0" does not count as "0".
QString NameBoxAfterZone(const QString& zone, const QString& nameBox) {
    const QString utc = QStringLiteral("UTC Time");
    if (zone == QLatin1String("0") && nameBox.isEmpty()) return utc;
    if (zone != QLatin1String("0") && nameBox == utc) return QString();
    return nameBox;
}

QuickEntry ReadQuickEntry(const QString& text, const QString& lblLatLong) {
    QuickEntry entry;
    const QString typed = text.trimmed();
    const QString t = engine::AsciiDigits(typed);   // the coordinates as numbers
    if (t.isEmpty()) return entry;

    // The two values and their sides, or nothing when the text is no coordinate pair.
    const auto pair = [&]() -> bool {
        // A text starting with a letter or a sign is taken as a place name. This also means the
        // first part is not empty when its last character is read below.
        if (!t.front().isDigit()) return false;
        QStringList parts;
        bool lettered = false;
        // The comma is tried first, so "13.75 N, 100.50 E" splits into two parts despite its
        // blanks. An empty part after a comma stays and fails as a number, which makes the text a
        // name.
        if (t.contains(u',')) {
            parts = t.split(u',');
            const QChar last = t.back().toUpper();
            lettered = last == u'E' || last == u'W';
        } else if (t.contains(u' ')) {
            // Repeated blanks count as one. Side letters are not read in this form: "13.75 N 100.5
            // E" has four parts and becomes a name.
            parts = t.split(u' ', Qt::SkipEmptyParts);
        }
        if (parts.size() != 2) return false;
        bool south = false, west = false;
        QString latText = parts[0].trimmed(), lonText = parts[1].trimmed();
        if (lettered) {
            // "13.75 N, 100.50 E": the letters name the sides; "13.75N" reads the same.
            const QChar latSide = latText.back().toUpper();
            if (latSide == u'N' || latSide == u'S') {
                south = latSide == u'S';
                latText.chop(1);
            }
            west = lonText.back().toUpper() == u'W';
            lonText.chop(1);
        }
        const auto lat = Number(latText), lon = Number(lonText);
        // Beyond any coordinate (the split would give zeros) the text is a name.
        if (!lat || !lon || std::abs(*lat) > 1.0e6 || std::abs(*lon) > 1.0e6) return false;
        // A negative value is on the other side.
        if (*lat < 0) south = !south;
        // "13.75, -100.5" is therefore 100 30 0 on the W side, and a minus together with the
        // letter W turns back to E.
        if (*lon < 0) west = !west;
        // The entry is written only after all checks have passed, so a rejected pair leaves it
        // untouched for the place name below.
        entry.lat = SplitDegrees(std::abs(*lat));
        entry.lon = SplitDegrees(std::abs(*lon));
        entry.NS = south ? QStringLiteral("S") : QStringLiteral("N");
        entry.EW = west ? QStringLiteral("W") : QStringLiteral("E");
        return true;
    };
    if (pair()) {
        entry.form = QuickEntryForm::Coordinates;
        return entry;
    }
    entry.form = QuickEntryForm::PlaceName;
    // The name keeps the text exactly as typed, outer blanks and original digits included; the
    // label takes the trimmed text.
    entry.locationName = text;
    entry.lblPlace = typed + u' ' + lblLatLong;
    return entry;
}

void FillBoxes(CoordinateBoxes& boxes, const QuickEntry& entry) {
    // A place name or an empty entry leaves the boxes as they are. Time zone and DST are not
    // changed in either case.
    if (entry.form != QuickEntryForm::Coordinates) return;
    boxes.Lat = QString::number(entry.lat.deg);
    boxes.LatN = QString::number(entry.lat.min);
    boxes.LatS = QString::number(entry.lat.sec);
    boxes.NS = entry.NS;
    boxes.Long = QString::number(entry.lon.deg);
    boxes.LongN = QString::number(entry.lon.min);
    boxes.LongS = QString::number(entry.lon.sec);
    boxes.EW = entry.EW;
}

MapPick ApplyMapPlace(const MapPlace& p, const QString& txtThaiMap) {
    using namespace engine;
    MapPick pick;
    auto& f = pick.fields;
    f[LocationName] = txtThaiMap.trimmed().isEmpty() ? kMapPlaceName : txtThaiMap;
    f[Long] = QString::number(p.LongDeg);
    // The fields hold the minutes without padding, while lblLatLong and placeText write two
    // digits: minute 5 is "5" here and "05" there.
    f[LongN] = QString::number(p.LongMin);
    f[EW] = QStringLiteral("E");
    f[Lat] = QString::number(p.LatDeg);
    f[LatN] = QString::number(p.LatMin);
    f[NS] = QStringLiteral("N");
    f[TZ] = QStringLiteral("7");
    f[DST] = QStringLiteral("0");
    pick.lblLatLong = MapPositionText(p);
    // Built from the typed name, not the default one, so a blank name shows only coordinates. The
    // fields, zone included, must be filled before this and the next line.
    pick.lblPlace = PlaceLabel(txtThaiMap, f);
    pick.placeText = PlaceText(int64_t(p.LatDeg) * 60 + p.LatMin, int64_t(p.LongDeg) * 60 + p.LongMin, f[TZ]);
    return pick;
}

// Latitude, longitude and then zone with DST are checked in turn. The first failure returns its
// message without a pick, so nothing is built from partly valid boxes.
LatLongResult LatLongPlace(const CoordinateBoxes& b, const QString& txtThaiMap) {
    using namespace engine;
    struct Row {
        std::optional<int> deg, min, sec;
    };
    // An empty seconds box counts 0.
    const auto row = [](const QString& deg, const QString& min, const QString& sec) {
        // Degrees and minutes must be filled with whole numbers, so a degree box still holding
        // "13.5" is refused.
        return Row{WholeNumber(deg), WholeNumber(min), sec.trimmed().isEmpty() ? std::optional<int>(0) : WholeNumber(sec)};
    };
    const auto inRange = [](const Row& r, int lastDeg) {
        if (!r.deg || !r.min || !r.sec || *r.deg > lastDeg || *r.min > 59 || *r.sec > 59) return false;
        // The last degree is allowed only as an exact limit: 90 0 0 passes as a latitude, 90 0 1
        // does not.
        return *r.deg < lastDeg || (*r.min == 0 && *r.sec == 0);
    };
    const Row lat = row(b.Lat, b.LatN, b.LatS), lon = row(b.Long, b.LongN, b.LongS);
    const bool south = b.NS == QLatin1String("S"), west = b.EW == QLatin1String("W");
    LatLongResult result;
    if (!inRange(lat, 90) || (!south && b.NS != QLatin1String("N"))) {
        result.message = QStringLiteral("ค่า Lat ไม่ถูกต้อง : องศา 0-90 ลิปดา 0-59 ฟิลิปดา 0-59 N หรือ S\r\nกรุณาพิมพ์ใหม่อีกครั้ง");
        return result;
    }
    if (!inRange(lon, 180) || (!west && b.EW != QLatin1String("E"))) {
        result.message = QStringLiteral("ค่า Long ไม่ถูกต้อง : องศา 0-180 ลิปดา 0-59 ฟิลิปดา 0-59 E หรือ W\r\nกรุณาพิมพ์ใหม่อีกครั้ง");
        return result;
    }
    const auto tz = Number(b.TimeZone), dst = Number(b.DST);
    // Fractions such as 5.5 are accepted, but an empty zone or DST box is no number and fails.
    if (!tz || *tz < -12 || *tz > 14 || !dst || *dst < 0 || *dst > 2) {
        result.message = QStringLiteral("ค่า TZ หรือ DST ไม่ถูกต้อง : TZ -12 ถึง 14 DST 0-2\r\nกรุณาพิมพ์ใหม่อีกครั้ง");
        return result;
    }

    MapPick pick;
    auto& f = pick.fields;
    // The seconds as hundredths of a minute: 15 seconds give ".25" (never a half).
    const auto minuteField = [](const Row& r) {
        // Padding keeps 5 seconds at ".08" rather than ".8". The largest value, 59 seconds, gives
        // 98, so the hundredths never carry into the minutes.
        return QString::number(*r.min) + u'.' +
               QString::number(engine::RoundHalfEven(*r.sec / 60.0 * 100.0)).rightJustified(2, u'0');
    };
    f[LocationName] = txtThaiMap.trimmed().isEmpty() ? kCustomPlaceName : txtThaiMap;
    f[Long] = QString::number(*lon.deg);
    f[EW] = b.EW;
    f[LongN] = minuteField(lon);
    f[Lat] = QString::number(*lat.deg);
    f[NS] = b.NS;
    f[LatN] = minuteField(lat);
    f[TZ] = b.TimeZone.trimmed();
    f[DST] = b.DST.trimmed();
    // This label uses the default name when none was typed; lblPlace then shows the coordinates
    // alone.
    pick.lblLatLong = f[LocationName] + u' ' + Coordinates(f);
    pick.lblPlace = PlaceLabel(txtThaiMap, f);
    // Rounded from the whole seconds and not from the hundredths in the fields: 13 45 30 N has
    // "45.50" in its minutes field but reads "13N46" here.
    pick.placeText = PlaceText(TotalMinutes(*lat.deg, *lat.min, *lat.sec, south),
                               TotalMinutes(*lon.deg, *lon.min, *lon.sec, west), f[TZ]);
    result.pick = pick;
    return result;
}

}  // namespace store
