/*
 * Writes hit list rows out with their meanings: as an export document, as the daily sun listing
 * for pane and page, and as a one-day record stored in the user database. HitListHeaderOf gathers
 * the labels and modes the listings work from, and RowListed decides for all of them which rows
 * appear. Because it demands a tick, rows for the daily listings have to be ticked first, which
 * TickDailySunRows does while filling in their meanings. AspectTodayOf then builds the record that
 * SaveAspectToday inserts. RowRingSuffix and RingLabelCode also serve the formula chains.
 */
#include "listings/hitlistings.h"
#include <QStringList>

#include "engine/nametables.h"
#include "listings/htmlpage.h"
#include "engine/chartstate.h"
#include "listings/reportpane.h"
#include "platform/encoding.h"
#include "store/database.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace listings {

HitListHeader HitListHeaderOf(const search::HitListState& state, int directionMode, int lunarArcType) {
    HitListHeader h;
    for (int i = 0; i < 3; ++i) h.selectedFactors[size_t(i)] = state.SelectedFactors[size_t(i)];
    // The label, the degree text and the ring label sit in slots 0, 1 and 9 of the state's text
    // array. The direction mode and the lunar arc type are not read from the state; the caller
    // supplies them.
    h.label = state.zavIzidado[0];
    h.degree = state.zavIzidado[1];
    h.ringLabel = state.zavIzidado[9];
    h.directionMode = directionMode;
    h.lunarArcType = lunarArcType;
    return h;
}

namespace {

// Indexes 0 to 5 count as personal. In the meaning export a row is red when both its points are,
// so 3 with 5 is red and 3 with 6 is blue.
constexpr int kLastPersonalPoint = 5;
// The point whose title carries the header's degree text after its name.
constexpr int kManualPoint = 23;
const QString kBlueLabel = QStringLiteral("#0000CC");
const QString kRedLabel = QStringLiteral("#FF0000");

// An index outside the name table gives an empty text instead of reading past its end.
QString Name(int index) {
    const auto& row = engine::Names().FactorNames[0];
    return index >= 0 && index < int(row.size()) ? row[size_t(index)] : QString();
}

bool Personal(int index) { return index >= 0 && index <= kLastPersonalPoint; }

// A cell that holds no number reads as 0, which is also the index of a personal point.
int A(const search::HitRow& row) { return row.cells[search::ColI].toInt(); }
int B(const search::HitRow& row) { return row.cells[search::ColJ].toInt(); }
// The same cell holds either this sign or a number, which DerivedRow reads, so a row cannot be
// both reflected and derived.
bool Reflected(const search::HitRow& row) { return row.cells[search::ColK] == QStringLiteral("-"); }

// Spans without a colour of their own take the row's.
void Paint(std::vector<Span>& spans, const QString& colour, bool bold) {
    for (Span& s : spans) {
        if (s.colour.isEmpty()) s.colour = colour;
        // Unlike the colour, the weight is overwritten on every span, whatever it was.
        s.bold = bold;
    }
}

void Append(Document& doc, const std::vector<Span>& spans) {
    for (const Span& s : spans) doc.add(s);
}

QString AngleOrb(const search::HitRow& row) {
    return QStringLiteral("[") + row.cells[search::ColAspect] + QStringLiteral("|") + row.cells[search::ColOrb] +
           QStringLiteral("]");
}

// Text with its line breaks as break spans.
void AppendText(Document& doc, const QString& text, bool bold = false, const QString& colour = {}) {
    // Dropping the carriage returns first makes CR LF and a bare LF split alike. An empty line
    // yields a break and no run, so "a", a blank line and "b" become a run, two breaks and a run.
    const QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) doc.lineBreak();
        if (!lines[i].isEmpty()) doc.run(lines[i], bold, colour);
    }
}

}  // namespace

// Returns the suffix by the row's ring code, and the previous one where the code depends on a
// direction mode that has no suffix here. Callers must therefore feed each result into the next
// call. Code 3 is the counterpart of code 2: in mode 0 they give v2 and v1, in mode 1 the reverse.
// Any other code gives an empty text, which also ends the carrying over.
QString RowRingSuffix(const QString& ringCode, int directionMode, int lunarArcType, const QString& previous) {
    if (ringCode == QStringLiteral("0")) return QStringLiteral("r");
    if (ringCode == QStringLiteral("1")) return QStringLiteral("t");
    if (ringCode == QStringLiteral("2")) {
        switch (directionMode) {
        case 0: return QStringLiteral("v1");
        case 1: return QStringLiteral("v2");
        // Mode 2 is the only one that looks at the lunar arc type: 1 gives v6, anything else v3.
        case 2: return lunarArcType == 1 ? QStringLiteral("v6") : QStringLiteral("v3");
        case 3: return QStringLiteral("p");
        case 7: return QStringLiteral("v7");
        default: return previous;
        }
    }
    if (ringCode == QStringLiteral("3")) {
        if (directionMode == 0) return QStringLiteral("v2");
        if (directionMode == 1) return QStringLiteral("v1");
        return previous;
    }
    return {};
}

