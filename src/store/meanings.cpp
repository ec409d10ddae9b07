/*
 * Reads a folder of tab-separated meaning texts, checks them and turns the accepted rows into the
 * sources of the database tables. ReadMeaningSources drives one Reader through the release number,
 * the person list and the family files, and then through checks across files that depend on the
 * indexes filled by then. A fault does not stop the run: it is added to the refusals, which are
 * sorted at the end. The codes of a key decide its family, its type and the numbers it may take,
 * so file, key and cid are checked against each other.
 */
#include "meanings.h"
#include "tablefield.h"

#include "engine/nametables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace store {

namespace {
// The position plus 1 is the factor code, AR = 1 to PO = 22. These codes are written to the
// tables, so the order must not change.
constexpr std::array<const char*, 22> kCodes = {"AR", "MC", "AS", "SU", "MO", "NO", "ME", "VE", "MA", "JU", "SA",
                                                 "UR", "NE", "PL", "CU", "HA", "ZE", "KR", "AP", "AD", "VU", "PO"};
// The position plus 35 is the sign code. DegreeOf relies on the same order, with 30 degrees to a
// sign.
constexpr std::array<const char*, 12> kSigns = {"ARI", "TAU", "GEM", "CAN", "LEO", "VIR",
                                                "LIB", "SCO", "SAG", "CAP", "AQU", "PIS"};
// These numbers must agree with the positions in kCodes above.
constexpr int kAR = 1;
constexpr int kMC = 2;
constexpr int kSU = 4;
constexpr int kMO = 5;
constexpr int kNO = 6;
constexpr int kPL = 14;
constexpr int kPO = 22;
constexpr int kFirstHouse = 23;   // house 1; house n is 22 + n
constexpr int kFirstSign = 35;    // Aries; sign s (0..11) is 35 + s
constexpr int kDegrees = 360;

// The families in file order; a key's family follows from its codes alone.
enum Family {
    // The values index kFamilies, the list from MeaningFamilies and the read flags of
    // ReadMeaningSources, so all of them must keep one order.
    Factors, Midpoints, Reflections, Pictures, Doubled, Houses, Signs, Specials, Degrees,
    FamilyCount, NoFamily = FamilyCount
};
// The field count includes the English column, and a count of 4 is also how the checks recognise a
// family that has English texts.
struct FamilyFormat {
    const char* file;
    const char* header;
    MeaningTable table;
    int fields;
};
// One entry for each Family value, in the order of the enum. The header is compared as a whole
// line, tabs included.
constexpr std::array<FamilyFormat, FamilyCount> kFamilies = {{
    {"factors.tsv", "cid\tkey\tthai\tenglish", MeaningTable::Formula, 4},
    {"midpoints.tsv", "cid\tkey\tthai\tenglish", MeaningTable::Formula, 4},
    {"reflections.tsv", "cid\tkey\tthai\tenglish", MeaningTable::Formula, 4},
    {"pictures.tsv", "cid\tkey\tthai\tenglish", MeaningTable::Formula, 4},
    {"doubled.tsv", "cid\tkey\tthai\tenglish", MeaningTable::Formula, 4},
    {"houses.tsv", "cid\tkey\tthai", MeaningTable::Formula, 3},
    {"signs.tsv", "cid\tkey\tthai", MeaningTable::Formula, 3},
    {"special.tsv", "key\tthai", MeaningTable::Special, 2},
    {"degrees.tsv", "sid\tdegree\tthai", MeaningTable::SabianSymbols, 3},
}};

QLatin1String FileOf(Family f) { return QLatin1String(kFamilies[size_t(f)].file); }

// The families whose texts read a combination of factors.
bool IsReadingFamily(Family f) { return f == Midpoints || f == Pictures || f == Doubled; }

bool IsFactor(int c) { return c >= kAR && c <= kPO; }
// AR to PL: the factors the lists use while the hypothetical planets are off.
bool IsMainFactor(int c) { return c >= kAR && c <= kPL; }
// AR, MC, AS, SU, MO, NO: the frames of the houses and the factors of the specials.
bool IsPersonal(int c) { return c >= kAR && c <= kNO; }
bool IsHouse(int c) { return c >= kFirstHouse && c < kFirstHouse + 12; }
bool IsSign(int c) { return c >= kFirstSign && c < kFirstSign + 12; }

// Sorts codes into a family by looking at the first code, then the second, then the third. For
// example (4, 32, 1) is SU in house 10 from AR and belongs to Houses, (4, 5, 0) to Midpoints, (4,
// 5, 14) to Pictures, (4, 4, 5) to Doubled and (1, 1, 5) to Reflections. NoFamily means that the
// combination is outside the scope.
Family FamilyOfCodes(const MeaningCodes& k) {
    const int a = k.code1, b = k.code2, c = k.code3;
    if (IsSign(a)) return b == 0 && c == 0 ? Signs : NoFamily;                    // the sign (S, 0, 0)
    if (!IsFactor(a)) return NoFamily;
    // A factor MC..PL in a house counted from a personal point other than itself.
    if (IsHouse(b)) return a >= kMC && a <= kPL && IsPersonal(c) && c != a ? Houses : NoFamily;
    if (IsSign(b)) return a >= kMC && c == 0 ? Signs : NoFamily;                  // MC..PO in a sign
    if (b == 0) return c == 0 ? Factors : NoFamily;          // general meaning (X, 0, 0)
    if (!IsFactor(b)) return NoFamily;
    if (c == 0) return a == b ? Factors : Midpoints;          // own row (X, X, 0), midpoint
    if (!IsFactor(c)) return NoFamily;
    // Tested before the general case of equal codes, which excludes AR. Reflections take a third
    // factor up to PO, while doubled pairs and pictures stop at PL.
    if (a == kAR && b == kAR) return c >= kMC ? Reflections : NoFamily;
    if (a == b) return a >= kMC && a <= kPL && IsMainFactor(c) && c != a ? Doubled : NoFamily;
    // The third factor must differ from both factors of the pair, so SU+MO-SU is in no family.
    return IsMainFactor(a) && IsMainFactor(b) && IsMainFactor(c) && c != a && c != b ? Pictures : NoFamily;
}

// One key whatever the order of its pair: the lookups read A/B and B/A alike.
MeaningCodes Canonical(const MeaningCodes& k) {
    // Only two factors form a pair that can be swapped. With a house or a sign as second code the
    // positions have different meanings and stay as they are; (5, 4, 14) becomes (4, 5, 14).
    if (k.code2 == 0 || !IsFactor(k.code1) || !IsFactor(k.code2)) return k;
    return {std::min(k.code1, k.code2), std::max(k.code1, k.code2), k.code3};
}

// Gives each code eight bits, which is enough because the highest code is 46: (4, 5, 14) packs to
// 0x04050E. Pairs must be made canonical first where either order should give the same number.
quint32 Packed(const MeaningCodes& k) { return quint32(k.code1) << 16 | quint32(k.code2) << 8 | quint32(k.code3); }

// Returns 0 for an unknown text, which is free for this because factor codes begin at 1. The
// comparison is exact, so lower case is not recognised.
int CodeOf(QStringView two) {
    for (size_t i = 0; i < kCodes.size(); ++i)
        if (two == QLatin1String(kCodes[i])) return int(i) + 1;
    return 0;
}

int SignCodeOf(QStringView three) {
    for (size_t i = 0; i < kSigns.size(); ++i)
        if (three == QLatin1String(kSigns[i])) return kFirstSign + int(i);
    return 0;
}

QString SignList() {
    QStringList out;
    for (const char* s : kSigns) out << QLatin1String(s);
    return out.join(QStringLiteral(", "));
}

// The degree text of a SID: "ARI 1" .. "PIS 30".
QString DegreeOf(int sid) {
    // Needs a SID from 1 to 360, or the sign index leaves its array. SID 31 gives index 1 and
    // degree 1, which is "TAU 1".
    return QLatin1String(kSigns[size_t((sid - 1) / 30)]) + QLatin1Char(' ') + QString::number((sid - 1) % 30 + 1);
}

// The codes of a key of Formula; false, with the reason, when the text is none.
bool ParseKey(const QString& key, MeaningCodes& out, QString* why) {
    // The reason is optional: callers that only ask whether a text is a key pass a null pointer.
    const auto fail = [&](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    const QString notKey = QStringLiteral("not a key: «%1»").arg(key);
    // The house number needs two digits, so SU=1/AR is no key while SU=01/AR is one.
    static const QRegularExpression house(QStringLiteral("^([A-Z]{2})=([0-9]{2})/([A-Z]{2})$"));
    if (const QRegularExpressionMatch m = house.match(key); m.hasMatch()) {
        const int factor = CodeOf(m.capturedView(1)), n = m.capturedView(2).toInt(), frame = CodeOf(m.capturedView(3));
        if (!factor || !frame) return fail(notKey);
        if (n < 1 || n > 12) return fail(QStringLiteral("the house %1 of %2 is outside 01..12").arg(m.captured(2), key));
        // House n has code 22 + n: SU=10/AR becomes (4, 32, 1).
        out = {factor, kFirstHouse - 1 + n, frame};
        return true;
    }
    // A sign has three letters and a factor two, so this pattern and the one for factor keys
    // cannot match the same text. MO/CAN becomes (5, 38, 0), and CAN alone (38, 0, 0).
    static const QRegularExpression sign(QStringLiteral("^(?:([A-Z]{2})/)?([A-Z]{3})$"));
    if (const QRegularExpressionMatch m = sign.match(key); m.hasMatch()) {
        const int s = SignCodeOf(m.capturedView(2));
        if (!s) return fail(QStringLiteral("the sign %1 of %2 is none of %3").arg(m.captured(2), key, SignList()));
        if (!m.hasCaptured(1)) {
            out = {s, 0, 0};
            return true;
        }
        const int factor = CodeOf(m.capturedView(1));
        if (!factor) return fail(notKey);
        out = {factor, s, 0};
        return true;
    }
    // Accepts a single factor, a pair with a slash, or a pair with plus and a third factor after
    // minus. Codes that the text does not give keep the default of MeaningCodes.
    static const QRegularExpression shape(QStringLiteral("^([A-Z]{2})(?:/([A-Z]{2})|\\+([A-Z]{2})-([A-Z]{2}))?$"));
    const QRegularExpressionMatch m = shape.match(key);
    if (!m.hasMatch()) return fail(notKey);
    MeaningCodes k;
    k.code1 = CodeOf(m.capturedView(1));
    if (m.hasCaptured(2)) {
        k.code2 = CodeOf(m.capturedView(2));
        if (!k.code2) return fail(notKey);
    } else if (m.hasCaptured(3)) {
        k.code2 = CodeOf(m.capturedView(3));
        k.code3 = CodeOf(m.capturedView(4));
        if (!k.code2 || !k.code3) return fail(notKey);
    }
    if (!k.code1) return fail(notKey);
    // The caller's codes are written only when the whole key has been understood; every refusal
    // above leaves them unchanged.
    out = k;
    return true;
}

// Why a parsed key is outside the shipped scope, empty when it is inside.
QString ScopeProblem(const QString& key, const MeaningCodes& k) {
    // House keys are looked at first so that a wrong frame gets its own reason instead of the
    // general one below. The frame code is a valid index here because ParseKey refuses an unknown
    // frame.
    if (IsFactor(k.code1) && IsHouse(k.code2)) {
        if (!IsPersonal(k.code3))
            return QStringLiteral("the frame %1 of %2 is none of the six personal points (AR, MC, AS, SU, MO, NO)")
                .arg(QLatin1String(kCodes[size_t(k.code3 - 1)]), key);
        if (k.code3 == k.code1) return QStringLiteral("the factor of %1 stands in its own frame").arg(key);
    }
    if (FamilyOfCodes(k) == NoFamily) return QStringLiteral("the key %1 is outside the scope").arg(key);
    return {};
}

// The cids 11 to 13 and the keys that keep them.
struct KeptCid {
    int cid;
    MeaningCodes codes;
};
// These cids lie among the numbers of Type 1 although their keys are of types 2, 3 and 4.
// MeaningCidProblem therefore looks here before it applies the ranges.
constexpr std::array<KeptCid, 3> kKeptCids = {{{11, {kSU, kFirstHouse + 9, kAR}},   // SU=10/AR
                                               {12, {kMO, kFirstSign + 3, 0}},       // MO/CAN
                                               {13, {kFirstSign, 0, 0}}}};           // ARI

bool IsThaiConsonant(char16_t c) { return c >= 0x0E01 && c <= 0x0E2E; }
// The vowel and tone marks written above or below their consonant.
bool IsThaiMark(char16_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }
// เ แ โ ใ ไ: written before their consonant.
bool IsLeadingVowel(char16_t c) { return c >= 0x0E40 && c <= 0x0E44; }
// Covers the marks, digits and signs of the script as well as its consonants; EnglishTextProblem
// uses it to find any Thai character.
bool IsThaiLetter(char16_t c) { return c >= 0x0E01 && c <= 0x0E5B; }

// Reports the first character that would break the one-row-per-line table or does not belong in a
// text. The Unicode line and paragraph separators count as line breaks too.
QString ControlProblem(const QString& text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\t') return QStringLiteral("a tab in the text");
        if (c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029)
            return QStringLiteral("a line break in the text");
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return QStringLiteral("a control character in the text");
    }
    return {};
}

QString Hex(char16_t c) { return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper(); }


// Writes either the Thai or the English table from the same rows. The English one takes only rows
// of type 1, the type whose files have an English column, and spells the last header word in lower
// case. The list holds pointers into rows, so rows must not change during the call.
QByteArray TableSource(const QList<MeaningRow>& rows, bool english) {
    QList<const MeaningRow*> order;
    for (const MeaningRow& r : rows)
        if (r.table == MeaningTable::Formula && (!english || r.type == 1)) order << &r;
    // Sorting by cid makes the output independent of the family file a row came from.
    std::stable_sort(order.begin(), order.end(), [](const MeaningRow* a, const MeaningRow* b) { return a->cid < b->cid; });
    QByteArray out = english ? "cid\tcode1\tcode2\tcode3\tMean\ttype\n" : "cid\tcode1\tcode2\tcode3\tMean\tType\n";
    for (const MeaningRow* r : order) {
        out += QByteArray::number(r->cid) + '\t' + QByteArray::number(r->codes.code1) + '\t' +
               QByteArray::number(r->codes.code2) + '\t' + QByteArray::number(r->codes.code3) + '\t' +
               EscapeTableField(english ? r->english : r->thai) + '\t' + QByteArray::number(r->type) + '\n';
    }
    return out;
}

// Collects rows and refusals into the MeaningSources it was given, which must outlive it. The
// private hashes record what has been seen while the families are read; the gap, person and
// earlier-text checks look things up there or in the accepted rows, so they have to run after the
// families.
class Reader {
public:
    explicit Reader(MeaningSources& out) : out_(out) {}

