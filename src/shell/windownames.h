#pragma once
// The windows' names, spelt once. A name is the window's objectName, its name in
// the tool-window registry, the sender of its hand-back, the window part of a
// control drag (which carries the instance of a multi-instance window in a field of its
// own) and the target of the menu item that opens it. Windows that are not built yet are
// named here too, so the menus, the hand-back and the drops already agree on them.
#include <QLatin1StringView>

namespace shell::windows {

// The main window.
inline constexpr QLatin1StringView divAdudozu{"divAdudozu"};

// The shell's windows.
inline constexpr QLatin1StringView frmAtlas{"frmAtlas"};
inline constexpr QLatin1StringView frmThaiLandMap{"frmThaiLandMap"};
inline constexpr QLatin1StringView frmCapture{"frmCapture"};
inline constexpr QLatin1StringView frmCategory{"frmCategory"};
inline constexpr QLatin1StringView frmDatabase{"frmDatabase"};
inline constexpr QLatin1StringView frmMemo{"frmMemo"};
inline constexpr QLatin1StringView frmMemoFormula{"frmMemoFormula"};
inline constexpr QLatin1StringView frmOption{"frmOption"};
inline constexpr QLatin1StringView frmSplash{"frmSplash"};
inline constexpr QLatin1StringView frmBrowser{"frmBrowser"};

// The dials (up to four instances each).
inline constexpr QLatin1StringView frmDialHarmonic{"frmDialHarmonic"};
inline constexpr QLatin1StringView frmDoubleDial{"frmDoubleDial"};
inline constexpr QLatin1StringView frmDialTool{"frmDialTool"};

// The analysis and listing windows.
inline constexpr QLatin1StringView frmDominance{"frmDominance"};
inline constexpr QLatin1StringView frmMidpoint{"frmMidpoint"};
inline constexpr QLatin1StringView frmMidpointAna{"frmMidpointAna"};
inline constexpr QLatin1StringView frmMidpointBirth{"frmMidpointBirth"};
inline constexpr QLatin1StringView frmMidpointListing{"frmMidpointListing"};
inline constexpr QLatin1StringView frmMidpointPersonal{"frmMidpointPersonal"};
inline constexpr QLatin1StringView frmMidpointZoom{"frmMidpointZoom"};
inline constexpr QLatin1StringView frmBirthAnalysis{"frmBirthAnalysis"};
inline constexpr QLatin1StringView frmDailyArc{"frmDailyArc"};
inline constexpr QLatin1StringView frmImportantDay{"frmImportantDay"};
inline constexpr QLatin1StringView frmSameAs{"frmSameAs"};
inline constexpr QLatin1StringView frmSensitivePoint{"frmSensitivePoint"};
inline constexpr QLatin1StringView frmSensitivePointPLus{"frmSensitivePointPLus"};
inline constexpr QLatin1StringView frmSensitivePointListing{"frmSensitivePointListing"};
inline constexpr QLatin1StringView frmCloseCircuit{"frmCloseCircuit"};
inline constexpr QLatin1StringView frmSolarReturn{"frmSolarReturn"};
inline constexpr QLatin1StringView frmRandomMean{"frmRandomMean"};
inline constexpr QLatin1StringView frmABCD{"frmABCD"};
inline constexpr QLatin1StringView frmSingle{"frmSingle"};

// The solar-arc search windows.
inline constexpr QLatin1StringView frmFormula{"frmFormula"};
inline constexpr QLatin1StringView frmFormulaArc{"frmFormulaArc"};
inline constexpr QLatin1StringView frmFormulaBorn{"frmFormulaBorn"};
inline constexpr QLatin1StringView frmFormulaArBv{"frmFormulaArBv"};
inline constexpr QLatin1StringView frmArBv{"frmArBv"};
inline constexpr QLatin1StringView frmArBvMinus{"frmArBvMinus"};
inline constexpr QLatin1StringView frmArBrBv{"frmArBrBv"};
inline constexpr QLatin1StringView frmArBrArc{"frmArBrArc"};
inline constexpr QLatin1StringView frmArBrArcM{"frmArBrArcM"};
inline constexpr QLatin1StringView frmArBrMinus{"frmArBrMinus"};
inline constexpr QLatin1StringView frmBornAvBv{"frmBornAvBv"};
inline constexpr QLatin1StringView frmBornAvBvM{"frmBornAvBvM"};

}  // namespace shell::windows
