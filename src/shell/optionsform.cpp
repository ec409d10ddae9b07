/*
 * Holds the rules behind the options window without touching any control: what the boxes and
 * buttons show, which keys they take and how their contents become stored texts. Orbs travel as
 * twins, decimal arc-second texts kept per box: LoadOrbTwins fills them from the stored lists,
 * OrbTextToTwin makes one from typed degrees and minutes, and ApplyOrbBoxes puts them into
 * Options. Button groups, user-point rows and places have their own pairs of conversions or text
 * builders. The font helpers at the end stand apart.
 */
#include "shell/optionsform.h"

#include "engine/digits.h"
#include "engine/texts.h"
#include "platform/encoding.h"
#include "shell/registry.h"

namespace shell {
namespace {

// 360 degrees in arc-seconds: 360 * 3600.
constexpr int64_t kFullCircle = 1296000;

// A whole number as the boxes hold them (blanks around it ignored).
std::optional<int64_t> WholeNumber(const QString& text) {
    // Stricter than ParseOptionInteger: a fraction such as "2.5" is refused rather than rounded,
    // and so is a number too large for 64 bits.
    bool ok = false;
    const qlonglong v = engine::AsciiDigits(text.trimmed()).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return int64_t(v);
}


}  // namespace

const std::array<OrbBoxSpec, kOrbBoxCount>& OrbBoxes() {
    // The row index is the box number used throughout. Orb indices and part numbers must agree
    // with the orb tables that LoadOptions uses, or a box would show one group and change another.
    // Part 5 of OrbAspect, the orb factor, has no row. The last row has no orbs because part 6 is
    // the percentage.
    static const std::array<OrbBoxSpec, kOrbBoxCount> boxes = {{
        {u"0 ", u"โ", {0, 8}, 2, "OrbAspect", 0, nullptr},
        {u"180 ", u"ใ", {4}, 1, "OrbAspect", 1, nullptr},
        {u"90,270 ", u"ๅ", {2, 6}, 2, "OrbAspect", 2, nullptr},
        {u"45,135", u"็,่", {1, 3, 5, 7}, 4, "OrbAspect", 3, nullptr},
        {u"22.5 ", u"*", {9}, 1, "OrbAspect", 4, nullptr},
        {u"15,30 ", u"+,้", {10, 17}, 2, "OrbSoftAspect", 0, nullptr},
        {u"60 ", u"ๆ", {11, 16}, 2, "OrbSoftAspect", 1, nullptr},
        {u"120 ", u"ไ", {12, 15}, 2, "OrbSoftAspect", 2, nullptr},
        {u"150 ", u"๊", {13, 14}, 2, "OrbSoftAspect", 3, nullptr},
        {u"72,144 ", u"Q,B", {18, 19, 20, 21}, 4, "OrbSoftAspect", 4, nullptr},
        {u"เส้นแบ่งเรือน", nullptr, {22}, 1, "OrbSoftAspect", 5, "3600"},
        {u"ดวงโค้ง(V)", nullptr, {23}, 1, "OrbSoftAspect", 6, "0"},
        {u"r,t MC AS เพิ่มวังกะ", nullptr, {}, 0, "OrbAspect", 6, "0"},
    }};
    return boxes;
}

QString OrbBoxLabel(int box) {
    if (box < 0 || box >= kOrbBoxCount) return {};
    const OrbBoxSpec& spec = OrbBoxes()[size_t(box)];
    QString label = QString::fromUtf16(spec.label);
    if (!spec.glyphs) return label;
    // The glyphs are written as their code-page-874 letters; "," between two stays a comma.
    for (const QChar c : QString::fromUtf16(spec.glyphs)) {
        // The Thai letters lie in Unicode at a fixed distance of 0x0D60 from their code-page
        // bytes: U+0E42 becomes 0xE2. Other characters, such as "*" or "Q", go in with their own
        // code.
        if (c == u',') label += c;
        else if (c.unicode() >= 0x0E01 && c.unicode() <= 0x0E5B) label += platform::GlyphChar(c.unicode() - 0x0D60);
        else label += platform::GlyphChar(c.unicode());
    }
    return label;
}

// The twins hold the numbers as stored, without the margin LoadOptions adds. Passing them through
// a number also tidies the text: " 07500" becomes "7500". A part that is absent or no whole number
// leaves its twin alone.
void LoadOrbTwins(const QString& orbAspect, const QString& orbSoftAspect, std::array<QString, kOrbBoxCount>& twins) {
    const QStringList hard = orbAspect.split(u',');
    const QStringList soft = orbSoftAspect.split(u',');
    for (int b = 0; b < kOrbBoxCount; ++b) {
        const OrbBoxSpec& spec = OrbBoxes()[size_t(b)];
        const QStringList& parts = QLatin1String(spec.valueName) == QLatin1String("OrbAspect") ? hard : soft;
        if (spec.part < parts.size())
            if (const auto v = WholeNumber(parts[spec.part])) twins[size_t(b)] = QString::number(*v);
    }
    // Runs after the stored values are in, so a fallback fills only a twin that is still empty;
    // boxes with a null emptyTwin may stay empty.
    for (int b = 0; b < kOrbBoxCount; ++b) {
        const char* empty = OrbBoxes()[size_t(b)].emptyTwin;
        if (empty && twins[size_t(b)].isEmpty()) twins[size_t(b)] = QString::fromLatin1(empty);
    }
}

// Point, slash and blank all become the separator, so typing 2.05 gives 2:05. A null character
// means the key is not accepted.
QChar OrbKeyChar(QChar c) {
    if (engine::IsDigit(c)) return c;
    if (c == u'-' || c == u':') return c;
    if (c == u'.' || c == u'/' || c == u' ') return u':';
    return QChar();
}

// Turns typed degrees, or degrees and minutes, into arc-seconds: "2:05" gives 2 * 3600 + 5 * 60 =
// 7500, and "3" gives 10800. A part after a second colon is ignored, while "2:" fails because its
// minutes are empty.
std::optional<int64_t> OrbTextToTwin(const QString& typed, int box) {
    QString text = engine::AsciiDigits(typed);
    // Lets ":30" be read as "0:30", which gives 1800; the empty degrees would otherwise be
    // refused.
    if (text.startsWith(u':')) text.prepend(u'0');
    int64_t twin = 0;
    if (!text.contains(u':')) {
        const auto degrees = WholeNumber(text);
        if (!degrees || *degrees > 1000000 || *degrees < -1000000) return std::nullopt;
        // Full turns drop out, so 361 degrees gives 3600. The remainder keeps its sign, so a
        // negative entry stays negative until the limits below.
        twin = (*degrees * 3600) % kFullCircle;
    } else {
        const QStringList parts = text.split(u':');
        const auto degrees = WholeNumber(parts[0]);
        const auto minutes = WholeNumber(parts[1]);
        if (!degrees || !minutes || std::abs(*degrees) > 1000000 || std::abs(*minutes) > 1000000) return std::nullopt;
        twin = (*degrees * 3600 + *minutes * 60) % kFullCircle;
    }
    // The percentage box leaves before the limits, so its result can be negative or above
    // kMaxTypedOrb.
    if (box == kOrbPercentBox) return twin;
    if (twin > kMaxTypedOrb) twin = kMaxTypedOrb;
    if (twin < 0) twin = 0;
    return twin;
}

QString OrbBoxText(int64_t twin) { return engine::FormatDegMin(engine::Angle(twin)); }

// Writes the twins over the loaded orbs, which removes the load margin: 7530 becomes 7500 again,
// ready for SaveOptions. The percentage comes from its own text, not from a twin.
void ApplyOrbBoxes(const std::array<QString, kOrbBoxCount>& twins, const QString& percentText, Options& options) {
    for (int b = 0; b < kOrbPercentBox; ++b) {
        const OrbBoxSpec& spec = OrbBoxes()[size_t(b)];
        const auto v = WholeNumber(twins[size_t(b)]);
        // An empty, negative or too large twin leaves its group as it is in Options, margin
        // included if it was loaded.
        if (!v || *v < 0 || *v > kMaxStoredOrb) continue;
        for (int k = 0; k < spec.orbCount; ++k) options.AspectOrbs[size_t(spec.orbs[size_t(k)])] = int32_t(*v);
    }
    if (const auto p = WholeNumber(percentText); p && *p >= 0 && *p <= kMaxOrbPercent) options.OrbPercent = int32_t(*p);
}

// ---------------------------------------------------------------- option controls

int ButtonCount(OptionGroup group) {
    switch (group) {
    case OptionGroup::FontSize: return 5;
    case OptionGroup::SolarAngle: return 3;
    default: return 2;
    }
}

// Gives the button to press for a stored value, or -1 when none fits. Font size 0 counts as 8, and
// 9 to 12 are buttons 1 to 4. HouseWorld and SolarAngle have a catch-all button and never give -1.
int ButtonForValue(OptionGroup group, int value) {
    switch (group) {
    case OptionGroup::HouseWorld: return value == 2 ? 0 : 1;
    case OptionGroup::FontSize:
        if (value == 0 || value == 8) return 0;
        if (value >= 9 && value <= 12) return value - 8;
        return -1;
    case OptionGroup::SolarAngle: return value == 0 ? 0 : value == 1 ? 1 : 2;
    case OptionGroup::AxisType:
    case OptionGroup::LunarArcType:
    case OptionGroup::DefaultHouseStar: return value == 0 || value == 1 ? value : -1;
    }
    return -1;
}

// Not an exact inverse of ButtonForValue: a HouseWorld of 1 shows as button 1 and reads back as 0.
// A button of -1 still yields a value, such as 12 for FontSize, so a caller that wants to keep an
// unmatched value must test for -1 first.
int ValueForButton(OptionGroup group, int button) {
    switch (group) {
    case OptionGroup::HouseWorld: return button == 1 ? 0 : 2;
    case OptionGroup::FontSize: return button >= 0 && button <= 3 ? 8 + button : 12;
    case OptionGroup::SolarAngle: return button == 0 ? 0 : button == 1 ? 1 : 2;
    case OptionGroup::AxisType:
    case OptionGroup::LunarArcType:
    case OptionGroup::DefaultHouseStar: return button == 0 ? 0 : 1;
    }
    return 0;
}

const std::array<OptionBoxSpec, 17>& OptionBoxes() {
    // The third column must be the value name that the option tables in options.cpp pair with the
    // same member. LoadOptions sets DefaultAdjustSeason to 1 every time, so that box is ticked
    // again after a load.
    static const std::array<OptionBoxSpec, 17> boxes = {{
        {"chkMinAspect", u"ใช้มุมสัมพันธ์ 22:30", "MinAspect", &Options::MinAspect},
        {"CheckSolarReturn", u"ตั้งสถานที่ดวงทินวรรษตามดวงกำเนิด", "SolarReturn", &Options::SolarReturnOption},
        {"chkOrbMidPoint", u"A/B=C/D วังกะไม่เกิน 1", "OrbMidPoint", &Options::OrbMidPoint},
        {"chkOrbSingle2230", u"มุม 22:30 ปัจจัยเดี่ยววังกะ=มุม 45", "OrbSingle2230", &Options::OrbSingle2230},
        {"CheckPersession", u"ตัดอายนางศ์ลาหิรี", "Persession", &Options::Persession},
        {"CheckAxis45", u"Plot เส้นองศาในจานคำนวณ", "DefaultAxis45", &Options::DefaultAxis45},
        {"ChkAngle15", u"แสดงมุม 15 องศา ใน SoftAspect", "DefaultChkAngle15", &Options::DefaultChkAngle15},
        {"CheckV1V2", u"หน้า A/B แสดงโค้ง V1,V2 พร้อมกัน", "DefaultChkV1V2", &Options::DefaultChkV1V2},
        {"CheckMeridianProgress", u"คำนวณ Mp,ASp ด้วยปัจจัย Progressions", "DefaultMeridianProgress",
         &Options::DefaultMeridianProgress},
        {"CheckASPjorn", u"คำนวณ ASp เป็นลัคนาจร", "DefaultCheckASPjorn", &Options::DefaultCheckASPjorn},
        {"CheckDefaultAdjustSeason", u"ปรับค่าดวงสงกรานต์", "DefaultAdjustSeason", &Options::DefaultAdjustSeason},
        {"CheckPlanetaryEng", u"พระเคราะห์สนธิ(English)", "DefaultCheckPlanetaryEng", &Options::DefaultCheckPlanetaryEng},
        {"CheckMPperYear", u"ตั้ง MC,AS Progression 1 ปี~1องศา", "DefaultCheckMPperYear", &Options::DefaultCheckMPperYear},
        {"CheckAutoUpdate", u"Auto check Software update", "DefaultAutoUpdate", &Options::DefaultAutoUpdate},
        {"CheckLALM", u"LA,LM ปรับตาม Lat-Long", "DefaultLocalMeridian", &Options::DefaultLocalMeridian},
        {"CheckAries", u"เปลี่ยน Vx เป็นอยนางศ์", "DefaultAries", &Options::DefaultAries},
        {"chkPicPlot72", u"แสดงจุดมุม 72,144", "PicPlot72", &Options::PicPlot72},
    }};
    return boxes;
}

// ---------------------------------------------------------------- user points

QString FormulaBoxStored(const QString& text) {
    // replace() changes the string in place, so it works on a copy. The comma separates the parts
    // of the stored list and must not occur inside a formula: "a,b" is stored as "a;b".
    QString s = text;
    return s.replace(u',', u';');
}

QString StringUserFormulaText(const UserPointRows& rows) {
    QStringList parts;
    for (const QString& f : rows.formulas) parts << FormulaBoxStored(f.trimmed());
    // After the nine formulas this gives 13 parts, the length by which LoadOptions and
    // LoadUserPointRows recognise a text that carries the special-point set name at index 11.
    parts << rows.setName << QStringLiteral("__") << rows.specialSetName.trimmed() << QStringLiteral("__");
    return parts.join(u',');
}

QString IntUserFormulaText(const UserPointRows& rows) {
    QString out;
    for (int v : rows.shown) out += QString::number(v) + u',';
    return out + QStringLiteral("__");
}

QString PositionUserFormulaText(const UserPointRows& rows) {
    QString out;
    // Anything but 0 or 1 is written as 2, the same rule LoadUserPointRows applies to the numbers
    // it reads.
    for (int p : rows.rings) out += QString::number(p == 0 || p == 1 ? p : 2) + u',';
    return out + QStringLiteral("__");
}

// The three texts are independent: one that is missing leaves its rows as they were while the
// others still load.
void LoadUserPointRows(const QString& stringUserFormula, const QString& intUserFormula,
                       const QString& positionUserFormula, UserPointRows& rows) {
    if (stringUserFormula != RegistryErrorText) {
        const QStringList parts = stringUserFormula.split(u',');
        for (int i = 0; i < kUserPointCount && i < parts.size(); ++i) {
            QString f = parts[i];
            // Undoes FormulaBoxStored, so "a;b" shows as "a,b".
            rows.formulas[size_t(i)] = f.replace(u';', u',');
        }
        // Cleared first, so a shorter text without this name does not leave the one from an
        // earlier load standing.
        rows.specialSetName.clear();
        if (parts.size() > 9)
            rows.setName = parts[9].contains(QStringLiteral("__")) ? kDefaultUserSetName : parts[9];
        if (parts.size() >= 13) rows.specialSetName = parts[11];
    }
    if (intUserFormula != RegistryErrorText) {
        const QStringList parts = intUserFormula.split(u',');
        for (int i = 0; i < kUserPointCount && i < parts.size(); ++i)
            if (const auto v = WholeNumber(parts[i]); v && (*v == 0 || *v == 1)) rows.shown[size_t(i)] = int(*v);
    }
    if (positionUserFormula != RegistryErrorText) {
        const QStringList parts = positionUserFormula.split(u',');
        for (int i = 0; i < kUserPointCount && i < parts.size(); ++i) {
            const auto v = WholeNumber(parts[i]);
            if (!v) continue;
            rows.rings[size_t(i)] = *v == 0 ? 0 : *v == 1 ? 1 : 2;
        }
    }
}

// Keeps both list characters out of typed formulas: a typed comma would end up as a separator, and
// a typed ";" would come back from storage as a comma.
QChar FormulaKeyChar(QChar c) {
    if (c == u',') return u':';
    if (c == u';') return u'.';
    return c;
}

QString PlaceDropFormula(const QString& lat, const QString& ns, const QString& latN, const QString& lon,
                         const QString& ew, const QString& lonN, const QString& zone, const QString& location) {
    // With 13, N, 45, 100, E, 30, 7 and "Bangkok, Thailand" the result is "LA
    // 13N45:100E30:7:Bangkok,Thailand".
    QString place = location;
    place.replace(QStringLiteral(", "), QStringLiteral(","));
    return QStringLiteral("LA ") + lat + ns + latN + u':' + lon + ew + lonN + u':' + zone + u':' + place;
}

// ---------------------------------------------------------------- default places

QString DefaultPlaceString(int listPosition, const std::array<QString, 9>& placeFields) {
    // List positions count from 0 and stored numbers from 1; a negative position, meaning no
    // selection, is taken as the first entry.
    const int number = (listPosition < 0 ? 0 : listPosition) + 1;
    QString out = QString::number(number);
    // Below number 78 the fields are replaced by "x" and the number alone identifies the place:
    // position 4 gives "5" and nine "x" parts. Position 77 is the first whose fields are written
    // out.
    for (const QString& f : placeFields) out += u'|' + (number < 78 ? QStringLiteral("x") : f);
    return out + QStringLiteral("|___");
}

}  // namespace shell

namespace shell {

QStringList RichTextFontNames(const QStringList& installedFamilies) {
    // These five lead the list whether installed or not. None ends in "UPC" or "New", so the loop
    // below cannot add one of them again.
    QStringList names{QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Times New Roman")};
    QString walked;   // the names added from the installed list so far, run together
    for (const QString& family : installedFamilies) {
        if (!family.endsWith(QLatin1String("UPC")) && !family.endsWith(QLatin1String("New"))) continue;
        // Skips a family already added, so a name installed twice is listed once.
        if (walked.contains(family)) continue;
        walked += family;
        names << family;
    }
    return names;
}

const QStringList& RichTextFontSizes() {
    static const QStringList sizes{QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
                                   QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                                   QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20")};
    return sizes;
}

std::optional<double> RichTextFontSize(const QString& entry) {
    bool ok = false;
    const double size = engine::AsciiDigits(entry.trimmed()).toDouble(&ok);
    if (!ok || !(size >= 1.0 && size <= 1638.0)) return std::nullopt;
    return size;
}

}  // namespace shell
