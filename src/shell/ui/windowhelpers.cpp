#include "shell/ui/windowhelpers.h"

#include <QTableView>

#include "platform/encoding.h"
#include "shell/startup.h"
#include "shell/ui/dialogs.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/toolwindow.h"
#include "shell/windowplace.h"
#include "store/backup.h"
#include "store/database.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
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
#include <QHash>
#include <QHeaderView>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeView>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <xcb/xcb.h>

#include <cstdlib>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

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
    ModalDialog<QMessageBox> box(icon, QStringLiteral("Velmar"), text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) box->setDefaultButton(defaultButton);
    const int answer = box.exec();
    // Gone with its parent: no button was pressed.
    return box ? QMessageBox::StandardButton(answer) : QMessageBox::NoButton;
}

void SayImpossibleDate(QWidget* parent) {
    VelmarMessage(parent, QMessageBox::Warning,
                  QStringLiteral("วันที่ไม่ถูกต้อง : พิมพ์ วัน/เดือน/ปี เดือน 1-12 และวันที่ที่มีในเดือนนั้น\r\n"
                                 "กรุณาพิมพ์ใหม่อีกครั้ง"));
}

namespace {
constexpr const char* kDateBoxProperty = "velmarDateBox";
constexpr const char* kTimeBoxProperty = "velmarTimeBox";
}  // namespace

void MarkDateBox(QWidget* box, DateBoxKind kind) {
    if (box) box->setProperty(kDateBoxProperty, int(kind));
}

std::optional<DateBoxKind> DateBoxKindOf(const QObject* box) {
    const QVariant v = box ? box->property(kDateBoxProperty) : QVariant();
    if (!v.isValid()) return std::nullopt;
    return DateBoxKind(v.toInt());
}

void MarkTimeBox(QWidget* box) {
    if (box) box->setProperty(kTimeBoxProperty, true);
}

bool IsTimeBox(const QObject* box) { return box && box->property(kTimeBoxProperty).toBool(); }

void SayDateRefused(QWidget* parent, shell::DateRefusal refusal, const QDate& first, const QDate& last) {
    switch (refusal) {
    case shell::DateRefusal::None:
    case shell::DateRefusal::NoDay: return;
    case shell::DateRefusal::OutOfRange:
        VelmarMessage(parent, QMessageBox::Warning,
                      QStringLiteral("วันที่อยู่นอกช่วงที่ใช้ได้ : พิมพ์วันที่ตั้งแต่ %1 ถึง %2\r\nกรุณาพิมพ์ใหม่อีกครั้ง")
                          .arg(shell::PlainDateText(first), shell::PlainDateText(last)));
        return;
    }
}

store::BackupResult BackupShowingWait(QWidget* parent) {
    if (store::BackupBusyElsewhere()) {
        const qint64 limit = store::BackupLockWait().count();
        const int seconds = int((limit + 999) / 1000);
        ModalDialog<QDialog> dialog(parent);
        QDialog& wait = *dialog.get();
        wait.setObjectName(QStringLiteral("BackupWait"));
        wait.setWindowTitle(QStringLiteral("Velmar"));
        wait.setModal(true);
        auto* layout = new QVBoxLayout(&wait);
        auto* reason = new QLabel(store::BackupWaitText(seconds), &wait);
        reason->setObjectName(QStringLiteral("lblBackupWait"));
        layout->addWidget(reason);
        auto* waited = new QProgressBar(&wait);
        waited->setObjectName(QStringLiteral("barBackupWait"));
        waited->setRange(0, seconds);
        waited->setFormat(QStringLiteral("%v / %m วินาที"));
        layout->addWidget(waited);
        // The wait goes in steps on a timer: between them the program paints and
        // answers as under any message box.
        QElapsedTimer clock;
        clock.start();
        auto* poll = new QTimer(&wait);   // the dialog's own, like every child of it
        poll->setInterval(200);
        QObject::connect(poll, &QTimer::timeout, &wait, [&wait, &clock, limit, waited] {
            if (!store::BackupBusyElsewhere()) wait.accept();
            else if (clock.elapsed() >= limit) wait.reject();
            else waited->setValue(int(clock.elapsed() / 1000));
        });
        poll->start();
        if (dialog.exec() != QDialog::Accepted) return {false, QString::fromUtf8(store::kBackupBusyMessage)};
    }
    return store::BackupDatabases();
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
    // Centred at the size it opens in: a window not shown yet has its layout's least
    // size only once the layout has run, which it otherwise does when it first shows.
    if (!window->isVisible() && window->layout()) window->layout()->activate();
    const QRect area = AvailableArea(window, window->geometry().center());
    const QMargins frame = WindowFrame(window);
    const QSize size = window->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const int left = area.left() + (area.width() - size.width()) / 2;
    const int top = std::max(area.top(), area.top() + (area.height() - size.height()) / 2 - TwipsToPixels(300));
    PlaceWindow(window, QRect(QPoint(left, top), window->size()));
}