    void refuse(const QString& file, int line, const QString& reason) { out_.refusals.append({file, line, reason}); }

    // The lines of an optional table beside the families, its header line first: none
    // when the file is not there, or when it cannot be read or its header is not
    // `header` (then refused, in the words of `headerWords`).
    std::optional<QStringList> readTable(const QString& path, const QString& name, const QString& header,
                                         const QString& headerWords) {
        QFile f(path);
        if (!f.exists()) return std::nullopt;
        if (!f.open(QIODevice::ReadOnly)) {
            refuse(name, 0, QStringLiteral("cannot be read"));
            return std::nullopt;
        }
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // A final line break yields one empty last element, which is no line. Just one is removed,
        // so further empty lines at the end remain and are seen by the callers.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        if (lines.isEmpty() || lines.first() != header) {
            refuse(name, 1, QStringLiteral("the header is not %1 separated by tabs").arg(headerWords));
            return std::nullopt;
        }
        return lines;
    }

    // Takes the first line that is not blank and ignores what follows. It must run before
    // readEarlier, which compares its releases with the number stored here.
    void readRelease(const QString& path) {
        const QString name = QLatin1String(kReleaseFile);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return refuse(name, 0, QStringLiteral("missing"));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString t = lines.at(i).trimmed();
            if (t.isEmpty()) continue;
            bool ok = false;
            const int n = t.toInt(&ok);
            // toInt accepts a leading plus sign, so that spelling is refused separately.
            if (!ok || n < 1 || t.startsWith(QLatin1Char('+')))
                return refuse(name, i + 1, QStringLiteral("the release is no whole number above 0: «%1»").arg(t));
            out_.release = n;
            return;
        }
        refuse(name, 0, QStringLiteral("empty"));
    }

    // False when the file could not be read at all (its keys are then not gaps).
    bool readFamily(const QString& path, Family family) {
        const QString file = FileOf(family);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            refuse(file, 0, QStringLiteral("cannot be read"));
            return false;
        }
        // The decoder is used for its error flag: bytes that are not UTF-8 refuse the file instead
        // of turning into replacement characters in the texts.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(f.readAll());
        if (utf8.hasError()) {
            refuse(file, 0, QStringLiteral("not UTF-8"));
            return false;
        }
        QStringList lines = text.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        const QString header = QLatin1String(kFamilies[size_t(family)].header);
        // A wrong header is refused but the rows are still read, so their own faults appear in the
        // same run and their keys are not reported as gaps.
        if (lines.isEmpty() || lines.first() != header)
            refuse(file, 1, QStringLiteral("the header is not %1 separated by tabs")
                                .arg(QString(header).replace(QLatin1Char('\t'), QStringLiteral(", "))));
        // Index 0 is the header, so the row at index i stands on line i + 1.
        for (int i = 1; i < lines.size(); ++i) readRow(family, i + 1, lines.at(i));
        return true;
    }

    void readRow(Family family, int line, const QString& text) {
        // An empty line is passed over without a refusal.
        if (text.isEmpty()) return;
        const FamilyFormat& format = kFamilies[size_t(family)];
        const QString file = QLatin1String(format.file);
        const QStringList fields = text.split(QLatin1Char('\t'));
        // The Type 1 families may lack their last field: that is a missing English text.
        const int wanted = format.fields, fewest = format.fields == 4 ? 3 : format.fields;
        bool sound = true;
        // The number and key of a row with a wrong number of fields still count, so
        // that its fault is not also reported as a gap.
        if (fields.size() > wanted) {
            refuse(file, line, QStringLiteral("a tab in a text (%1 fields, %2 wanted)").arg(fields.size()).arg(wanted));
            sound = false;
        } else if (fields.size() < fewest) {
            refuse(file, line, QStringLiteral("%1 fields, %2 wanted").arg(fields.size()).arg(wanted));
            sound = false;
        }

        MeaningRow row;
        row.file = file;
        row.line = line;
        row.table = format.table;
        switch (format.table) {
        case MeaningTable::Formula:
            // value() gives an empty string for a field that is not there, so a short row can
            // still pass through the key checks.
            row.key = fields.value(1);
            row.thai = fields.value(2);
            row.english = fields.value(3);
            // The call stands before && sound on purpose: the key and cid have to be registered
            // even when the row already has a fault, and the other order would skip the call. The
            // two cases below do the same.
            sound = readFormulaKey(family, row, fields.at(0)) && sound;
            break;
        case MeaningTable::Special:
            row.key = fields.value(0);
            row.thai = fields.value(1);
            row.type = 0;
            sound = readSpecialKey(row) && sound;
            break;
        case MeaningTable::SabianSymbols:
            row.key = fields.value(1);
            row.thai = fields.value(2);
            row.type = 0;
            sound = readDegree(row, fields.at(0)) && sound;
            break;
        }

        // With a wrong number of fields it is uncertain which text stands in which column, so the
        // text checks are left out.
        if (fields.size() < fewest || fields.size() > wanted) return;
        if (const QString why = ThaiTextProblem(row.thai); !why.isEmpty()) {
            refuse(file, line, QStringLiteral("Thai: ") + why);
            sound = false;
        }
        if (wanted == 4) {
            QString why = EnglishTextProblem(row.english);
            // The person check needs codes that are known to be good, so it waits until the row is
            // sound so far. It also marks the matching line of the person list as read.
            if (why.isEmpty() && sound) why = personProblem(row);
            if (why.isEmpty() && sound) why = EnglishNativeProblem(row.english);
            if (!why.isEmpty()) {
                refuse(file, line, QStringLiteral("English: ") + why);
                sound = false;
            }
        }
        // A row refused already is not refused again for its length.
        if (sound && IsReadingFamily(family) && row.thai.size() < kLeastReadingLength)
            refuse(file, line, QStringLiteral("Thai: %1 characters, fewer than %2: too short to read its combination")
                                   .arg(row.thai.size()).arg(kLeastReadingLength));
        // Rows with a fault in key, number or wording are left out, and later checks do not see
        // them. A reading refused just above for its length alone is still appended.
        if (sound) out_.rows.append(row);
    }

    // The keys whose English may say he or she of a person the words of
    // EnglishPersonProblem miss; read before the families.
    void readPersons(const QString& path) {
        const QString name = QLatin1String(kPersonsFile);
        const std::optional<QStringList> table =
            readTable(path, name, QStringLiteral("key\tperson"), QStringLiteral("key, person"));
        if (!table) return;
        const QStringList& lines = *table;
        for (int i = 1; i < lines.size(); ++i) {
            const int line = i + 1;
            const QStringList f = lines.at(i).split(QLatin1Char('\t'));
            if (f.size() != 2) {
                refuse(name, line, QStringLiteral("%1 fields, 2 wanted").arg(f.size()));
                continue;
            }
            MeaningCodes codes;
            // A text that is no key counts as having no family, so both cases are refused with the
            // same words. Houses and signs are refused as well, because their files have three
            // columns and no English.
            const Family family = ParseKey(f.at(0), codes, nullptr) ? FamilyOfCodes(codes) : NoFamily;
            if (family == NoFamily || kFamilies[size_t(family)].fields != 4) {
                refuse(name, line, QStringLiteral("%1 is no key of a row with an English text").arg(f.at(0)));
                continue;
            }
            if (f.at(1).trimmed().isEmpty()) {
                refuse(name, line, QStringLiteral("no person: say whom the text means"));
                continue;
            }
            // The pair is put in order first, so SU/MO and MO/SU count as the same entry here and
            // when a row is looked up.
            const quint32 key = Packed(Canonical(codes));
            if (const auto seen = persons_.constFind(key); seen != persons_.cend()) {
                refuse(name, line, QStringLiteral("the key %1 twice (first at line %2)").arg(f.at(0)).arg(seen->line));
                continue;
            }
            // The two flags start out false and are set by personProblem when the row of this key
            // is checked.
            persons_.insert(key, {line, f.at(0), false});
        }
    }

    // Why the English of a row says he or she of nobody named; empty when it does
    // not, or when persons.tsv lists the row.
    QString personProblem(const MeaningRow& row) {
        // The wording is checked even for a listed row. The outcome no longer refuses that row but
        // is stored as needed, from which checkPersons finds entries that serve no purpose.
        const QString why = EnglishPersonProblem(row.english);
        const auto listed = persons_.find(Packed(Canonical(row.codes)));
        if (listed == persons_.end()) return why;
        listed->needed = !why.isEmpty();
        listed->read = true;
        return {};
    }

    // A listed key must be a row whose English needs the list: the list stays what a
    // reader has looked at, not a way round the check.
    void checkPersons() {
        const QString name = QLatin1String(kPersonsFile);
        for (auto it = persons_.cbegin(); it != persons_.cend(); ++it) {
            // A row refused for another fault may never reach the person check. Its key is in
            // keys_ nevertheless, so its list entry is not reported as having no row.
            if (!it->read && !keys_.contains(it.key()))
                refuse(name, it->line, QStringLiteral("the key %1 has no row").arg(it->key));
            else if (it->read && !it->needed)
                refuse(name, it->line, QStringLiteral("the English of %1 passes without the list: remove the line").arg(it->key));
        }
    }

    // The texts earlier releases shipped for rows a later one rewrote.
    void readEarlier(const QString& path) {
        // Runs after the families, because each entry is matched to an accepted row and takes that
        // row's numbers. An entry whose row was refused is therefore reported as being in no
        // family.
        const QString name = QLatin1String(kEarlierFile);
        const std::optional<QStringList> table = readTable(path, name, QStringLiteral("release\tkey\tthai\tenglish"),
                                                           QStringLiteral("release, key, thai, english"));
        if (!table) return;
        const QStringList& lines = *table;
        // Where each key of the sources stands; a pair in either order is one key.
        QHash<quint32, const MeaningRow*> formula;
        // Specials and degrees are found by their key as written, since ParseKey does not
        // understand their form. The pointers in both maps stay valid because this method appends
        // to out_.earlier and leaves out_.rows alone.
        QHash<QString, const MeaningRow*> others;
        for (const MeaningRow& r : out_.rows) {
            if (r.table == MeaningTable::Formula) formula.insert(Packed(Canonical(r.codes)), &r);
            else others.insert(r.key, &r);
        }
        QHash<QString, int> seen;
        // The length of a SHA-256 digest in hexadecimal; upper-case letters are refused.
        static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
        for (int i = 1; i < lines.size(); ++i) {
            const int line = i + 1;
            const QStringList f = lines.at(i).split(QLatin1Char('\t'));
            if (f.size() != 4) {
                refuse(name, line, QStringLiteral("%1 fields, 4 wanted").arg(f.size()));
                continue;
            }
            EarlierText e;
            e.line = line;
            bool ok = false;
            e.release = f.at(0).toInt(&ok);
            // The release must lie below the current one. With a current release of 3 the values 1
            // and 2 are accepted; with a current release of 1 no entry can pass.
            if (!ok || e.release < 1 || e.release >= out_.release || f.at(0).startsWith(QLatin1Char('+'))) {
                refuse(name, line, QStringLiteral("the release «%1» is no whole number from 1 to %2, below the current one")
                                       .arg(f.at(0)).arg(out_.release - 1));
                continue;
            }
            const QString& key = f.at(1);
            MeaningCodes codes;
            const MeaningRow* row = nullptr;
            if (ParseKey(key, codes, nullptr)) row = formula.value(Packed(Canonical(codes)));
            if (!row) row = others.value(key);
            if (!row) {
                refuse(name, line, QStringLiteral("the key %1 is in no family of the sources").arg(key));
                continue;
            }
            // Built with the key of the row found, not the key typed here, so the two orders of a
            // pair in the same release are recognised as a repetition.
            const QString twice = f.at(0) + QLatin1Char(' ') + row->key;
            if (seen.contains(twice)) {
                refuse(name, line, QStringLiteral("release %1 and key %2 twice (first at line %3)")
                                       .arg(f.at(0), key).arg(seen.value(twice)));
                continue;
            }
            seen.insert(twice, line);
            bool sound = true;
            // Fields 2 and 3 hold the Thai and the English digest. Either may be empty, but the
            // next check refuses an entry in which both are.
            for (int k = 2; k < 4; ++k)
                if (!f.at(k).isEmpty() && !digest.match(f.at(k)).hasMatch()) {
                    refuse(name, line, QStringLiteral("the %1 digest is not 64 lower-case hex digits")
                                           .arg(k == 2 ? QStringLiteral("Thai") : QStringLiteral("English")));
                    sound = false;
                }
            if (f.at(2).isEmpty() && f.at(3).isEmpty()) {
                refuse(name, line, QStringLiteral("no digest"));
                sound = false;
            }
            if (!f.at(3).isEmpty() && row->english.isEmpty()) {
                refuse(name, line, QStringLiteral("an English digest for %1, which has no English text").arg(key));
                sound = false;
            }
            if (!sound) continue;
            // Copies the row's identity into the entry, so EarlierTableSource can write it without
            // looking at keys or rows again.
            e.table = row->table;
            e.cid = row->cid;
            e.codes = row->codes;
            e.type = row->type;
            e.special = row->special;
            e.sid = row->sid;
            e.thai = f.at(2).toLatin1();
            e.english = f.at(3).toLatin1();
            out_.earlier.append(e);
        }
    }

    // The cid and key of a row of Formula; false when either is refused.
    bool readFormulaKey(Family family, MeaningRow& row, const QString& cidText) {
        const QString& file = row.file;
        const int line = row.line;
        bool cidSound = false, keySound = false;
        // At most nine digits, so the conversion to int below cannot overflow.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        if (!digits.match(cidText).hasMatch()) {
            refuse(file, line, QStringLiteral("the cid is no whole number: «%1»").arg(cidText));
        } else {
            row.cid = cidText.toInt();
            // The limit 32767 is the largest signed 16-bit number.
            if (row.cid < 1 || row.cid > 32767) {
                refuse(file, line, QStringLiteral("the cid %1 is outside 1..32767").arg(row.cid));
            } else if (IsMeaningCidBarred(row.cid)) {
                refuse(file, line, QStringLiteral("the cid %1 is left out by the formula scan: no row may take it").arg(row.cid));
            } else {
                cidSound = true;
            }
        }

        QString why;
        // The steps build on each other, so only the first fault of a key is reported: its form,
        // the scope, the right file, and then repetition. A key that passes is registered even if
        // its cid was refused, which keeps findGaps from reporting the row as missing.
        if (!ParseKey(row.key, row.codes, &why)) {
            refuse(file, line, why);
        } else if (const QString outside = ScopeProblem(row.key, row.codes); !outside.isEmpty()) {
            refuse(file, line, outside);
        } else if (const Family belongs = FamilyOfCodes(row.codes); belongs != family) {
            refuse(file, line, QStringLiteral("the key %1 belongs in %2").arg(row.key, FileOf(belongs)));
        } else if (const auto seen = keys_.constFind(Packed(Canonical(row.codes))); seen != keys_.cend()) {
            refuse(file, line, QStringLiteral("the key %1 twice (first at %2)").arg(row.key, *seen));
        } else {
            keys_.insert(Packed(Canonical(row.codes)), QStringLiteral("%1:%2").arg(file).arg(line));
            row.type = MeaningType(row.codes);
            keySound = true;
        }

        // A number its type may not take is not counted as taken: the row that may
        // take it is no second fault.
        if (cidSound && keySound) {
            // Needs both parts to be sound, because the numbers allowed depend on the codes.
            if (const QString problem = MeaningCidProblem(row.cid, row.codes); !problem.isEmpty()) {
                refuse(file, line, problem);
                return false;
            }
        }
        // A sound cid is registered even when the key was refused, so a second row with the same
        // number is still reported.
        if (cidSound) {
            if (const auto seen = cids_.constFind(row.cid); seen != cids_.cend()) {
                refuse(file, line, QStringLiteral("the cid %1 twice (first at %2)").arg(row.cid).arg(*seen));
                return false;
            }
            cids_.insert(row.cid, QStringLiteral("%1:%2").arg(file).arg(line));
        }
        return cidSound && keySound;
    }

    // A key of Special: two pairs of four different personal points in stored order.
    bool readSpecialKey(MeaningRow& row) {
        const QString& file = row.file;
        const int line = row.line;
        static const QRegularExpression shape(QStringLiteral("^([A-Z]{2})\\.([A-Z]{2})\\.([A-Z]{2})\\.([A-Z]{2})$"));
        const QRegularExpressionMatch m = shape.match(row.key);
        std::array<int, 4>& c = row.special;
        // Without a match the loop does not run. An unknown code becomes 0, which the next test
        // looks for.
        for (int i = 0; m.hasMatch() && i < 4; ++i) c[size_t(i)] = CodeOf(m.capturedView(i + 1));
        if (!m.hasMatch() || std::find(c.cbegin(), c.cend(), 0) != c.cend()) {
            refuse(file, line, QStringLiteral("not a key: «%1»").arg(row.key));
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            if (!IsPersonal(c[size_t(i)])) {
                refuse(file, line, QStringLiteral("the factor %1 of %2 is none of the six personal points (AR, MC, AS, SU, MO, NO)")
                                       .arg(m.captured(i + 1), row.key));
                return false;
            }
            // Compares each factor with those before it, so a repeated factor is reported at its
            // second place.
            for (int k = 0; k < i; ++k)
                if (c[size_t(k)] == c[size_t(i)]) {
                    refuse(file, line, QStringLiteral("the factor %1 twice in %2: two pairs of four different points")
                                           .arg(m.captured(i + 1), row.key));
                    return false;
                }
        }
        // Stored order means the lower code first in each pair and the pair with the lowest code
        // first. Since the four codes differ, three comparisons settle it.
        if (!(c[0] < c[1] && c[2] < c[3] && c[0] < c[2])) {
            std::array<int, 4> stored = {std::min(c[0], c[1]), std::max(c[0], c[1]), std::min(c[2], c[3]), std::max(c[2], c[3])};
            // MO.SU.AS.AR has the codes 5, 4, 3, 1. The pairs are sorted to (4, 5) and (1, 3) and
            // then exchanged, so the message proposes AR.AS.SU.MO.
            if (stored[2] < stored[0]) std::swap(stored[0], stored[2]), std::swap(stored[1], stored[3]);
            QStringList codes;
            for (const int s : stored) codes << QLatin1String(kCodes[size_t(s - 1)]);
            refuse(file, line, QStringLiteral("the key %1 is not in stored order: %2")
                                   .arg(row.key, codes.join(QLatin1Char('.'))));
            return false;
        }
        // The same layout, eight bits for each code, is built again in findGaps; a change in one
        // place needs the same change in the other.
        const quint32 packed = quint32(c[0]) << 24 | quint32(c[1]) << 16 | quint32(c[2]) << 8 | quint32(c[3]);
        if (const auto seen = specials_.constFind(packed); seen != specials_.cend()) {
            refuse(file, line, QStringLiteral("the key %1 twice (first at %2)").arg(row.key, *seen));
            return false;
        }
        specials_.insert(packed, QStringLiteral("%1:%2").arg(file).arg(line));
        return true;
    }

    // The SID of a degree image and the degree it reads.
    bool readDegree(MeaningRow& row, const QString& sidText) {
        const QString& file = row.file;
        const int line = row.line;
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        if (!digits.match(sidText).hasMatch()) {
            refuse(file, line, QStringLiteral("the SID is no whole number: «%1»").arg(sidText));
            return false;
        }
        row.sid = sidText.toInt();
        if (row.sid < 1 || row.sid > kDegrees) {
            refuse(file, line, QStringLiteral("the SID %1 is outside 1..360").arg(row.sid));
            return false;
        }
        if (const auto seen = sids_.constFind(row.sid); seen != sids_.cend()) {
            refuse(file, line, QStringLiteral("the SID %1 twice (first at %2)").arg(row.sid).arg(*seen));
            return false;
        }
        // The SID counts even when its degree is miswritten: that is one fault, no gap.
        sids_.insert(row.sid, QStringLiteral("%1:%2").arg(file).arg(line));
        // The degree text repeats what the SID already says, so the comparison catches a row whose
        // number or label has slipped.
        if (row.key != DegreeOf(row.sid)) {
            refuse(file, line, QStringLiteral("the degree «%1» is not that of SID %2 (%3)").arg(row.key).arg(row.sid).arg(DegreeOf(row.sid)));
            return false;
        }
        return true;
    }

    // Every key of the scope of a family that was read must have its row.
    void findGaps(const QList<bool>& read) {
        // Lists candidates generously and lets FamilyOfCodes drop those outside the scope, so the
        // rules of the scope stand in one place. The second code starts at the first, so pairs are
        // already in canonical order and can be packed directly.
        QList<MeaningCodes> scope;
        for (int a = kAR; a <= kPO; ++a) {
            scope.append({a, 0, 0});
            for (int b = a; b <= kPO; ++b)
                for (int c = 0; c <= kPO; ++c) scope.append({a, b, c});
        }
        for (int frame = kAR; frame <= kNO; ++frame)
            for (int f = kMC; f <= kPL; ++f)
                for (int h = 0; h < 12; ++h) scope.append({f, kFirstHouse + h, frame});
        for (int s = 0; s < 12; ++s) {
            scope.append({kFirstSign + s, 0, 0});
            for (int f = kMC; f <= kPO; ++f) scope.append({f, kFirstSign + s, 0});
        }
        for (const MeaningCodes& k : scope) {
            const Family family = FamilyOfCodes(k);
            // A family whose file is missing or unreadable has been refused once as a file; naming
            // each of its keys as a gap would only bury that.
            if (family == NoFamily || !read.at(family) || keys_.contains(Packed(k))) continue;
            refuse(FileOf(family), 0, QStringLiteral("gap: no row for %1").arg(MeaningKey(k)));
        }
        if (read.at(Specials)) {
            // Four different points a < b < ... taken as the pair of the least with each
            // of the three others, the remaining two the second pair.
            for (int a = kAR; a <= kNO; ++a)
                for (int b = a + 1; b <= kNO; ++b)
                    for (int c = a + 1; c <= kNO; ++c)
                        for (int d = c + 1; d <= kNO; ++d) {
                            // Skips the point already used as the partner of a. Six points give 15
                            // choices of four, and each choice splits into pairs in 3 ways, so 45
                            // keys are expected.
                            if (c == b || d == b) continue;
                            const quint32 packed = quint32(a) << 24 | quint32(b) << 16 | quint32(c) << 8 | quint32(d);
                            if (specials_.contains(packed)) continue;
                            refuse(FileOf(Specials), 0, QStringLiteral("gap: no row for %1.%2.%3.%4")
                                                            .arg(QLatin1String(kCodes[size_t(a - 1)]), QLatin1String(kCodes[size_t(b - 1)]),
                                                                 QLatin1String(kCodes[size_t(c - 1)]), QLatin1String(kCodes[size_t(d - 1)])));
                        }
        }
        if (read.at(Degrees))
            for (int sid = 1; sid <= kDegrees; ++sid)
                if (!sids_.contains(sid))
                    refuse(FileOf(Degrees), 0, QStringLiteral("gap: no row for SID %1 (%2)").arg(sid).arg(DegreeOf(sid)));
    }

    // A run of kSharedRun characters in two texts is a template's trace.
    void findSharedRuns() {
        struct Owner { qsizetype row; bool english; };
        // The keys are views into the texts of out_.rows, not copies, so the rows must not be
        // changed or appended to while this hash is in use.
        QHash<QStringView, Owner> seen;
        const QList<MeaningRow>& rows = out_.rows;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            for (const bool english : {false, true}) {
                const QString& t = english ? rows.at(r).english : rows.at(r).thai;
                // Moves a window along the text one character at a time. A text of length n has n
                // - kSharedRun + 1 windows, and a shorter text has none.
                for (qsizetype s = 0; s + kSharedRun <= t.size(); ++s) {
                    const QStringView run = QStringView(t).mid(s, kSharedRun);
                    const auto it = seen.constFind(run);
                    if (it == seen.cend()) {
                        seen.insert(run, {r, english});
                        continue;
                    }
                    // A run repeated within one text is allowed. The Thai and the English of the
                    // same row are treated as two texts and compared with each other.
                    if (it->row == r && it->english == english) continue;
                    const MeaningRow& other = rows.at(it->row);
                    refuse(rows.at(r).file, rows.at(r).line,
                           QStringLiteral("%1 text shares a run of %2 characters with %3:%4: «%5»")
                               .arg(english ? QStringLiteral("the English") : QStringLiteral("the Thai"))
                               .arg(kSharedRun)
                               .arg(other.file)
                               .arg(other.line)
                               .arg(run.toString()));
                    // One report for a text is enough: a longer shared passage would otherwise
                    // give one for each position of the window.
                    break;
                }
            }
        }
    }

