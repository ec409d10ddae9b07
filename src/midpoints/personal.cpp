/*
 * Lists a person's stored formulas, writes each one as text and handles clicking, annotating and
 * deleting them. ListPersonal reads the records and builds the rows; ClickPersonalRow turns one
 * row into box texts, meaning, note and name. Saving and deleting take the current ID together
 * with the listed rows and go to the store only when that ID is among them. No state is kept here:
 * the caller holds the rows and the current ID and passes them back in.
 */
#include "midpoints/personal.h"
#include "engine/digits.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"
#include "store/database.h"

namespace midpoints {

namespace {

const QString kBreak = QStringLiteral("\r\n");
constexpr int kBulletCode = 149;
constexpr int kDirectionGlyphBase = 216;

template <class Table>
QString At(const Table& table, int i) {
    // The bounds test lets stored ring, direction and type numbers be used as indexes directly;
    // one outside the table gives an empty text.
    return i >= 0 && i < int(table.size()) ? table[size_t(i)] : QString();
}

QString G(int factor) { return engine::FactorGlyph(engine::Names(), factor); }
QString C(int factor) { return engine::FactorCode(engine::Names(), factor); }

// The list text's ring prefix: the ring label, or for the directed ring its glyph,
// the direction's character and a blank.
QString ListPrefix(int star, int direction) {
    const engine::NameTables& n = engine::Names();
    if (star != 2) return At(n.RingLabels, star);
    QString p = n.RingGlyphs[2];
    // Character codes end at 255, so only directions 0 to 39 add a character; for others the ring
    // glyph and the blank stand alone.
    if (direction >= 0 && kDirectionGlyphBase + direction <= 255) p += platform::GlyphChar(kDirectionGlyphBase + direction);
    return p + u' ';
}

// The plain text's ring prefix: the ring suffix and a blank; for the directed ring
// the suffix of the stored direction (5 and 7 one place lower). Empty outside the table.
QString PlainPrefix(int star, int direction) {
    const auto& suffixes = engine::Names().RingSuffixes;
    int i = star;
    // Directions 4 and 5 both lead to index 6, and 6 and 7 both to index 8; direction 3 leads to
    // index 5.
    if (star == 2) i = (direction == 5 || direction == 7) ? direction + 1 : direction + 2;
    const QString s = At(suffixes, i);
    return s.isEmpty() ? QString() : s + u' ';
}

QString UserPointText(int factype, const PersonalTextSource& source) {
    if (!source.points) return {};
    // Only the last two digits choose the entry, so types 105 and 205 read the same formula text.
    return At(source.points->UserPointFormulas, factype % 100);
}

// " " and the bullet when the two positions stand in any aspect.
QString AspectBullet(const PersonalTextSource& source, int ringA, int a, int ringB, int b) {
    // These tests must precede the lookup, because rings and factors come from stored records and
    // index ChartPositions directly. Without a chart the formula is simply written without a
    // bullet.
    if (!source.chart || !engine::ValidRing(ringA) || !engine::ValidRing(ringB) || !engine::ValidFactor(a) ||
        !engine::ValidFactor(b))
        return {};
    const engine::ChartState& s = *source.chart;
    if (!engine::IsAnyAspect(s, s.ChartPositions[size_t(ringA)][size_t(a)], s.ChartPositions[size_t(ringB)][size_t(b)]))
        return {};
    return QStringLiteral(" ") + platform::GlyphChar(kBulletCode);
}

QString Number(int32_t v) { return QString::number(v); }

// A box's number; a text that is not a whole number counts as 0.
int32_t NumberOrZero(const QString& text) {
    bool ok = false;
    // toInt also fails on a number too large for int, so that counts as 0 as well, like "12a" or
    // an empty box.
    const int32_t v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    return ok ? v : 0;
}

// Takes off blanks only, unlike QString::trimmed, so line breaks and tabs at either end of a note
// are kept. A text of blanks alone becomes empty.
QString TrimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == u' ') ++from;
    while (to > from && text.at(to - 1) == u' ') --to;
    return text.mid(from, to - from);
}

// The pointer leads into rows and holds only until that vector is changed.
const store::PersonalFormulaRecord* ListedRow(std::optional<int32_t> id, const std::vector<PersonalRow>& rows) {
    if (!id) return nullptr;
    for (const PersonalRow& r : rows)
        if (r.record.ID == *id) return &r.record;
    return nullptr;
}

