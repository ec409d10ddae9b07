#pragma once
// One picture of the Thailand map (PicThaiMap(i)): the drawing of store::DrawThaiMap
// painted once into a cached pixmap, and the cross-hair (LineX(i), LineY(i)) over it.
// A mouse move repaints the two lines' old and new strips only.
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QWidget>

#include <vector>

#include "store/thaimapdrawing.h"

namespace storeui {

class MapPicture : public QWidget {
    Q_OBJECT
public:
    // Picture 0..4 of store::kThaiMapPictures, at its design size (15 twips a pixel).
    MapPicture(int picture, QWidget* parent = nullptr);

    int picture() const { return picture_; }
    // A position in the picture, pixels, in twips (the pointer rule's unit).
    QPointF Twips(const QPointF& pixel) const;

    // The cross-hair through a pixel of the picture, both lines shown; the strips of
    // the lines it leaves and of the new ones are repainted.
    void MoveCrossHair(const QPoint& pixel);
    bool CrossHairShown() const { return crossShown_; }
    QPoint CrossHair() const { return cross_; }

    // The whole picture drawn into `painter` (pixels), as the cache holds it.
    void DrawPicture(QPainter& painter) const;
    // Forgets the cached picture: the next paint draws it again.
    void DropCache() { cache_ = QPixmap(); }

    // A seat's name where the picture writes it: its text and its box (pixels).
    struct PlacedName {
        QString text;
        QRectF box;
        bool provinceSeat = false;
    };
    // The names the picture writes. Each stands beside its seat's dot where it covers
    // no other name and no other dot, the province seats placed first; a name with no
    // such place beside its dot is left out (a larger picture of its region shows it).
    const std::vector<PlacedName>& Names() const { return names_; }

signals:
    // The pointer over the picture, in twips.
    void pointerMoved(double xTwips, double yTwips);
    // A mouse button let go over the picture, at a point in twips.
    void released(Qt::MouseButton button, double xTwips, double yTwips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateLines(const QPoint& from, const QPoint& to);
    QFont nameFont() const;
    void placeNames();

    int picture_ = 0;
    store::ThaiMapDrawing drawing_;
    std::vector<PlacedName> names_;
    QPixmap cache_;
    QPoint cross_;
    bool crossShown_ = false;
};

}  // namespace storeui