QString ThaiRingWord(const QString& ringLabel) {
    // Matches the same whole labels as RingNotation, trailing blank included; a label that is not
    // listed gives an empty word.
    auto directed = [](int code) { return QStringLiteral("v") + platform::GlyphChar(code) + QLatin1Char(' '); };
    if (ringLabel == QStringLiteral("R ")) return QStringLiteral("(กน)");
    if (ringLabel == QStringLiteral("T ")) return QStringLiteral("(จร)");
    if (ringLabel == directed(216)) return QStringLiteral("(จย1)");
    if (ringLabel == directed(217)) return QStringLiteral("(จย2)");
    if (ringLabel == directed(218)) return QStringLiteral("(จจย.สค)");
    if (ringLabel == directed(221)) return QStringLiteral("(จจย.จค)");
    if (ringLabel == directed(223)) return QStringLiteral("(v8)");
    if (ringLabel == QStringLiteral("p ")) return QStringLiteral("(โปรเกรส)");
    return {};
}

// A "-" or an empty cell does not parse and so is not derived; 100 is the first number that is.
bool DerivedRow(const search::HitRow& row) {
    bool ok = false;
    const int k = row.cells[search::ColK].toInt(&ok);
    return ok && k >= 100;
}

// Gives the first character's code in a single-byte scheme: a glyph loses its U+F000 offset, so
// U+F0D8 is 216, and Thai letters move to their Windows-874 places, so U+0E01 is 161. Other
// characters keep their Unicode value, "R" being 82. An empty label gives -1, below any threshold
// a caller compares with.
int RingLabelCode(const QString& ringLabel) {
    if (ringLabel.isEmpty()) return -1;
    const QChar c = ringLabel.at(0);
    const int u = c.unicode();
    if (IsGlyph(c)) return u - 0xF000;
    if (u >= 0x0E01 && u <= 0x0E5B) return u - 0x0E01 + 0xA1;
    return u;
}

bool RowListed(const search::HitRow& row, const QString& ringLabel) {
    if (!row.checked || DerivedRow(row)) return false;
    // A row without a stored meaning is still listed when the list has a ring label.
    return !(row.cells[search::ColFortune].isEmpty() && ringLabel.isEmpty());
}

Document MeaningExportDocument(const HitListHeader& h, const std::vector<search::HitRow>& rows, bool sensitivePoint,
                               bool transitSuffix, const MeaningLookup& lookup) {
    Document doc;
    const int s0 = h.selectedFactors[0], s1 = h.selectedFactors[1], s2 = h.selectedFactors[2];
    auto meaning = [&](int mode, int c1, int c2, int c3) {
        // Without a lookup every meaning is empty and the listing still comes out. The codes
        // passed are the point indexes plus one, so index 0 is asked for as 1.
        return lookup ? MeaningHead(lookup(mode, c1, c2, c3)) : QString();
    };
    // Only for a selection whose second and third factors agree and differ from the first: the
    // first point then gets a paragraph of its own, looked up as if paired with itself.
    if (s0 != s1 && s1 == s2 && sensitivePoint) {
        doc.run(Name(s0), true);
        doc.lineBreak();
        doc.run(QStringLiteral(" ") + meaning(3, s0 + 1, s0 + 1, 0));
        doc.lineBreak().lineBreak();
    }

    QString title;
    if (s0 == kManualPoint) {
        title = Name(kManualPoint) + QStringLiteral(" ") + h.degree;
        // A label containing VX in either case replaces the name and the degree altogether.
        if (h.label.contains(QStringLiteral("VX"), Qt::CaseInsensitive)) title = h.label;
    } else if (s0 == s1) {
        title = h.label == QStringLiteral("SolarDay") ? QStringLiteral("โค้งสุริยาตร์ประจำวัน") : Name(s0);
    } else {
        title = Name(s0) + QStringLiteral("/") + Name(s1);
    }
    // Tested last, so a sum label overrides whichever title was chosen above; the ring word is
    // still added after it.
    if (h.label.contains(QLatin1Char('+')))
        title = Name(s0) + QStringLiteral("+") + Name(s1) + QStringLiteral("-") + Name(s2);
    const QString ringWord = ThaiRingWord(h.ringLabel);
    doc.run(title + ringWord, true);
    doc.lineBreak();

    // Starting from the ring word means that a first row whose code only carries over shows the
    // heading's Thai word.
    QString previous = ringWord;
    for (const search::HitRow& row : rows) {
        if (!RowListed(row, h.ringLabel)) continue;
        // Kept up to date even when suffixes are not shown; rows that are not listed leave it
        // unchanged.
        previous = RowRingSuffix(row.cells[search::ColStarType], h.directionMode, h.lunarArcType, previous);
        const QString suffix = transitSuffix ? previous + QStringLiteral(" ") : QString();
        const int a = A(row), b = B(row);
        std::vector<Span> label{TextSpan(QStringLiteral("=") + suffix)};
        // A reflected pair is put in parentheses, "=t (X/Y) ", and a reflected single point gets a
        // minus, "=t -X".
        if (a != b) {
            if (Reflected(row)) label.push_back(TextSpan(QStringLiteral("(")));
            label.push_back(FactorNameHtml(a));
            label.push_back(TextSpan(QStringLiteral("/")));
            label.push_back(FactorNameHtml(b));
            if (Reflected(row)) label.push_back(TextSpan(QStringLiteral(") ")));
        } else {
            if (Reflected(row)) label.push_back(TextSpan(QStringLiteral("-")));
            label.push_back(FactorNameHtml(a));
        }
        const QString colour = Personal(a) && Personal(b) ? kRedLabel : kBlueLabel;
        // Painting comes after the label is complete, so it reaches the names and the punctuation
        // alike; the meaning that follows keeps the default colour.
        Paint(label, colour, true);
        Append(doc, label);
        doc.run(AngleOrb(row) + QStringLiteral(" "), false, colour);
        doc.run(QStringLiteral(":"), true, colour);
        doc.run(QStringLiteral(" ") + meaning(3, a + 1, b + 1, 0));
        doc.lineBreak();
    }
    return doc;
}

