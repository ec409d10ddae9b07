#pragma once
// The wheel's side of the options window (shellui::OptionServices): the set editor
// as its formula tab, the special-point set loaders, the user points reloaded after
// OK, the 22:30 box and the Vertex glyphs. Bound by AttachToMainWindow for the
// window being attached; emptied when that window goes.
#include <QObject>

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class LayerControls;
class MainWheelLink;
class SpecialPoints;

class OptionWiring : public QObject {
    Q_OBJECT
public:
    OptionWiring(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link, LayerControls* layers,
                 SpecialPoints& special);
};

// The caption of imgStarO(18 + ring) on a sidereal chart (the ayanamsa point).
QString SiderealVertexCaption(int ring);

}  // namespace wheel
