#include "wheel/ui/optionwiring.h"

#include "formula/formulapoints.h"
#include "formula/formulasets.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmoption.h"
#include "shell/ui/modmain.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulaseteditor.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/specialpoints.h"
#include "wheel/ui/wheelattach.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

namespace wheel {

namespace {
// A service that does what fn does while its owner lives, and nothing (a default
// result) once the owner's window is gone.
template <class R, class... Args, class F>
std::function<R(Args...)> WhileAlive(QObject* owner, F fn) {
    return [alive = QPointer<QObject>(owner), fn = std::move(fn)](Args... args) -> R {
        if (!alive) return R();
        return fn(args...);
    };
}

QString ControlText(shellui::divAdudozu& main, const char* name) {
    const auto* box = main.findChild<QLineEdit*>(QString::fromLatin1(name));
    return box ? box->text() : QString();
}
}  // namespace

QString SiderealVertexCaption(int ring) {
    static const char* rings[3] = {"r", "t", "v"};
    return ring >= 0 && ring <= 2 ? QStringLiteral("AY") + QLatin1String(rings[ring]) : QString();
}

OptionWiring::OptionWiring(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link,
                           LayerControls* layers, SpecialPoints& special)
    : QObject(&main) {
    setObjectName(QStringLiteral("OptionWiring"));
    // The services serve this window's wheel; they do nothing once it is gone.
    shellui::OptionWindowServices& s = shellui::OptionServices();
    shellui::divAdudozu* window = &main;
    ChartPicture* pic = &picture;
    MainWheelLink* formulas = &link;
    SpecialPoints* points = &special;

    s.MakeFormulaPage = WhileAlive<shellui::OptionFormulaPage, QWidget*>(this, [window, formulas](QWidget* parent) {
        FormulaSetEditor::Host host;
        host.personId = [window] { return ControlText(*window, "txtPersonID"); };
        host.personName = [window] { return ControlText(*window, "txtName"); };
        host.userPointFormulas = [formulas] {
            std::array<QString, 9> out;
            for (size_t i = 0; i < 9; ++i) out[i] = formulas->formulaState.UserPointFormulas[i];
            return out;
        };
        auto* editor = new FormulaSetEditor(std::move(host), parent);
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
    });
    s.LoadFormulaSet = WhileAlive<void, const QString&>(this, [pic, formulas](const QString& name) {
        if (!formula::LoadFormulaSet(formulas->formulaState, name)) return;
        WheelState& w = pic->wheelState();
        for (int i = 0; i < formula::kPointSlots; ++i)
            w.SpecialPointRings[size_t(i)] = formulas->formulaState.SpecialPointRings[size_t(i)];
    });
    s.LoadSpecialFormulaSet = WhileAlive<void>(this, [points] { points->LoadSpecialFormulaSet(); });
    s.SetSpecialPointSetName = WhileAlive<void, const QString&>(this, [formulas](const QString& name) { formulas->formulaState.SpecialPointFormulas[9] = name; });
    s.UserPointsReloaded = WhileAlive<void>(this, [pic, formulas] {
        const shell::Options& options = shellui::App().Options;
        formula::FormulaState& f = formulas->formulaState;
        formula::LoadStoredUserPoints(f, options.UserPointFormulas, options.UserPointKinds, options.UserPointRings);
        if (!options.SpecialPointSetName.isEmpty()) f.SpecialPointFormulas[9] = options.SpecialPointSetName;
        f.UserPointCursor = 0;
        WheelState& w = pic->wheelState();
        for (int i = 0; i < formula::kPointSlots; ++i) w.UserPointRings[size_t(i)] = f.UserPointRings[size_t(i)];
    });
    s.SetMinAspectBox = WhileAlive<void, int>(this, [layers](int value) {
        if (!layers || !layers->chkOrb2230) return;
        const bool on = value == 1;
        if (layers->chkOrb2230->isChecked() == on) return;
        layers->chkOrb2230->setChecked(on);
        layers->chkOrb2230_Click();
    });
    s.ShowVertexGlyphs = WhileAlive<void, bool>(this, [pic](bool sidereal) {
        WheelState& w = pic->wheelState();
        for (int ring = 0; ring < 3; ++ring)
            if (Item* glyph = GlyphItem(w, SetO, 18 + ring)) glyph->caption = sidereal ? SiderealVertexCaption(ring) : QString();
        pic->update();
    });
}

}  // namespace wheel