QString RowFormulaText(const store::PersonalFormulaRecord& r, const PersonalTextSource& source) {
    // Types 9 and 11 have no pattern, and FormatPersonalFormula returns an empty text for them, so
    // the text stored with the record is taken.
    if (r.FACTYPE == 9 || r.FACTYPE == 11) return r.Manual;
    return FormatPersonalFormula(r.FACTYPE, r.CODE1, r.CODE2, r.CODE3, r.STAR, r.DIRECTION, source);
}

}  // namespace

// Builds the list's text from the factor glyphs. Most types start with the ring prefix, but types
// 4, 5, 6, 20, 51 and 52 leave it out. For types 1, 4 and 6 a bullet follows when the two
// positions are in aspect, so their text depends on the chart in source as well as on the record.
// A new type has to be added in FormatPersonalFormulaPlain too.
QString FormatPersonalFormula(int factype, int a, int b, int c, int star, int direction,
                              const PersonalTextSource& source) {
    const QString P = ListPrefix(star, direction);
    switch (factype) {
    case 0: return P + G(a);
    case 1: return P + G(a) + u'/' + G(b) + AspectBullet(source, star, a, star, b);
    case 2: return P + G(a) + u'+' + G(b) + u'-' + G(c);
    case 3:
    case 8: return P + G(a) + u'/' + G(b) + QStringLiteral("//") + G(c);
    // The two factors are on different rings: a is looked up on the directed ring 2 and b on the
    // record's own ring, whose glyph therefore stands at the end instead of in front. Type 6 works
    // alike with a on ring 1.
    case 4:
        return G(a) + QStringLiteral("v/") + G(b) + At(engine::Names().RingGlyphs, star) +
               AspectBullet(source, 2, a, star, b);
    case 5:
    case 51:
    case 52: return QStringLiteral("p ") + G(a);
    case 6:
        return G(a) + QStringLiteral("t/") + G(b) + At(engine::Names().RingGlyphs, star) +
               AspectBullet(source, 1, a, star, b);
    case 7: return P + G(a) + u'+' + G(b);
    case 9:
    case 11: return {};  // the stored Manual text stands in the list (RowFormulaText)
    case 10: return P + u'-' + G(a);
    case 20: return QStringLiteral("  ") + G(a) + QStringLiteral("t-") + G(a) + u'r';
    case 21: return P + G(a) + u'+' + G(b) + u'+' + G(c);
    case 22: return P + G(a) + u'-' + G(b) + u'-' + G(c);
    case 23: return P + G(a) + u'/' + G(b) + u'+' + G(c);
    case 24: return P + G(a) + u'/' + G(b) + u'-' + G(c);
    default: break;
    }
    // Tested after the switch because these types are an open range. A type below 100 without a
    // case gets the bare ring prefix.
    if (factype >= 100) return UserPointText(factype, source);
    return P;
}

// Follows the same patterns as the list text, with factor codes for glyphs and ring suffixes for
// ring labels. It adds no aspect bullet, so apart from user points (100 and up) the result does
// not depend on source.
QString FormatPersonalFormulaPlain(int factype, int a, int b, int c, int star, int direction,
                                   const PersonalTextSource& source) {
    const QString S = PlainPrefix(star, direction);
    switch (factype) {
    case 0: return S + C(a);
    case 1: return S + C(a) + u'/' + C(b);
    case 2: return S + C(a) + u'+' + C(b) + u'-' + C(c);
    case 3:
    case 8: return S + C(a) + u'/' + C(b) + QStringLiteral("//") + C(c);
    case 4: return C(a) + QStringLiteral("v/") + C(b) + At(engine::Names().RingSuffixes, star);
    case 5:
    case 51:
    case 52: return QStringLiteral("p ") + C(a);
    case 6: return C(a) + QStringLiteral("t/") + C(b) + At(engine::Names().RingSuffixes, star);
    case 7: return S + C(a) + u'+' + C(b);
    case 9:
    case 11: return {};  // the Manual text, as in the list
    case 10: return S + QStringLiteral(" -") + C(a);
    case 20: return C(a) + QStringLiteral("t-") + C(a) + u'r';
    case 21: return S + C(a) + u'+' + C(b) + u'+' + C(c);
    case 22: return S + C(a) + u'-' + C(b) + u'-' + C(c);
    case 23: return S + C(a) + u'/' + C(b) + u'+' + C(c);
    case 24: return S + C(a) + u'/' + C(b) + u'-' + C(c);
    default: break;
    }
    if (factype >= 100) return UserPointText(factype, source);
    return S;
}

