#include "shell/ui/toolbarpacking.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QToolBar>
#include <QToolButton>

namespace shellui {

QIcon TextIcon(const QString& text, int side, qreal inset, qreal radius, int pixelSize) {
    // One icon per look, shared by every window that shows it: the buttons' pixmaps go
    // into the program's pixmap cache under the icon's own key, so an icon made anew at
    // each opening of a window would leave a new set of pixmaps there each time. (Made
    // once and never freed: the cache's entries must not outlive the cache.)
    static auto* const made = new QHash<QString, QIcon>;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5").arg(text).arg(side).arg(inset).arg(radius).arg(pixelSize);
    if (const auto it = made->constFind(key); it != made->cend()) return *it;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0x30, 0x30, 0x60));
        p.drawRoundedRect(QRectF(inset, inset, side - 2 * inset, side - 2 * inset), radius, radius);
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(pixelSize);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, text);
    }
    return *made->insert(key, QIcon(pixmap));
}

namespace {

class PackedToolbarStyle : public QProxyStyle {
public:
    explicit PackedToolbarStyle(int padding) : padding_(padding) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_ToolBarItemSpacing:
        case PM_ToolBarItemMargin:
        case PM_ToolBarFrameWidth: return 0;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_ToolButton) return size + QSize(padding_, padding_);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

private:
    int padding_;
};

}  // namespace

void PackToolbar(QToolBar* bar, int padding) {
    auto* style = new PackedToolbarStyle(padding);
    style->setParent(bar);
    bar->setStyle(style);
    for (QToolButton* b : bar->findChildren<QToolButton*>()) b->setStyle(style);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContentsMargins(0, 0, 0, 0);
    if (bar->layout()) {
        bar->layout()->setSpacing(0);
        bar->layout()->setContentsMargins(0, 0, 0, 0);
    }
}

}  // namespace shellui