// Rows with MC, AS or SU on either side are passed over, not unticked: a tick they already had
// stays, and so does their meaning. Without a meaning function the other rows are only ticked, and
// with an empty ring label RowListed then still needs a meaning stored earlier.
void TickDailySunRows(std::vector<search::HitRow>& rows, const std::function<QString(const search::HitRow&)>& meaning) {
    auto angleOrSun = [](int f) { return f == engine::MC || f == engine::AS || f == engine::SU; };
    for (search::HitRow& row : rows) {
        if (angleOrSun(A(row)) || angleOrSun(B(row))) continue;
        row.checked = true;
        if (meaning) row.cells[search::ColFortune] = meaning(row);
    }
}

// Goes over the rows twice. The first pass writes full pictures to both pane and page from the
// meanings stored in the rows; the second, below the rule, writes short lines to the page only,
// with meanings from the lookup.
DailySunListing DailySunPictures(const QString& dayName, const QString& dateText, const HitListHeader& h,
                                 const std::vector<search::HitRow>& rows, const MeaningLookup& lookup) {
    DailySunListing out;
    const QString day = QStringLiteral("พระเคราะห์สนธิประจำวัน") + dayName + QStringLiteral(" ที่ ") + dateText;
    AppendReportRun(out.pane, day + QStringLiteral(" (อาทิตย์จรประจำวัน)") + QStringLiteral("\r\n"), true, true);
    out.page.run(day, true, QStringLiteral("#0000FF"));
    out.page.run(QStringLiteral(" (อาทิตย์จรประจำวัน) "));
    out.page.lineBreak().lineBreak();

    const int s = h.selectedFactors[0];
    for (const search::HitRow& row : rows) {
        // Leaves out rows whose first point is the selected one; the second pass does not, so they
        // still appear there.
        if (!RowListed(row, h.ringLabel) || A(row) == s) continue;
        const int a = A(row), b = B(row);
        QString label;
        if (a != b) {
            // Reflected pairs get no picture and show up only in the second pass, in parentheses.
            if (Reflected(row)) continue;
            label = Name(a) + QStringLiteral("/") + Name(b) + QStringLiteral("=") + Name(s);
        } else {
            label = (Reflected(row) ? QStringLiteral("-") : QString()) + Name(a) + QStringLiteral("=") + Name(s);
        }
        const QString meaning = row.cells[search::ColFortune];
        out.page.run(label, true, kRedLabel);
        out.page.run(QStringLiteral("  ") + AngleOrb(row) + QStringLiteral(" "));
        out.page.lineBreak();
        AppendText(out.page, meaning);
        out.page.lineBreak().lineBreak();
        AppendReportLine(out.pane, label, QStringLiteral(" ") + AngleOrb(row) + QStringLiteral("\r\n") + meaning);
    }
    out.page.rule();

    for (const search::HitRow& row : rows) {
        if (!RowListed(row, h.ringLabel)) continue;
        const int a = A(row), b = B(row);
        QString label;
        if (a != b)
            label = Reflected(row) ? QStringLiteral("=(") + Name(a) + QStringLiteral("/") + Name(b) + QStringLiteral(") ")
                                   : QStringLiteral("=") + Name(a) + QStringLiteral("/") + Name(b);
        else
            label = (Reflected(row) ? QStringLiteral("= -") : QStringLiteral("=")) + Name(a);
        QString meaning;
        // A reflected single point is looked up under mode 2 with its code in third place; every
        // other row, reflected pairs included, uses mode 3 with both codes. Without a lookup the
        // line ends after the colon.
        if (lookup)
            meaning = Reflected(row) && a == b ? lookup(2, 4, a + 1, 1) : lookup(3, a + 1, b + 1, 0);
        out.page.run(label, true, kBlueLabel);
        out.page.run(AngleOrb(row) + QStringLiteral(" "), false, kBlueLabel);
        out.page.run(QStringLiteral(":"), true, kBlueLabel);
        out.page.run(QStringLiteral(" ") + MeaningHead(meaning));
        out.page.lineBreak();
    }
    return out;
}

