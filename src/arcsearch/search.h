#pragma once
// The hit-date search of a solar-arc window, composed: the arc table of the period,
// the relation list checked against the start date's ArcTurns, the hit walk and the
// hit rows with their dates.
//
// What a search window calls (Toolbar1 button 2 pressed, Enter in txtYear), after it
// has enabled its step-1 buttons, set the busy pointer and shown ProgressBar1:
//  1. on the window's thread, gather a SearchRequest: the relation rows as lvwFormula
//     holds them (any order) and the ArcTurns they were built for, DTPicker(0)'s date,
//     SearchYearsOf(start, txtYear).years, the profile's WalkRules, HitLayout and list
//     quarters, the previous ArcTableState, and a ListBuilder that runs the window's
//     generator on its chart copy (BuildArcFormulaList(copy, imgStarR, modulus, turns));
//  2. on the worker: ChartSolarArcs arcs(copy, engine::RadixBirthMoment(copy, view),
//     start); SearchHitDates(request, arcs, progress) with a progress callback that
//     stores done/total for ProgressBar1 and returns false once the user cancels or
//     closes the window. Everything it reads is its own: the request's copies and the
//     chart copy inside `arcs`; each ephemeris call takes the library's one lock.
//  3. back on the window's thread: keep result.Table; when result.RebuiltRows is set,
//     show those rows in lvwFormula and keep result.ListArcTurns; fill lvwFilter with
//     result.Hits (every one dated); then by result.Walk.Status: Done runs the end of
//     the search (HitSortAfterSearch; unless EndedAtEndArc the export button and
//     hiding lvwFormula), anything else shows the hits and SearchStopText(result);
//     SearchStopText also names the arcs left unsearched after a finished walk.
#include "arcsearch/arcrows.h"
#include "arcsearch/arctable.h"
#include "arcsearch/hitwalk.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace arcsearch {

// The window's generator for a given ArcTurns, run on the worker over its chart copy.
using ListBuilder = std::function<std::vector<RelationRow>(int arcTurns)>;

struct SearchRequest {
    std::vector<RelationRow> Rows;  // lvwFormula's rows, any order
    int ListArcTurns = 0;           // the ArcTurns the rows were built for
    ListBuilder RebuildList;        // empty: the rows are searched as they are
    QDate Start;                    // DTPicker(0)
    std::optional<int> Years;       // SearchYearsOf(...).years; nullopt: no number
    WalkRules Rules;
    const HitLayout* Layout = &kArBvHitLayout;
    int ListQuarters = 1;           // quarter circles one list spans (ListSpanOf)
    ArcTableState PreviousTable;    // the window's table before this search
};

// Where the arcs come from: the arc of a day of the period (offsets from the start),
// the days after the birth date at which each arc from one degree is reached (nullopt
// altogether when the ephemeris failed meanwhile), and the birth date.
struct SearchSources {
    ArcSource ArcAt;
    std::function<std::optional<std::vector<std::optional<int32_t>>>(std::span<const Angle>)> DaysAfterBirth;
    QDate BirthDate;
};
// The real sources over a ChartSolarArcs (which must outlive the search).
SearchSources SourcesOf(ChartSolarArcs& arcs);

struct SearchResult {
    ArcTableState Table;  // the window keeps it
    // Set when the list was built for another ArcTurns than the start date's: the
    // rows that were searched, for lvwFormula, and the ArcTurns they belong to.
    std::optional<std::vector<RelationRow>> RebuiltRows;
    int ListArcTurns = 0;
    std::vector<HitRow> Hits;  // in the order of rising arc, every one dated
    HitWalk Walk;              // status, EndedAtEndArc, Unsearched (Hits' relations index the searched rows)
};

// The search. The arc table is rebuilt with the period's rules (BuildArcTable); the
// entries of its 30-day table are computed only as far as the walk can read them
// (up to the first entry that reaches one degree), since arcs from one degree are
// dated from the birth date and never from the table; the others stay 0. A table
// the ephemeris could not compute stops the search before the walk
// (EphemerisFailed, no hit).
SearchResult SearchHitDates(const SearchRequest& request, const SearchSources& sources,
                            const WalkProgress& progress = {});

// The line the window shows after a search that did not finish, or that left arcs of
// the period unsearched (outside the list's span); "" after a complete search.
QString SearchStopText(const SearchResult& result);

}  // namespace arcsearch
