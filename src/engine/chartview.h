#pragma once
// The main window's controls and flags that the chart computations read and write,
// as plain values. The main window binds its widgets to one ChartView; the engine
// never touches a widget, so every computation runs (and is tested) without a GUI.
//
// A field bound to a control carries the control's objectName; an array of controls
// is a std::array indexed like the control array (txtTime(2) is txtTime[2]).
// Glyph and label visibility are plain flags; the wheel shows what they say.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Date pickers hold day serials: whole days since 30 December 1899, so 1 January
// 1900 is 2.
inline QDate PickerDate(int32_t serial) { return QDate(1899, 12, 30).addDays(serial); }
inline int32_t PickerSerial(const QDate& date) {
    return date.isValid() ? int32_t(QDate(1899, 12, 30).daysTo(date)) : 0;
}

// One built-in place (row = combo index + 1; row 0 holds no place, every cell 0).
struct PlaceRow {
    QString LatText;        // column 0, e.g. 13N45
    QString LongText;       // column 1, e.g. 100E31
    double Latitude = 0;    // column 2, degrees north positive
    QString TimeZoneText;   // column 3, shown only; built-in places always count as zone 7
    double Longitude = 0;   // column 4, degrees east positive
    QString Name;           // the combo's entry
};

// The clock time of a progressed moment: N days after the birth date.
struct ProgressedMomentRecord {
    int Days = 0;
    int Hour = 0, Minute = 0, Second = 0;
    int32_t DateSerial = 0;   // birth serial + Days
    QString TimeText;         // "h:m:s" without leading zeros
};

constexpr int kBuiltInPlaceLast = 77;   // combo indices 0..77; the hand-typed place follows

struct ChartView {
    // --- data-entry panel (rings 0 radix, 1 transit; 2 and 3 the typed-date boxes)
    std::array<int, 2> cboPlace{-1, -1};      // list index; -1 no selection
    std::array<QString, 2> cboPlaceText{};    // the combo's text
    std::array<QString, 4> txtTime{};
    std::array<QString, 4> txtDate{};         // 2, 3: typed dates day/month/BE year
    std::array<int32_t, 2> DTPicker{};        // day serials
    std::array<QString, 2> txtShowDate{};     // long Thai date of the picker
    std::array<QString, 2> lblKorSor{};       // the picker's year, Christian era
    QString txtName;                          // the person's name
    QString txtNoteView;                      // note box
    int cboHouseSystem = 0;                   // index into HouseSystemCodes
    std::vector<PlaceRow> PlaceTable{PlaceRow{}};
    int PlaceTargetRing = 0;

    // --- check boxes
    bool CheckMirror = false;
    std::array<bool, 2> CheckBirthMirror{};   // (1) is the one the charts read
    bool chkTransNeptune = false;             // hypothetical planets shown
    bool checkBirthPoint = false;             // personal points only
    bool CheckTransit = true;

    // --- labels and captions
    std::array<QString, 4> lblShow{};         // ring titles
    // What the transit title heads: the moment (Julian day, UT) of ring 1's last
    // computation (unset before the first), the note box as that computation found
    // it, and the moment the note was written for. A title or note written for one
    // moment does not head another.
    std::optional<double> TransitTitleMoment;
    QString TransitNoteSeen;
    std::optional<double> TransitNoteMoment;
    std::array<QString, 4> lblShowData{};     // date, time and place lines
    std::array<QString, 4> lblPersession{};   // sidereal caption (0, 1); JD text (2, 3)
    std::array<bool, 4> lblPersessionVisible{};
    QString lblSolarArc;
    QString lblAge;                           // the age between the two pickers, as shown
    std::array<QString, 2> lblDirection{};
    std::array<QString, 7> lblUraTToolTip{};
    // flxStar(g): heading (row 0, column 3) of the directed column and the directed
    // cells (columns 3 and 4) of rows 0..21. Row 0 is the heading row: the heading
    // lives in flxStarDirectedHeading, and clearing the cells clears it too.
    std::array<QString, 2> flxStarDirectedHeading{};
    std::array<std::array<std::array<QString, 2>, 22>, 2> flxStarDirectedCells{};
    // The directions stand cleared (a transit not after birth under a method that
    // has no converse form): the directed column shows nothing, whatever positions
    // ring 2 still holds.
    bool DirectionsCleared = false;

    // --- glyph and label visibility
    std::array<bool, 23> imgStarR{}, imgStarT{}, imgStarV{};
    std::array<bool, 23> imgStarTM{}, imgStarVM{};
    std::array<bool, 7> imgStarUraT{};
    std::array<bool, 3> imgStarUra{}, imgStarUraV{}, imgStarUraVR{};
    std::array<bool, 18> imgStarFreestyle{};
    std::array<bool, 2> lblShowStarUraVR{};
    std::array<bool, 3> lblShowStarUraT{}, lblShowStarUraV{}, lblShowStarUraR{};
    std::array<bool, 9> lblShowStarAnalysis{};
    bool lblShowStarManual = false;
    bool imgStarAnalysis = false;
    int MirrorGlyphCount = 22;                // 5 while checkBirthPoint is checked

    // --- main-window flags
    bool TypedDateMode = false;
    bool ChartResetBusy = false;
    std::array<bool, 4> RingGlyphsShown{};
    bool HoldHitList = false;        // the point hit list is not rebuilt while set
    // Set while a redraw of several rings lays out one before the last: the focus
    // is restored once, after the last ring (or when the last is not drawn).
    bool LaterRingFollows = false;
    bool RecomputeOnChange = true;   // picker changes recompute and redraw
    bool DateFromText = false;
    bool DateEntryFocused = false;
    bool PatternViewsStale = false;
    int LastGlyphCode = 0;
    int ComposerState = 0;
    std::array<int, 2> LastIngressArgs{};   // (sign, body) of the last sign-ingress search
    // (natal, transit) factors of the last transit hit found; F9 searches the pair
    // again from the moment found. -1: none yet.
    std::array<int, 2> LastTransitHitPair{-1, -1};

    // --- directions
    std::array<bool, 15> mnuDirection{};      // checked state of the menu items
    ProgressedMomentRecord ProgressedMoment;
    QString txtSolarArc;
    bool txtSolarArcVisible = false;
    bool cboSolarArcVisible = false;
};

// Whether a chart ring is on the wheel, read from its glyph set (imgStarR, imgStarT,
// imgStarV or a copy of one). Switching a ring off hides glyphs 0..22 of its set; the
// hypothetical bodies' box hides 14..22 of a ring that stays on (glyph 22 with them),
// so a ring is on while its glyph 0 or its glyph 22 shows. Every "is this ring shown?"
// of the program (lists, grids, the wheel's faces, the tool windows) asks this.
inline bool RingShown(const std::array<bool, 23>& glyphs) { return glyphs[0] || glyphs[22]; }

// The same for ring 0 (radix), 1 (transit) or 2 (directed) of the view; false for
// another ring.
inline bool RingShown(const ChartView& view, int ring) {
    switch (ring) {
    case 0: return RingShown(view.imgStarR);
    case 1: return RingShown(view.imgStarT);
    case 2: return RingShown(view.imgStarV);
    default: return false;
    }
}

}  // namespace engine
