/*
 * Turns solar-arc rows into readable documents and export rows. A row's picture code selects a
 * recipe of steps; each step names slots, which are resolved to the row's factor numbers and
 * passed to the caller's lookups for names and meanings. The single-row reading goes through every
 * step of the recipe, while the list copy uses just the first, and the export needs neither
 * recipes nor lookups. The recipe table is built once and stays constant.
 */
#include "analysis/arcreading.h"

#include "engine/nametables.h"
#include "store/lookups.h"

namespace analysis {

namespace {

using S = ArcSlot;

struct ArcRecipe {
    // Shorter lists are filled up with zeros, so {2} is stored as 2, 0, 0.
    int codes[3];
    std::vector<ArcReadingStep> steps;
};

// The reading of each picture code; a code of 0 fills an unused place.
const std::vector<ArcRecipe>& Recipes() {
    static const std::vector<ArcRecipe> recipes = [] {
        const ArcReadingStep pairAB{S::A, S::B, S::None, u"/", u""};
        // A enters twice: with a = 3 and b = 7 the name line is name(3)+name(3)-name(7), and the
        // meaning is asked for codes 4, 4, 8.
        const ArcReadingStep sumAAB{S::A, S::A, S::B, u"+", u"-"};
        return std::vector<ArcRecipe>{
            {{1, 3, 4}, {pairAB, sumAAB}},
            {{2}, {{S::A, S::B, S::Aries, u"+", u"-"}}},
            {{6}, {pairAB, sumAAB, {S::B, S::B, S::A, u"+", u"-"}}},
            {{9}, {{S::A, S::B, S::C, u"/", u"="}}},
            {{10}, {{S::A, S::B, S::C, u"+", u"-"}, {S::A, S::B, S::Aries, u"+", u"-"}}},
            {{13}, {{S::B, S::C, S::A, u"/", u"="}}},
            {{15}, {{S::A, S::B, S::C, u"/", u"="}, {S::C, S::C, S::A, u"+", u"-"}}},
            {{16},
             {{S::A, S::B, S::C, u"-", u"-"}, {S::C, S::B, S::A, u"+", u"-"}, {S::Aries, S::A, S::B, u"+", u"-"}}},
            {{17}, {{S::B, S::C, S::A, u"/", u"="}, {S::A, S::A, S::C, u"+", u"-"}}},
            // P1 is the row's third factor, P2 its P.
            {{18, 20}, {pairAB, {S::C, S::P, S::None, u"/", u""}}},
            {{22, 23}, {{S::A, S::B, S::C, u"+", u"-"}}},
        };
    }();
    return recipes;
}

int FactorOf(const ArcReadingRow& row, ArcSlot slot) {
    switch (slot) {
    case S::A: return row.a;
    case S::B: return row.b;
    case S::C: return row.c;
    case S::P: return row.p;
    case S::Aries: return 0;
    case S::None: break;
    }
    // After the +1 in ArcStepMeaning this becomes code 0, the same value an unused factor of -1
    // gives.
    return -1;
}

QString NameOf(const ArcReadingLookups& lookups, int factor) {
    // Calling an empty std::function would throw, so a missing lookup yields an empty name.
    return lookups.name ? lookups.name(factor) : QString();
}

// Appends a text whose own line breaks (CR LF, LF or CR) become the document's.
void AppendLines(listings::Document& doc, const QString& text) {
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r' || ch == u'\n') {
            if (!line.isEmpty()) doc.run(line);
            line.clear();
            doc.lineBreak();
            // Skips the LF of a CR LF pair, which would otherwise count as a second break:
            // "a\r\nb" gives a, one break, b.
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            line += ch;
        }
    }
    if (!line.isEmpty()) doc.run(line);
}

// A text that starts with a line break yields an empty string, not its first filled line.
QString FirstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n') return text.left(i);
    return text;
}

}  // namespace

ArcReadingRow ArcReadingRowOf(const ArcHit& hit, const QString& dateText) {
    ArcReadingRow row;
    row.code = hit.code;
    row.a = hit.a;
    row.b = hit.b;
    row.c = hit.c;
    row.p = hit.p;
    // The hit formats its texts on request, so they are made here once and the row no longer
    // depends on the hit.
    row.plainText = hit.PlainText();
    row.arcDms = hit.ArcDms();
    row.dateText = dateText;
    return row;
}

ArcReadingLookups StoreArcReadingLookups() {
    ArcReadingLookups l;
    l.meaning = [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaning(mode, c1, c2, c3); };
    l.name = [](int factor) {
        const auto& names = engine::Names().FactorNames[0];
        // The range test also catches -1, the mark of an unused factor, before it is cast to an
        // unsigned index.
        return factor >= 0 && factor < int(names.size()) ? names[size_t(factor)] : QString();
    };
    return l;
}

