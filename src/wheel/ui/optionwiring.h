#pragma once
// The wheel's side of the options window (shellui::OptionWindowServices): the set
// editor as its formula tab, the special-point set loaders, the user points
// reloaded after OK, the 22:30 box and the Vertex glyphs. AttachToMainWindow makes
// one for the window being attached, which then serves that window's options.
#include "shell/ui/frmoption.h"

#include <QObject>

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class LayerControls;
class MainWheelLink;
class SpecialPoints;

class OptionWiring : public QObject, public shellui::OptionWindowServices {
    Q_OBJECT
public:
    OptionWiring(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link, LayerControls* layers,
                 SpecialPoints& special);

    shellui::OptionFormulaPage MakeFormulaPage(QWidget* parent) override;
    void LoadFormulaSet(const QString& name) override;
    void LoadSpecialFormulaSet() override;
    void SetSpecialPointSetName(const QString& name) override;
    void UserPointsReloaded() override;
    void SetMinAspectBox(int value) override;
    void ShowVertexGlyphs(bool sidereal) override;

private:
    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
    LayerControls* layers_;
    SpecialPoints& special_;
};

}  // namespace wheel
