#include "arcsearch/ui/arcwindowprofile.h"

#include "arcsearch/arbv.h"
#include "shell/windownames.h"


namespace arcsearchui {

namespace {

// One row per window, in registration order. Fields not named keep the profile's
// defaults (those of frmArBv, the reference window).
constexpr ArcWindowProfile kArcWindowProfiles[] = {
    // frmArBv ("Ar=Bv "): its walk passes two rows at a time below the period and ends
    // at the first row above the end arc; a release over the hit list hides every mark
    // of the clicked hit.
    {
        .name = shell::windows::frmArBv,
        .caption = u"Ar=Bv ",
        .group = WindowGroup::A,
        .placement = Placement::BesideMain,
        .toolbar1Buttons = 4,
        .button4Tip = nullptr,
        .preset1Tip = u"ตั้งตามเวลาปัจจุบัน -1 ปี",
        .generator = &arcsearch::BuildArcFormulaList,
        .relationLayout = &arcsearch::kArBvRelationLayout,
        .relationColumns = arcsearch::kArBvRelationColumns,
        .walk = arcsearch::WalkRules{2, true},
        .hitLayout = &arcsearch::kArBvHitLayout,
        .hitColumns = arcsearch::kArBvHitColumns,
        .hitTexts = &arcsearch::kArBvHitTexts,
        .marks = &arcsearch::ArBvHitMarks,
        .release = ReleaseClears::AllMarks,
        .refreshOnStale = true,
        .pickKind = ArcWindowKind::ArBv,
    },
};

}  // namespace

std::span<const ArcWindowProfile> ArcWindowProfiles() { return kArcWindowProfiles; }

const ArcWindowProfile* ArcWindowProfileOf(QLatin1StringView name) {
    for (const ArcWindowProfile& p : kArcWindowProfiles)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace arcsearchui