// The mode chooses both the meaning that is looked up and the way ClickPersonalRow joins the
// names. Types not named here use their own number: 0, 1 and 2 are already modes, while 8 stays 8
// although its formula is written like type 3, and 51 and 52 stay as they are although written
// like type 5.
int PersonalMeaningMode(int factype) {
    switch (factype) {
    case 3: return 2;
    case 4:
    case 6: return 1;
    case 5:
    case 10: return 0;
    default: return factype;
    }
}

// The index is the sub-item number that SubItemText switches on, so a column inserted here shifts
// every later case there, and also the numbers in ClickPersonalRow's items.
const std::array<PersonalColumn, 15> kPersonalColumns = {{
    {"", 0, false, false},
    {"", 0, false, true},
    {"Formula", 1300, false, false},
    {"Angle", 750, true, false},
    {"Zodiac", 900, true, false},
    {"s1", 0, false, false},
    {"s2", 0, false, false},
    {"s3", 0, false, false},
    {"PID", 0, false, false},
    {"JID", 0, false, false},
    {"FACTYPE", 0, false, false},
    {"ID", 0, false, false},
    {"DETAIL", 0, false, false},
    {"DIRECTION", 0, false, false},
    {"Sumpus", 0, false, false},
}};

// Sub-items 3, 4 and 14 show the same SUMPUS as degrees, as a sign position and as the plain
// number. Columns 0 and 12 have no case and come out empty; the note is not carried in the row but
// read from the store by ID.
QString SubItemText(const PersonalRow& row, int subItem) {
    const store::PersonalFormulaRecord& r = row.record;
    switch (subItem) {
    case 1: return Number(r.STAR);
    case 2: return row.formula;
    case 3: return engine::FormatDegMin(r.SUMPUS);
    case 4: return engine::FormatSignGlyphPos(r.SUMPUS);
    case 5: return Number(r.CODE1);
    case 6: return Number(r.CODE2);
    case 7: return Number(r.CODE3);
    case 8: return Number(r.PID);
    case 9: return Number(r.JID);
    case 10: return Number(r.FACTYPE);
    case 11: return Number(r.ID);
    case 13: return Number(r.DIRECTION);
    case 14: return Number(r.SUMPUS);
    default: return {};
    }
}

std::vector<std::vector<QString>> PersonalDragRows(const std::vector<PersonalRow>& rows) {
    std::vector<std::vector<QString>> out;
    out.reserve(rows.size());
    for (const PersonalRow& r : rows) {
        std::vector<QString> cells;
        // Goes through all columns, the empty ones included, so each row has 15 cells and a cell's
        // index equals its sub-item number.
        for (int k = 0; k < int(kPersonalColumns.size()); ++k) cells.push_back(SubItemText(r, k));
        out.push_back(std::move(cells));
    }
    return out;
}

QString PersonalCaption(const QString& mainName) { return QStringLiteral(" สมการเฉพาะ-") + mainName; }

PersonalListing ListPersonal(const QString& personId, const QString& jornId, bool showRadix,
                             const PersonalTextSource& source) {
    PersonalListing out;
    // Without a person nothing is read and ran stays as PersonalListing sets it, which lets the
    // caller tell this from a person who has no formulas.
    if (personId.isEmpty()) return out;
    out.ran = true;
    const QList<store::PersonalFormulaRecord> all =
        store::ListPersonalFormulas(NumberOrZero(personId), NumberOrZero(jornId));
    // Counts the records before the radix filter: with three records, one of them with STAR 0, and
    // showRadix off, returned is 3 while rows holds 2.
    out.returned = int(all.size());
    for (const store::PersonalFormulaRecord& r : all) {
        if (!showRadix && r.STAR == 0) continue;
        out.rows.push_back({r, RowFormulaText(r, source)});
    }
    // The first returned row is the current formula and its note is shown, also when
    // it is a radix row the list hides; save and delete then refuse it (not listed).
    if (!all.isEmpty()) {
        out.currentId = all.front().ID;
        out.note = store::ReadFormulaDetail(*out.currentId);
    }
    return out;
}

