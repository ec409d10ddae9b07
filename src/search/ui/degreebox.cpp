/*
 * Lets the user type a longitude over the chart picture and turns it into the manual point. One
 * event filter, set on the box and on the readouts, turns raw Qt events into calls of the
 * handlers, and their results decide whether the line edit still sees a key. Enter closes the box
 * and hands the text to FormulaBar::DegreeEnter, while Up and Down hand over a stepped text and
 * keep the box open. The flag stepping_ links such a step to the focus handler, which would
 * otherwise hide the box halfway.
 */
#include "search/ui/degreebox.h"

#include "engine/texts.h"
#include "formula/manualpoint.h"
#include "search/typeddegree.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/windowhelpers.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/houseaxes.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/wheelstate.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace searchui {

// The picture is the parent of both this object and the line edit, so Qt deletes them with it. The
// readouts are hooked here and nowhere else: HouseAxisControls must already be a part of the
// window, or a double-click on them opens nothing.
DegreeBox::DegreeBox(shellui::divAdudozu& main, wheel::ChartPicture& picture, wheel::FormulaBar& bar)
    : QObject(&picture), main_(main), picture_(picture), bar_(bar) {
    setObjectName(QStringLiteral("DegreeBox"));
    txtOngsa = new QLineEdit(&picture);
    txtOngsa->setObjectName(QStringLiteral("txtOngsa"));
    // The limit also cuts text set by code, so it applies to what Open and the arrow steps put in.
    txtOngsa->setMaxLength(12);
    txtOngsa->hide();
    txtOngsa->installEventFilter(this);
    if (wheel::HouseAxisControls* axes = main.part<wheel::HouseAxisControls>())
        for (QLabel* l : axes->lblAngleO)
            if (l) l->installEventFilter(this);
}

void DegreeBox::Open(const QString& text) {
    txtOngsa->setText(text);
    if (wheel::HouseAxisControls* axes = main_.part<wheel::HouseAxisControls>(); axes && axes->lblAngleO[0]) {
        const QRect r = axes->lblAngleO[0]->geometry();
        const int height = std::max(r.height() + 4, txtOngsa->sizeHint().height());
        // The box grows upwards from the readout's bottom edge. QRect::bottom() is top + height -
        // 1, hence the + 1: a readout at top 100 with height 16 has bottom 115, and a box 22 high
        // starts at 115 + 1 - 22 = 94 and ends at 115 too.
        txtOngsa->setGeometry(r.left(), r.bottom() + 1 - height, std::max(r.width(), 70), height);
    }
    txtOngsa->show();
    txtOngsa->raise();
    txtOngsa->setFocus(Qt::OtherFocusReason);
    txtOngsa->selectAll();
}

void DegreeBox::lblAngleO_DblClick(int index) {
    wheel::HouseAxisControls* axes = main_.part<wheel::HouseAxisControls>();
    if (!axes || index < 0 || index > 1 || !axes->lblAngleO[0]) return;
    Open(axes->lblAngleO[0]->text());
}

// The box is also the timer's context object, so the queued selectAll is dropped if the box is
// destroyed first.
void DegreeBox::txtOngsa_GotFocus() {
    shellui::SetKeyboardLayout(1);
    // After the click that focused it has placed its caret.
    QTimer::singleShot(0, txtOngsa, [box = txtOngsa] { box->selectAll(); });
}

void DegreeBox::txtOngsa_LostFocus() {
    if (!stepping_) txtOngsa->hide();
}

bool DegreeBox::txtOngsa_KeyPress(QChar c) {
    switch (c.unicode()) {
    case 27: txtOngsa->hide(); return true;
    case 8: return false;
    case 13: applyText(); return true;
    default: break;
    }
    // Three outcomes: no character drops the key, the same character is left to the line edit, and
    // a different one is inserted here in its place, replacing the selection as typing would.
    const std::optional<QChar> kept = search::FilterDegreeChar(c);
    if (!kept) return true;
    if (*kept == c) return false;
    txtOngsa->insert(QString(*kept));
    return true;
}

void DegreeBox::applyText() {
    const QString text = txtOngsa->text();
    // An unreadable text (a minute part missing, a lone sign) only closes the box.
    if (!formula::TypedDegree(text)) {
        txtOngsa->hide();
        return;
    }
    txtOngsa->hide();
    bar_.DegreeEnter(text);
}

void DegreeBox::txtOngsa_KeyUp(int keyCode) {
    if (keyCode != 38 && keyCode != 40) return;
    const std::optional<QString> next = search::StepTypedDegree(txtOngsa->text(), keyCode == 38);
    if (!next) return;
    txtOngsa->setText(*next);
    const std::optional<engine::Angle> position = formula::TypedDegree(*next);
    if (!position) return;
    // Raised before DegreeEnter and lowered after the redraw, because a focus loss in between
    // would run txtOngsa_LostFocus and hide the box.
    stepping_ = true;
    bar_.DegreeEnter(*next);
    // A step is a preview: the tip is the plain manual one and the glyph stays hidden.
    bar_.link().formulaView.lblManualToolTip = QStringLiteral("Manual ") + engine::FormatPosTriple(*position);
    bar_.link().formulaView.imgStarManual = false;
    wheel::WheelContext c = picture_.context();
    wheel::SetGlyphShown(c.view, c.w, wheel::SetManual, 0, false);
    bar_.ShowFormulaView();
    picture_.update();
    stepping_ = false;
    // The box stays open for the next step.
    if (!txtOngsa->isVisible()) txtOngsa->show();
    txtOngsa->setFocus(Qt::OtherFocusReason);
}

bool DegreeBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtOngsa) {
        switch (event->type()) {
        case QEvent::FocusIn: txtOngsa_GotFocus(); break;
        case QEvent::FocusOut: {
            // Another window coming to the front is no leaving of the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) txtOngsa_LostFocus();
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Escape: return txtOngsa_KeyPress(QChar(27));
            case Qt::Key_Return:
            case Qt::Key_Enter: return txtOngsa_KeyPress(QChar(13));
            case Qt::Key_Backspace: return txtOngsa_KeyPress(QChar(8));
            case Qt::Key_Up:
            case Qt::Key_Down: return true;   // stepped on release
            default: break;
            }
            // Keys without a character (arrows, Delete, Home) edit as usual.
            const QString text = key->text();
            // Control combinations such as Ctrl+C carry an unprintable character, so they go to
            // the line edit and not through the degree filter.
            if (text.size() != 1 || !text.at(0).isPrint()) return false;
            return txtOngsa_KeyPress(text.at(0));
        }
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                txtOngsa_KeyUp(key == Qt::Key_Up ? 38 : 40);
                return true;
            }
            break;
        }
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (wheel::HouseAxisControls* axes = main_.part<wheel::HouseAxisControls>())
            for (int i = 0; i < 2; ++i)
                if (watched == axes->lblAngleO[size_t(i)]) {
                    lblAngleO_DblClick(i);
                    return true;
                }
    }
    return QObject::eventFilter(watched, event);
}

DegreeBox* AttachDegreeBox(shellui::divAdudozu& main, wheel::ChartPicture& picture, wheel::FormulaBar& bar) {
    if (DegreeBox* existing = main.findPart<searchui::DegreeBox>()) return existing;
    auto* part = new DegreeBox(main, picture, bar);
    main.addPart(part);
    main.addPart(part);
    return part;
}

}  // namespace searchui