std::vector<ArcReadingStep> ArcReadingSteps(int code) {
    // Without this test, code 0 would match the zero filling of the first one-code recipe and
    // return its steps.
    if (code == 0) return {};
    for (const ArcRecipe& r : Recipes())
        for (int c : r.codes)
            if (c == code) return r.steps;
    return {};
}

QString ArcStepNameLine(const ArcReadingRow& row, const ArcReadingStep& step, const ArcReadingLookups& lookups) {
    QString line = NameOf(lookups, FactorOf(row, step.x)) + QString::fromUtf16(step.op1) +
                   NameOf(lookups, FactorOf(row, step.y));
    // Both the second operator and the third name depend on z, so a pair ends after y.
    if (step.z != S::None) line += QString::fromUtf16(step.op2) + NameOf(lookups, FactorOf(row, step.z));
    return line;
}

QString ArcStepMeaning(const ArcReadingRow& row, const ArcReadingStep& step, const ArcReadingLookups& lookups) {
    if (!lookups.meaning) return {};
    // Lookup codes start at 1: factor 0 is sent as 1, and factor 21 as 22.
    const int x = FactorOf(row, step.x) + 1;
    const int y = FactorOf(row, step.y) + 1;
    if (step.z == S::None) return lookups.meaning(3, x, y, 0);
    return lookups.meaning(4, x, y, FactorOf(row, step.z) + 1);
}

listings::Document ReadArcRowMeaning(const ArcReadingRow& row, const ArcReadingLookups& lookups) {
    listings::Document doc;
    doc.run(row.plainText).lineBreak();
    const std::vector<ArcReadingStep> steps = ArcReadingSteps(row.code);
    for (size_t i = 0; i < steps.size(); ++i) {
        doc.run(ArcStepNameLine(row, steps[i], lookups)).lineBreak();
        AppendLines(doc, ArcStepMeaning(row, steps[i], lookups));
        // Separators go between steps only; the last meaning ends the document without trailing
        // breaks.
        if (i + 1 < steps.size()) doc.lineBreak().lineBreak();
    }
    return doc;
}

std::pair<int, int> ArcCopyRange(int count) {
    // No rows gives {1, 0}, so the caller's loop does not run.
    if (count <= 99) return {1, count};
    // Integer division sets the middle: 200 rows give 50..150, and 102 give 1..101.
    return {count / 2 - 50, count / 2 + 50};
}

listings::Document ReadAllArcMeanings(const std::vector<ArcReadingRow>& rows, const ArcReadingLookups& lookups) {
    listings::Document doc;
    const auto [first, last] = ArcCopyRange(int(rows.size()));
    for (int n = first; n <= last; ++n) {
        // Row numbers are 1-based and can start at 0, so this guards the n - 1 index below.
        if (n >= 1 && n <= int(rows.size())) {
            const ArcReadingRow& row = rows[size_t(n - 1)];
            doc.run(row.plainText + QStringLiteral("   v1=") + row.arcDms + QStringLiteral("  ") + row.dateText)
                .lineBreak();
            const std::vector<ArcReadingStep> steps = ArcReadingSteps(row.code);
            if (!steps.empty()) {
                doc.run(ArcStepNameLine(row, steps.front(), lookups)).lineBreak();
                // This name hides the range's first, which the loop has already read.
                const QString first = FirstLine(ArcStepMeaning(row, steps.front(), lookups));
                if (!first.isEmpty()) doc.run(first);
            } else {
                // A code without a recipe still writes its (empty) name line.
                doc.lineBreak();
            }
        }
        doc.lineBreak().lineBreak();
    }
    return doc;
}

QStringList ArcExportHeader() {
    return {QStringLiteral("Formula"), QStringLiteral("Solar Arc"), QStringLiteral("Date")};
}

std::vector<QStringList> ArcExportRows(const std::vector<ArcReadingRow>& rows) {
    std::vector<QStringList> out;
    out.reserve(rows.size());
    // The cell order must match the columns of ArcExportHeader.
    for (const ArcReadingRow& row : rows) out.push_back({row.plainText, row.arcDms, row.dateText});
    return out;
}

listings::ExportOutcome WriteArcFile(const QString& path, const QString& natalTitle, const QString& natalData,
                                     const std::vector<ArcReadingRow>& rows) {
    return listings::WriteResultExportFile(path, listings::ExportChartLine(natalTitle, natalData), ArcExportHeader(),
                                           ArcExportRows(rows));
}

}  // namespace analysis
