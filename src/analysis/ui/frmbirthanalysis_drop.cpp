// The pair glyphs imgStar(0..1) take the main wheel's glyphs: a factor glyph for the
// glyph it is dropped on, a picture point for both, which lists the new pair at once.
#include "analysis/analysisdrops.h"
#include "analysis/ui/controldropfilter.h"
#include "analysis/ui/frmbirthanalysis.h"

#include <QLabel>
#include <QLineEdit>

namespace analysisui {

void frmBirthAnalysis::acceptGlyphDrops() {
    for (int i = 0; i < 2; ++i)
        new ControlDropFilter(imgStar[size_t(i)], [this, i](const shellui::ControlRef& source) {
            imgStar_DragDrop(i, source);
        });
}

void frmBirthAnalysis::imgStar_DragDrop(int index, const shell::ControlPayload& source) {
    if (index < 0 || index > 1) return;
    const std::optional<analysis::PairGlyphDrop> drop = analysis::PairGlyphDropOf(source);
    if (!drop) return;
    if (!drop->bothFactors) {
        txtStar[size_t(6 + index)]->setText(QString::number(drop->factor));
        showPairGlyphs();
        return;
    }
    SetPair(drop->a, drop->b);
    AnalysePair();
}

}  // namespace analysisui
