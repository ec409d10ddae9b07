#include "timing/importantdays.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/chartmoments.h"
#include "engine/chartview.h"
#include "engine/digits.h"
#include "engine/ephemeris.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "picturetools/pictureclass.h"
#include "platform/encoding.h"
#include "shell/chartdate.h"

#include <QDate>

namespace timing {

using engine::kFullCircle;

namespace {

constexpr int kScanDays = 367;
constexpr double kSerialZeroJulianDay = 2415018.5;   // day serial 0, 30 December 1899, 0h UT
constexpr int kSunBody = 0;                          // the library's number of the Sun
constexpr Angle kDirectOrb = 1910;
constexpr Angle kMidpointOrb = 955;  // half the direct orb

Angle Reduce(int64_t x) {
    const int64_t r = x % kFullCircle;
    return Angle(r < 0 ? r + kFullCircle : r);
}

Angle ValueOf(DayTerm t, const DayValues& v) {
    switch (t) {
    case DayTerm::Aries: return 0;
    case DayTerm::NatalSun: return v.natalSun;
    case DayTerm::NatalMC: return v.natalMC;
    case DayTerm::TransitSun: return v.transitSun;
    case DayTerm::Arc: return v.arc;
    case DayTerm::NegativeArc: return Reduce(kFullCircle - int64_t(v.arc));
    case DayTerm::DirectedSun: return Reduce(int64_t(v.natalSun) + v.arc);
    case DayTerm::ProgressedMC: return v.progressedMC;
    case DayTerm::None: break;
    }
    return 0;
}

Angle SideOf(const std::array<DayTerm, 2>& side, const DayValues& v) {
    Angle a = ValueOf(side[0], v);
    if (side[1] == DayTerm::None) return a;
    Angle b = ValueOf(side[1], v);
    return engine::RoundHalfEven(engine::Midpoint(a, b));
}

// The texts of the pictures: factor glyphs with their ring marks (0 radix, 1
// transit, 2 directed) and the marks 216 and 217 of the first and second directed ring.
struct Token {
    enum Kind { End, Factor, Ring, Glyph, Text } kind = End;
    int value = 0;
    const char* text = nullptr;
};
using Tokens = std::array<Token, 6>;
constexpr Token F(int f) { return {Token::Factor, f, nullptr}; }
constexpr Token R(int r) { return {Token::Ring, r, nullptr}; }
constexpr Token G(int g) { return {Token::Glyph, g, nullptr}; }
constexpr Token T(const char* t) { return {Token::Text, 0, t}; }

struct FormulaTexts {
    Tokens left, right;
};
const std::array<FormulaTexts, 7> kTexts = {{
    {{F(engine::SU), R(1)}, {F(engine::AR), R(2), G(216)}},
    {{F(engine::SU), R(1)}, {F(engine::SU), R(2), G(216)}},
    {{F(engine::SU), R(1)}, {F(engine::AR), R(2), G(217)}},
    {{F(engine::AR), T("/"), F(engine::SU), R(2)}, {F(engine::SU), R(0), T("/"), F(engine::SU), R(1)}},
    {{F(engine::AR), T("/"), F(engine::SU), R(0)}, {F(engine::SU), R(2), T("/"), F(engine::SU), R(1)}},
    {{F(engine::AR), T("/"), F(engine::SU), R(1)}, {F(engine::SU), R(0), T("/"), F(engine::SU), R(2)}},
    {{F(engine::MC), R(0), T("/"), F(engine::SU), R(0)}, {T("Mp/"), F(engine::SU), R(1)}},
}};

QString TextOf(const Tokens& tokens) {
    const engine::NameTables& names = engine::Names();
    QString out;
    for (const Token& p : tokens) {
        switch (p.kind) {
        case Token::End: return out;
        case Token::Factor: out += names.FactorGlyphs[size_t(p.value)]; break;
        case Token::Ring: out += names.RingGlyphs[size_t(p.value)]; break;
        case Token::Glyph: out += platform::GlyphChar(p.value); break;
        case Token::Text: out += QLatin1String(p.text); break;
        }
    }
    return out;
}

QString Pad2(int n) { return engine::Pad2(int16_t(n)); }

// A number as the list's hidden columns write it: a leading blank for a positive one.
QString Spaced(int n) { return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n); }

}  // namespace

