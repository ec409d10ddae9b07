#pragma once
// What sets the solar-arc search windows apart, as data: one ArcWindowProfile per
// window. The window class (ArcSearchWindow) reads nothing else about which window it
// is; its parts (period controls, hit list, search run) take the fields they need.
//
// The registration walks kArcWindowProfiles: each row is a tool window registered by
// its name (one instance, closed by a minimise of the main window), opened from the
// analysis menu by the same name, with a new ArcSearchWindow(profile) on each opening.
#include "arcsearch/arcrows.h"
#include "arcsearch/hitreport.h"
#include "arcsearch/hittexts.h"
#include "arcsearch/hitwalk.h"
#include "arcsearch/pictures.h"
#include "arcsearch/ui/arcwindowpick.h"
#include "engine/chartstate.h"

#include <QLatin1StringView>
#include <array>
#include <span>
#include <vector>

namespace arcsearchui {

// Group A: sizable, the export toolbar Toolbar3, the hit list takes the relation
// list's place. Group B: fixed tool frame, the hit list lies over the relation list.
enum class WindowGroup : uint8_t { A, B };

// What a mouse button released over the hit list hides on the main wheel.
enum class ReleaseClears : uint8_t {
    Nothing,          // no handler
    AllMarks,         // circles, picture lines, aspect lines and signs
    CirclesAndLines,  // circles and picture lines
    AspectLines,      // aspect lines and signs
};

// Where Load places the window.
enum class Placement : uint8_t {
    BesideMain,   // right of the main window, the main window moved left where they overlap
    PictureList,  // the picture-list windows' placement
};

// The relation generator: the natal chart, the natal glyphs shown (imgStarR), the
// modulus and ArcTurns -> the relation rows, ascending by arc.
using ArcGenerator = std::vector<arcsearch::RelationRow> (*)(const engine::ChartState& state,
                                                            const std::array<bool, engine::kFactorCount>& imgStarR,
                                                            arcsearch::ArcModulus modulus, int arcTurns);
// The picture lists' generator: as ArcGenerator, and the pictures ticked in the search
// tab's formula list.
using PictureGenerator = std::vector<arcsearch::RelationRow> (*)(const engine::ChartState& state,
                                                                const std::array<bool, engine::kFactorCount>& imgStarR,
                                                                arcsearch::ArcModulus modulus, int arcTurns,
                                                                std::span<const arcsearch::TickedPicture> pictures);
// The quarter circles one list spans, by the modulus chosen.
using ListQuartersRule = int (*)(arcsearch::ArcModulus modulus);
// The marks of a clicked hit; nullptr: the click marks nothing.
using HitMarker = arcsearch::HitMarks (*)(const arcsearch::HitRow& hit, const engine::ChartState& state);
// The chosen hit of a row click (txtDateSerial(0..2), txtStar(0..2)).
using ChosenHitReader = arcsearch::ChosenHit (*)(const arcsearch::HitRow& hit);

// What a hit's date pick carries besides the date, and what a hit click keeps for it.
enum class HitPick : uint8_t {
    Factors,     // A, B and C from the chosen hit (C: its third factor, or -1)
    Kind,        // frmFormulaArBv: A, B; relation = the kind the chosen hit holds; C -1
    RowFactors,  // the picture lists: the click writes the window's ArcRowFactors 0..4
                 // (A, B, C, P, picture kind); the pick reads A, B, C and relation = entry 4,
                 // and is sent only with a whole date
};

struct ArcWindowProfile {
    // Identity and frame.
    QLatin1StringView name;             // objectName and registry name (shell/windownames.h)
    const char16_t* caption = u"";      // the window's title, blanks included
    WindowGroup group = WindowGroup::A;
    Placement placement = Placement::BesideMain;
    int heightLess = 0;                 // Load step 4: the main window's height less this (twips)
    int pictureListTop = 0;             // picture-list placement: top below the main window's top

    // Controls.
    int toolbar1Buttons = 4;            // 3 or 4
    const char16_t* button4Tip = nullptr;  // nullptr: no tip
    const char16_t* preset1Tip = u"";   // Toolbar2(1)'s tip
    bool refreshEnabledAtStart = false; // Toolbar1(1) in the window design
    bool hasThirdStar = false;          // txtStar(2)

    // Load.
    bool modulusFromOption = true;      // step 7 (frmFormula: always "22:30")
    bool clearsArcRowPick = false;      // step 6 also clears a pending relation pick
    bool halfYearBeforeTransit = true;  // step 13

    // Relation list.
    ArcGenerator generator = nullptr;
    const arcsearch::RelationLayout* relationLayout = &arcsearch::kArBvRelationLayout;  // its rows' layout
    std::span<const arcsearch::ListColumn> relationColumns;
    bool generatorDisablesListing = true;  // Toolbar1(4) disabled by the generator
    bool generatorDisablesExport = true;   // Toolbar3 disabled by the generator

    // Search.
    arcsearch::WalkRules walk;
    const arcsearch::HitLayout* hitLayout = &arcsearch::kArBvHitLayout;
    int listQuarters = 1;               // quarter circles one list spans
    bool searchEnablesListing = true;   // the search enables Toolbar1(4)

    // Hit list.
    std::span<const arcsearch::ListColumn> hitColumns;
    const arcsearch::HitTextRule* hitTexts = &arcsearch::kArBvHitTexts;
    HitMarker marks = nullptr;
    ReleaseClears release = ReleaseClears::Nothing;
    ChosenHitReader chosenHit = &arcsearch::ChosenHitOf;
    HitPick hitPick = HitPick::Factors;
    // Toolbar1 button 4's listing and Toolbar3's export texts; nullptr: neither.
    const arcsearch::HitReportRule* report = nullptr;

    // Following the chart and handing back.
    bool refreshOnStale = true;         // a natal or transit computation enables Toolbar1(1)
    ArcWindowKind pickKind = ArcWindowKind::ArBv;

    // Set apart by the windows after frmArBv (defaults: as frmArBv).
    PictureGenerator pictureGenerator = nullptr;  // instead of generator: the picture lists
    ListQuartersRule listQuartersOf = nullptr;    // when set, listQuarters follows the modulus
    bool hidesModulus90 = false;        // OptFormula(0) hidden (still selected by SolarAngle 0)
    bool listingEnabledAtStart = false; // Toolbar1(4) enabled from Load on
    bool searchEnablesExport = true;    // the end of a search enables Toolbar3
    bool searchHidesRelations = true;   // the end of a search hides lvwFormula
    bool refreshStaysEnabled = false;   // Toolbar1(1) keeps enabled after a refresh
};

// Every window built so far, in registration order.
std::span<const ArcWindowProfile> ArcWindowProfiles();

}  // namespace arcsearchui