namespace {
QString Code(int index) {
    const auto& row = engine::Names().PointNameTable[0];
    // The code table is shifted by one against the point indexes, so point 0 is in column 1. A
    // column outside the row gives an empty text.
    const int col = index + 1;
    return col >= 0 && col < int(row.size()) ? row[size_t(col)] : QString();
}
}  // namespace

// The formula and the detail grow in the same loop, so they hold the same rows in the same order.
// The Sun is written as fixed text in both; the selected factor serves only to drop rows. With no
// row left the formula is just "SU" and the detail only its heading.
AspectTodayRow AspectTodayOf(const QString& dayName, const QString& dateText, const HitListHeader& h,
                             const std::vector<search::HitRow>& rows) {
    AspectTodayRow out;
    out.formula = QStringLiteral("SU");
    Document detail;
    detail.run(QStringLiteral("พระเคราะห์สนธิประจำวัน") + dayName + QStringLiteral(" ที่ ") + dateText, true,
               QStringLiteral("#0000FF"));
    detail.run(QStringLiteral(" (อาทิตย์จรประจำวัน) "));
    detail.lineBreak().lineBreak();
    const int s = h.selectedFactors[0];
    auto angle = [](int f) { return f == engine::MC || f == engine::AS; };
    for (const search::HitRow& row : rows) {
        const int a = A(row), b = B(row);
        // Stricter than the first pass of DailySunPictures: rows with MC or AS on either side are
        // dropped as well.
        if (!RowListed(row, h.ringLabel) || a == s || angle(a) || angle(b)) continue;
        QString label = QStringLiteral("อาทิตย์=");
        if (a != b) {
            out.formula += QStringLiteral(" =") + Code(a) + QStringLiteral("/") + Code(b);
            label += Name(a) + QStringLiteral("/") + Name(b);
        } else if (!Reflected(row)) {
            out.formula += QStringLiteral(" =") + Code(a);
            label += Name(a);
        } else {
            // Points X, then Y and Z as a pair, then a reflected W give "SU =X =Y/Z = -W".
            out.formula += QStringLiteral(" = -") + Code(a);
            label += QStringLiteral(" -") + Name(a);
        }
        detail.run(label, true, kRedLabel);
        detail.run(QStringLiteral("  ") + AngleOrb(row) + QStringLiteral(" "));
        detail.lineBreak();
        AppendText(detail, row.cells[search::ColFortune]);
        detail.lineBreak().lineBreak();
    }
    out.detail = RenderHtml(detail);
    return out;
}

// Adds a row on each call and does not look for an earlier one, so saving the same day twice
// leaves two records. The table is created on first use. On failure the database's message goes to
// error, which may be null; on success error is left untouched.
bool SaveAspectToday(int32_t serial, const AspectTodayRow& row, QString* error) {
    QSqlDatabase db = store::UserDb();
    QSqlQuery q(db);
    auto fail = [&] {
        if (error) *error = q.lastError().text();
        return false;
    };
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS AspectToday (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "SerialDate INTEGER, DateTime TEXT, formula TEXT, detail TEXT)")))
        return fail();
    if (!q.prepare(QStringLiteral("INSERT INTO AspectToday (SerialDate, DateTime, formula, detail) VALUES (?, ?, ?, ?)")))
        return fail();
    // The values are bound by position and must follow the column order of the INSERT.
    q.addBindValue(serial);
    // Day 0 is 30 December 1899, the usual spreadsheet base, so serial 2 is stored as
    // "1900-01-01".
    q.addBindValue(QDate(1899, 12, 30).addDays(serial).toString(Qt::ISODate));
    q.addBindValue(row.formula);
    q.addBindValue(row.detail);
    if (!q.exec()) return fail();
    return true;
}

}  // namespace listings