const std::array<DayFormula, 7> kDayFormulas = {{
    {{DayTerm::TransitSun, DayTerm::None}, {DayTerm::Arc, DayTerm::None}, kDirectOrb},
    {{DayTerm::TransitSun, DayTerm::None}, {DayTerm::DirectedSun, DayTerm::None}, kDirectOrb},
    {{DayTerm::TransitSun, DayTerm::None}, {DayTerm::NegativeArc, DayTerm::None}, kDirectOrb},
    {{DayTerm::Aries, DayTerm::DirectedSun}, {DayTerm::NatalSun, DayTerm::TransitSun}, kMidpointOrb},
    {{DayTerm::Aries, DayTerm::NatalSun}, {DayTerm::DirectedSun, DayTerm::TransitSun}, kMidpointOrb},
    {{DayTerm::Aries, DayTerm::TransitSun}, {DayTerm::NatalSun, DayTerm::DirectedSun}, kMidpointOrb},
    {{DayTerm::NatalMC, DayTerm::NatalSun}, {DayTerm::ProgressedMC, DayTerm::TransitSun}, kMidpointOrb},
}};

engine::MeridianNoon DayMeridianSunTime(engine::ChartState& state, int32_t day) {
    const engine::MomentPlace place = engine::TransitPlaceOrNatal(state);
    return engine::LocalApparentNoon(state, day, place.Latitude, place.Longitude, place.Zone, false);
}

DaySolarArc CalcDaySolarArc(engine::ChartState& state, int32_t birthSerial, int32_t day,
                            const engine::MeridianNoon& culmination) {
    engine::BirthMoment birth = engine::RadixBirthMoment(state, birthSerial);
    birth.Hour = culmination.Hour;
    birth.Minute = culmination.Minute;
    birth.Second = culmination.Second;
    const engine::SolarArc sa = engine::SolarArcAt(state, birth, day);
    DaySolarArc out;
    out.moment = sa.moment;
    out.arc = Reduce(sa.arc);
    const auto& r = state.ChartPositions[0];
    if (state.DefaultMeridianProgress != 0) {
        out.progressedMC = Reduce(engine::CalcBodyLongitude(state, engine::MC, birthSerial + sa.moment.days,
                                                            sa.moment.hour, sa.moment.minute, sa.moment.second,
                                                            birth.Latitude, birth.Longitude, birth.Zone));
    } else {
        out.progressedMC = Reduce(int64_t(r[engine::MC]) + out.arc + state.ChartPositions[1][engine::SU] -
                                  r[engine::SU]);
    }
    return out;
}

std::pair<Angle, Angle> DayFormulaSides(int i, const DayValues& v) {
    if (i < 0 || i >= int(kDayFormulas.size())) return {0, 0};
    const DayFormula& f = kDayFormulas[size_t(i)];
    return {SideOf(f.left, v), SideOf(f.right, v)};
}

bool DayFormulaMet(Angle left, Angle right, Angle module, Angle orb) {
    return engine::ModuleHit(engine::ModuleDistance(left, right, module), module, orb);
}

int DayAspectIndex(Angle left, Angle right, Angle module) {
    // The picture lists' class rule counts a 2-degree allowance (7200) into the
    // distance; the finder rounds the plain distance, so it is handed over less
    // that allowance (a distance under it rounds to class 0 either way).
    const Angle d = Angle(std::llabs(int64_t(left) - right));
    const int cls = module == picturetools::kModule225 ? picturetools::kModule225Class : picturetools::kSemiSquareClass;
    return picturetools::MatchClass(d - 7200, 0, cls, 0).aspect;
}

QString DayFormulaText(int i, int aspect) {
    if (i < 0 || i >= int(kTexts.size())) return {};
    const auto& glyphs = engine::Aspects().AspectGlyphs45;
    const QString mark = aspect >= 0 && aspect < int(glyphs.size()) ? glyphs[size_t(aspect)] : QString();
    return TextOf(kTexts[size_t(i)].left) + mark + TextOf(kTexts[size_t(i)].right);
}

QString ImportantDayRow::clockText() const {
    return Pad2(hour) + QLatin1Char(':') + Pad2(minute) + QLatin1Char(':') + Pad2(second);
}

QStringList ImportantDayRow::cells() const {
    const QDate date = engine::PickerDate(day);
    const int be = date.year() + shell::kEraOffset;
    return {QString(),
            Pad2(dayIndex),
            formulaText,
            Pad2(date.day()) + QLatin1Char('/') + Pad2(date.month()) + QLatin1Char('/') + QString::number(be),
            Pad2(hour) + QLatin1Char(':') + Pad2(minute),
            QString::number(date.day()),
            QString::number(date.month()),
            QString::number(date.year()),
            Spaced(be) + Spaced(date.month()) + Spaced(date.day()),
            clockText(),
            QString::number(formula)};
}