private:
    MeaningSources& out_;
    QHash<int, QString> cids_;          // cid -> where it was first read
    QHash<quint32, QString> keys_;      // canonical key of Formula -> where it was first read
    QHash<quint32, QString> specials_;  // the four codes of a special -> where
    QHash<int, QString> sids_;          // SID -> where
    struct Person {
        int line = 0;          // of persons.tsv
        QString key;           // as written there
        bool read = false;     // its row's English was checked
        bool needed = false;   // and the check refused it
    };
    QHash<quint32, Person> persons_;   // canonical key -> its line of persons.tsv
};
}  // namespace

QString MeaningKey(const MeaningCodes& k) {
    const auto code = [](int c) {
        if (IsFactor(c)) return QString(QLatin1String(kCodes[size_t(c - 1)]));
        if (IsSign(c)) return QString(QLatin1String(kSigns[size_t(c - kFirstSign)]));
        return QStringLiteral("??");
    };
    // Houses come first because their code has no letters of its own; it is written as a number
    // padded to two digits, the form ParseKey requires.
    if (IsHouse(k.code2))
        return code(k.code1) + QLatin1Char('=') + QStringLiteral("%1").arg(k.code2 - kFirstHouse + 1, 2, 10, QLatin1Char('0')) +
               QLatin1Char('/') + code(k.code3);
    if (k.code2 == 0) return code(k.code1);
    if (k.code3 == 0) return code(k.code1) + QLatin1Char('/') + code(k.code2);
    return code(k.code1) + QLatin1Char('+') + code(k.code2) + QLatin1Char('-') + code(k.code3);
}

