#pragma once
// The chart grids beside the wheel: flxStar(0) degrees and flxStar(1) signs of the
// factors by ring, and the declination list lvwDeclination. They show the cells of
// wheel::ChartTables and are refilled after every redraw.
//
// The grids keep one size: every row is shown without scrolling, the column headings
// name the rings, and a column is re-fitted only when the widest text in it changes,
// so a refresh never moves the window's layout.
//
// Entering a cell of either grid writes the positions of that row's factor under the
// degree grid: lblTransit(2) the radix position with seconds, lblTransit(0) the
// transit position (or "ดวงจร" while no transit is shown). The two labels stand in
// the room the degree grid leaves under it beside the taller sign grid.
#include "engine/chartstate.h"
#include "wheel/charttables.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QLabel;
class QTableWidget;
class QTreeWidget;

namespace wheel {

// The item painter of the chart grids: a cell's text is shaped once and its layout
// kept, so a repaint of the grids (every date step repaints most of their cells)
// draws the kept glyphs instead of shaping the Thai names and the values anew. The
// cell looks exactly as the style draws it: the style paints the background and the
// selection, the kept layout is drawn where the style puts the text. A cell the
// style would treat otherwise (a check box, an icon, a text on more than one line,
// cut or right-to-left, the focused cell) is left wholly to the style.
class GridTextDelegate : public QStyledItemDelegate {
public:
    explicit GridTextDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The style's size of a cell, kept by what it is measured from (the text, font,
    // features, alignment, the width when it wraps): a list fitting its columns to
    // their texts after every refresh measures each distinct text once. A cell with a
    // size of its own or an icon is measured by the style each time.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // How many laid-out texts are kept (bounded; the oldest go first when full).
    int KeptLayouts() const { return int(layouts_.size()); }
    // Whether a plain cell's look is kept as an image and copied; off (as it starts),
    // every cell's text is drawn from its kept layout. The same pixels either way. Off
    // by default: a date step to a new date repaints cells whose texts are mostly new,
    // and counted in instructions the images then cost about what they spare at 1000
    // pixels and more at 500; they pay where the same texts are painted again.
    void SetCellImages(bool on);
    // How many cell texts are kept (met once, or met again and kept with their image),
    // and how many paints copied an image.
    int KeptCellImages() const { return int(cellImages_.size()); }
    int CellImagesCopied() const { return cellImagesCopied_; }

private:
    struct Kept {
        std::shared_ptr<QTextLayout> layout;
        QSize size;         // the laid-out line's bounding size, rounded as the style rounds it
        bool plain = false; // one line that fits the cell: drawn from here
    };
    struct Key {
        QString text;
        int font = 0;   // the font's place in fonts_
        int width = 0;
        int alignment = 0;
        bool wrap = false;
        int dpi = 0;   // a font's sizes follow the screen the list is on
        bool operator==(const Key& o) const {
            return font == o.font && width == o.width && alignment == o.alignment && wrap == o.wrap && dpi == o.dpi &&
                   text == o.text;
        }
    };
    friend size_t qHash(const Key& k, size_t seed) noexcept { return qHashMulti(seed, k.text, k.font, k.width, k.alignment); }
    // The place of a font among the distinct fonts the cells were drawn or measured
    // in: the keys hold the place, so a cell's key is hashed and compared without
    // hashing and comparing a whole font (a list has a few fonts, mostly shared
    // copies of the list's own).
    int fontPlace(const QFont& font) const;
    const Kept& layoutOf(const QString& text, const QFont& font, int width, Qt::Alignment alignment, bool wrap,
                         int dpi) const;
    mutable std::vector<QFont> fonts_;
    mutable int lastFont_ = -1;
    mutable QHash<Key, Kept> layouts_;
    mutable QHash<Key, QSize> sizes_;
    mutable const QStyle* sizesStyle_ = nullptr;
    // The colour a list's cell shows where nothing is drawn on it: the list's plain
    // base colour, the same whether the window is active or not. Invalid when the cell
    // stands on anything else (a pattern, a see-through base, the cell's own palette,
    // a disabled or see-through paint, a paint off whole device pixels).
    QColor plainBaseUnder(const QPainter& painter, const QStyleOptionViewItem& opt) const;
    struct BaseOf {
        const QWidget* viewport = nullptr;
        qint64 viewportPalette = 0, cellPalette = 0;
        bool fills = false;
        QColor colour;
    };
    mutable BaseOf baseOf_;
    // A check box cell with nothing else in it, on the list's plain background: the
    // style's drawing of it over that background, kept by what the style draws it from.
    bool paintCheckCell(QPainter* painter, const QStyleOptionViewItem& opt, const QStyle* style) const;
    struct CheckKey {
        const QStyle* style = nullptr;
        int state = 0, checkState = 0, features = 0, alignment = 0;
        QSize size;
        double scale = 1;
        qint64 palette = 0;
        bool operator==(const CheckKey& o) const {
            return style == o.style && state == o.state && checkState == o.checkState && features == o.features &&
                   alignment == o.alignment && size == o.size && scale == o.scale && palette == o.palette;
        }
    };
    friend size_t qHash(const CheckKey& k, size_t seed) noexcept {
        return qHashMulti(seed, k.state, k.checkState, k.size.width(), k.size.height(), k.palette);
    }
    mutable QHash<CheckKey, QImage> checkCells_;
    // A plain cell on the list's plain background: the background with the text over
    // it, drawn once into an image of the window's format and copied.
    bool paintCellImage(QPainter* painter, const QStyleOptionViewItem& opt, int font, const QRect& textRect,
                        const Kept& kept, QPointF at, const QColor& colour) const;
    void clearCellImages() const;
    struct CellKey {
        QString text;
        int font = 0;
        QSize size;
        int textLeft = 0, textWidth = 0, textTop = 0;
        int alignment = 0;
        int dpi = 0;
        QRgb colour = 0, base = 0;
        double scale = 1;
        int format = 0;
        bool operator==(const CellKey& o) const {
            return font == o.font && size == o.size && textLeft == o.textLeft && textWidth == o.textWidth &&
                   textTop == o.textTop && alignment == o.alignment && dpi == o.dpi && colour == o.colour &&
                   base == o.base && scale == o.scale && format == o.format && text == o.text;
        }
    };
    friend size_t qHash(const CellKey& k, size_t seed) noexcept {
        return qHashMulti(seed, k.text, k.font, k.size.width(), k.size.height(), k.colour);
    }
    bool cellImagesOn_ = false;
    mutable QHash<CellKey, QImage> cellImages_;
    mutable qsizetype cellImageBytes_ = 0;
    mutable int cellImagesCopied_ = 0;
};

class ChartTablesView : public QWidget {
    Q_OBJECT
public:
    // `chart` gives the positions the entered row shows; without it the labels stay empty.
    explicit ChartTablesView(const ChartTables& tables, QWidget* parent = nullptr,
                             const engine::ChartState* chart = nullptr);
    // Copies the cells of the tables into the grids.
    void Refresh();
    // A cell of flxStar(index) entered: the labels show the selected row's positions.
    void flxStar_EnterCell(int index);