PersonalClick ClickPersonalRow(const PersonalRow& row, const MeaningLookups& lookups,
                               const PersonalTextSource& source) {
    const store::PersonalFormulaRecord& r = row.record;
    PersonalClick out;
    // The order is that of the txtStar boxes: FACTYPE, the three codes, STAR, ID, DIRECTION,
    // SUMPUS. Boxes are filled by position, so reordering this list puts values into the wrong
    // ones.
    const int items[8] = {10, 5, 6, 7, 1, 11, 13, 14};
    for (int k = 0; k < 8; ++k) out.txtStar[size_t(k)] = SubItemText(row, items[k]);

    const int mode = PersonalMeaningMode(r.FACTYPE);
    // The meaning lookup takes each code one higher than stored, so factor 0 is passed as 1; the
    // name lookup below takes the stored code unchanged. Either function may be unset, which
    // counts as an empty text.
    const QString meaning = lookups.plain ? lookups.plain(mode, r.CODE1 + 1, r.CODE2 + 1, r.CODE3 + 1) : QString();
    // Without a meaning, result is left unset and no heading of names appears on its own.
    if (!meaning.isEmpty()) {
        auto name = [&](int f) { return lookups.name ? lookups.name(f) : QString(); };
        QString head;
        if (mode == 0) head = name(r.CODE1);
        else if (mode == 1) head = name(r.CODE1) + u'/' + name(r.CODE2);
        else if (mode == 2) head = name(r.CODE1) + u'+' + name(r.CODE2) + u'-' + name(r.CODE3);
        else head = name(r.CODE1) + u'.' + name(r.CODE2) + u'.' + name(r.CODE3);
        out.result = head + kBreak + meaning + kBreak + kBreak;
    }
    // Read anew on each click, so a note saved after the list was built is shown without listing
    // again.
    out.note = store::ReadFormulaDetail(r.ID);
    out.formula = row.formula;
    // The plain formatter returns nothing for types 9 and 11, so the listed text serves as the
    // name; user points also reuse the text made when the list was built.
    if (r.FACTYPE == 9 || r.FACTYPE == 11 || r.FACTYPE >= 100)
        out.name = row.formula;
    else
        out.name = FormatPersonalFormulaPlain(r.FACTYPE, r.CODE1, r.CODE2, r.CODE3, r.STAR, r.DIRECTION, source);
    return out;
}

bool IsListedFormula(std::optional<int32_t> id, const std::vector<PersonalRow>& rows) {
    return ListedRow(id, rows) != nullptr;
}

NoteSave SavePersonalNote(std::optional<int32_t> currentId, const std::vector<PersonalRow>& rows,
                          const QString& text) {
    NoteSave out;
    // An ID that is unset or not among the rows, such as a radix record the list hides, ends here
    // with nothing written. The check also guarantees that currentId has a value where it is
    // dereferenced below.
    if (!IsListedFormula(currentId, rows)) return out;
    switch (store::SaveFormulaDetail(*currentId, TrimBlanks(text))) {
    case store::FormulaDetailSave::NoRow: out.result = NoteSaveResult::NoRow; break;
    case store::FormulaDetailSave::Failed:
        out.result = NoteSaveResult::Failed;
        out.message = store::WriteFailureText();
        break;
    case store::FormulaDetailSave::Saved:
        out.result = NoteSaveResult::Saved;
        // The note is read back after saving, so the caller shows what the store holds, without
        // the outer blanks that were trimmed off.
        out.note = store::ReadFormulaDetail(*currentId);
        break;
    }
    return out;
}

bool DeletePersonalRow(std::optional<int32_t> currentId, const std::vector<PersonalRow>& rows) {
    // The store is reached only for a listed ID. The rows are not changed here, so a deleted
    // formula stays in the caller's list until that is rebuilt.
    return IsListedFormula(currentId, rows) && store::DeletePersonalFormula(*currentId);
}

QString FlattenNote(const QString& name, const QString& note) {
    QString flat = note;
    // The pair has to go first: "a\r\nb" becomes "a b", whereas replacing the single characters
    // first would leave two blanks. Lone breaks are handled after it.
    flat.replace(kBreak, QStringLiteral(" "));
    flat.replace(u'\n', u' ');
    flat.replace(u'\r', u' ');
    return name + u' ' + flat;
}

int PersonalListHeightOfButton1(bool pressed) { return pressed ? 5760 : 4290; }

// Switches between 4290 and 7900. Any other height, such as the 5760 of a pressed button 1, goes
// back to 4290 first, so it takes a second click to reach 7900.
int PersonalListHeightAfterFormulaClick(int currentTwips) { return currentTwips == 4290 ? 7900 : 4290; }

}  // namespace midpoints
