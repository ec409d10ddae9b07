#include "wheel/ui/charttablesview.h"

#include "engine/nametables.h"
#include "platform/encoding.h"
#include "shell/ui/fonts.h"
#include "wheel/ui/picturemarks.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QTableWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace wheel {

namespace {
constexpr int kRows = 22;
constexpr int kColumns = 7;
// Room left and right of a cell's text.
constexpr int kCellPadding = 8;
// The most bytes of cell images a list keeps.
constexpr qsizetype kCellImageBytes = qsizetype(8) << 20;
// What a text met once counts against that bound.
constexpr qsizetype kCellKeyBytes = 128;

// The sign grid and the glyph letters: the window's font for digits and blanks, the
// symbol font for the glyphs, a little larger than the window's text so that a sign
// glyph reads as well as the digits beside it.
QFont SignGridFont() {
    QFont font = QApplication::font();
    font.setFamilies({font.family(), shell::kGlyphFontFamily});
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * 5 / 4);
    else
        font.setPointSizeF(font.pointSizeF() * 1.25);
    return font;
}

QFont GlyphColumnFont() {
    QFont font = SignGridFont();
    font.setFamilies({shell::kGlyphFontFamily, QApplication::font().family()});
    return font;
}

// The widest text a value column of a grid is made for, so that ordinary refreshes
// never have to re-fit it.
QString WidestValue(int grid) {
    if (grid == 0) return QStringLiteral("-359:59");
    return QStringLiteral("29 ") + platform::GlyphChar(188) + QStringLiteral(" 59");
}
}  // namespace

int GridTextDelegate::fontPlace(const QFont& font) const {
    const auto same = [&font](const QFont& kept) { return kept.isCopyOf(font) || kept == font; };
    if (lastFont_ >= 0 && same(fonts_[size_t(lastFont_)])) return lastFont_;
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (same(fonts_[i])) return lastFont_ = int(i);
    // Fonts come and go with the options: past a few dozen, everything kept goes.
    if (fonts_.size() >= 64) {
        fonts_.clear();
        layouts_.clear();
        sizes_.clear();
    }
    // A font not met before (the options changed the lists' font or its size): the
    // cell images of the fonts before it are of no more use.
    clearCellImages();
    fonts_.push_back(font);
    return lastFont_ = int(fonts_.size()) - 1;
}

const GridTextDelegate::Kept& GridTextDelegate::layoutOf(const QString& text, const QFont& font, int width,
                                                          Qt::Alignment alignment, bool wrap, int dpi) const {
    Key key{text, fontPlace(font), width, int(alignment), wrap, dpi};
    if (auto it = layouts_.constFind(key); it != layouts_.constEnd()) return *it;
    // A date step brings new values: the kept layouts are dropped now and then
    // rather than growing without end.
    if (layouts_.size() >= 4096) layouts_.clear();
    Kept kept;
    kept.layout = std::make_shared<QTextLayout>(text, font);
    QTextOption textOption;
    // A text the cell may wrap and that fits one line is laid out as the style lays it.
    textOption.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    textOption.setTextDirection(Qt::LeftToRight);
    textOption.setAlignment(QStyle::visualAlignment(Qt::LeftToRight, alignment));
    kept.layout->setTextOption(textOption);
    kept.layout->setCacheEnabled(true);
    kept.layout->beginLayout();
    int lines = 0;
    bool fits = true;
    for (QTextLine line = kept.layout->createLine(); line.isValid(); line = kept.layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
        fits = fits && line.naturalTextWidth() <= width;
        ++lines;
    }
    kept.layout->endLayout();
    kept.size = kept.layout->boundingRect().size().toSize();
    kept.plain = lines == 1 && fits;
    return *layouts_.insert(key, std::move(kept));
}