// The first code is tested before the second, since a sign standing alone has its code there. The
// result is 1 to 4, and MeaningCidProblem uses it, less 1, as an array index.
int MeaningType(const MeaningCodes& k) {
    if (IsSign(k.code1)) return 4;
    if (IsSign(k.code2)) return 3;
    if (IsHouse(k.code2)) return 2;
    return 1;
}

QList<QString> MeaningFamilies() {
    QList<QString> out;
    for (const FamilyFormat& f : kFamilies) out << QLatin1String(f.file);
    return out;
}

// readFormulaKey asks this before it looks at the key, so such a number is refused whatever its
// row says. Of the four, only 2168 lies inside a range of MeaningCidProblem.
bool IsMeaningCidBarred(int cid) { return cid == 2168 || cid == 4637 || cid == 4638 || cid == 4683; }

// Tests the kept numbers in both directions: a kept cid may not go to another key, and its key may
// not take another cid. An exact match returns at once, because the ranges would refuse it: 11
// with SU=10/AR is outside 2001..2999.
QString MeaningCidProblem(int cid, const MeaningCodes& codes) {
    for (const KeptCid& kept : kKeptCids) {
        if (kept.cid == cid && !(kept.codes == codes))
            return QStringLiteral("the cid %1 stays with %2, the key earlier builds gave it").arg(cid).arg(MeaningKey(kept.codes));
        if (kept.codes == codes && kept.cid != cid)
            return QStringLiteral("the key %1 keeps the cid %2 earlier builds gave it").arg(MeaningKey(codes)).arg(kept.cid);
        if (kept.cid == cid) return {};
    }
    struct Range { int first, last; const char* what; };
    static constexpr std::array<Range, 4> kRanges = {{{1, 1999, "the meanings of Type 1"},
                                                      {2001, 2999, "the factors in houses"},
                                                      {3001, 3300, "the factors in signs"},
                                                      {3301, 3399, "the signs"}}};
    // The entries follow the types 1 to 4, so their order must match the results of MeaningType.
    const Range& r = kRanges[size_t(MeaningType(codes) - 1)];
    if (cid < r.first || cid > r.last)
        return QStringLiteral("the cid %1 is outside %2..%3, the numbers of %4").arg(cid).arg(r.first).arg(r.last).arg(QLatin1String(r.what));
    return {};
}

