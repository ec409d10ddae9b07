#include "midpoints/ui/midpointpush.h"

#include "midpoints/ui/frmmidpoint.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/formularesult.h"
#include "wheel/wheelstate.h"

#include <QColor>

namespace midpointsui {

void PushPointToListing(shellui::divAdudozu& main, int set, int index, const QString& star, bool keepStar,
                        engine::Angle position) {
    frmMidpoint* listing = shellui::ToolWindows().WindowAs<frmMidpoint>(shell::windows::frmMidpoint);
    if (!listing) return;
    // The glyph as the wheel draws it: its caption, in its own colour (black for the
    // sets without one).
    QString glyph;
    QColor colour = Qt::black;
    if (wheel::ChartPicture* picture = main.findPart<wheel::ChartPicture>()) {
        if (const wheel::Item* item = wheel::GlyphItem(picture->wheelState(), set, index)) {
            glyph = picture->GlyphCaption(set, index);
            if (item->colour) colour = QColor::fromRgb(QRgb(item->colour));
        }
    }
    listing->SetPoint(glyph, colour, keepStar ? std::nullopt : std::optional<QString>(star), position);
}

void AttachMidpointPush(shellui::divAdudozu& main) {
    shellui::divAdudozu* window = &main;
    if (wheel::FormulaResultPoints* points = main.findPart<wheel::FormulaResultPoints>()) {
        points->MidpointPush = [window](int set, int index, const QString& star, engine::Angle position) {
            // The transit picture leaves the listing's factor as it was; every other
            // point writes the factor text it comes with (a chart factor's index, the
            // transit midpoint's A, empty for the other result points).
            const bool keepStar = set == wheel::SetUraT && index == 1;
            PushPointToListing(*window, set, index, star, keepStar, position);
        };
        // The composer's reset of the listing's point (a midpoint of two factors, a
        // picture); the closed window is not made for it.
        points->MidpointReset = [] {
            if (frmMidpoint* listing = shellui::ToolWindows().WindowAs<frmMidpoint>(shell::windows::frmMidpoint))
                listing->ResetPoint();
        };
    }
    if (wheel::FormulaBar* bar = main.findPart<wheel::FormulaBar>())
        bar->MidpointPush = [window](int set, int index, engine::Angle position) {
            PushPointToListing(*window, set, index, QString(), false, position);
        };
}

}  // namespace midpointsui