QSize GridTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.data(Qt::SizeHintRole).isValid()) return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (opt.features & QStyleOptionViewItem::HasDecoration)
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget);
    if (style != sizesStyle_) {
        sizes_.clear();
        sizesStyle_ = style;
    }
    // The features stand in the alignment's high bits (the alignment takes the low 16).
    const bool wrap = opt.features & QStyleOptionViewItem::WrapText;
    Key key{opt.text, fontPlace(opt.font), wrap ? opt.rect.width() : -1,
            int(opt.displayAlignment) | (int(opt.features) << 16) | (int(opt.decorationPosition) << 28), wrap,
            widget ? widget->logicalDpiY() : 0};
    if (auto it = sizes_.constFind(key); it != sizes_.constEnd()) return *it;
    if (sizes_.size() >= 4096) sizes_.clear();
    const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget);
    sizes_.insert(key, size);
    return size;
}

void GridTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const auto special = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    // A cell neither selected nor coloured nor alternate has no background of its own
    // for the style to draw: the view's base shows through.
    const bool bare = !(opt.state & QStyle::State_Selected) && opt.backgroundBrush.style() == Qt::NoBrush &&
                      !(opt.features & QStyleOptionViewItem::Alternate);
    const bool plainCell = !(opt.features & special) && !(opt.state & QStyle::State_HasFocus);
    // An empty bare cell: the style would draw nothing at all (the empty flag and
    // notation cells a date step blanks or leaves blank).
    if (opt.text.isEmpty() && bare && plainCell) return;
    // A check box alone in a bare cell (the hit list's first column): drawn once,
    // then copied.
    if (opt.text.isEmpty() && bare && !(opt.state & QStyle::State_HasFocus) &&
        (opt.features & QStyleOptionViewItem::HasCheckIndicator) && !(opt.features & QStyleOptionViewItem::HasDecoration) &&
        paintCheckCell(painter, opt, style))
        return;
    if (opt.text.isEmpty() || !plainCell || opt.direction != Qt::LeftToRight) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The style's text room: the cell less its text margin on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    const bool wrap = opt.features & QStyleOptionViewItem::WrapText;
    const Kept& kept =
        layoutOf(opt.text, opt.font, textRect.width(), opt.displayAlignment, wrap, widget ? widget->logicalDpiY() : 0);
    const int font = lastFont_;
    if (!kept.plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell without its text: background, selection.
    opt.text.clear();
    if (!bare) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // The text in the style's colour at the style's place.
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    const QColor colour =
        opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect placed = QStyle::alignedRect(Qt::LeftToRight, opt.displayAlignment, kept.size, textRect);
    const QPointF at(textRect.x(), placed.top());
    // A cell on the list's plain base: its look copied from an image (the grids' texts
    // come again and again: the same degrees, signs and flags), which spares blending
    // its glyphs one by one.
    if (bare && cellImagesOn_ && paintCellImage(painter, opt, font, textRect, kept, at, colour)) return;
    // A line whose box lies inside the cell is drawn without the cell's clip (the
    // style clips to the cell; setting and dropping a clip costs more than the text).
    if (opt.rect.contains(placed)) {
        const QPen pen = painter->pen();
        painter->setPen(colour);
        kept.layout->draw(painter, at);
        painter->setPen(pen);
        return;
    }
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(colour);
    kept.layout->draw(painter, at);
    painter->restore();
}