QString MeaningRefusal::text() const {
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(reason)
                    : QStringLiteral("%1: %2").arg(file, reason);
}

QString FactorSpellingProblem(const QString& text) {
    // Spellings of factor names that writers reach for but the program never shows:
    // the windows, factors.tsv and every listing name a factor as the name table does.
    struct Variants { int code; std::array<const char*, 4> spellings; };
    // Entries with fewer than four spellings leave the rest as null pointers, at which the loop
    // below stops.
    static const Variants kVariants[] = {
        {7, {"เมอร์คิวรี", "เมอคิวรี"}},
        {8, {"วีนัส"}},
        {9, {"มาร์ส"}},
        {10, {"จูปิเตอร์", "จูปีเตอร์"}},
        {11, {"แซทเทิร์น", "แซตเทิร์น", "ซาเทิร์น"}},
        {12, {"ยูเรนัส", "ยูเรเนียส", "ยูเรนุส", "อุรนัส"}},
        {13, {"เนปทูน", "เนปจูนส์"}},
        {14, {"พลูโท", "ปลูโต"}},
        {15, {"คิวปิด", "คูปิโด", "คิวปิดโด"}},
        {16, {"เฮดีส", "ฮาดีส", "เฮดส์"}},
        {17, {"ซีอุส", "ซูส", "ซุส", "เซอุส์"}},
        {18, {"โครนอส", "โครนัส", "โครโนซ"}},
        {19, {"อพอลลอน", "อพอลโล", "อะพอลโล", "อาพอลโล"}},
        {20, {"แอดเมโตส", "แอดเมทอส", "อัดเมตอส", "แอดมีตัส"}},
        {21, {"วัลคานัส", "วัลแคน", "วุลแคน", "วัลคาโน"}},
        {22, {"โปไซดอน", "โพเซดอน", "โพไซดอนส์"}},
    };
    const engine::NameTables& names = engine::Names();
    for (const Variants& v : kVariants) {
        // The table counts codes from 1, while the column function takes a factor index from 0.
        const QString name = engine::PointName(names, engine::NameThai, engine::PointNameColumnOfFactor(v.code - 1));
        for (const char* spelling : v.spellings) {
            if (!spelling) break;
            const QString other = QString::fromUtf8(spelling);
            // Goes on after each hit, because the first one may lie inside a correct name while a
            // later one does not.
            for (qsizetype at = text.indexOf(other); at >= 0; at = text.indexOf(other, at + 1)) {
                // A variant that happens to stand inside the program's own spelling is no fault.
                const qsizetype inside = name.indexOf(other);
                // Lines the whole name up with the hit: if the variant begins at offset 2 of the
                // name and was found at position 10, the text is compared from position 8.
                if (inside >= 0 && text.mid(at - inside, name.size()) == name) continue;
                return QStringLiteral("«%1» at character %2 names %3 other than the program does («%4»)")
                    .arg(other).arg(at + 1).arg(QLatin1String(kCodes[v.code - 1]), name);
            }
        }
    }
    return {};
}