QString ImportantDayUncoveredMessage(int beYear) {
    return QStringLiteral("ค้นหาวันสำคัญของปี พ.ศ. ") + QString::number(beYear) +
           QStringLiteral(" ไม่ได้ เนื่องจากอยู่นอกช่วงที่ข้อมูลปฏิทินดาวครอบคลุม (ประมาณ 3000 ปีก่อน ค.ศ. ถึง ค.ศ. 3000)");
}

std::optional<int> ImportantDayYear(const QString& yearText) {
    bool ok = false;
    const int year = engine::AsciiDigits(yearText.trimmed()).toInt(&ok);
    // Year 0 of the common era does not exist; the box never holds less than 1.
    if (!ok || year < 1 || !QDate(year - shell::kEraOffset, 1, 1).isValid()) return std::nullopt;
    return year;
}

ImportantDayScan ScanImportantDays(engine::ChartState state, const ImportantDayRequest& request,
                                   const ScanProgress& progress) {
    ImportantDayScan scan;
    const std::optional<int> year = ImportantDayYear(request.yearText);
    if (!year) return scan;
    scan.firstDay = engine::PickerSerial(QDate(*year - shell::kEraOffset, 1, 1));
    // A position the ephemeris cannot give keeps an older value, and a day computed
    // from such values lists pictures that are not there: a year the ephemeris does
    // not cover (its range has no gaps, so both ends tell) is not scanned at all. The
    // library is asked directly, so that no failure is reported for the question.
    const auto covered = [](int32_t day) {
        double xx[6];
        return engine::ephe::CalcUt(kSerialZeroJulianDay + day + 0.5, kSunBody, 0, xx);
    };
    if (!covered(scan.firstDay) || !covered(scan.firstDay + kScanDays - 1)) {
        scan.status = ScanStatus::Uncovered;
        return scan;
    }
    const Angle module = request.module2230 ? picturetools::kModule225 : picturetools::kModule45;

    DayValues v;
    v.natalSun = state.ChartPositions[0][engine::SU];
    v.natalMC = state.ChartPositions[0][engine::MC];
    const engine::MomentPlace place = engine::TransitPlaceOrNatal(state);

    for (int j = 0; j < kScanDays; ++j) {
        const int32_t d = scan.firstDay + j;
        const engine::MeridianNoon noon = DayMeridianSunTime(state, d);
        const DaySolarArc arc = CalcDaySolarArc(state, request.birthSerial, d, noon);
        v.arc = arc.arc;
        v.progressedMC = arc.progressedMC;
        v.transitSun = engine::CalcBodyLongitude(state, engine::SU, d, noon.Hour, noon.Minute, noon.Second,
                                                 place.Latitude, place.Longitude, place.Zone);
        for (int i = 0; i < int(kDayFormulas.size()); ++i) {
            const auto [a, b] = DayFormulaSides(i, v);
            if (!DayFormulaMet(a, b, module, kDayFormulas[size_t(i)].orb)) continue;
            ImportantDayRow row;
            row.dayIndex = j;
            row.formula = i;
            row.day = d;
            row.hour = noon.Hour;
            row.minute = noon.Minute;
            row.second = noon.Second;
            row.left = a;
            row.right = b;
            row.aspect = DayAspectIndex(a, b, module);
            row.formulaText = DayFormulaText(i, row.aspect);
            scan.rows.push_back(std::move(row));
        }
        if (progress && !progress(j + 1, kScanDays)) {
            scan.status = ScanStatus::Stopped;
            return scan;
        }
    }
    scan.status = ScanStatus::Done;
    return scan;
}

int DefaultImportantYear(int transitBeYear, int birthBeYear) {
    return transitBeYear == birthBeYear ? transitBeYear + 1 : transitBeYear;
}

bool ImportantYearAccepted(const QString& yearText, int birthBeYear) {
    const std::optional<int> year = ImportantDayYear(yearText);
    return year && *year > birthBeYear;
}

QString ImportantYearOnLeave(const QString& yearText, int birthBeYear) {
    // A text that is no number (pasted) counts as empty.
    bool ok = false;
    const int year = engine::AsciiDigits(yearText.trimmed()).toInt(&ok);
    if (!ok || year <= birthBeYear) return QString::number(birthBeYear + 1);
    return yearText;
}

}  // namespace timing