QSize OpeningSize(const QRect& available, const QSize& frame) {
    const bool unknown = frame.width() <= 0 && frame.height() <= 0;
    const QSize extra = unknown ? QSize(0, kTitleBarAllowance) : frame;
    return (available.size() - extra).expandedTo(QSize(1, 1));
}

namespace {

bool FrameKnown(const QWidget* window) {
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->handle();
}

QMargins FrameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The frames' corners of the other open instances of the same tool window.
std::vector<QPoint> OtherInstances(const QWidget* window) {
    std::vector<QPoint> taken;
    const auto* tool = qobject_cast<const ToolWindow*>(window);
    if (!tool || tool->ToolName().isEmpty()) return taken;
    for (int i = 1; i <= ToolWindowRegistry::kMaxInstances; ++i) {
        const ToolWindow* other = ToolWindows().Window(tool->ToolName(), i);
        if (other && other != window && other->isVisible()) taken.push_back(other->frameGeometry().topLeft());
    }
    return taken;
}

// How often a window was placed (a property of the window).
constexpr const char* kPlacements = "velmarPlacements";
int Placements(const QWidget* window) { return window->property(kPlacements).toInt(); }

// A window placed before it showed with the frame it was expected to get: the first
// time it shows with the frame it really got, it is placed once more from the same
// wanted place, then the watch goes.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, const QRect& wanted, const QMargins& expected, const shell::WindowPlace& placed)
        : QObject(window), window_(window), wanted_(wanted), expected_(expected), placed_(placed) {
        window->installEventFilter(this);
    }
    // A window placed again at the size the last placement gave it (only moved, or
    // placed where it stands) keeps the size it asked for before.
    void Rewant(const QRect& wanted, const QMargins& expected, const shell::WindowPlace& placed) {
        wanted_ = wanted.size() == placed_.client ? QRect(wanted.topLeft(), wanted_.size()) : wanted;
        expected_ = expected;
        placed_ = placed;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched != window_ || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowActivate))
            return false;
        if (!FrameKnown(window_)) return false;
        const QMargins real = FrameOf(window_);
        // The window system has not framed it yet (the frame comes with a move of its
        // own); a window still unframed when it is activated gets no frame.
        if (real.isNull() && type != QEvent::WindowActivate) return false;
        window_->removeEventFilter(this);
        done_ = true;
        // Placed again from the event loop, never inside the window system's own move:
        // when the frame differs from the one expected, or the window system put the
        // client where the frame was asked to be (it did not know the frame yet).
        // (The size the window system reports meanwhile may still be an older one.)
        const bool clientAtFrame =
            window_->frameGeometry().topLeft() == placed_.frameTopLeft - QPoint(real.left(), real.top());
        const QRect wanted = wanted_;
        if (!real.isNull() && (real != expected_ || clientAtFrame))
            QMetaObject::invokeMethod(
                window_,
                [window = window_, wanted, placements = Placements(window_)] {
                    // A placement made meanwhile knows better.
                    if (Placements(window) != placements) return;
                    if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                        PlaceWindow(window, wanted);
                },
                Qt::QueuedConnection);
        deleteLater();
        return false;
    }

public:
    bool done() const { return done_; }

private:
    QWidget* window_;
    QRect wanted_;
    QMargins expected_;
    shell::WindowPlace placed_;
    bool done_ = false;
};

}  // namespace

