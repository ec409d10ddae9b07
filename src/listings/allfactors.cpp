#include "listings/allfactors.h"

#include "listings/hitformulas.h"
#include "listings/reportpane.h"

namespace listings {

namespace {

constexpr int kLastFactor = 21;   // the hypothetical planets included; the Vertex is not listed

}  // namespace

Document ListAllFactors(int kind, const FactorShown& shown, const FactorLister& list) {
    Document doc;
    if ((kind != 0 && kind != 3) || !shown || !list) return doc;
    auto ring = [&](int r, int first) {
        for (int f = first; f <= kLastFactor; ++f) {
            if (!shown(r, f)) continue;
            const FactorHits hits = list(r, f);
            HitFormulaRequest request;
            request.style = 0;
            request.layout = kind;
            request.allRows = true;
            request.sortKey = hits.sortKey;
            AppendHitFormulas(doc, hits.header, hits.rows, request);
            AppendReportBreak(doc);
        }
    };
    ring(0, 0);
    if (kind == 0) {
        ring(1, 1);
        ring(2, 0);
    }
    return doc;
}

}  // namespace listings
