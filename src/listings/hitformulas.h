#pragma once
// The formula chains of the point hit list: the chosen point as a bold heading and
// everything that falls on it as one chain of equations (=r SU[0]=t JU/SA[90] …),
// in five naming styles, with or without the orbs.
#include "listings/document.h"
#include "listings/hitlistings.h"
#include "search/hitlist.h"

#include <functional>
#include <vector>

namespace listings {

// Style 0..4: 0 codes, 1 Thai codes, 2 codes compact with "=", 3 Thai names,
// 4 Thai codes compact. Layout 0 one line (pairs after a break when sorted by key 9),
// 1 a line a row, 3 a line a row with the row's relation text (sub-item 20).
struct HitFormulaRequest {
    int style = 0;
    int layout = 0;
    bool allRows = false;   // every row, else the ticked ones
    bool withOrbs = false;  // "[angle|orb]"; only ticked rows
    int sortKey = 9;        // the list's sort column
    // The temporary formulas' listing: rows pass this filter instead of needing a
    // stored meaning or a ring label, and no suffix is carried over from the heading.
    std::function<bool(const search::HitRow&)> rowFilter;
};

// The heading of the chain: the point's name in the style plus its ring notation.
QString HitFormulaHeading(const HitListHeader& header, int style);
// The ring notation of a ring label box ("R " → "(r)"), empty for other texts.
QString RingNotation(const QString& ringLabel);

// The body text (its rows, the grouping break and the layout's line ends).
QString HitFormulaBody(const HitListHeader& header, const std::vector<search::HitRow>& rows,
                       const HitFormulaRequest& request);
// Heading (bold, heading colour) and body run with a line break, appended to `doc`.
void AppendHitFormulas(Document& doc, const HitListHeader& header, const std::vector<search::HitRow>& rows,
                       const HitFormulaRequest& request);

// The chains of the hit list's formula button (eleven: five with orbs, six without), in
// its order, with their breaks.
Document HitFormulaChains(const HitListHeader& header, const std::vector<search::HitRow>& rows, int sortKey);

// The temporary formulas' row filter by the code typed into their formula box
// ("3", "9", "7", "MP", "LA" or any other text) and their local-axes box.
bool MemoRowPasses(const search::HitRow& row, const QString& filterCode, bool checkLM);

// One temporary formula's hits: the chain of every hit row that passes the filter
// (full code form on one line), and how many rows passed.
struct MemoFormulaHits {
    QString text;
    int items = 0;
};
MemoFormulaHits ListMemoFormulaHits(const std::vector<search::HitRow>& rows, int sortKey, const QString& filterCode,
                                    bool checkLM, int directionMode, int lunarArcType);

// The counters of one run of the temporary formulas' report (the formulas written and
// the hit rows that passed, over the run; whether the formula at hand wrote).
struct MemoFormulaCounts {
    int formulas = 0;
    int items = 0;
    int hasHits = 0;
};
// One formula's hits added to the report pane's plain text: when they are not blank,
// the text becomes its old text, two line breaks, the formula on its own line and the
// hits, and the counters rise. Blank hits change nothing. Returns whether it wrote.
bool AppendMemoFormulaHits(MemoFormulaCounts& counts, QString& paneText, const QString& formula,
                           const MemoFormulaHits& hits);

// The temporary formulas' report: the summary line at the top, then every formula
// with hits after two line breaks, on its own line, followed by its hits.
struct MemoFormulaEntry {
    QString formula;
    QString hits;   // ListMemoFormulaHits text; blank entries are not written
};
Document MemoFormulaReport(const QString& chartName, int evaluated, int items,
                           const std::vector<MemoFormulaEntry>& entries);

}  // namespace listings
