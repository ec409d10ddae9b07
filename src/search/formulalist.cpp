/*
 * Finds formula records in the reference database and turns them into list rows, then offers the
 * operations that tick, mark, sort and update those rows. Records arrive by two paths: a search
 * request that becomes SQL with bound values, or dropped rows whose factors are looked up as cids
 * and then read in one query. Both paths fill the same cells, so the later operations need not
 * know where a row came from. Record codes count from 1 with 0 for no factor, while the cells hold
 * them one lower, with -1 for none.
 */
#include "search/formulalist.h"
#include "engine/digits.h"
#include "search/formulascan.h"

#include "shell/windownames.h"
#include "store/allornone.h"
#include "store/database.h"
#include "store/lookups.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <set>

namespace search {

namespace {

// Empty and non-numeric cells both give the fallback, so an unfilled factor cell reads the same as
// one holding "-1".
int IntOr(const QString& text, int fallback) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

QString CodeText(const engine::NameTables& names, int code) {
    return engine::PointName(names, engine::NameCode, code);
}

QString NameText(const engine::NameTables& names, int nameRow, int code) {
    return engine::PointName(names, nameRow, code);
}

// Code 1 becomes "0" and code 0, no factor, becomes "-1", which is what kind() tests for.
// DropSourceFromTexts does the reverse.
QString FactorText(int code) { return QString::number(code - 1); }

// Sub-items 1, 4..9 common to every writer.
void FillCommon(FormulaListRow& row, const FormulaRecord& r) {
    // Padding to five digits lets a text sort agree with numeric order up to 99999: 42 becomes
    // "00042". The unpadded number goes to FlCid, where SetRecordMeaning compares it.
    row.cells[FlCidText] = QStringLiteral("%1").arg(r.cid, 5, 10, QLatin1Char('0'));
    row.cells[FlMean] = r.mean;
    row.cells[FlCid] = QString::number(r.cid);
    row.cells[FlA] = FactorText(r.code1);
    row.cells[FlB] = FactorText(r.code2);
    row.cells[FlC] = FactorText(r.code3);
}

// Columns are found by name because the queries use SELECT *, so the column order of the table
// does not matter.
FormulaRecord ReadRecord(const QSqlQuery& q) {
    const QSqlRecord rec = q.record();
    FormulaRecord r;
    r.cid = q.value(rec.indexOf(QStringLiteral("cid"))).toInt();
    r.code1 = q.value(rec.indexOf(QStringLiteral("code1"))).toInt();
    r.code2 = q.value(rec.indexOf(QStringLiteral("code2"))).toInt();
    r.code3 = q.value(rec.indexOf(QStringLiteral("code3"))).toInt();
    r.mean = q.value(rec.indexOf(QStringLiteral("Mean"))).toString();
    return r;
}

// The fallback text keeps a failed statement from being reported with a blank message.
QString ErrorOf(const QSqlQuery& q) {
    const QString text = q.lastError().text().trimmed();
    return text.isEmpty() ? QStringLiteral("statement not run") : text;
}

}  // namespace

// ---------------------------------------------------------------- rows

int FormulaListRow::a() const { return IntOr(cells[FlA], -1); }
int FormulaListRow::b() const { return IntOr(cells[FlB], -1); }
int FormulaListRow::c() const { return IntOr(cells[FlC], -1); }

// Derived from the factor cells on each call, not stored: cells "0", "1", "-1" give Pair. Any row
// with a third factor counts as a Picture, whatever its second cell holds.
FormulaKind FormulaListRow::kind() const {
    if (b() < 0 && c() < 0) return FormulaKind::Single;
    if (c() < 0) return FormulaKind::Pair;
    return FormulaKind::Picture;
}

// The entries must stay in the order of the cell indexes, because SortFormulaRows takes a column's
// sort kind from here by that index.
const std::array<FormulaColumnSpec, kFormulaColumns>& FormulaListColumns() {
    static const std::array<FormulaColumnSpec, kFormulaColumns> kColumns{{
        {QString(), 390, 0},
        {QString(), 0, 0},
        {QStringLiteral("CODE"), 1065, 0},
        {QStringLiteral("สูตรดาว"), 0, 0},
        {QStringLiteral("ความหมาย"), 5625, 0},
        {QStringLiteral("cid"), 0, 0},
        {QStringLiteral("Code1"), 0, 0},
        {QStringLiteral("Code2"), 0, 0},
        {QStringLiteral("Code3"), 0, 0},
        {QStringLiteral("BM"), 0, 0},
        {QStringLiteral("R"), 0, 2},
        {QStringLiteral("V"), 0, 2},
        {QStringLiteral("T"), 0, 2},
        {QString(), 0, 2},
        {QStringLiteral("R"), 0, 2},
        {QStringLiteral("V"), 0, 2},
        {QStringLiteral("T"), 0, 2},
        {QStringLiteral("Sort"), 0, 2},
    }};
    return kColumns;
}

// ---------------------------------------------------------------- searches

void SetSeparatorsFor(SearchKind kind, bool pictureTable, FormulaSeparators& s) {
    // The separators are state carried from search to search. Pictures and keywords reset them and
    // houses set all four, but the remaining kinds replace only name1 and code1, so name2 and
    // code2 keep what an earlier search left there.
    if (pictureTable || kind == SearchKind::Pictures || kind == SearchKind::Keyword) {
        s = FormulaSeparators{};
    } else if (kind == SearchKind::Houses) {
        s = {QStringLiteral("ใน"), QStringLiteral(" ของ"), QStringLiteral("="), QStringLiteral("/")};
    } else {
        s.name1 = QStringLiteral("สถิตย์");
        s.code1 = QStringLiteral("-");
    }
}

// Returns codes in the order of the combo's items, because StarComboCode uses the position as the
// item number. Unknown combinations give an empty list.
std::vector<int> StarComboCodes(int argument, int combo) {
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    };
    switch (argument) {
    case 1: return (combo >= 0 && combo <= 2) ? range(1, 22) : std::vector<int>{};
    case 2: return combo == 1 ? range(23, 34) : (combo == 0 || combo == 2) ? range(2, 22) : std::vector<int>{};
    case 3: return combo == 0 ? range(2, 22) : combo == 1 ? range(35, 46) : std::vector<int>{};
    default: return {};
    }
}