    std::array<QTableWidget*, 2> flxStar{};
    QTreeWidget* lvwDeclination = nullptr;
    // lblTransit(0) and (2); entry 1 is not made.
    std::array<QLabel*, 3> lblTransit{};

    // How many times a refresh had to widen a column since the grids were laid out.
    int ColumnFits() const { return columnFits_; }
    // The tip of a grid's column heading: the row-0 text of that column (the directed
    // arc), read when the tip is asked for.
    QString HeadingTip(int index, int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFlex(int index);
    // Measures column c of a grid when its texts changed and widens it when its widest
    // text no longer fits; true when the column was widened.
    bool fitColumn(int index, int c);
    void fixGridSize(int index);
    const ChartTables& tables_;
    const engine::ChartState* chart_ = nullptr;
    // The widest text (pixels) of each column as last fitted.
    std::array<std::array<int, 7>, 2> contentWidth_{};
    int columnFits_ = 0;
    // Measured widths (pixels) of value texts, by grid.
    std::array<QHash<QString, int>, 2> textWidths_;
    // The value texts the grids show, by grid, row and column: a refresh compares with
    // these instead of reading every cell back from its item.
    std::array<std::array<std::array<QString, 7>, 22>, 2> shown_;
    std::array<QFont, 2> textFonts_;
};

// The heading of grid column c (0..6): the ring word over the value columns, empty
// over the names and the motion flags.
QString GridHeading(int column);

}  // namespace wheel