QMargins WindowFrame(const QWidget* window) {
    // A window just shown may not be framed yet (its frame comes with a move of the
    // window system's own): its empty frame counts only where the main window has none.
    if (window && window->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    const QMargins own = FrameKnown(window) ? FrameOf(window) : QMargins();
    if (!own.isNull()) return own;
    // The main window: the anchor of the tool windows' context.
    const ToolContext* tools = ToolWindows().context();
    const QWidget* main = tools ? tools->anchor : nullptr;
    if (main && main != window && FrameKnown(main)) return FrameOf(main);
    if (FrameKnown(window)) return own;
    return {0, kTitleBarAllowance, 0, 0};
}

QRect AvailableArea(const QWidget* window, const QPoint& at) {
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen && window) screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void PlaceWindow(QWidget* window, const QRect& wanted) {
    if (!window || !window->isWindow()) return;
    const QRect area = AvailableArea(window, wanted.center());
    if (area.isEmpty()) return;
    const QMargins frame = WindowFrame(window);
    const int step = std::max(frame.top(), shell::kCascadeStep);
    // A layout holds the window at least at its least size once it is activated,
    // which may be after this placement.
    const QSize least =
        window->layout() ? window->minimumSize().expandedTo(window->minimumSizeHint()) : window->minimumSize();
    // A window kept above another leaves that one's title-bar buttons (minimise,
    // maximise, close: at the title bar's right end) in reach.
    QRect titleBar;
    if (const auto* tool = qobject_cast<const ToolWindow*>(window); tool && !window->isModal())
        if (const QWidget* over = tool->StandsAbove(); over && over->isVisible() && !(over->windowState() & Qt::WindowMinimized)) {
            const QRect outer = over->frameGeometry();
            const int top = over->geometry().top();
            const int buttons = std::min(outer.width(), kTitleBarControls);
            if (top > outer.top()) titleBar = QRect(outer.right() + 1 - buttons, outer.top(), buttons, top - outer.top());
        }
    const shell::WindowPlace place =
        shell::PlaceWindow(wanted, frame, area, least, OtherInstances(window), step, titleBar);
    window->setProperty(kPlacements, Placements(window) + 1);
    window->resize(place.client);
    window->move(place.frameTopLeft);
    if ((FrameKnown(window) && !FrameOf(window).isNull()) || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    // (FrameWatch has no meta-object of its own: it is told from the other children by its type.)
    FrameWatch* watch = nullptr;
    for (QObject* child : window->children())
        if (auto* w = dynamic_cast<FrameWatch*>(child); w && !w->done()) watch = w;
    if (watch)
        watch->Rewant(wanted, frame, place);
    else
        new FrameWatch(window, wanted, frame, place);
}

void PlaceWindow(QWidget* window) {
    if (window) PlaceWindow(window, QRect(window->pos(), window->size()));
}

void PlaceBesideMain(QWidget* window, const ToolContext& context) {
    const QWidget* main = context.anchor;
    if (!window || !main) return;
    const QRect frame = main->frameGeometry();
    const QMargins own = WindowFrame(window);
    const int frameWidth = window->width() + own.left() + own.right();
    const QRect area = AvailableArea(main, frame.center());
    const shell::BesidePlacement p =
        shell::PlaceBesideMain(frame.left(), frame.top(), frame.width(), frameWidth, area.left(), area.width());
    if (p.mainMoved && !(main->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        context.picks.MoveMainWindow(QPoint(p.mainLeft, frame.top()));
    PlaceWindow(window, QRect(QPoint(p.left, p.top), window->size()));
}

bool WindowManagerRuns() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return true;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return true;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = setup ? xcb_setup_roots_iterator(setup).data : nullptr;
    if (!screen) return true;
    const auto atom = [connection] {
        static constexpr char kName[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
        free(r);
        return a;
    }();
    if (atom == XCB_ATOM_NONE) return false;
    // The window the root names, naming itself (EWMH): a window manager that left
    // leaves the root's property behind, naming a window that is gone.
    const auto checkOf = [connection, atom](xcb_window_t window) -> xcb_window_t {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t named = XCB_WINDOW_NONE;
        if (r && r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r) >= 4)
            named = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        free(r);
        return named;
    };
    const xcb_window_t check = checkOf(screen->root);
    return check != XCB_WINDOW_NONE && checkOf(check) == check;
}

void KeepWholeOnceFramed(QWidget* window, std::optional<QRect> wanted) {
    if (!window || !window->isWindow() || window->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    // Without a window manager nothing frames or moves the window after it is shown:
    // there is nothing to look for.
    if (!WindowManagerRuns()) return;
    // Looked at on a timer, never by pumping events; given up after five seconds (a
    // platform that never frames its windows; a busy window manager can take seconds).
    // A window shown again keeps the frame it had before it hid, so a known frame alone
    // does not say the window manager has placed it: it is looked at until it is
    // exposed, then for a further half second, and placed again whenever its frame has
    // moved off the place wanted (or off the screen).
    constexpr int kLookMs = 50;
    constexpr int kLooks = 100;
    constexpr int kSettledLooks = 10;
    auto* look = new QTimer(window);
    look->setInterval(kLookMs);
    auto looks = std::make_shared<int>(0);
    auto settled = std::make_shared<int>(0);
    QObject::connect(look, &QTimer::timeout, window, [window, look, looks, settled, wanted] {
        const auto done = [look] {
            look->stop();
            look->deleteLater();
        };
        const bool framed = FrameKnown(window) && !FrameOf(window).isNull() && window->windowHandle()->isExposed();
        const bool lastLook = ++*looks >= kLooks;
        if (!framed) {
            if (lastLook) done();
            return;
        }
        if (!window->isVisible() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            done();
            return;
        }
        const QRect frame = window->frameGeometry();
        const bool off = wanted ? frame.topLeft() != wanted->topLeft() : !AvailableArea(window, frame.center()).contains(frame);
        if (off) {
            *settled = 0;
            if (wanted) PlaceWindow(window, *wanted);
            else PlaceWindow(window);
        }
        if ((!off && ++*settled >= kSettledLooks) || lastLook) done();
    });
    look->start();
}

void FitToScreen(QWidget* window) {
    if (!window) return;
    const QRect area = AvailableArea(window, window->geometry().center());
    PlaceWindow(window, QRect(area.topLeft(), area.size()));
}

namespace {
// A row's own height, raised to that of a Thai line in the row's font and style.
class ThaiRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem thai = option;
        initStyleOption(&thai, index);
        // Consonants that reach below the line under vowels and tone marks stacked above it.
        thai.text = QStringLiteral("ฐปู่ญิ้ฎุ");
        thai.features |= QStyleOptionViewItem::HasDisplay;
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const QSize line = style->sizeFromContents(QStyle::CT_ItemViewItem, &thai, QSize(), widget);
        size.setHeight(std::max(size.height(), line.height()));
        return size;
    }
};
}  // namespace

void FitUniformRowsToThai(QTreeView* list) {
    if (!list) return;
    list->setUniformRowHeights(true);
    list->setItemDelegate(new ThaiRowDelegate(list));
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

void FitColumnsToRows(QTreeView* list, const std::vector<std::pair<int, int>>& runs, bool measureHeader) {
    if (!list || !list->model()) return;
    const QAbstractItemModel* model = list->model();
    QHeaderView* header = list->header();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        // As QTreeView::sizeHintForColumn measures a shown row: the delegate's width
        // in the list's item option; hidden rows are not measured.
        int cells = 0;
        for (const auto& [first, last] : runs)
            for (int r = std::max(0, first); r <= last && r < model->rowCount(); ++r)
                if (!list->isRowHidden(r, QModelIndex()))
                    cells = std::max(cells, list->sizeHintForIndex(model->index(r, c)).width());
        const int need = std::max(header->isHidden() || !measureHeader ? 0 : header->sectionSizeHint(c), cells);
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

void ReplacePlainText(QPlainTextEdit* box, const QString& text) {
    if (!box) return;
    QTextDocument* doc = box->document();
    const int oldEnd = doc->characterCount() - 1;
    const QTextCursor shown = box->textCursor();
    // Elsewhere (an empty box, the cursor or a selection away from the start, the box
    // scrolled) setPlainText puts it right.
    if (oldEnd <= 0 || shown.position() != 0 || shown.hasSelection() || box->verticalScrollBar()->value() != 0 ||
        box->horizontalScrollBar()->value() != box->horizontalScrollBar()->minimum()) {
        box->setPlainText(text);
        return;
    }
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    // The new text goes in after the old and the old comes out after: the box's cursor
    // at 0 stays there (a text put in at the cursor would carry it to its end).
    QTextCursor edit(doc);
    edit.beginEditBlock();
    edit.setPosition(oldEnd);
    edit.insertText(text);
    edit.setPosition(0);
    edit.setPosition(oldEnd, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
    edit.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
}

}  // namespace shellui
