#include "wheel/ui/optionwiring.h"

#include "formula/formulapoints.h"
#include "formula/formulasets.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmoption.h"
#include "shell/ui/modmain.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulaseteditor.h"
#include "wheel/ui/formulasets.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/specialpoints.h"
#include "wheel/ui/wheelattach.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

namespace wheel {

OptionWiring::OptionWiring(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link,
                           LayerControls* layers, SpecialPoints& special)
    : QObject(&main), main_(main), picture_(picture), link_(link), layers_(layers), special_(special) {
    setObjectName(QStringLiteral("OptionWiring"));
    main.SetOptionServices(this);
}

shellui::OptionFormulaPage OptionWiring::MakeFormulaPage(QWidget* parent) {
    auto* editor = new FormulaSetEditor(MainWindowEditorHost(main_, link_), parent);
    shellui::OptionFormulaPage page;
    page.page = editor;
    for (size_t i = 0; i < 9; ++i) {
        page.txtFormula[i] = editor->txtFormula[i];
        page.chkShow[i] = editor->chkShow[i];
        page.OptPosition0[i] = editor->OptPosition0[i];
        page.OptPosition1[i] = editor->OptPosition1[i];
        page.OptPosition2[i] = editor->OptPosition2[i];
    }
    page.lblFormula = editor->lblFormula;
    page.lvwFormulaCat = editor->lvwFormulaCat;
    page.ListFormulaSets = [editor](int mode) { editor->ListFormulaSets(mode); };
    return page;
}

void OptionWiring::LoadFormulaSet(const QString& name) {
    if (!formula::LoadFormulaSet(link_.formulaState, name)) return;
    WheelState& w = picture_.wheelState();
    for (int i = 0; i < formula::kPointSlots; ++i)
        w.SpecialPointRings[size_t(i)] = link_.formulaState.SpecialPointRings[size_t(i)];
}

void OptionWiring::LoadSpecialFormulaSet() { special_.LoadSpecialFormulaSet(); }

void OptionWiring::SetSpecialPointSetName(const QString& name) { link_.formulaState.SpecialPointFormulas[9] = name; }

void OptionWiring::UserPointsReloaded() {
    const shell::Options& options = main_.session().options();
    formula::FormulaState& f = link_.formulaState;
    formula::LoadStoredUserPoints(f, options.UserPointFormulas, options.UserPointKinds, options.UserPointRings);
    if (!options.SpecialPointSetName.isEmpty()) f.SpecialPointFormulas[9] = options.SpecialPointSetName;
    f.UserPointCursor = 0;
    WheelState& w = picture_.wheelState();
    for (int i = 0; i < formula::kPointSlots; ++i) w.UserPointRings[size_t(i)] = f.UserPointRings[size_t(i)];
}

void OptionWiring::SetMinAspectBox(int value) {
    if (!layers_ || !layers_->chkOrb2230) return;
    const bool on = value == 1;
    if (layers_->chkOrb2230->isChecked() == on) return;
    layers_->chkOrb2230->setChecked(on);
    layers_->chkOrb2230_Click();
}

void OptionWiring::ShowVertexGlyphs(bool sidereal) {
    WheelState& w = picture_.wheelState();
    for (int ring = 0; ring < 3; ++ring)
        if (Item* glyph = GlyphItem(w, SetO, 18 + ring)) glyph->caption = sidereal ? AyanamsaPointLabel(ring) : QString();
    picture_.update();
}

}  // namespace wheel