// Returns the first fault found, with a position counted from 1. The general checks come before
// those of spelling, so an empty text or a control character is named as such.
QString ThaiTextProblem(const QString& text) {
    if (text.trimmed().isEmpty()) return QStringLiteral("empty text");
    if (const QString why = ControlProblem(text); !why.isEmpty()) return why;
    // Looks for the vowel written as two characters, with or without a tone mark between them. It
    // looks the same as the single character U+0E33 but would not be found by a search for it.
    static const QRegularExpression decomposedSaraAm(QStringLiteral("\u0E4D[\u0E48-\u0E4B]?\u0E32"));
    if (const QRegularExpressionMatch m = decomposedSaraAm.match(text); m.hasMatch())
        return QStringLiteral("sara am written as U+0E4D U+0E32 at character %1").arg(m.capturedStart() + 1);
    // The corpus writes mai yamok apart from the word it repeats ("เล็ก ๆ"), as the
    // listings' searches for a word expect.
    static const QRegularExpression joinedMaiYamok(QStringLiteral("[^\\s]\u0E46"));
    // The match begins at the character before the repetition mark, so the position counted from 1
    // is the start plus 2.
    if (const QRegularExpressionMatch m = joinedMaiYamok.match(text); m.hasMatch())
        return QStringLiteral("mai yamok joined to its word at character %1 (write « ๆ»)").arg(m.capturedStart() + 2);
    bool thai = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Only a consonant counts as proof of Thai text; a text made of digits or marks alone does
        // not pass.
        thai = thai || IsThaiConsonant(c);
        // U+0E33 is listed separately because it needs a consonant before it but is not one of the
        // marks that the search walks back over. In ที่ the tone mark steps back over the vowel
        // mark and finds the consonant.
        if (IsThaiMark(c) || c == 0x0E33) {
            // Marks stack on their consonant (consonant, vowel mark, tone mark).
            qsizetype k = i - 1;
            while (k >= 0 && IsThaiMark(text.at(k).unicode())) --k;
            if (k < 0 || !IsThaiConsonant(text.at(k).unicode()))
                return QStringLiteral("the mark %1 at character %2 stands without its consonant").arg(Hex(c)).arg(i + 1);
        } else if (IsLeadingVowel(c)) {
            // These vowels are written first, so the consonant is sought after them; one at the
            // very end of the text is refused.
            if (i + 1 >= text.size() || !IsThaiConsonant(text.at(i + 1).unicode()))
                return QStringLiteral("the vowel %1 at character %2 stands without its consonant").arg(Hex(c)).arg(i + 1);
        }
    }
    if (!thai) return QStringLiteral("no Thai letter");
    return FactorSpellingProblem(text);
}