// Items count from 1: argument 2, combo 1, item 3 reads codes[2] of 23..34, which is 25. An item
// out of range gives 0, the value BuildFormulaQuery takes as no factor.
int StarComboCode(int argument, int combo, int item) {
    const std::vector<int> codes = StarComboCodes(argument, combo);
    if (item < 1 || item > int(codes.size())) return 0;
    return codes[size_t(item - 1)];
}

// Only fixed text goes into the SQL; what the user typed or chose is bound through values, in the
// order of the question marks. Each added condition must therefore append its values at the same
// time. When there is nothing to search for, run keeps its initial value.
FormulaQuery BuildFormulaQuery(const FormulaSearchRequest& q) {
    FormulaQuery out;
    // The flag counts only for pictures and keywords; other kinds read Formula even when it is
    // set. SearchFormulas repeats this test to pick the names and separators, so the two must stay
    // alike.
    const bool pictureTable = q.pictureTable && (q.kind == SearchKind::Pictures || q.kind == SearchKind::Keyword);
    const QString table = pictureTable ? QStringLiteral("PlanetaryPicture") : QStringLiteral("Formula");
    QString& s = out.sql;
    QVariantList& v = out.values;
    const int a = q.a, b = q.b, c = q.c;

    if (q.kind == SearchKind::Keyword) {
        // The first word is required; a second or third word alone does not start a search.
        if (q.words[0].isEmpty()) return out;
        // A typed "%" or "_" is a character to find, not a wildcard.
        auto like = [](const QString& word) { return QVariant(store::ContainsPattern(word)); };
        // An ESCAPE clause covers only the LIKE it follows, so it is repeated after each one.
        const QString escape = QStringLiteral(" ESCAPE '\\'");
        s = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE (Mean LIKE ?") + escape;
        v << like(q.words[0]);
        for (int i = 1; i <= 2; ++i) {
            if (q.words[size_t(i)].isEmpty()) continue;
            // Only the three connectives of the combo join the conditions; any other
            // text typed into it joins with "and".
            const QString o = q.connectives[size_t(i - 1)].trimmed().toLower();
            // AND binds tighter than OR in SQL and no inner brackets are added: words x, or y, and
            // z match x alone, or y together with z.
            if (o == QStringLiteral("not"))
                s += QStringLiteral(" AND Mean NOT LIKE ?") + escape;
            else if (o == QStringLiteral("or"))
                s += QStringLiteral(" OR Mean LIKE ?") + escape;
            else
                s += QStringLiteral(" AND Mean LIKE ?") + escape;
            v << like(q.words[size_t(i)]);
        }
        // The bracket closes before the type filter; otherwise an OR between the words would let
        // records of other types through.
        s += QStringLiteral(")");
        if (q.midpointFilter) s += QStringLiteral(" AND (type=1)");
    } else {
        if (a == 0 && b == 0 && c == 0) return out;
        // The type column follows the order of SearchKind, counted from 1, so reordering the enum
        // would change which records are found.
        const int type = static_cast<int>(q.kind) + 1;
        s = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE type=?");
        v << type;
        if (q.kind == SearchKind::Pictures) {
            // A first factor alone finds records without a third factor, with that factor in
            // either of the first two places.
            if (a && !b && !c) {
                s += QStringLiteral(" AND ((code1=? AND code3=0) OR (code2=? AND code3=0)"
                                    " OR (code1=? AND code2=0 AND code3=0))");
                v << a << a << a;
            } else if (!a && b && !c) {
                // Unlike a first factor alone, this matches the second place only and accepts any
                // third factor.
                s += QStringLiteral(" AND code2=?");
                v << b;
            } else if (!a && !b && c) {
                s += QStringLiteral(" AND (code3=?)");
                v << c;
            } else if (a && b) {
                // The first two factors match in either order: a=3 and b=5 bind 3, 5, 5, 3. A
                // third factor, if given, must also match in its own place.
                s += QStringLiteral(" AND ((code1=? AND code2=?) OR (code1=? AND code2=?))");
                v << a << b << b << a;
                if (c) {
                    s += QStringLiteral(" AND (code3=?)");
                    v << c;
                }
            } else if (a && c) {
                // The given factor may stand in either of the first two places and the other place
                // may hold anything; the third must match exactly.
                s += QStringLiteral(" AND ((code1=? AND code3=?) OR (code2=? AND code3=?))");
                v << a << c << a << c;
            } else {  // b and c
                s += QStringLiteral(" AND ((code2=? AND code3=?) OR (code1=? AND code3=?))");
                v << b << c << b << c;
            }
        } else {
            // Outside pictures the places are not interchangeable, so each factor is compared with
            // its own column. The third is used for houses only.
            if (a) { s += QStringLiteral(" AND code1=?"); v << a; }
            if (b) { s += QStringLiteral(" AND code2=?"); v << b; }
            if (c && q.kind == SearchKind::Houses) { s += QStringLiteral(" AND code3=?"); v << c; }
        }
    }
    // The order decides which record comes first, and SearchFormulas takes its detail text and
    // selection from that one.
    s += QStringLiteral(" ORDER BY cid");
    out.run = true;
    return out;
}

// The number of codes above 0 decides the form. Three codes use the separators of the search,
// while two are always joined with "/" in the list, whatever the separators say.
FormulaListRow SearchRow(const FormulaRecord& r, const engine::NameTables& names, const FormulaSeparators& s,
                         int nameRow) {
    FormulaListRow row;
    FillCommon(row, r);
    const QString c1 = CodeText(names, r.code1), n1 = NameText(names, nameRow, r.code1);
    if (r.code3 > 0) {
        row.cells[FlCode] = c1 + s.code1 + CodeText(names, r.code2) + s.code2 + CodeText(names, r.code3);
        row.cells[FlNames] = n1 + s.name1 + NameText(names, nameRow, r.code2) + s.name2 + NameText(names, nameRow, r.code3);
    } else if (r.code2 > 0) {
        row.cells[FlCode] = c1 + QLatin1Char('/') + CodeText(names, r.code2);
        row.cells[FlNames] = n1 + QLatin1Char('/') + NameText(names, nameRow, r.code2);
    } else {
        row.cells[FlCode] = c1;
        row.cells[FlNames] = n1;
    }
    return row;
}

// Three codes reuse SearchRow, so detail and list agree. A pair uses the first separators instead
// of "/", so with code1 set to "-" the list shows A/B and the detail A-B.
QString FirstRowDetail(const FormulaRecord& r, const engine::NameTables& names, const FormulaSeparators& s,
                       int nameRow) {
    FormulaSeparators pairJoin = s;
    QString codes, texts;
    const QString c1 = CodeText(names, r.code1), n1 = NameText(names, nameRow, r.code1);
    if (r.code3 > 0) {
        const FormulaListRow row = SearchRow(r, names, s, nameRow);
        codes = row.cells[FlCode];
        texts = row.cells[FlNames];
    } else if (r.code2 > 0) {
        codes = c1 + pairJoin.code1 + CodeText(names, r.code2);
        texts = n1 + pairJoin.name1 + NameText(names, nameRow, r.code2);
    } else {
        codes = c1;
        texts = n1;
    }
    return codes + QStringLiteral("  ") + texts + QStringLiteral("\r\n") + r.mean;
}

// Three outcomes have to be told apart: ran unset means there was nothing to search for, ran with
// ok unset means the database failed, and ran with no rows means nothing matched.
FormulaSearchResult SearchFormulas(const FormulaSearchRequest& request, FormulaSeparators& separators,
                                   const engine::NameTables& names) {
    FormulaSearchResult out;
    const bool pictureTable =
        request.pictureTable && (request.kind == SearchKind::Pictures || request.kind == SearchKind::Keyword);
    const FormulaQuery query = BuildFormulaQuery(request);
    if (!query.run) return out;
    // Set only once the query is known to run, so an empty request leaves the separators of the
    // previous search in place.
    SetSeparatorsFor(request.kind, pictureTable, separators);
    const int nameRow = pictureTable ? engine::NameEnglish : engine::NameThai;

    out.ran = true;
    QSqlQuery q = store::Exec(store::Db::Reference, query.sql, query.values);
    if (!q.isActive()) {
        out.ok = false;
        out.error = ErrorOf(q);
        return out;
    }
    while (q.next()) {
        const FormulaRecord r = ReadRecord(q);
        if (out.rows.empty()) {
            out.detail = FirstRowDetail(r, names, separators, nameRow);
            out.selectedCid = r.cid;
            // Converted to the same zero-based factors as the cells; a missing factor becomes -1.
            out.selectedFactors = {r.code1 - 1, r.code2 - 1, r.code3 - 1};
        }
        out.rows.push_back(SearchRow(r, names, separators, nameRow));
    }
    // next() also returns false when reading fails midway. Rows, detail and selection are then
    // reset together, so a partial list is not shown as a full result.
    if (q.lastError().isValid()) {
        out.ok = false;
        out.error = ErrorOf(q);
        out.rows.clear();
        out.detail.clear();
        out.selectedCid = 0;
        out.selectedFactors = {-1, -1, -1};
    }
    return out;
}

// ---------------------------------------------------------------- the drop

std::optional<DropSource> DropSourceFromTexts(int mode, const QString& a, const QString& b, const QString& c) {
    DropSource s;
    s.mode = mode;
    int* codes[3] = {&s.code1, &s.code2, &s.code3};
    const QString texts[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // The bounds keep f + 1 between 0 and kPointNameColumns - 1: "-1" becomes code 0 and "4"
        // becomes code 5. A single text that is empty, not a number or out of range rejects the
        // whole source.
        const int f = engine::AsciiDigits(texts[i].trimmed()).toInt(&ok);
        if (!ok || f < -1 || f >= engine::kPointNameColumns - 1) return std::nullopt;
        *codes[i] = f + 1;
    }
    return s;
}

// The control name and the window tag together tell which cells hold the factors; an unknown pair
// gives no sources. A row that is too short yields empty texts, which DropSourceFromTexts rejects,
// so it is skipped without stopping the rest.
std::vector<DropSource> DropSourcesFor(const QString& name, const QString& tag,
                                       const std::vector<std::vector<QString>>& rows) {
    auto cell = [](const std::vector<QString>& row, int i) { return i < int(row.size()) ? row[size_t(i)] : QString(); };
    std::vector<DropSource> out;
    auto add = [&out](std::optional<DropSource> s) { if (s) out.push_back(*s); };
    if (name == QStringLiteral("lblCount") && tag == shell::windows::frmMidpointPersonal) {
        for (const auto& r : rows) {
            // Here the lookup mode comes from the row itself; the other layouts use a fixed mode.
            bool ok = false;
            const int mode = engine::AsciiDigits(cell(r, 10).trimmed()).toInt(&ok);
            if (ok) add(DropSourceFromTexts(mode, cell(r, 5), cell(r, 6), cell(r, 7)));
        }
    } else if (name == QStringLiteral("lblType") && tag == shell::windows::frmSameAs) {
        // This layout supplies two factors, so the third is given as "-1", which becomes code 0.
        for (const auto& r : rows) add(DropSourceFromTexts(3, cell(r, 6), cell(r, 7), QStringLiteral("-1")));
    } else if (name == QStringLiteral("lblCount") && tag == shell::windows::frmSameAs) {
        for (const auto& r : rows) add(DropSourceFromTexts(2, cell(r, 6), cell(r, 7), cell(r, 8)));
    } else if (name == QStringLiteral("lblChkOrb") && tag == shell::windows::frmMidpointAna) {
        // From the second row on; a row repeating the factors of the row before is passed over.
        for (size_t i = 1; i < rows.size(); ++i) {
            const auto& r = rows[i];
            // Row 0 is not a source, so row 1 must not be compared with it; hence i >= 2. Only the
            // row directly before is checked, and repeats further apart are merged later by the
            // cid set in DropFormulas.
            if (i >= 2 && cell(r, 9) == cell(rows[i - 1], 9) && cell(r, 10) == cell(rows[i - 1], 10) &&
                cell(r, 11) == cell(rows[i - 1], 11))
                continue;
            add(DropSourceFromTexts(2, cell(r, 9), cell(r, 10), cell(r, 11)));
        }
    }
    return out;
}

// Always joins with "+" and "-" and uses the Thai names, independent of the separators of the last
// search. A pair whose two code texts are equal is shown as one factor, though its B cell still
// holds the second, so kind() still gives Pair.
FormulaListRow DropRow(const FormulaRecord& r, const engine::NameTables& names) {
    FormulaListRow row;
    FillCommon(row, r);
    const QString c1 = CodeText(names, r.code1), n1 = NameText(names, engine::NameThai, r.code1);
    const QString c2 = CodeText(names, r.code2), n2 = NameText(names, engine::NameThai, r.code2);
    if (r.code3 > 0) {
        row.cells[FlCode] = c1 + QLatin1Char('+') + c2 + QLatin1Char('-') + CodeText(names, r.code3);
        row.cells[FlNames] = n1 + QLatin1Char('+') + n2 + QLatin1Char('-') + NameText(names, engine::NameThai, r.code3);
    } else if (r.code2 > 0 && c2 != c1) {
        row.cells[FlCode] = c1 + QLatin1Char('/') + c2;
        row.cells[FlNames] = n1 + QLatin1Char('/') + n2;
    } else {
        row.cells[FlCode] = c1;
        row.cells[FlNames] = n1;
    }
    return row;
}

FormulaSearchResult DropFormulas(const std::vector<DropSource>& sources, const engine::NameTables& names) {
    FormulaSearchResult out;
    // The set merges sources that lead to the same record, so each record is listed once.
    std::set<int32_t> cids;
    for (const DropSource& s : sources) {
        const int32_t n = store::LookupFormulaCID(s.mode, s.code1, s.code2, s.code3);
        // Only a positive number is taken as a found record; the other sources are dropped without
        // an error.
        if (n > 0) cids.insert(n);
    }
    if (cids.empty()) return out;
    out.ran = true;

    QSqlQuery q;
    // Each cid takes one bound parameter and a statement accepts a limited number of them, so
    // larger sets go through a table.
    const bool viaTable = int(cids.size()) > kDropInListLimit;
    if (viaTable) {
        // Very many numbers: a temporary table of them, filled in one transaction
        // through one prepared statement.
        bool ok = store::RunSQL(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS DropCid (cid INTEGER PRIMARY KEY)"),
                                store::Db::Reference) &&
                  store::RunSQL(QStringLiteral("DELETE FROM temp.DropCid"), store::Db::Reference);
        // A temporary table is visible only to the connection that created it, so creating,
        // filling and reading it all go to the reference database. It outlasts one drop, which is
        // why it is emptied just before this.
        ok = ok && store::RunAllOrNone(store::Db::Reference, [&cids] {
            QSqlQuery insert(store::ReferenceDb());
            if (!insert.prepare(QStringLiteral("INSERT INTO temp.DropCid (cid) VALUES (?)"))) return false;
            for (int32_t cid : cids) {
                insert.bindValue(0, cid);
                if (!insert.exec()) return false;
            }
            return true;
        });
        if (!ok) {
            out.ok = false;
            out.error = store::LastRunSqlError().text();
            if (out.error.trimmed().isEmpty()) out.error = QStringLiteral("temporary table not filled");
            return out;
        }
        q = store::Exec(store::Db::Reference,
                        QStringLiteral("SELECT * FROM Formula WHERE cid IN (SELECT cid FROM temp.DropCid) ORDER BY cid"));
    } else {
        QStringList marks;
        QVariantList values;
        // One question mark per value, in step: cids 7 and 12 give "IN (?,?)" with 7 and 12 bound.
        for (int32_t n : cids) {
            marks << QStringLiteral("?");
            values << n;
        }
        q = store::Exec(store::Db::Reference,
                        QStringLiteral("SELECT * FROM Formula WHERE cid IN (") + marks.join(QLatin1Char(',')) +
                            QStringLiteral(") ORDER BY cid"),
                        values);
    }
    if (!q.isActive()) {
        out.ok = false;
        out.error = ErrorOf(q);
        return out;
    }
    while (q.next()) out.rows.push_back(DropRow(ReadRecord(q), names));
    // As in SearchFormulas, an error midway drops the rows already read.
    if (q.lastError().isValid()) {
        out.ok = false;
        out.error = ErrorOf(q);
        out.rows.clear();
    }
    if (viaTable) store::RunSQL(QStringLiteral("DELETE FROM temp.DropCid"), store::Db::Reference);
    return out;
}

// ---------------------------------------------------------------- list operations

void ClearHitColumns(std::vector<FormulaListRow>& rows, std::initializer_list<int> columns) {
    // Ticks are removed along with the hits, whichever columns are named. Column 0 and numbers out
    // of range are ignored.
    for (FormulaListRow& r : rows) {
        r.checked = false;
        for (int c : columns)
            if (c > 0 && c < kFormulaColumns) r.cells[size_t(c)].clear();
    }
}

// Updates each row with this cid, not just the first. The result is true only if some text really
// changed, and cid 0 matches nothing.
bool SetRecordMeaning(std::vector<FormulaListRow>& rows, int32_t cid, const QString& meaning) {
    bool changed = false;
    const QString key = QString::number(cid);
    for (FormulaListRow& r : rows) {
        if (cid == 0 || r.cells[FlCid] != key || r.cells[FlMean] == meaning) continue;
        r.cells[FlMean] = meaning;
        changed = true;
    }
    return changed;
}

void SetAllChecked(std::vector<FormulaListRow>& rows, bool checked) {
    for (FormulaListRow& r : rows) r.checked = checked;
}

int CountChecked(const std::vector<FormulaListRow>& rows) {
    return int(std::count_if(rows.begin(), rows.end(), [](const FormulaListRow& r) { return r.checked; }));
}

// Counts rows with a circuit mark, ticked or not; CountChecked goes by the tick alone.
int CountMarked(const std::vector<FormulaListRow>& rows) {
    return int(std::count_if(rows.begin(), rows.end(),
                             [](const FormulaListRow& r) { return !r.cells[FlCircuit].isEmpty(); }));
}

// A row is complete when its R, V and T hit cells and its circuit mark are all filled. Earlier
// ticks are overwritten either way. The grade goes in front of the existing sort text, so a second
// call on the same rows would add a second prefix.
int MarkCompleteRows(std::vector<FormulaListRow>& rows) {
    int count = 0;
    for (FormulaListRow& r : rows) {
        const bool complete = !r.cells[FlHitR].isEmpty() && !r.cells[FlHitV].isEmpty() &&
                              !r.cells[FlHitT].isEmpty() && !r.cells[FlCircuit].isEmpty();
        r.checked = complete;
        r.cells[FlSort] = CompleteGradePrefix(complete) + r.cells[FlSort];
        if (complete) ++count;
    }
    return count;
}

// The column's own sort kind decides how its texts are compared; a sub-item out of range leaves
// the order unchanged.
void SortFormulaRows(std::vector<FormulaListRow>& rows, int subItem, bool descending) {
    if (subItem < 0 || subItem >= kFormulaColumns) return;
    engine::SortRows(
        rows, FormulaListColumns()[size_t(subItem)].sortKind,
        [subItem](const FormulaListRow& r) { return engine::SortKey::OfText(r.cells[size_t(subItem)]); }, descending);
}

// Clicked columns count from 1 and keys from 0: column 3 gives key 2, and a second click on it
// meets 3 == 2 + 1 and flips the direction. Column 14 sorts by FlSort instead of its own cell and
// starts descending.
FormulaSortState ColumnClickSort(FormulaSortState current, int column) {
    FormulaSortState next;
    if (column == current.key + 1)
        next.descending = !current.descending;
    else
        next.descending = column == 14;
    next.key = column == 14 ? FlSort : column == 1 ? FlCidText : column - 1;
    // A column without a matching cell falls back to the cid order, so the key can always index
    // the cells.
    if (next.key < 0 || next.key >= kFormulaColumns) next.key = FlCidText;
    return next;
}

// In the W2 sets m widens the hit columns from 385 to 585 and narrows the first one to make room:
// W2t and W2r add up to 5645 either way. The other sets ignore m.
FormulaWidthSet Widths(WidthSet set, bool m) {
    switch (set) {
    case WidthSet::W0: return {5625, 0, 0, 0, 0};
    case WidthSet::W2t: return {m ? 5060 : 5260, 0, 0, m ? 585 : 385, 0};
    case WidthSet::W2a: return {m ? 3630 : 4180, m ? 585 : 385, m ? 585 : 385, m ? 585 : 385, 300};
    case WidthSet::W2r: return {m ? 5060 : 5260, m ? 585 : 385, 0, 0, 0};
    case WidthSet::W3t: return {5060, 0, 0, 585, 0};
    case WidthSet::W3a: return {3630, 585, 585, 585, 300};
    case WidthSet::W3r: return {5060, 585, 0, 0, 0};
    case WidthSet::W4a: return {4180, 385, 385, 385, 300};
    case WidthSet::W4r: return {5260, 385, 0, 0, 0};
    case WidthSet::W5: return {3630, 585, 585, 585, 300};
    }
    // Reached only by a value outside the enum, which gets the widths of W0.
    return {5625, 0, 0, 0, 0};
}

// A replacement list goes in first, so the row numbers of the updates refer to the new list.
// Updates for rows or columns out of range are skipped, and a tick changes only when the update
// carries one.
void ApplyFormulaListUpdate(std::vector<FormulaListRow>& rows, const FormulaListUpdate& update) {
    if (update.rows) rows = *update.rows;
    for (const FormulaRowUpdate& u : update.updates) {
        if (u.row < 0 || u.row >= int(rows.size())) continue;
        FormulaListRow& r = rows[size_t(u.row)];
        if (u.checked) r.checked = *u.checked;
        for (const auto& [column, text] : u.cells)
            if (column > 0 && column < kFormulaColumns) r.cells[size_t(column)] = text;
    }
}

}  // namespace search