QColor GridTextDelegate::plainBaseUnder(const QPainter& painter, const QStyleOptionViewItem& opt) const {
    const auto* list = qobject_cast<const QAbstractScrollArea*>(opt.widget);
    const QWidget* viewport = list ? list->viewport() : nullptr;
    if (!viewport || !(opt.state & QStyle::State_Enabled) || opt.rect.isEmpty() || painter.opacity() != 1.0 ||
        !PaintsOnWholePixels(painter))
        return {};
    const double scale = painter.deviceTransform().m11();
    if (scale != std::floor(scale)) return {};
    // The palettes are compared once for each pair of them (every cell of a paint has
    // the same two).
    BaseOf& seen = baseOf_;
    const qint64 viewportKey = viewport->palette().cacheKey(), cellKey = opt.palette.cacheKey();
    const bool fills = viewport->autoFillBackground() && viewport->backgroundRole() == QPalette::Base;
    if (seen.viewport != viewport || seen.viewportPalette != viewportKey || seen.cellPalette != cellKey ||
        seen.fills != fills) {
        seen = BaseOf{viewport, viewportKey, cellKey, fills, QColor()};
        const QBrush base = viewport->palette().brush(QPalette::Active, QPalette::Base);
        if (fills && base.style() == Qt::SolidPattern && base.color().alpha() == 255 &&
            viewport->palette().brush(QPalette::Inactive, QPalette::Base) == base &&
            opt.palette.brush(QPalette::Active, QPalette::Base) == base &&
            opt.palette.brush(QPalette::Inactive, QPalette::Base) == base)
            seen.colour = base.color();
    }
    return seen.colour;
}

