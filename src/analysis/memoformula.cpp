/*
 * Keeps a table of formula texts with their values, turns texts into ring and factor numbers for a
 * click, and works out what a clicked data row marks on the wheel. The evaluator is handed in as a
 * function, so the table itself knows nothing of the notation. Text that enters as a new row
 * passes one gate, which flattens line breaks, refuses characters outside code page 874,
 * evaluates, and stores only a non-zero value. Edits in place repeat those checks, while a refresh
 * only renews values. Results and messages are returned for the window to show.
 */
#include "analysis/memoformula.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulacore.h"
#include "formula/freestyle.h"
#include "formula/notation.h"
#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "platform/failuretext.h"
#include "shell/registry.h"
#include "store/database.h"
#include "store/recent.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace analysis {

FormulaEvaluator NotationEvaluator(const engine::ChartState& chart, const formula::FormulaState& state,
                                   const formula::FormulaServices& services) {
    // The evaluator writes FormulaFactors; it writes them into this copy.
    auto scratch = std::make_shared<formula::FormulaState>(state);
    // The copy and the view are held by shared pointers because the returned function outlives
    // this call and may itself be copied; copies then work on the same scratch state. The chart
    // and services are captured by reference and must stay alive.
    auto view = std::make_shared<formula::FormulaView>();
    return [&chart, &services, scratch, view](const QString& text) {
        const formula::FormulaEnv env{chart, *scratch, *view, services};
        const formula::NotationOutcome out = formula::EvaluateNotation(env, text);
        return FormulaValue{out.ok, out.value, out.message};
    };
}

QString MemoValueText(Angle value) { return engine::FormatDegMin(value); }

// Seven digits hold the largest value, 1295999, so comparing the keys as text orders them as
// numbers: 3600 becomes "0003600" and sorts before "0010000".
QString MemoSortKey(Angle value) { return QStringLiteral("%1").arg(value, 7, 10, QLatin1Char('0')); }

namespace {

// Ring code of a term's letter; -1 for a letter the table does not take.
int RingOfTerm(const QString& code, QChar letter, bool midpointForm) {
    // Only capitals are matched, so the caller upper-cases both code and letter first. C is taken
    // for AR alone, and P only in the two-term form for MC and AS, each with a ring code of its
    // own.
    switch (letter.unicode()) {
    case 'R': return 0;
    case 'T': return 1;
    case 'V':
    case 'D': return 2;
    case 'C': return code == u"AR" ? 2 : -1;
    case 'P':
        if (!midpointForm) return -1;
        if (code == u"MC") return 3;
        if (code == u"AS") return 4;
        return -1;
    default: return -1;
    }
}

}  // namespace

// Brings the sum and difference forms to three terms, then reads each term at a fixed offset.
// "SUr+MOr" becomes "SUr+MOr-ARr", and "SUr-MOr" becomes "ARr+SUr-MOr"; the added AR borrows the
// first term's letter so that it falls in the same ring.
std::optional<RingFactors> ParseFormulaParts(const QString& input) {
    QString text = input;
    if (text.size() == 7) {
        if (text[3] == u'+')
            text = text + QStringLiteral("-AR") + text[2];
        else if (text[3] == u'-')
            text = QStringLiteral("AR") + text[2] + QLatin1Char('+') + text;
    }
    // The length is judged after the expansion, so a seven-character text that arrives here still
    // seven long is the two-term form, and its third factor stays -1.
    int terms = 0;
    if (text.size() == 7)
        terms = 2;
    else if (text.size() == 11 && (text[7] == u'+' || text[7] == u'-'))
        terms = 3;
    else
        return std::nullopt;

    RingFactors rf;
    // A term is two code characters, a ring letter and a separator, hence the step of 4: the terms
    // of "SUr+MOr-ARr" start at 0, 4 and 8.
    for (int i = 0; i < terms; ++i) {
        const QString code = text.mid(4 * i, 2).toUpper();
        const int ring = RingOfTerm(code, text[4 * i + 2].toUpper(), terms == 2);
        if (ring < 0) return std::nullopt;
        const int factor = formula::core::FactorOfCode(code);
        if (factor < 0) return std::nullopt;
        // The first term fixes the ring and later ones must match it. "MCP/ASP" therefore gives no
        // value, as its terms have ring codes 3 and 4.
        if (i > 0 && ring != rf.ring) return std::nullopt;
        rf.ring = ring;
        rf.factors[i] = factor;
    }
    return rf;
}

