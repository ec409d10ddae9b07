#include "arcsearch/hitreport.h"

#include "engine/nametables.h"
#include "listings/reportpane.h"
#include "store/lookups.h"

#include <QLocale>

#include <string_view>

namespace arcsearch {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTwoBlanks = QStringLiteral("  ");

// A hit position's text as a whole number, or none (empty, not a number).
std::optional<int> NumberAt(const HitRow& hit, int position) {
    bool ok = false;
    const int n = HitSubItemText(hit, position).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The form of the row's kind; nullptr when the row's kind is none of the rule's.
const HitReportForm* FormOf(const HitRow& hit, const HitReportRule& rule) {
    if (rule.kindPosition == 0) return &rule.forms[0];
    const std::optional<int> kind = NumberAt(hit, rule.kindPosition);
    if (!kind || *kind < 1 || *kind > int(rule.forms.size())) return nullptr;
    return &rule.forms[size_t(*kind - 1)];
}

// The factors of a report line. A and B are those of the relation, which positions 12
// and 13 copy once the hit has a date (so a dateless row still names its relation);
// P is the hit's position 14 where the window writes one.
struct Factors {
    int a = -1;
    int b = -1;
    int p = -1;
};
std::optional<Factors> FactorsOf(const HitRow& hit, const char16_t* pattern) {
    Factors f{hit.relation.a, hit.relation.b, -1};
    if (!engine::ValidFactor(f.a) || !engine::ValidFactor(f.b)) return std::nullopt;
    if (std::u16string_view(pattern).find(u'P') != std::u16string_view::npos) {
        const std::optional<int> p = NumberAt(hit, 14);
        if (!p || !engine::ValidFactor(*p)) return std::nullopt;
        f.p = *p;
    }
    return f;
}

QString Expand(const char16_t* pattern, const Factors& f, const std::function<QString(int)>& code,
               const std::function<QString(int)>& name) {
    const auto call = [](const std::function<QString(int)>& fn, int factor) {
        return fn ? fn(factor) : QString();
    };
    QString out;
    for (const char16_t* c = pattern; *c; ++c) {
        switch (*c) {
        case u'A': out += call(code, f.a); break;
        case u'B': out += call(code, f.b); break;
        case u'P': out += call(code, f.p); break;
        case u'a': out += call(name, f.a); break;
        case u'b': out += call(name, f.b); break;
        default: out += QChar(*c); break;
        }
    }
    return out;
}

QString ProgramCode(int factor) { return engine::FactorCode(engine::Names(), factor); }

// The arc and date that end both lines of a listed hit.
QString ArcAndDate(const HitRow& hit) {
    return kTwoBlanks + HitSubItemText(hit, 6) + kTwoBlanks + HitSubItemText(hit, 4) + kCrLf;
}

// The aspect angle in its shortest decimal form ("22.5", "360").
QString AspectAngleText(const HitRow& hit, const HitReportRule& rule, const engine::ChartState& state) {
    const std::optional<int> index = NumberAt(hit, rule.aspectPosition);
    if (!index || *index < 0 || *index >= int(state.AspectAngleTable.size())) return {};
    return QString::number(state.AspectAngleTable[size_t(*index)], 'g', QLocale::FloatingPointShortest);
}

}  // namespace

HitReportLookups StoreHitReportLookups() {
    HitReportLookups l;
    l.meaning = [](int c1, int c2) { return store::LookupFormulaMeaningChecked(3, c1, c2, 0); };
    l.name = [](int factor) {
        const auto& names = engine::Names().FactorNames[0];
        return factor >= 0 && factor < int(names.size()) ? names[size_t(factor)] : QString();
    };
    l.code = ProgramCode;
    return l;
}

HitListing ListHitsToText(std::span<const HitRow> hits, const HitReportRule& rule, const HitReportLookups& lookups) {
    // The rows the report names: a listed form and factors inside the tables.
    struct Listed {
        const HitRow* hit;
        const HitReportForm* form;
        Factors factors;
    };
    std::vector<Listed> listed;
    listed.reserve(hits.size());
    for (const HitRow& hit : hits) {
        const HitReportForm* form = FormOf(hit, rule);
        if (!form || !form->listing || !form->names) continue;
        const std::optional<Factors> f = FactorsOf(hit, form->listing);
        if (f) listed.push_back({&hit, form, *f});
    }

    QString text;
    for (const Listed& row : listed)
        text += Expand(row.form->listing, row.factors, lookups.code, lookups.name) + ArcAndDate(*row.hit);
    text += kCrLf + listings::SeparatorLine(listings::kPointSeparatorLength) + kCrLf + kCrLf;

    for (size_t k = 0; k < listed.size(); ++k) {
        const Listed& row = listed[k];
        text += Expand(row.form->names, row.factors, lookups.code, lookups.name) + ArcAndDate(*row.hit);
        const std::optional<QString> meaning =
            lookups.meaning ? lookups.meaning(row.factors.a + 1, row.factors.b + 1) : std::optional<QString>(QString());
        if (!meaning) {
            HitListing failed;
            failed.failedRow = int(row.hit - hits.data());
            return failed;
        }
        // The first paragraph; the CR that stood before the break is dropped with it,
        // so a cut meaning ends like a whole one.
        QString first = listings::MeaningFirstLine(*meaning);
        if (meaning->contains(kCrLf)) first.chop(kCrLf.size());
        text += first + kCrLf + kCrLf;
    }
    return HitListing{true, text, -1};
}

std::optional<QStringList> HitExportFields(const HitRow& hit, const HitReportRule& rule,
                                           const engine::ChartState& state) {
    const QString date = HitSubItemText(hit, 4);
    if (date.isEmpty()) return std::nullopt;
    const HitReportForm* form = FormOf(hit, rule);
    if (!form || !form->exported) return std::nullopt;
    // A = B compares the two factor cells as the list holds them.
    const bool same = HitSubItemText(hit, 12) == HitSubItemText(hit, 13);
    const char16_t* pattern = same && form->exportedSame ? form->exportedSame : form->exported;
    const std::optional<Factors> f = FactorsOf(hit, pattern);
    if (!f) return std::nullopt;
    return QStringList{Expand(pattern, *f, ProgramCode, {}), AspectAngleText(hit, rule, state),
                       HitSubItemText(hit, 6), date};
}

std::vector<QStringList> HitExportRows(std::span<const HitRow> hits, const HitReportRule& rule,
                                       const engine::ChartState& state) {
    std::vector<QStringList> rows;
    rows.reserve(hits.size());
    for (const HitRow& hit : hits)
        if (std::optional<QStringList> fields = HitExportFields(hit, rule, state)) rows.push_back(*std::move(fields));
    return rows;
}

listings::ExportOutcome ExportHitsCsv(const QString& path, const QString& chartLine, std::span<const HitRow> hits,
                                      const HitReportRule& rule, const engine::ChartState& state) {
    return listings::WriteResultExportFile(path, chartLine, kHitExportHeader, HitExportRows(hits, rule, state));
}

}  // namespace arcsearch
