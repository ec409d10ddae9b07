#include "shell/ui/windowhelpers.h"

#include <QTableView>

#include "platform/encoding.h"
#include "shell/startup.h"
#include "store/database.h"

#include <algorithm>

#include <QApplication>
#include <QLayout>
#include <QProxyStyle>
#include <QToolBar>
#include <QToolButton>
#include "shell/ui/fonts.h"
#include <QPainter>
#include <QPixmap>
#include <QDesktopServices>
#include <QUrl>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeView>
#include <QLineEdit>
#include <QToolTip>
#include <QWidget>

namespace shellui {

namespace {
IconMessageHook& Hook() {
    static IconMessageHook hook;
    return hook;
}
}  // namespace

void SetMessageHook(MessageHook hook) {
    if (!hook) {
        Hook() = {};
        return;
    }
    Hook() = [hook = std::move(hook)](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons buttons) {
        return hook(text, buttons);
    };
}

void SetIconMessageHook(IconMessageHook hook) { Hook() = std::move(hook); }

namespace {
OpenHook& OpenHookRef() {
    static OpenHook hook;
    return hook;
}
}  // namespace

void SetOpenHook(OpenHook hook) { OpenHookRef() = std::move(hook); }

bool OpenDocument(const QUrl& url) {
    if (OpenHookRef()) return OpenHookRef()(url);
    return QDesktopServices::openUrl(url);
}

QMessageBox::StandardButton VelmarMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton) {
    if (Hook()) return Hook()(icon, text, buttons);
    QMessageBox box(icon, QStringLiteral("Velmar"), text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

void ReportWriteFailure(QWidget* parent, const QString& firstLine) {
    const QString reason = store::WriteFailureText();
    VelmarMessage(parent, QMessageBox::Critical, reason.isEmpty() ? firstLine : firstLine + QStringLiteral("\r\n") + reason);
}

void SetFormOpacity(QWidget* window, int percent) {
    const int alpha = shell::OpacityAlpha(percent);
    if (!window || alpha < 0) return;
    window->setWindowOpacity(alpha / 255.0);
}

void SetKeyboardLayout(int) {}

void RefuseOutsideCp874(QLineEdit* box) {
    if (!box) return;
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const qsizetype first = platform::FirstOutsideCp874(text);
        if (first < 0) return;
        const QString message = platform::OutsideCp874Message(text, first);
        // Every such character goes; the cursor stays after what was typed.
        QString kept;
        const int typedTo = box->cursorPosition();
        int cursor = typedTo;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (platform::FirstOutsideCp874(QStringView(text).mid(i, 1)) < 0) kept += text[i];
            else if (i < typedTo) --cursor;
        }
        box->setText(kept);
        box->setCursorPosition(std::max(0, cursor));
        // A balloon at the box, as an edit box shows an unacceptable character: a
        // message box would take the focus, and the free-style editors of the dials
        // close when they lose it.
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), message, box);
    });
}

void CenterForm(QWidget* window) {
    if (!window) return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The free area (panels excluded). Before a window first shows, the window
    // system has not told its frame yet: a title bar is allowed for, so that the
    // title bar does not start above the screen.
    const QRect area = screen->availableGeometry();
    const bool frameKnown = window->isVisible();
    const QSize size = window->frameGeometry().size() + QSize(0, frameKnown ? 0 : kTitleBarAllowance);
    const int left = area.left() + (area.width() - size.width()) / 2;
    int top = area.top() + (area.height() - size.height()) / 2 - TwipsToPixels(300);
    if (top < area.top()) top = area.top();
    window->move(left, frameKnown ? top : top + kTitleBarAllowance);
}

QSize OpeningSize(const QRect& available, const QSize& frame) {
    const bool unknown = frame.width() <= 0 && frame.height() <= 0;
    const QSize extra = unknown ? QSize(0, kTitleBarAllowance) : frame;
    return (available.size() - extra).expandedTo(QSize(1, 1));
}

void PlaceBesideMain(QWidget* window, QWidget* main) {
    if (!window || !main) return;
    const QRect frame = main->frameGeometry();
    const int frameWidth = window->width() + std::max(0, frame.width() - main->width());
    int left = frame.left() + frame.width();
    const QScreen* screen = main->screen();
    const int screenRight = screen ? screen->geometry().right() + 1 : 1600;
    if (left + frameWidth > screenRight) left = screenRight - frameWidth;
    const int overlap = frame.left() + frame.width() - left;
    if (overlap > 0) main->move(std::max(0, frame.left() - overlap), frame.top());
    window->move(left, frame.top());
}

void FitToScreen(QWidget* window) {
    if (!window) return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size() : QSize();
    window->resize(OpeningSize(area, frame));
    window->move(area.topLeft());
}

void FitColumnsToText(QTreeView* list) {
    if (!list || !list->model()) return;
    QHeaderView* header = list->header();
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        const int cells = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c);
        const int need = std::max(header->isHidden() ? 0 : header->sectionSizeHint(c), cells);
        if (need > list->columnWidth(c)) list->setColumnWidth(c, need);
    }
}

QScrollArea* AddScrollPane(QSplitter* split, QWidget* content, const QString& objectName) {
    auto* scroll = new QScrollArea(split);
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    split->addWidget(scroll);
    return scroll;
}

Hourglass::Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Hourglass::~Hourglass() { QApplication::restoreOverrideCursor(); }

QIcon TextIcon(const QString& text, int side, qreal inset, qreal radius, int pixelSize) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x30, 0x30, 0x60));
    p.drawRoundedRect(QRectF(inset, inset, side - 2 * inset, side - 2 * inset), radius, radius);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

void PlaceInTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QFont GlyphFont(double points, bool bold) {
    QFont f(shell::kGlyphFontFamily);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void SetUpGlyphList(QTableView* list) {
    list->setFont(GlyphFont(9));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(false);
    list->verticalHeader()->hide();
    list->verticalHeader()->setMinimumSectionSize(1);
    list->verticalHeader()->setDefaultSectionSize(16);
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->horizontalHeader()->setMinimumSectionSize(1);
    list->horizontalHeader()->setStretchLastSection(false);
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