QString EnglishTextProblem(const QString& text) {
    // Also catches a row with just three fields, whose English text was read as empty.
    if (text.trimmed().isEmpty()) return QStringLiteral("missing");
    if (const QString why = ControlProblem(text); !why.isEmpty()) return why;
    for (const QChar c : text)
        if (IsThaiLetter(c.unicode())) return QStringLiteral("Thai letters in the English text");
    return {};
}

// Refuses a pronoun of one sex when no word for a person of that sex occurs anywhere in the text.
// "He helps his father" passes because of "father", whatever the pronoun refers to; "She helps her
// brother" is refused, since "brother" names a man.
QString EnglishPersonProblem(const QString& text) {
    // Words that name a person's sex; "boss", "teacher" or "partner" do not.
    struct Sex {
        QRegularExpression pronoun, named;
        const char* who;
    };
    const auto words = [](const char* alternatives) {
        // The word boundaries keep "he" from matching inside "the" or "her", and case is ignored
        // so that a pronoun opening a sentence is found.
        return QRegularExpression(QStringLiteral("\\b(?:%1)\\b").arg(QLatin1String(alternatives)),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    static const Sex kSexes[] = {
        {words("he|his|him|himself"),
         words("man|men|male|males|father|fathers|husband|husbands|son|sons|brother|brothers|grandfather|grandfathers|"
               "grandson|grandsons|uncle|uncles|nephew|nephews|boyfriend|boyfriends|boy|boys|king|kings|monk|monks|"
               "gentleman|gentlemen|widower|widowers|groom|bridegroom"),
         "man"},
        {words("she|her|hers|herself"),
         words("woman|women|female|females|mother|mothers|wife|wives|daughter|daughters|sister|sisters|grandmother|"
               "grandmothers|granddaughter|granddaughters|aunt|aunts|niece|nieces|girlfriend|girlfriends|girl|girls|"
               "queen|queens|nun|nuns|widow|widows|bride|brides|housewife|housewives|lady|ladies"),
         "woman"},
    };
    for (const Sex& s : kSexes) {
        const QRegularExpressionMatch m = s.pronoun.match(text);
        if (m.hasMatch() && !s.named.match(text).hasMatch())
            return QStringLiteral("«%1» at character %2, yet the text names no %3: the native is \"the native\" or "
                                  "\"they\" (a %3 named otherwise goes in %4)")
                .arg(m.captured())
                .arg(m.capturedStart() + 1)
                .arg(QLatin1String(s.who), QLatin1String(kPersonsFile));
    }
    return {};
}

namespace {

// The words of a space-separated list.
QSet<QString> WordSet(const char* words) {
    QSet<QString> out;
    for (const QString& w : QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts)) out.insert(w);
    return out;
}

// A verb's form after "he" or "the native": "has", "does", "goes", "tries",
// "watches", "grows".
QString ThirdPerson(const QString& verb) {
    // "have" is the one irregular verb handled here; another irregular verb added to the list
    // would need its own line.
    if (verb == QLatin1String("have")) return QStringLiteral("has");
    static const QRegularExpression consonantY(QStringLiteral("[^aeiou]y$"));
    static const QRegularExpression sibilant(QStringLiteral("(?:s|sh|ch|x|o)$"));
    // A y after a vowel is kept: "try" gives "tries", but "buy" and "enjoy" just take an s.
    if (consonantY.match(verb).hasMatch()) return verb.chopped(1) + QStringLiteral("ies");
    if (sibilant.match(verb).hasMatch()) return verb + QStringLiteral("es");
    return verb + QLatin1Char('s');
}

// The singular forms of the verbs these texts use whose -s form is seldom a plural
// noun, with "is" and "was": after "they" each is a verb left as it stood for "he".
const QSet<QString>& SingularVerbs() {
    // Built once, on first use. "is" and "was" go in as they stand, while the other words are base
    // forms turned into their -s form.
    static const QSet<QString> verbs = [] {
        QSet<QString> out = WordSet("is was");
        for (const QString& base :
             WordSet("accept add admire agree appear arrive ask avoid become begin believe belong bring build buy choose "
                     "come complain consider continue dare decide depend do eat enjoy enter expect feel find follow "
                     "forget get give go grow hate have hear hide hold insist keep know learn like listen lose make "
                     "marry meet miss prefer prove put refuse remain remember say see seek seem sell send settle sit "
                     "speak spend tell tend think try understand wear work write"))
            out.insert(ThirdPerson(base));
        return out;
    }();
    return verbs;
}

}  // namespace

// Makes two checks: that "the native" does not occur three times or more in the whole text, and
// that verbs belonging to "they" are not in the singular. The second works on word lists and not
// on grammar, so it finds only verbs from SingularVerbs and gives up on a clause as soon as
// another subject may have begun.
QString EnglishNativeProblem(const QString& text) {
    static const QRegularExpression native(QStringLiteral("\\bthe native\\b"), QRegularExpression::CaseInsensitiveOption);
    if (const qsizetype times = text.count(native); times >= 3)
        return QStringLiteral("\"the native\" %1 times: name the native once, then say \"they\"").arg(times);
    // Words that may stand between a subject or a conjunction and its verb.
    static const QSet<QString> adverbs = WordSet("often always usually also still never soon seldom rarely even only "
                                                 "then sometimes already just all both");
    // A word ending in -ly counts as an adverb without being in the list.
    const auto adverb = [](const QString& w) { return adverbs.contains(w) || w.endsWith(QLatin1String("ly")); };
    // Words that open another clause, whose verb has its own subject.
    static const QSet<QString> subordinate = WordSet("that which who whom whose where when whenever while because if "
                                                     "unless until since what how whether once though although than "
                                                     "before after as they");
    // Words that start a new subject after "and" or a comma.
    static const QSet<QString> subject = WordSet("the a an this these those their his her its my our it he she we you i "
                                                 "one someone others people everyone nobody each every some many most");
    const QSet<QString>& singular = SingularVerbs();
    static const QRegularExpression sentenceEnd(QStringLiteral("[.;:?!]"));
    static const QRegularExpression token(QStringLiteral("[A-Za-z'-]+|,"));
    const auto conjunction = [](const QString& w) {
        return w == QLatin1String("and") || w == QLatin1String("or") || w == QLatin1String("but") || w == QLatin1String(",");
    };
    for (const QString& sentence : text.split(sentenceEnd)) {
        QStringList words;
        // Commas are kept as words of their own because they can join verbs; other characters
        // outside words are dropped. Lower case makes the list lookups independent of the position
        // in the sentence.
        for (auto it = token.globalMatch(sentence); it.hasNext();) words << it.next().captured().toLower();
        for (qsizetype i = 0; i < words.size(); ++i) {
            // "they" as the subject of a clause of its own: first in its sentence, or
            // after a comma or a joining word ("what they want" is not).
            if (words[i] != QLatin1String("they")) continue;
            // In "what they want" the word before "they" is no joining word, so this occurrence is
            // passed over and the next one is tried.
            if (i > 0 && !conjunction(words[i - 1]) && words[i - 1] != QLatin1String("yet")) continue;
            qsizetype k = i + 1;
            while (k < words.size() && adverb(words[k])) ++k;
            // Adverbs have been skipped by now, so "they often works" is refused at "works".
            if (k < words.size() && singular.contains(words[k]))
                return QStringLiteral("\"they %1\": they takes a plural verb").arg(words[k]);
            // Its verb phrases joined by "and", "or", "but" or a comma, until another
            // clause or another subject begins ("such as" opens none).
            for (; k < words.size(); ++k) {
                const QString& w = words[k];
                // Without this exception the "as" of "such as" would end the search, because "as"
                // is among the words that open a clause.
                if (w == QLatin1String("as") && k > 0 && words[k - 1] == QLatin1String("such")) continue;
                if (subordinate.contains(w)) break;
                if (!conjunction(w)) continue;
                // The last joining word of the run: ", or a manager" joins nouns.
                QString joined = w;
                qsizetype m = k + 1;
                // Steps over a run such as ", and often" to the word that matters, remembering the
                // last joining word.
                for (; m < words.size() && (conjunction(words[m]) || adverb(words[m])); ++m)
                    if (conjunction(words[m])) joined = words[m];
                if (m >= words.size()) break;
                // In "they plan well and keeps" the word after "and" is a singular verb, so the
                // text is refused.
                if (singular.contains(words[m]))
                    return QStringLiteral("\"they … %1\": a verb joined to a clause of they takes the plural")
                        .arg(words[m]);
                // In "they work hard, and the boss decides" the word "the" starts a new subject,
                // so the search ends and "decides" is not reported. After "or" it goes on, since a
                // noun there is taken as part of the same clause.
                if (subject.contains(words[m]) && joined != QLatin1String("or")) break;
                // The loop adds 1 again, so the next word examined is words[m] itself, which may
                // open another clause.
                k = m - 1;
            }
        }
    }
    return {};
}

// The order of the calls matters: the release is needed by readEarlier, the person list by the
// family rows, and the families by the four checks that follow them. The result is returned even
// when there are refusals, so callers have to look at them.
MeaningSources ReadMeaningSources(const QString& folder) {
    MeaningSources out;
    Reader reader(out);
    const QDir dir(folder);
    reader.readRelease(dir.filePath(QLatin1String(kReleaseFile)));
    const QList<QString> families = MeaningFamilies();
    // A table whose name is not known is refused and not ignored, so a misspelt file name shows up
    // beside the report that the right one is missing.
    for (const QString& file : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        if (!families.contains(file) && file != QLatin1String(kEarlierFile) && file != QLatin1String(kPersonsFile))
            reader.refuse(file, 0, QStringLiteral("not a family of meanings (%1)").arg(families.join(QStringLiteral(", "))));
    reader.readPersons(dir.filePath(QLatin1String(kPersonsFile)));
    // One flag for each family, in the order of the enum, because findGaps looks them up by Family
    // value.
    QList<bool> read;
    for (int f = 0; f < FamilyCount; ++f) {
        const QString& file = families.at(f);
        if (QFileInfo::exists(dir.filePath(file))) {
            read << reader.readFamily(dir.filePath(file), Family(f));
        } else {
            read << false;
            reader.refuse(file, 0, QStringLiteral("missing"));
        }
    }
    reader.findGaps(read);
    reader.findSharedRuns();
    reader.checkPersons();
    reader.readEarlier(dir.filePath(QLatin1String(kEarlierFile)));
    // In file and line order, whichever check found them.
    const auto rank = [&](const QString& file) {
        // The release file comes first with -1, the families follow in their own order, and other
        // files share the last rank, where their refusals are ordered by line alone.
        const qsizetype i = families.indexOf(file);
        return file == QLatin1String(kReleaseFile) ? -1 : i < 0 ? qsizetype(families.size()) : i;
    };
    std::stable_sort(out.refusals.begin(), out.refusals.end(), [&](const MeaningRefusal& a, const MeaningRefusal& b) {
        const qsizetype ra = rank(a.file), rb = rank(b.file);
        if (ra != rb) return ra < rb;
        return a.line < b.line;
    });
    return out;
}

QByteArray FormulaTableSource(const QList<MeaningRow>& rows) { return TableSource(rows, false); }
QByteArray PictureTableSource(const QList<MeaningRow>& rows) { return TableSource(rows, true); }

QByteArray SpecialTableSource(const QList<MeaningRow>& rows) {
    QList<const MeaningRow*> order;
    for (const MeaningRow& r : rows)
        if (r.table == MeaningTable::Special) order << &r;
    // std::array compares element by element, so rows are ordered by the first code, then the
    // second and so on.
    std::stable_sort(order.begin(), order.end(), [](const MeaningRow* a, const MeaningRow* b) { return a->special < b->special; });
    QByteArray out = "CODE1\tCODE2\tCODE3\tCODE4\tMean\n";
    for (const MeaningRow* r : order) {
        for (const int c : r->special) out += QByteArray::number(c) + '\t';
        out += EscapeTableField(r->thai) + '\n';
    }
    return out;
}

QByteArray SabianTableSource(const QList<MeaningRow>& rows) {
    QList<const MeaningRow*> order;
    for (const MeaningRow& r : rows)
        if (r.table == MeaningTable::SabianSymbols) order << &r;
    // Sorted by number for the same reason as the other tables: the text does not depend on the
    // order of the source lines.
    std::stable_sort(order.begin(), order.end(), [](const MeaningRow* a, const MeaningRow* b) { return a->sid < b->sid; });
    QByteArray out = "SID\tDETAIL\n";
    for (const MeaningRow* r : order) out += QByteArray::number(r->sid) + '\t' + EscapeTableField(r->thai) + '\n';
    return out;
}

// Writes one line for each digest and not for each entry, so a formula with both a Thai and an
// English digest gives two lines, one under each table name. An empty digest gives none.
QByteArray EarlierTableSource(const QList<EarlierText>& earlier) {
    QByteArray out = "Tab\tKey\tcode1\tcode2\tcode3\tcode4\tDigest\n";
    const auto line = [&out](const char* table, int key, const std::array<int, 4>& codes, const QByteArray& digest) {
        out += QByteArray(table) + '\t' + QByteArray::number(key);
        for (const int c : codes) out += '\t' + QByteArray::number(c);
        out += '\t' + digest + '\n';
    };
    for (const EarlierText& e : earlier) {
        // A formula has three codes, so the fourth column carries its type.
        const std::array<int, 4> formula = {e.codes.code1, e.codes.code2, e.codes.code3, e.type};
        switch (e.table) {
        case MeaningTable::Formula:
            if (!e.thai.isEmpty()) line("Formula", e.cid, formula, e.thai);
            if (!e.english.isEmpty()) line("PlanetaryPicture", e.cid, formula, e.english);
            break;
        case MeaningTable::Special:
            // Specials have no number of their own; the key column is 0 and the four codes
            // identify the row.
            if (!e.thai.isEmpty()) line("Special", 0, e.special, e.thai);
            break;
        case MeaningTable::SabianSymbols:
            // A degree is identified by its SID, and the empty braces fill the four code columns
            // with zeros.
            if (!e.thai.isEmpty()) line("SabianSymbols", e.sid, {}, e.thai);
            break;
        }
    }
    return out;
}

}  // namespace store