bool GridTextDelegate::paintCheckCell(QPainter* painter, const QStyleOptionViewItem& opt, const QStyle* style) const {
    // The cell lies on whole device pixels over the list's plain base: the copy then is
    // the style's drawing, pixel for pixel.
    const QColor colour = plainBaseUnder(*painter, opt);
    if (!colour.isValid()) return false;
    const QTransform device = painter->deviceTransform();
    const double scale = device.m11();
    const CheckKey key{style, int(opt.state), int(opt.checkState), int(opt.features), int(opt.displayAlignment),
                       opt.rect.size(), scale, opt.palette.cacheKey()};
    auto it = checkCells_.constFind(key);
    if (it == checkCells_.constEnd()) {
        if (checkCells_.size() >= 64) checkCells_.clear();
        QImage image(opt.rect.size() * int(scale), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(colour);
        QPainter q(&image);
        q.setRenderHints(painter->renderHints());
        q.setFont(painter->font());
        q.setPen(painter->pen());
        QStyleOptionViewItem atOrigin = opt;
        atOrigin.rect.moveTo(0, 0);
        style->drawControl(QStyle::CE_ItemViewItem, &atOrigin, &q, opt.widget);
        q.end();
        it = checkCells_.insert(key, std::move(image));
    }
    const QPointF at = device.map(QPointF(opt.rect.topLeft()));
    BlitDevicePixels(*painter, device, *it, at.x(), at.y());
    return true;
}

void GridTextDelegate::SetCellImages(bool on) {
    cellImagesOn_ = on;
    clearCellImages();
}

void GridTextDelegate::clearCellImages() const {
    cellImages_.clear();
    cellImageBytes_ = 0;
}

bool GridTextDelegate::paintCellImage(QPainter* painter, const QStyleOptionViewItem& opt, int font,
                                      const QRect& textRect, const Kept& kept, QPointF at, const QColor& colour) const {
    const QColor base = plainBaseUnder(*painter, opt);
    if (!base.isValid()) return false;
    const QTransform device = painter->deviceTransform();
    const double scale = device.m11();
    // Blended in the window's own format: the glyphs' edges come out as they would on it.
    const QImage::Format format = DeviceImageFormat(*painter);
    const QWidget* widget = opt.widget;
    const CellKey key{kept.layout->text(),
                      font,
                      opt.rect.size(),
                      textRect.left() - opt.rect.left(),
                      textRect.width(),
                      int(at.y()) - opt.rect.top(),
                      int(opt.displayAlignment),
                      widget ? widget->logicalDpiY() : 0,
                      colour.rgba(),
                      base.rgba(),
                      scale,
                      int(format)};
    auto it = cellImages_.find(key);
    if (it == cellImages_.end()) {
        // A text met for the first time is drawn as it is (a date step brings mostly
        // new values, and an image of one seen once costs more than it spares); an
        // image is made when it comes again.
        if (cellImageBytes_ + kCellKeyBytes > kCellImageBytes) clearCellImages();
        cellImages_.insert(key, QImage());
        cellImageBytes_ += kCellKeyBytes;
        return false;
    }
    if (it->isNull()) {
        QImage image(opt.rect.size() * int(scale), format);
        // Bounded by their pixels: a few thousand cells' worth, then all go.
        if (cellImageBytes_ + image.sizeInBytes() > kCellImageBytes) {
            clearCellImages();
            it = cellImages_.insert(key, QImage());
        }
        image.setDevicePixelRatio(scale);
        image.fill(base);
        {
            // At the same place in the cell, so at the same fraction of a device pixel:
            // the glyphs are blended as they would be in the window, and the image's
            // edges clip the text as the style clips it to the cell.
            QPainter q(&image);
            q.setRenderHints(painter->renderHints());
            q.setPen(colour);
            kept.layout->draw(&q, at - QPointF(opt.rect.topLeft()));
        }
        cellImageBytes_ += image.sizeInBytes();
        *it = std::move(image);
    } else {
        ++cellImagesCopied_;
    }
    const QPointF corner = device.map(QPointF(opt.rect.topLeft()));
    BlitDevicePixels(*painter, device, *it, corner.x(), corner.y());
    return true;
}

QString GridHeading(int column) {
    const auto& names = engine::Names();
    switch (column) {
    case 1: return names.RingSuffixes[10];   // radix
    case 3: return names.RingSuffixes[12];   // directed
    case 5: return names.RingSuffixes[11];   // transit
    default: return QString();
    }
}

ChartTablesView::ChartTablesView(const ChartTables& tables, QWidget* parent, const engine::ChartState* chart)
    : QWidget(parent), tables_(tables), chart_(chart) {
    setObjectName(QStringLiteral("ChartTablesView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The two grids side by side: both show every row at once.
    auto* grids = new QHBoxLayout;
    grids->setContentsMargins(0, 0, 0, 0);
    for (int g = 0; g < 2; ++g) {
        flxStar[size_t(g)] = new QTableWidget(kRows, kColumns, this);
        flxStar[size_t(g)]->setObjectName(QStringLiteral("flxStar(%1)").arg(g));
        setFlex(g);
        connect(flxStar[size_t(g)], &QTableWidget::currentCellChanged, this, [this, g] { flxStar_EnterCell(g); });
    }
    // The degree grid with the entered row's positions under it: one line, in the
    // height by which the sign grid (in its larger font) is taller.
    auto* degrees = new QVBoxLayout;
    degrees->setContentsMargins(0, 0, 0, 0);
    degrees->setSpacing(1);
    degrees->addWidget(flxStar[0], 0, Qt::AlignTop);
    auto* positions = new QHBoxLayout;
    positions->setContentsMargins(2, 0, 2, 0);
    const struct { int index; const char16_t* tip; } labels[] = {{2, u"ตำแหน่งกำเนิด"}, {0, u"ตำแหน่งดวงจร"}};
    for (const auto& l : labels) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblTransit(%1)").arg(l.index));
        label->setToolTip(QString::fromUtf16(l.tip));
        // A fixed line height: an empty or filled caption never moves the layout.
        label->setFixedHeight(label->fontMetrics().height());
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        lblTransit[size_t(l.index)] = label;
        positions->addWidget(label, 1);
    }
    degrees->addLayout(positions);
    degrees->addStretch(1);
    grids->addLayout(degrees);
    grids->addWidget(flxStar[1], 0, Qt::AlignTop);
    grids->addStretch(1);
    layout->addLayout(grids);
    lvwDeclination = new QTreeWidget(this);
    lvwDeclination->setObjectName(QStringLiteral("lvwDeclination"));
    // Every row shows one line in the same fonts: the list takes the first row's height
    // for all rows instead of measuring each row again whenever one of its texts changes.
    lvwDeclination->setUniformRowHeights(true);
    lvwDeclination->setItemDelegate(new GridTextDelegate(lvwDeclination));
    lvwDeclination->setColumnCount(7);
    lvwDeclination->setHeaderLabels({QString(), QString(), QString(), QStringLiteral("Radix"), QStringLiteral("Transit"),
                                     QStringLiteral("S"), QStringLiteral("R")});
    lvwDeclination->hide();
    layout->addWidget(lvwDeclination);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// 7 columns and 22 rows; column 0 the factor names (Thai names for grid 0, glyph
// letters for grid 1); value columns right-aligned. Row 0 of the table data is the
// heading row: here it is the grid's header, naming the ring of each value column.
void ChartTablesView::setFlex(int index) {
    QTableWidget* grid = flxStar[size_t(index)];
    grid->setItemDelegate(new GridTextDelegate(grid));
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(1);
    header->setHighlightSections(false);
    header->viewport()->installEventFilter(this);
    if (index == 1) grid->setFont(SignGridFont());
    // The ring words are Thai text, which the symbol font would draw as symbols.
    header->setFont(QApplication::font());
    for (int c = 0; c < kColumns; ++c) grid->setHorizontalHeaderItem(c, new QTableWidgetItem(GridHeading(c)));
    grid->setRowHidden(0, true);

    const auto& names = engine::Names();
    for (int r = 1; r < kRows; ++r) {
        auto* item = new QTableWidgetItem(names.FactorNames[size_t(index)][size_t(r)]);
        if (index == 1) {
            item->setFont(GlyphColumnFont());
            item->setTextAlignment(Qt::AlignCenter);
        }
        grid->setItem(r, 0, item);
    }
    const QFontMetrics fm(grid->font());
    const int rowHeight = std::max(fm.height(), QFontMetrics(GlyphColumnFont()).height()) + 2;
    for (int r = 0; r < kRows; ++r) grid->setRowHeight(r, rowHeight);
    // Value columns start wide enough for any value; flag columns for "R" or "D".
    for (int c = 0; c < kColumns; ++c) {
        int width = fm.horizontalAdvance(GridHeading(c));
        if (c == 1 || c == 3 || c == 5) width = std::max(width, fm.horizontalAdvance(WidestValue(index)));
        if (c == 2 || c == 4 || c == 6) width = std::max(width, fm.horizontalAdvance(QStringLiteral("D")));
        contentWidth_[size_t(index)][size_t(c)] = 0;
        grid->setColumnWidth(c, width + kCellPadding);
    }
    fitColumn(index, 0);
    columnFits_ = 0;
    fixGridSize(index);
}

bool ChartTablesView::fitColumn(int index, int c) {
    QTableWidget* grid = flxStar[size_t(index)];
    int widest = 0;
    // The value cells of a grid share one font: their widths are measured once per text.
    QHash<QString, int>& widths = textWidths_[size_t(index)];
    if (widths.size() > 20000) widths.clear();
    // The value cells of a column share the font their first cell has (Refresh makes
    // them so): it is read and compared once per column, not once per cell.
    bool fontChecked = false;
    for (int r = 1; r < kRows; ++r)
        if (const QTableWidgetItem* item = grid->item(r, c)) {
            const QString text = c == 0 ? item->text() : shown_[size_t(index)][size_t(r)][size_t(c)];
            if (text.isEmpty()) continue;
            if (c == 0) {
                widest = std::max(widest, QFontMetrics(item->font()).horizontalAdvance(text));
                continue;
            }
            if (!fontChecked) {
                fontChecked = true;
                if (const QFont font = item->font(); font != textFonts_[size_t(index)]) {
                    widths.clear();
                    textFonts_[size_t(index)] = font;
                }
            }
            auto it = widths.constFind(text);
            if (it == widths.constEnd())
                it = widths.insert(text, QFontMetrics(textFonts_[size_t(index)]).horizontalAdvance(text));
            widest = std::max(widest, *it);
        }
    int& known = contentWidth_[size_t(index)][size_t(c)];
    if (widest == known) return false;
    known = widest;
    // Only a text wider than the column widens it; the column never shrinks below
    // the room it was laid out with, so the grid keeps its size.
    if (widest + kCellPadding <= grid->columnWidth(c)) return false;
    grid->setColumnWidth(c, widest + kCellPadding);
    ++columnFits_;
    return true;
}

void ChartTablesView::fixGridSize(int index) {
    QTableWidget* grid = flxStar[size_t(index)];
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < kColumns; ++c) width += grid->columnWidth(c);
    int height = 2 * grid->frameWidth() + grid->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < kRows; ++r)
        if (!grid->isRowHidden(r)) height += grid->rowHeight(r);
    grid->setFixedSize(width, height);
}

QString ChartTablesView::HeadingTip(int index, int column) const {
    // The names column (0) never had a tip.
    if (index < 0 || index > 1 || column < 1 || column >= kColumns) return {};
    return tables_.flxStar[size_t(index)][0][size_t(column)];
}

bool ChartTablesView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        for (int g = 0; g < 2; ++g) {
            QHeaderView* header = flxStar[size_t(g)] ? flxStar[size_t(g)]->horizontalHeader() : nullptr;
            if (!header || watched != header->viewport()) continue;
            const auto* help = static_cast<QHelpEvent*>(event);
            const QString tip = HeadingTip(g, header->logicalIndexAt(help->pos()));
            if (tip.isEmpty()) QToolTip::hideText();
            else QToolTip::showText(help->globalPos(), tip, header->viewport());
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

void ChartTablesView::flxStar_EnterCell(int index) {
    QTableWidget* grid = index == 0 || index == 1 ? flxStar[size_t(index)] : nullptr;
    if (!grid || !chart_) return;
    const EnteredPositions p = EnteredRowPositions(*chart_, tables_, grid->currentRow());
    // A row outside the factors' rows keeps the captions shown.
    if (p.radix.isEmpty()) return;
    lblTransit[2]->setText(p.radix);
    lblTransit[0]->setText(p.transit);
}

void ChartTablesView::Refresh() {
    QFont glyphs = SignGridFont();
    for (int g = 0; g < 2; ++g) {
        QTableWidget* grid = flxStar[size_t(g)];
        const auto& cells = tables_.flxStar[size_t(g)];
        bool widened = false;
        for (int c = 1; c < kColumns; ++c) {
            bool changed = false;
            // Row 0 is the heading row: the header keeps its ring word (so that its
            // width never changes) and shows the row's text (the directed arc) as its
            // tip, read when asked for (eventFilter): a tip set on the header item
            // would announce a header change, and repaint the grid, on every step.
            for (int r = 1; r < kRows; ++r) {
                const QString& text = cells[size_t(r)][size_t(c)];
                QString& shown = shown_[size_t(g)][size_t(r)][size_t(c)];
                if (shown == text) continue;
                QTableWidgetItem* item = grid->item(r, c);
                if (!item) {
                    item = new QTableWidgetItem;
                    item->setTextAlignment((c % 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
                    if (g == 1) item->setFont(glyphs);
                    grid->setItem(r, c, item);
                }
                item->setText(text);
                shown = text;
                changed = true;
            }
            if (changed) widened |= fitColumn(g, c);
        }
        if (widened) fixGridSize(g);
    }
    // The declination rows are rewritten in place; only a change in their number
    // rebuilds the list.
    const auto& rows = tables_.lvwDeclination;
    if (lvwDeclination->topLevelItemCount() != int(rows.size())) {
        lvwDeclination->clear();
        for (size_t i = 0; i < rows.size(); ++i) new QTreeWidgetItem(lvwDeclination);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* item = lvwDeclination->topLevelItem(int(i));
        for (int c = 1; c < 7; ++c)
            if (item->text(c) != rows[i].sub[size_t(c)]) item->setText(c, rows[i].sub[size_t(c)]);
    }
}

}  // namespace wheel