namespace {

// The file holds one formula a line: a line break inside a text is a blank.
QString OneLine(QString text) {
    // The CR LF pair goes first so that it becomes one blank; replacing the single characters
    // first would leave two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Why the file could not hold the text as it stands (a character code page 874
// has no byte for would be saved as "?"), or empty.
QString CodePageRefusal(const QString& text) {
    const qsizetype at = platform::FirstOutsideCp874(text);
    return at < 0 ? QString() : platform::OutsideCp874Message(text, at);
}

// Whether an evaluation gives a row: it must evaluate, and its value must not be 0
// (whole circles included), which is what the notation gives for a bad term and for
// an empty text. A message goes with a text that did not evaluate.
bool GivesRow(const FormulaValue& v, QStringList& messages) {
    if (!v.ok) {
        if (!v.message.isEmpty()) messages << v.message;
        return false;
    }
    return v.value % engine::kFullCircle != 0;
}

}  // namespace

MemoFormulaTable::MemoFormulaTable(FormulaEvaluator evaluate) : evaluate_(std::move(evaluate)) {}

// The one way in for new rows. It does not look for duplicates, so drops and loaded files can
// bring the same text in twice; a caller that minds must check beforehand, as Add does. On refusal
// the table is unchanged.
bool MemoFormulaTable::append(const QString& typed, QStringList& messages, bool checked) {
    const QString text = OneLine(typed);
    if (const QString refusal = CodePageRefusal(text); !refusal.isEmpty()) {
        messages << refusal;
        return false;
    }
    const FormulaValue v = evaluate_(text);
    if (!GivesRow(v, messages)) return false;
    rows_.push_back(MemoFormulaRow{text, v.value, checked, QString()});
    return true;
}

MemoEditResult MemoFormulaTable::Add(const QString& typed) {
    MemoEditResult r;
    const QString text = OneLine(typed);
    // Stored texts already have their line breaks flattened, so the typed text is compared in its
    // flattened form too.
    for (const auto& row : rows_)
        if (row.formula == text) {
            r.messages << QStringLiteral("มีสมการนี้อยู่แล้ว ไม่สามารถเพิ่มข้อมูลได้!");
            return r;
        }
    r.changed = append(text, r.messages);
    r.clearInput = r.changed;
    return r;
}

MemoEditResult MemoFormulaTable::Edit(const QString& clicked, const QString& typed) {
    MemoEditResult r;
    const QString text = OneLine(typed);
    // An unchanged text ends here without a message; further down it would match its own row and
    // be reported as a duplicate.
    if (text == clicked) return r;
    if (const QString refusal = CodePageRefusal(text); !refusal.isEmpty()) {
        r.messages << refusal;
        return r;
    }
    for (const auto& row : rows_)
        if (row.formula == text) {
            r.messages << QStringLiteral("มีสมการนี้อยู่แล้ว ไม่สามารถแก้ไขได้ !");
            return r;
        }
    for (auto& row : rows_) {
        if (row.formula != clicked) continue;
        const FormulaValue v = evaluate_(text);
        // The new text is evaluated before the row is touched, so a failure leaves the old formula
        // and value in place. On success the check mark and hits stay as they were.
        if (!GivesRow(v, r.messages)) return r;
        row.formula = text;
        row.value = v.value;
        r.changed = r.clearInput = true;
        return r;
    }
    return r;
}

// Rebuilds the table from the remaining texts, which is why check marks and hits are lost. The
// result counts as changed even when no row held the clicked text.
MemoEditResult MemoFormulaTable::Delete(const QString& clicked) {
    MemoEditResult r;
    QStringList kept;
    for (const auto& row : rows_)
        if (row.formula != clicked) kept << row.formula;
    // The texts were copied out first because clearing destroys the rows that hold them.
    rows_.clear();
    for (const auto& text : kept) append(text, r.messages);
    r.changed = r.clearInput = true;
    return r;
}

// Unlike the gate for new rows, this keeps a row whose value has become 0. Such a row would go at
// the next Delete, which sends the remaining texts through the gate again.
MemoEditResult MemoFormulaTable::Refresh() {
    MemoEditResult r;
    for (auto& row : rows_) {
        const FormulaValue v = evaluate_(row.formula);
        if (!v.ok) {
            if (!v.message.isEmpty()) r.messages << v.message;
            continue;
        }
        r.changed = r.changed || v.value != row.value;
        row.value = v.value;
    }
    return r;
}

void MemoFormulaTable::SetAllChecked(bool on) {
    for (auto& row : rows_) row.checked = on;
}

// Reads at most the first nine texts and skips empty ones. A refused text does not stop those
// after it, and one accepted text is enough to report a change.
MemoEditResult MemoFormulaTable::DropOptionFormulas(const QStringList& texts) {
    MemoEditResult r;
    for (int i = 0; i < texts.size() && i < 9; ++i)
        if (!texts[i].isEmpty() && append(texts[i], r.messages)) r.changed = true;
    return r;
}

// Factor indices count from 0 and the name table's from 1, hence f + 1. Only c is tested for -1,
// so a and b must be set.
QString MainListRowFormula(const MainListRow& row, const QString& L, const engine::NameTables& names) {
    const auto code = [&](int f) { return engine::PointName(names, engine::NameCode, f + 1); };
    if (row.c != -1)
        return code(row.a) + L + QLatin1Char('+') + code(row.b) + L + QLatin1Char('-') + code(row.c) + L;
    return code(row.a) + L + QLatin1Char('/') + code(row.b) + L;
}

MemoEditResult MemoFormulaTable::DropMainListRows(const std::vector<MainListRow>& rows, const QString& ringLetter,
                                                  const engine::NameTables& names) {
    MemoEditResult r;
    for (const auto& row : rows)
        if (append(MainListRowFormula(row, ringLetter, names), r.messages)) r.changed = true;
    return r;
}

std::optional<MemoFormulaPick> MemoFormulaTable::ClickRow(int index) const {
    if (index < 0 || index >= int(rows_.size())) return std::nullopt;
    const MemoFormulaRow& row = rows_[size_t(index)];
    MemoFormulaPick pick;
    pick.txtFormula = row.formula;
    pick.valueText = MemoValueText(row.value);
    pick.sortKey = MemoSortKey(row.value);
    // A text that does not parse leaves the ring and factor fields at the defaults of the pick,
    // which then carries the formula as text only.
    if (const auto rf = ParseFormulaParts(row.formula)) {
        pick.Ring = rf->ring;
        pick.A = rf->factors[0];
        pick.B = rf->factors[1];
        pick.C = rf->factors[2];
    }
    return pick;
}

MemoFormulaTable::LoadResult MemoFormulaTable::Load(const QString& path) {
    LoadResult r;
    QStringList lines;
    if (!platform::ReadCp874Lines(path, lines)) {
        r.ok = false;
        r.messages << QStringLiteral("Error! ") + QStringLiteral("cannot read ") + QDir::toNativeSeparators(path);
        return r;
    }
    // Cleared only after the file has been read, so a failed read keeps the old table. A readable
    // file without a usable formula leaves it empty, and the file name is then not returned.
    rows_.clear();
    for (const QString& line : lines) {
        const QString text = line.trimmed();
        if (!text.isEmpty()) append(text, r.messages, true);
    }
    if (!rows_.empty()) r.fileName = QFileInfo(path).fileName();
    return r;
}

QString UserFormulaSavePath(const QString& fileName, const QString& folder) {
    const QString suffix = QStringLiteral(".txt");
    // A bare name only: anything naming a folder ("x.txt/zirizazurud.db") could reach
    // any file, and a name that merely contains ".txt" is not a text file of formulas.
    const bool bare = !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'));
    // The name needs something before the suffix: "notes.TXT" is accepted, while ".txt" alone and
    // "x.txt.db" fall back to the default file.
    const bool text = fileName.size() > suffix.size() && fileName.endsWith(suffix, Qt::CaseInsensitive);
    return QDir(folder).filePath(bare && text ? fileName : kUserFormulaFile);
}

bool UserFormulaSaveRefused(const QString& path, const QString& folder) { return !UserFormulaSaveRefusal(path, folder).isEmpty(); }

QString UserFormulaSaveRefusal(const QString& path, const QString& folder) {
    // The true reason first: a name that cannot be followed counts among the
    // program's own files below.
    // A formula file is read back: a device at its name (written into, and nowhere)
    // is refused as a pipe is.
    if (QString refusal = platform::SaveRefusal(path, platform::NamedBy::User, platform::DeviceAtName::Refused);
        !refusal.isEmpty())
        return refusal;
    // Both tests are needed, since the folder of the save need not be the one the second test
    // looks in.
    if (platform::ReplacesProgramFileIn(path, folder) || platform::ReplacesProgramFile(path))
        return platform::kProgramFileRefusal;
    return {};
}

MemoFormulaTable::SaveResult MemoFormulaTable::Save(const QString& fileName, const QString& folder) const {
    SaveResult r;
    if (rows_.empty()) return r;
    r.path = UserFormulaSavePath(fileName, folder);
    QStringList lines;
    for (const auto& row : rows_) lines << row.formula;
    QString reason = UserFormulaSaveRefusal(r.path, folder);
    // The write is tried only when there is no refusal, and it fills the same reason on failure,
    // so the message below has one source for both cases.
    r.written = reason.isEmpty() && platform::WriteCp874Lines(r.path, lines, &reason, platform::NamedBy::User);
    r.message = r.written ? QStringLiteral("บันทึกสมการลงไฟล์ เสร็จสิ้น !") + QLatin1Char('\n') + QDir::toNativeSeparators(r.path)
                          : platform::FailureText(QStringLiteral("บันทึกสมการลงไฟล์ไม่สำเร็จ !"), reason, r.path);
    return r;
}

// The widths taken by the ring columns come off the meaning column, keeping the sum at 1975. With
// r = 300 and t = 200 the result is 1075 and three columns of 300; t only selects the case there.
// With neither above 0 the defaults stand.
DataListWidths DataListWidthsFor(int r, int t) {
    if (r > 0 && t > 0) return {1975 - 3 * r, {r, r, r}};
    if (r > 0) return {1975 - r, {r, 0, 0}};
    if (t > 0) return {1975 - t, {0, 0, t}};
    return {};
}

// Works in three stages by how many factors the row has: one gives a single glyph circle, two add
// the midpoint and its lines, three add the picture point. An invalid ring or factor counts as
// longitude 0.
DataRowMarks MarksOfDataRow(const engine::ChartState& chart, int ring, int a, int b, int c) {
    DataRowMarks m;
    const auto P = [&](int f) -> Angle {
        return engine::ValidRing(ring) && engine::ValidFactor(f) ? chart.ChartPositions[size_t(ring)][size_t(f)] : 0;
    };
    if (b == -1) {
        m.glyphCircles[0] = a;
        m.hiddenCircles = {1, 2, 3, 4, 5};
        for (int i = 0; i <= 12; ++i) m.hiddenLines.push_back(i);
        return m;
    }
    m.handsBack = true;
    const Angle mid = formula::core::Mid(P(a), P(b));
    m.midpointCircle = mid;
    m.lines = {{6, P(a), P(b)}, {7, P(a), mid}, {8, P(b), mid}};
    if (c == -1) {
        m.glyphCircles[0] = a;
        m.glyphCircles[1] = b;
        m.hiddenCircles = {2, 3};
        m.hiddenLines = {9, 10};
        return m;
    }
    m.glyphCircles[0] = a;
    m.glyphCircles[1] = b;
    m.glyphCircles[3] = c;
    const Angle pic = engine::PicturePoint(P(a), P(b), P(c));
    m.pictureCircle = pic;
    m.lines.push_back({9, P(c), mid});
    m.lines.push_back({10, pic, mid});
    return m;
}

QString DataRowResult(const QString& formula, const QString& meaning) {
    return formula + QStringLiteral("\r\n") + meaning;
}

}  // namespace analysis
