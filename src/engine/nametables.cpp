/*
 * Fills one process-wide set of text and number tables for factors, signs, houses, rings, days and
 * months, and answers bounds-checked lookups in it. Constant rows are decoded into the tables by
 * two fills that do not read each other's results; the tables are built on the first request.
 * Factors are numbered from 0 with the Vertex last, but the point name table puts the Vertex in
 * column 0, so lookups by factor shift the index first. The ruler setters later change a few
 * entries in place, and readers see this through the same object.
 */
#include "engine/nametables.h"

#include "engine/chartstate.h"
#include "platform/encoding.h"

#include <initializer_list>

namespace engine {

namespace {

// Joins the characters in the order given, with no separator, so two codes make a two-character
// text.
QString Glyphs(std::initializer_list<int> codes) {
    QString s;
    for (int c : codes) s += platform::GlyphChar(c);
    return s;
}

// Glyph code of factor f (0..21); the Vertex has none.
int FactorGlyphCode(int f) { return f == 0 ? 178 : 190 + f; }

// Only the first six factors and no others have a lower-case code; the rest carry an empty text,
// which is copied into the table as it is.
struct FactorRow { const char* code; const char* thaiCode; const char* english; const char* thai; const char* lower; };

// Column order of PointNameTable: the Vertex first, then factors 0..21.
// The seventh planet's Thai code and names follow the other planets' pattern
// (first two consonants of the Thai name).
const FactorRow kFactorRows[23] = {
    {"Vx", "วท", "Vertex", "เวอร์เทค", ""},
    {"AR", "มษ", "Aries", "เมษ", "ar"},
    {"MC", "มร", "Meridian", "เมอริเดียน", "mc"},
    {"AS", "ลค", "Ascendant", "ลัคนา", "as"},
    {"SU", "อท", "Sun", "อาทิตย์", "su"},
    {"MO", "จท", "Moon", "จันทร์", "mo"},
    {"NO", "รห", "Node", "ราหู", "no"},
    {"ME", "พธ", "Mercury", "พุธ", ""},
    {"VE", "ศก", "Venus", "ศุกร์", ""},
    {"MA", "อง", "Mars", "อังคาร", ""},
    {"JU", "พฤ", "Jupiter", "พฤหัส", ""},
    {"SA", "สร", "Satern", "เสาร์", ""},
    {"UR", "มฤ", "Uranus", "มฤตยู", ""},
    {"NE", "นป", "Neptune", "เนปจูน", ""},
    {"PL", "พล", "Pluto", "พลูโต", ""},
    {"CU", "คป", "Cupido", "คิวปิโด", ""},
    {"HA", "ฮด", "Hades", "ฮาเดส", ""},
    {"ZE", "ซอ", "Zeus", "เซอุส", ""},
    {"KR", "คร", "Kronos", "โครโนส", ""},
    {"AP", "อพ", "Apollon", "อาพอลลอน", ""},
    {"AD", "อด", "Admetos", "แอดเมตอส", ""},
    {"VU", "วค", "Vulcanus", "วัลคานุส", ""},
    {"PO", "พซ", "Poseidon", "โพไซดอน", ""},
};

// Rows stand in zodiac order, because the row index is the sign number used to compute the column.
struct SignRow { const char* code; const char* thaiCode; const char* english; const char* thai; };
const SignRow kSignRows[12] = {
    {"ARI", "มษ", "Aries", "ราศีเมษ"},       {"TAU", "พภ", "Taurus", "ราศีพฤษภ"},
    {"GEM", "มถ", "Gemini", "ราศีมิถุน"},     {"CAN", "กฎ", "Cancer", "ราศีกรกฎ"},
    {"LEO", "สห", "Leo", "ราศีสิงห์"},        {"VIR", "กย", "Virgo", "ราศีกันย์"},
    {"LIB", "ตล", "Libra", "ราศีตุล"},        {"SCO", "พจ", "Scopio", "ราศีพิจิก"},
    {"SAG", "ธน", "Sagittarius", "ราศีธนู"},  {"CAP", "มก", "Capricon", "ราศีมกร"},
    {"AQU", "กภ", "Aqurius", "ราศีกุมภ์"},    {"PIS", "มน", "Pisces", "ราศีมีน"},
};

// Start values of the rulers; a sign with two modern rulers lists both glyphs.
const int16_t kClassicalRulers[12] = {8, 7, 6, 4, 3, 6, 7, 8, 9, 10, 10, 9};
// Holds a single factor per sign, so it differs from the classical row only at signs 7, 10 and 11.
// The second ruler of those signs appears only in the letters.
const int16_t kModernRulers[12] = {8, 7, 6, 4, 3, 6, 7, 13, 9, 10, 11, 12};

// For the signs with two rulers the modern one comes first: sign 7 gives factor 13 and then 8,
// glyph codes 203 and 198. The first glyph must agree with kModernRulers, which supplies the
// numeric ruler.
QString ModernRulerLetters(int sign) {
    switch (sign) {
    case 7: return Glyphs({FactorGlyphCode(13), FactorGlyphCode(8)});
    case 10: return Glyphs({FactorGlyphCode(11), FactorGlyphCode(10)});
    case 11: return Glyphs({FactorGlyphCode(12), FactorGlyphCode(9)});
    default: return Glyphs({FactorGlyphCode(kModernRulers[sign])});
    }
}

}  // namespace

// Running this again on a filled table puts the sign rulers back to their start values, undoing
// both ruler options. User point formulas 0 to 9 are left untouched.
void InitNameTables(NameTables& t) {
    const char* dayNames[7] = {"อาทิตย์", "จันทร์", "อังคาร", "พุธ", "พฤหัส", "ศุกร์", "เสาร์"};
    const char* dayAbbrevs[7] = {"อา", "จ", "อ", "พ", "พฤ", "ศ", "ส"};
    for (int i = 0; i < 7; ++i) {
        // Index 0 stays empty because these days count from 1.
        t.ThaiDayNames[i + 1] = QString::fromUtf8(dayNames[i]);
        t.ThaiDayAbbrevs[i + 1] = QString::fromUtf8(dayAbbrevs[i]);
    }
    // This array has a different origin from the Thai ones: Tuesday is index 0 here but 3 there,
    // so a day index cannot be shared between them.
    const char* english[7] = {"Tu", "We", "Th", "Fr", "Sa", "Su", "Mo"};
    for (int i = 0; i < 7; ++i) t.EnglishDayAbbrevs[i] = QString::fromLatin1(english[i]);

    t.GenderNames = {QStringLiteral("เพศหญิง"), QStringLiteral("เพศชาย"), QStringLiteral("ไม่ระบุเพศ")};

    for (int f = 0; f < 23; ++f) {
        // The rows start with the Vertex, so factor 0 reads row 1 and factor 22 wraps round to row
        // 0.
        t.FactorNames[0][f] = QString::fromUtf8(kFactorRows[(f + 1) % 23].thai);
        t.FactorGlyphs[f] = f == Vx ? QStringLiteral("Vx") : Glyphs({FactorGlyphCode(f)});
        // Copies the glyph set just above, so that assignment has to come first.
        t.FactorNames[1][f] = t.FactorGlyphs[f];
    }
    t.FactorNames[0][kManualFactor] = QStringLiteral("Manual");
    t.FactorNames[1][kManualFactor].clear();

    // Number and letters are filled as a pair; code that changes one must change the other, as the
    // setters below do.
    for (int s = 0; s < 12; ++s) {
        t.SignRulers[0][s] = kClassicalRulers[s];
        t.SignRulerLetters[0][s] = Glyphs({FactorGlyphCode(kClassicalRulers[s])});
        t.SignRulers[1][s] = kModernRulers[s];
        t.SignRulerLetters[1][s] = ModernRulerLetters(s);
    }

    // The same letters recur in separate blocks, so position matters: RingLetter starts at index
    // 6, where ring 0 is "r", ring 3 is "c" and ring 10 is "v2".
    t.RingGlyphs = {
        Glyphs({213}), Glyphs({215}), Glyphs({214}),
        "r", "v", "t",
        "r", "t", "v", "c", "s", "m", "n",
        "r", "t", "v", "v2",
    };
    auto directedLabel = [](int code) { return QStringLiteral("v") + platform::GlyphChar(code) + QLatin1Char(' '); };
    // The empty text at index 8 keeps the place, so that "c " falls at index 9, as "c" does in
    // RingSuffixes.
    t.RingLabels = {
        "R ", "T ", directedLabel(216), directedLabel(217), directedLabel(218), "p ",
        directedLabel(221), directedLabel(223), "", "c ", "s ", "m ", "n ",
    };
    t.RingSuffixes = {
        "r", "t", "v1", "v2", "v3", "p", "v6", "v7", "v8", "c",
        QStringLiteral("กำเนิด"), QStringLiteral("จร"), QStringLiteral("โค้ง"),
    };

    const char* userPoints[11] = {"LMr", "LAr", "-LMr", "-LAr", "LMt", "LAt", "-LMt", "-LAt", "VXr", "VXt", "VXv"};
    for (int i = 0; i < 11; ++i) t.UserPointFormulas[10 + i] = QString::fromLatin1(userPoints[i]);
}

// The three blocks fill 23 + 12 + 12 = 47 columns. Houses and signs get no lower-case code, so
// that row stays empty from column 23 on.
void InitPointNames(NameTables& t) {
    for (int c = 0; c < 23; ++c) {
        const FactorRow& r = kFactorRows[c];
        t.PointNameTable[NameCode][c] = QString::fromUtf8(r.code);
        t.PointNameTable[NameThaiCode][c] = QString::fromUtf8(r.thaiCode);
        t.PointNameTable[NameEnglish][c] = QString::fromUtf8(r.english);
        t.PointNameTable[NameThai][c] = QString::fromUtf8(r.thai);
        t.PointNameTable[NameLowerCode][c] = QString::fromUtf8(r.lower);
    }
    for (int h = 1; h <= 12; ++h) {
        const int c = 22 + h;
        // Codes are padded to two digits while the names are not: house 3, in column 25, has the
        // code "03" and the name "House 3".
        const QString number = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        t.PointNameTable[NameCode][c] = number;
        t.PointNameTable[NameThaiCode][c] = number;
        t.PointNameTable[NameEnglish][c] = QStringLiteral("House %1").arg(h);
        t.PointNameTable[NameThai][c] = QStringLiteral("เรือนที่ %1").arg(h);
    }
    for (int s = 0; s < 12; ++s) {
        const int c = kFirstSignColumn + s;
        t.PointNameTable[NameCode][c] = QString::fromUtf8(kSignRows[s].code);
        t.PointNameTable[NameThaiCode][c] = QString::fromUtf8(kSignRows[s].thaiCode);
        t.PointNameTable[NameEnglish][c] = QString::fromUtf8(kSignRows[s].english);
        t.PointNameTable[NameThai][c] = QString::fromUtf8(kSignRows[s].thai);
    }

    const char* houseNames[12] = {"ตนุ", "กฎุมภะ", "สหัชชะ", "พันธุ", "ปุตตะ", "อริ",
                                  "ปัตนิ", "มรณะ", "ศุภะ", "กัมมะ", "ลาภะ", "วินาสนะ"};
    const char* monthNames[12] = {"มกราคม", "กุมภาพันธ์", "มีนาคม", "เมษายน", "พฤษภาคม", "มิถุนายน",
                                  "กรกฎาคม", "สิงหาคม", "กันยายน", "ตุลาคม", "พฤศจิกายน", "ธันวาคม"};
    for (int i = 0; i < 12; ++i) {
        t.ThaiHouseNames[i + 1] = QString::fromUtf8(houseNames[i]);
        t.ThaiMonthNames[i + 1] = QString::fromUtf8(monthNames[i]);
    }

    // Name and code share the row index, and that index is the selection number, so inserting a
    // row would shift the meaning of each later one.
    const char* systems[17][2] = {
        {"Equal", "E"},        {"Placidus", "P"},       {"Koch", "K"},          {"Meridian", "X"},
        {"Not Equal(MC)", "MC"}, {"Porphyrius", "O"},   {"Regiomontanus", "R"}, {"Campanus", "C"},
        {"Vehlow equal ", "V"}, {"Whole sign ", "W"},   {"Topocentric", "T"},   {"Alcabitus", "B"},
        {"Morinus", "M"},      {"Krusinski-Pisa", "U"}, {"Classical", "CS"},    {"Hindu Bhava", "VD"},
        {"Thai", "TH"},
    };
    for (int i = 0; i < 17; ++i) {
        t.HouseSystemNames[i] = QString::fromLatin1(systems[i][0]);
        t.HouseSystemCodes[i] = QString::fromLatin1(systems[i][1]);
    }

    // An entry may hold two digits parted by a comma, and digits repeat ("1" stands for factors 1,
    // 2 and 3), so a digit does not identify one factor.
    const char* digits[22] = {"0", "1", "1", "1", "2", "0,2", "5", "6", "9", "3,5", "8",
                              "0,4", "7", "0,5", "2,6", "7", "8", "1,9", "5", "0", "3", "4"};
    for (int f = 0; f < 22; ++f) t.FactorDigitCodes[f] = QString::fromLatin1(digits[f]);

    t.RingRadius = {119, 199, 159, 159};
}

void FillNameTables(NameTables& t) {
    InitNameTables(t);
    InitPointNames(t);
}

namespace {
// The static local is built once, on the first call, even if threads race to it. Later writes
// through MutableNames have no lock of their own.
NameTables& Instance() {
    static NameTables tables = [] {
        NameTables t;
        FillNameTables(t);
        return t;
    }();
    return tables;
}
}  // namespace

const NameTables& Names() { return Instance(); }
NameTables& MutableNames() { return Instance(); }

void SetNodeRulesAquarius(NameTables& t, bool on) {
    t.SignRulers[0][10] = on ? NO : SA;
    t.SignRulerLetters[0][10] = Glyphs({FactorGlyphCode(on ? NO : SA)});
}

// Signs 0 and 7 change together, so Pluto moves from one to the other. The numeric slot of sign 0
// holds PL alone; MA shows only in its letters.
void SetPlutoRulesAries(NameTables& t, bool on) {
    if (on) {
        t.SignRulers[1][0] = PL;
        t.SignRulerLetters[1][0] = Glyphs({FactorGlyphCode(PL), FactorGlyphCode(MA)});
        t.SignRulers[1][7] = MA;
        t.SignRulerLetters[1][7] = Glyphs({FactorGlyphCode(MA)});
    } else {
        t.SignRulers[1][0] = kModernRulers[0];
        t.SignRulerLetters[1][0] = ModernRulerLetters(0);
        t.SignRulers[1][7] = kModernRulers[7];
        t.SignRulerLetters[1][7] = ModernRulerLetters(7);
    }
}

// Takes a table column, not a factor number: column 0 is the Vertex and factor 0 is column 1.
QString PointName(const NameTables& t, int row, int column) {
    if (row < 0 || row >= kPointNameRows || column < 0 || column >= kPointNameColumns) return {};
    return t.PointNameTable[row][column];
}

int PointNameColumnOfFactor(int factor) { return ValidFactor(factor) ? (factor + 1) % 23 : -1; }

// The -1 for an invalid factor must be caught before indexing.
QString FactorCode(const NameTables& t, int factor) {
    const int c = PointNameColumnOfFactor(factor);
    return c < 0 ? QString() : t.PointNameTable[NameCode][c];
}

// FactorGlyphs is indexed by the factor itself, without the column shift.
QString FactorGlyph(const NameTables& t, int factor) {
    return ValidFactor(factor) ? t.FactorGlyphs[factor] : QString();
}

QString SignCode(const NameTables& t, int sign) {
    return sign >= 0 && sign < 12 ? t.PointNameTable[NameCode][kFirstSignColumn + sign] : QString();
}

QString SignThaiCode(const NameTables& t, int sign) {
    return sign >= 0 && sign < 12 ? t.PointNameTable[NameThaiCode][kFirstSignColumn + sign] : QString();
}

// The lower bound is 6, not 0: ring -1 would give index 5, which exists but belongs to another
// block, so it yields an empty text.
QString RingLetter(const NameTables& t, int ring) {
    const int i = ring + 6;
    return i >= 6 && i < int(t.RingGlyphs.size()) ? t.RingGlyphs[i] : QString();
}

}  // namespace engine
