// Every tool window's texts whole on the screens users have: this program runs once on
// a 1366 x 768 and once on a 1600 x 900 screen (tests.cmake). The walk opens each
// registered tool window as a user does (its menu item, button or key) and fails on a
// shown caption whose text is wider or taller than the caption, or cut by the box it
// stands in, on two shown captions whose texts overlap, and on a list column narrower
// than its header or its shown cells. Then it does the same with the window at its
// least size.
#include "analysis/ui/frmdailyarc.h"
#include "app/compose.h"
#include "listings/htmlpage.h"
#include "midpoints/treepage.h"
#include "picturetools/ui/frmsensitivepointlisting.h"
#include "platform/datafolder.h"
#include "dials/markers.h"
#include "dials/ui/dialpicture.h"
#include "dials/ui/frmdialharmonic.h"
#include "engine/chartstate.h"
#include "store/recent.h"
#include "store/thaimap.h"
#include "store/ui/frmthailandmap.h"
#include "store/ui/thaimappicture.h"
#include "timing/ui/frmsolarreturn.h"
#include "timing/yearlists.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/pictureview.h"
#include "wheel/ui/wheelattach.h"
#include "search/formulalist.h"
#include "search/ui/formulasearchpage.h"
#include "shell/ui/browserpanel.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/fonts.h"
#include "shell/ui/frmatlas.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "toolwindowopeners.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QToolButton>
#include <QUrl>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using shellui::ToolWindow;

// ------------------------------------------------------------ what a user sees cut

// A shown caption: where its text stands (window coordinates) and what of it shows.
struct Caption {
    QWidget* widget;
    QString caption;
    QRect text;      // the whole text as drawn
    QRect shown;     // what of it the caption and the boxes around it let show
};

QString Name(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
    return name;
}

QString Quoted(const QString& text) { return u'"' + QString(text).replace(u'\n', u' ') + u'"'; }

// Where a caption's text stands in the caption (widget coordinates): as wide as the
// text's advance and, for one line of plain text, as high as its glyphs' ink on the
// line the caption centres; `box` is the room the caption gives the text.
struct Drawn {
    QString text;
    QRect box;
    QRect text_at;
    bool probe = false;   // an empty box, looked at with the least value it shows
};

// One line of plain text in `box` at `align`: the advance across, the ink up and down.
QRect LineAt(const QFontMetrics& fm, const QString& text, const QRect& box, Qt::Alignment align, Qt::LayoutDirection dir) {
    const QSize line(fm.size(Qt::TextShowMnemonic, text).width(), fm.height());
    const QRect at = QStyle::alignedRect(dir, align, line, box);
    QString shown = text;
    shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const QRect ink = fm.tightBoundingRect(shown);
    const int baseline = at.top() + fm.ascent();
    return QRect(at.left(), baseline + ink.top(), at.width(), std::max(1, ink.height()));
}

bool CaptionText(QWidget* w, Drawn& d) {
    const Qt::LayoutDirection dir = w->layoutDirection();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        d.text = label->text();
        if (d.text.trimmed().isEmpty() || !label->pixmap().isNull()) return false;
        d.box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(d.text));
        if (!rich && !label->wordWrap() && !d.text.contains(u'\n')) {
            d.text_at = LineAt(label->fontMetrics(), d.text, d.box, label->alignment(), dir);
            return true;
        }
        QSize size;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(d.text);
            if (label->wordWrap()) doc.setTextWidth(d.box.width());
            size = QSize(qCeil(label->wordWrap() ? doc.size().width() : doc.idealWidth()), qCeil(doc.size().height()));
        } else {
            const int flags = Qt::TextShowMnemonic | (label->wordWrap() ? Qt::TextWordWrap : 0);
            size = label->fontMetrics()
                       .boundingRect(QRect(0, 0, label->wordWrap() ? d.box.width() : 100000, 100000), flags, d.text)
                       .size();
        }
        d.text_at = QStyle::alignedRect(dir, label->alignment(), size, d.box);
        return true;
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w)) {
        auto* button = static_cast<QAbstractButton*>(w);
        d.text = button->text();
        if (d.text.trimmed().isEmpty()) return false;
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = d.text;
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        const QStyle::SubElement element = qobject_cast<QCheckBox*>(w)      ? QStyle::SE_CheckBoxContents
                                           : qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonContents
                                                                            : QStyle::SE_PushButtonContents;
        d.box = button->style()->subElementRect(element, &opt, button);
        if (!button->icon().isNull()) d.box.setLeft(d.box.left() + button->iconSize().width() + 4);
        const Qt::Alignment align = qobject_cast<QPushButton*>(w) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        d.text_at = LineAt(button->fontMetrics(), d.text, d.box, align, dir);
        return true;
    }
    if (auto* tool = qobject_cast<QToolButton*>(w)) {
        // A toolbar's text button (a button of no picture shows its text whatever its
        // style): its caption centred in the button's panel.
        d.text = tool->text();
        if (d.text.trimmed().isEmpty() || (tool->toolButtonStyle() != Qt::ToolButtonTextOnly && !tool->icon().isNull()))
            return false;
        QStyleOptionToolButton opt;
        opt.initFrom(tool);
        // A text-only button keeps the style's button margin; a button that shows its
        // text for want of a picture has its panel inside the frame.
        const int margin = tool->toolButtonStyle() == Qt::ToolButtonTextOnly
                               ? tool->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, tool) / 2
                               : tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, tool);
        d.box = tool->rect().adjusted(margin, 0, -margin, 0);
        d.text_at = LineAt(tool->fontMetrics(), d.text.trimmed(), d.box, Qt::AlignCenter, dir);
        return true;
    }
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        // A box's text from its start: the box scrolls a text wider than its room. An
        // empty box is looked at with a digit in it, the least value a box shows: a
        // box cut by the window or covered shows no value whole.
        d.text = box->displayText();
        if (d.text.trimmed().isEmpty()) {
            d.text = QStringLiteral("0");
            d.probe = true;
        }
        QStyleOptionFrame opt;
        opt.initFrom(box);
        opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
        const QMargins margins = box->textMargins();
        constexpr int kSideMargin = 2;   // the box's own room either side of its text
        d.box = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box)
                    .marginsRemoved(margins)
                    .adjusted(kSideMargin, 0, -kSideMargin, 0);
        d.text_at = LineAt(box->fontMetrics(), d.text, d.box, box->alignment(), dir);
        d.text_at.setWidth(d.text_at.width() + 1);   // and the cursor after it
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        d.text = group->title();
        if (d.text.trimmed().isEmpty()) return false;
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = d.text;
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame |
                          (group->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
        opt.textAlignment = group->alignment();
        opt.lineWidth = 1;
        opt.features = group->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
        d.box = label.intersected(group->rect());
        d.text_at = LineAt(group->fontMetrics(), d.text, label, Qt::AlignLeft | Qt::AlignVCenter, dir);
        return true;
    }
    return false;
}

// A control standing over part of `text` (window coordinates) shown by `w`: what the
// user sees there in place of the text, or nothing when the text is in sight.
const QWidget* CoveredBy(QWidget* window, const QWidget* w, const QRect& text) {
    if (text.isEmpty()) return nullptr;
    const int y = text.center().y();
    for (int x : {text.left() + 1, text.center().x(), text.right() - 1}) {
        const QWidget* top = window->childAt(QPoint(x, y));
        if (top && top != w && !w->isAncestorOf(top) && !top->isAncestorOf(w)) return top;
    }
    return nullptr;
}

// A control inside a pane that scrolls (its content is meant to pass under the edges).
bool InScrolledPane(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return true;
    return false;
}

// Every shown caption of the window with the faults of its own text.
std::vector<Caption> Captions(QWidget* window, QWidget* part, QStringList& faults) {
    std::vector<Caption> captions;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window || !part->isAncestorOf(w)) continue;
        Drawn d;
        if (!CaptionText(w, d)) continue;
        const QString what = Name(w) + u' ' + (d.probe ? QStringLiteral("(empty)") : Quoted(d.text));
        const QRect own = w->rect();
        if (d.probe) {
            // An empty box is whole when the window and the boxes around it show it
            // (its width is the value's to judge, once there is one).
        } else if (d.text_at.width() > d.box.width())
            faults << QStringLiteral("%1 needs %2 px, has %3").arg(what).arg(d.text_at.width()).arg(d.box.width());
        else if (!own.contains(d.text_at))
            faults << QStringLiteral("%1 cut at its %2").arg(what, d.text_at.top() < own.top() ? u"top"_s : u"bottom"_s);
        const QRect text(w->mapTo(window, d.text_at.topLeft()), d.text_at.size());
        // What the caption and each box around it clip off (a scrolled pane's content
        // is meant to go under its edges).
        QRect shown = QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersected(text);
        QString clippedBy;
        bool scrolled = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
            if ((area && area->viewport() == p) || qobject_cast<QHeaderView*>(p)) {
                scrolled = true;
                break;
            }
            const QRect at(p->mapTo(window, QPoint(0, 0)), p->size());
            if (!at.contains(shown) && clippedBy.isEmpty()) clippedBy = Name(p);
            shown = shown.intersected(at);
        }
        if (!scrolled && !window->rect().contains(shown) && clippedBy.isEmpty()) clippedBy = QStringLiteral("the window");
        if (!scrolled) shown = shown.intersected(window->rect());
        // (An empty box is judged by the window's edges alone: a box of a header that
        // scrolls sideways passes under the list's edge.)
        if (d.probe && clippedBy != QLatin1String("the window")) clippedBy.clear();
        if ((d.probe || (d.text_at.width() <= d.box.width() && own.contains(d.text_at))) && !clippedBy.isEmpty())
            faults << QStringLiteral("%1 cut by %2").arg(what, clippedBy);
        if (!d.probe) captions.push_back({w, d.text, text, shown});
    }
    return captions;
}

// A symbol font as a text's first family: its stroke letters are not the program's
// letters, so a word, a name or a number set in it reads wrong.
bool SymbolFont(const QFont& font) {
    const QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    return !families.isEmpty() &&
           (families.first() == shell::kGlyphFontFamily || families.first() == shell::kDialGlyphFontFamily);
}

// A font whose letters for the text come from a symbol font: its first family, or a
// later one reached because the families before it lack the text's letters (Thai
// letters past a Latin-only family land on the symbol font's strokes).
bool LettersFromSymbolFont(const QFont& font, const QString& text) {
    if (SymbolFont(font)) return true;
    const QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    for (QChar c : text) {
        if (!c.isLetter()) continue;
        for (const QString& family : families) {
            QFont one(font);
            one.setFamilies({family});
            // The family's own face, not the fallbacks its font engine would add.
            if (!QRawFont::fromFont(one).supportsCharacter(c)) continue;
            if (family == shell::kGlyphFontFamily || family == shell::kDialGlyphFontFamily) return true;
            break;
        }
    }
    return false;
}

// A text with letters and no symbol of the glyph fonts (U+F000 + code): a word, not a glyph.
bool PlainWord(const QString& text) {
    bool letter = false;
    for (QChar c : text) {
        if (c.unicode() >= 0xF000 && c.unicode() <= 0xF0FF) return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

// The font a cell or a header section is drawn in: the model's, else the view's.
QFont DrawnFont(const QVariant& role, const QFont& own) {
    return role.canConvert<QFont>() && role.isValid() ? qvariant_cast<QFont>(role).resolve(own) : own;
}

// The columns of a shown list: as wide as the header's caption and the shown cells,
// each header and cell in a font that draws its letters, and no column with text
// running under the list's right edge (a list the user must scroll sideways to read
// a date it half shows).
void ListColumnFaults(QWidget* part, QStringList& faults) {
    for (QAbstractItemView* view : part->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model()) continue;
        QHeaderView* header = nullptr;
        auto* tree = qobject_cast<QTreeView*>(view);
        auto* table = qobject_cast<QTableView*>(view);
        if (tree) header = tree->header();
        else if (table) header = table->horizontalHeader();
        else continue;
        QAbstractItemModel* model = view->model();
        const QModelIndex root = view->rootIndex();
        // The rows in sight.
        std::vector<int> rows;
        for (int r = 0; r < model->rowCount(root); ++r) {
            const QRect at = view->visualRect(model->index(r, 0, root));
            if (at.top() >= view->viewport()->height()) break;
            if (at.bottom() >= 0 && at.height() > 0) rows.push_back(r);
        }
        const int edge = view->viewport()->width();
        for (int c = 0; c < model->columnCount(root); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
            const QString caption = model->headerData(c, Qt::Horizontal).toString();
            const QString what = QStringLiteral("%1 column %2 %3").arg(Name(view)).arg(c).arg(Quoted(caption));
            const int width = header->sectionSize(c);
            const int cells = view->sizeHintForColumn(c);
            int captionNeed = 0;
            const QFont headerFont = DrawnFont(model->headerData(c, Qt::Horizontal, Qt::FontRole), header->font());
            if (header->isVisible()) {
                // The caption as the header draws it: its text in its font, the
                // header's margins either side.
                const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                captionNeed = std::max(header->sectionSizeHint(c),
                                       QFontMetrics(headerFont).horizontalAdvance(caption) + 2 * margin);
                if (LettersFromSymbolFont(headerFont, caption) && PlainWord(caption))
                    faults << what + QStringLiteral(": its header's letters drawn from the symbol font (") +
                                  headerFont.families().join(u", ") + u')';
            }
            if (cells > width || captionNeed > width)
                faults << QStringLiteral("%1 is %2 px, needs %3").arg(what).arg(width).arg(std::max(cells, captionNeed));
            const int left = header->sectionViewportPosition(c);
            // The caption in sight: no other control stands over it.
            if (header->isVisible() && !caption.trimmed().isEmpty()) {
                const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                const QRect section(left + margin, 0, width - 2 * margin, header->height());
                const QRect at = QStyle::alignedRect(header->layoutDirection(), header->defaultAlignment(),
                                                     QSize(std::min(section.width(), QFontMetrics(headerFont).horizontalAdvance(caption)),
                                                           QFontMetrics(headerFont).height()),
                                                     section)
                                     .intersected(header->viewport()->rect());
                QWidget* window = view->window();
                const QRect inWindow(header->viewport()->mapTo(window, at.topLeft()), at.size());
                // (Boxes standing over a header are its captions: the hit list's.)
                if (const QWidget* over = CoveredBy(window, header->viewport(), inWindow);
                    over && qobject_cast<const QAbstractButton*>(over))
                    faults << QStringLiteral("%1: its header covered by %2").arg(what, Name(over));
            }
            bool shownText = header->isVisible() && !caption.trimmed().isEmpty();
            for (int r : rows) {
                const QModelIndex i = model->index(r, c, root);
                const QString text = i.data().toString();
                if (text.trimmed().isEmpty()) continue;
                shownText = true;
                const QFont font = DrawnFont(i.data(Qt::FontRole), view->font());
                if (PlainWord(text) && LettersFromSymbolFont(font, text)) {
                    faults << QStringLiteral("%1: %2 drawn from the symbol font (%3)").arg(what, Quoted(text), font.families().join(u", "));
                    break;
                }
            }
            if (shownText && left < edge && left + width > edge)
                faults << QStringLiteral("%1 runs under the list's edge: %2 of %3 px shown")
                              .arg(what).arg(edge - left).arg(width);
        }
    }
}

// Everything a user finds cut or overlapping in the window (or in one part of it),
// one line each.
QStringList TextFaults(QWidget* window, QWidget* part = nullptr) {
    QStringList faults;
    if (!part) part = window;
    const std::vector<Caption> captions = Captions(window, part, faults);
    for (size_t i = 0; i < captions.size(); ++i)
        for (size_t j = i + 1; j < captions.size(); ++j) {
            const Caption& a = captions[i];
            const Caption& b = captions[j];
            if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget)) continue;
            if (a.shown.intersects(b.shown))
                faults << QStringLiteral("%1 %2 overlaps %3 %4")
                              .arg(Name(a.widget), Quoted(a.caption), Name(b.widget), Quoted(b.caption));
        }
    ListColumnFaults(part, faults);
    return faults;
}

// A toolbar that folds buttons behind its overflow arrow: the names of the buttons
// the user cannot see on the bar.
QStringList FoldedButtons(QWidget* window) {
    QStringList faults;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!bar->isVisible()) continue;
        QStringList folded;
        for (QAction* a : bar->actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            QWidget* button = bar->widgetForAction(a);
            if (!button || !button->isVisible()) folded << (a->text().isEmpty() ? a->objectName() : a->text());
        }
        for (QAction* a : bar->actions()) {
            QWidget* button = bar->widgetForAction(a);
            if (!a->isVisible() || a->isSeparator() || !button || !button->isVisible()) continue;
            const QRect at(button->mapTo(window, QPoint(1, 1)), button->size() - QSize(2, 2));
            if (InScrolledPane(button, window)) continue;
            if (const QWidget* over = CoveredBy(window, button, at))
                faults << QStringLiteral("%1: %2 covered by %3")
                              .arg(Name(bar), a->text().isEmpty() ? a->objectName() : a->text(), Name(over));
        }
        if (!folded.isEmpty())
            faults << QStringLiteral("%1 (%2 px) folds %3 behind its arrow")
                          .arg(Name(bar)).arg(bar->width()).arg(folded.join(QStringLiteral(", ")));
    }
    // A row of buttons laid out as a flow: each one as wide as its caption and within
    // the row's width (the height is the column's to share: a panel that takes only
    // the height to spare is low at the least window size).
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        QWidget* row = button->parentWidget();
        if (!button->isVisible() || !row || qobject_cast<QToolBar*>(row) || !button->defaultAction()) continue;
        // (A button of a picture alone may be a little narrower than its hint: its
        // picture is whole.)
        const bool text = button->toolButtonStyle() != Qt::ToolButtonIconOnly && !button->text().isEmpty();
        if (button->x() < 0 || button->geometry().right() >= row->width() ||
            (text && button->width() < button->sizeHint().width()))
            faults << QStringLiteral("%1: %2 stands %3 in a row of %4x%5")
                          .arg(Name(row), Quoted(button->text()))
                          .arg(QStringLiteral("%1,%2 %3x%4").arg(button->x()).arg(button->y()).arg(button->width()).arg(button->height()))
                          .arg(row->width()).arg(row->height());
    }
    return faults;
}

// The shown captions of a window cut by their own room or by a box around them (the
// overlaps and lists apart).
QStringList CutCaptions(QWidget* window) {
    QStringList faults;
    const std::vector<Caption> captions = Captions(window, window, faults);
    // A caption wholly out of sight (a panel folded away to nothing) is not cut: the
    // user sees none of it.
    for (const Caption& c : captions)
        if (c.shown.isEmpty()) faults.removeIf([&](const QString& f) { return f.startsWith(Name(c.widget) + u' ' + Quoted(c.caption) + u' '); });
    return faults;
}

// ------------------------------------------------------------ the walk

class WholeText : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        available = QGuiApplication::primaryScreen()->availableGeometry();
        openingSize = shellui::OpeningSize(available, QSize());
        WindowFixture::SetUp();
    }
    void Start() override {
        velmarapp::RegisterLibraries();
        WindowFixture::Start();
        Settle();
    }
    void TearDown() override {
        shellui::MenuCommands().Clear();
        WindowFixture::TearDown();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    std::string Where() const {
        return std::to_string(available.width()) + "x" + std::to_string(available.height());
    }
    shellui::MainMenus& menus() { return *main().part<shellui::MainMenus>(); }
    // Clicks the menu item or button with that objectName in the main window.
    void Trigger(const QString& name) {
        auto* action = main().findChild<QAction*>(name);
        ASSERT_TRUE(action) << name.toStdString();
        ASSERT_TRUE(action->isEnabled()) << name.toStdString() << " is greyed";
        action->trigger();
        Settle();
    }
    void Press(const QString& name) {
        auto* button = main().findChild<QAbstractButton*>(name);
        ASSERT_TRUE(button) << name.toStdString();
        button->click();
        Settle();
    }
    QRect available;
};

// The room a title bar keeps beside its caption: the window's icon and its close box
// (a window manager's least).
constexpr int kTitleBarControls = 60;

// How a user opens one instance of a window: one press of its opener, the opener
// shared with the placement walk (toolwindowopeners.h).
struct Opening {
    QString window;
    std::string how;                              // for the failure message
    std::function<bool(shellui::divAdudozu&)> open;
    int instance = 1;
};

}  // namespace

// Not a test of its own: the walk's table needs the fixture's helpers.
class WalkOpenings : public WholeText {
public:
    static std::vector<Opening> Openings();
    using WholeText::Press;
    using WholeText::Trigger;
};

// Every opener pressed as often as its window has instances, each press its own
// instance.
std::vector<Opening> WalkOpenings::Openings() {
    std::vector<Opening> list;
    for (const screentest::ToolWindowOpener& o : screentest::ToolWindowOpeners())
        for (int instance = 1; instance <= o.presses; ++instance)
            list.push_back({o.window, o.how.toStdString(), o.press, instance});
    return list;
}

TEST_F(WalkOpenings, EveryToolWindowShowsItsTextsWhole) {
    const std::vector<Opening> openings = Openings();
    // Every registered window is in the walk.
    for (const QString& name : tools().Names()) {
        const bool walked = std::any_of(openings.begin(), openings.end(), [&](const Opening& o) { return o.window == name; });
        EXPECT_TRUE(walked) << name.toStdString() << " is registered but not walked";
    }
    for (const Opening& o : openings) {
        const std::string where = Where() + " " + o.window.toStdString() + " (" + o.how + ", instance " + std::to_string(o.instance) + ")";
        if (o.instance == 1) tools().CloseAll();
        Settle();
        ASSERT_TRUE(o.open(main())) << where << ": a control on the way is missing";
        Settle();
        ToolWindow* window = tools().Window(o.window, o.instance);
        ASSERT_TRUE(window && window->isVisible()) << where << " did not open";
        QStringList faults = TextFaults(window);
        // Every toolbar button in sight, none behind the toolbar's "»".
        faults << FoldedButtons(window);
        // What the opening shows in the main window (a box beside the button that
        // opened the window) shows its whole caption too.
        for (const QString& f : CutCaptions(&main())) faults << QStringLiteral("the main window: ") + f;
        // The title bar shows the caption whole beside the window's icon and close box.
        // (A window manager draws the caption bold.)
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        const int titleNeed = QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + kTitleBarControls;
        if (window->WidthFollowsTitle() && window->width() < titleNeed)
            faults << QStringLiteral("the caption %1 needs %2 px of the title bar, the window is %3 px wide")
                          .arg(Quoted(window->windowTitle())).arg(titleNeed).arg(window->width());
        // A window of fixed size whose controls stand at their design places is no
        // higher than they reach (hidden ones too, which show later): no empty band
        // under them.
        if (!window->layout() && window->minimumSize() == window->maximumSize()) {
            int reach = 0;
            for (QWidget* c : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!c->isWindow()) reach = std::max(reach, c->geometry().bottom() + 1);
            if (reach > 0 && window->height() - reach > 40)
                faults << QStringLiteral("%1 px empty under the controls of a window %2 px high")
                              .arg(window->height() - reach).arg(window->height());
        }
        // Each page of its tabs as well.
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible()) continue;
            const int was = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                if (page == was || !tabs->isTabEnabled(page)) continue;
                tabs->setCurrentIndex(page);
                Settle();
                for (const QString& f : TextFaults(window)) faults << tabs->tabText(page) + QStringLiteral(": ") + f;
            }
            tabs->setCurrentIndex(was);
        }
        faults.removeDuplicates();
        EXPECT_TRUE(faults.isEmpty()) << where << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
        // At its least size the window still shows its texts whole. (A dial sizes
        // itself: its square follows the screen and its own sizes, a print size among
        // them; its captions are looked at in the size it opens in.)
        const bool sizesItself = o.window == shell::windows::frmDialHarmonic || o.window == shell::windows::frmDoubleDial;
        const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
        if (!sizesItself && least.isValid() && least != window->size()) {
            const QSize was = window->size();
            window->resize(least);
            Settle();
            // The pointer comes back over the window after the resize (a dial fits
            // itself to its new size then).
            for (const QPoint& at : {window->rect().center(), window->rect().center() + QPoint(3, 3)}) {
                QWidget* under = window->childAt(at) ? window->childAt(at) : window;
                const QPoint local = under->mapFrom(window, at);
                QMouseEvent move(QEvent::MouseMove, local, under->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(under, &move);
                Settle();
            }
            const QStringList small = TextFaults(window) + FoldedButtons(window);
            EXPECT_TRUE(small.isEmpty()) << where << " at its least size " << least.width() << "x" << least.height()
                                         << ":\n  " << small.join(QStringLiteral("\n  ")).toStdString();
            window->resize(was);
        }
    }
    tools().CloseAll();
}

namespace {

// A mouse move over a control, as the pointer passing over it.
void MoveOver(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// A picture's text marks that cover a glyph or another text, one line each (`texts`:
// the controls whose marks are looked at, all texts when empty).
QStringList CoveredMarks(const wheel::PictureView& picture, const QStringList& texts = {}) {
    QStringList faults;
    const wheel::PictureDrawing drawing = picture.CurrentDrawing();
    for (const wheel::PictureMark& m : drawing.marks) {
        if (m.look != wheel::PictureMark::Look::Text || (!texts.isEmpty() && !texts.contains(m.control))) continue;
        for (const wheel::PictureMark& other : drawing.marks)
            if (&other != &m && other.look != wheel::PictureMark::Look::Line && other.box.intersects(m.box))
                faults << QStringLiteral("%1(%2) %3 covers %4(%5) %6")
                              .arg(m.control).arg(m.index).arg(Quoted(m.text), other.control).arg(other.index)
                              .arg(Quoted(other.text));
    }
    return faults;
}

// Lines of a text pane that break inside a word (a number, a factor's code).
QStringList BrokenWords(QTextDocument* page) {
    QStringList faults;
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        for (int i = 1; layout && i < layout->lineCount(); ++i) {
            const int at = layout->lineAt(i).textStart();
            if (at > 0 && !block.text().at(at - 1).isSpace())
                faults << QStringLiteral("%1 breaks after %2").arg(Quoted(block.text()), Quoted(block.text().left(at)));
        }
    }
    return faults;
}

}  // namespace

// The faults seen in single windows, each in the state that showed it: what a user
// finds there now, one line each, is nothing.
TEST_F(WalkOpenings, WindowsShowWhatOnceWasCutOrCovered) {
    namespace w = shell::windows;
    struct Case {
        const char* fault;
        std::function<QStringList()> seen;
    };
    const auto dial = [this](const char* item, QLatin1StringView name) -> shellui::ToolWindow* {
        shellui::ToolWindows().CloseAll();
        Trigger(QString::fromLatin1(item));
        return shellui::ToolWindows().Window(name);
    };
    const Case cases[] = {
        {"the topic box of the bookmarks squeezed beside the topics",
         [this] {
             menus().SSTab1->setCurrentIndex(2);
             Settle();
             auto* bar = main().findChild<QWidget*>(QStringLiteral("frameBookMark"));
             auto* add = main().findChild<QAbstractButton*>(QStringLiteral("cmdAddBookMark(0)"));
             auto* box = main().findChild<QLineEdit*>(QStringLiteral("txtBookMark"));
             if (!bar || !add || !box) return QStringList{QStringLiteral("no bookmark bar")};
             add->click();
             box->setText(QStringLiteral("ดวงลูกค้าปี 2569"));
             Settle();
             QStringList faults = TextFaults(&main(), bar);
             if (!box->isVisible()) faults << QStringLiteral("txtBookMark hidden after หัวข้อ");
             add->click();
             Settle();
             return faults;
         }},
        {"an atlas place's name beside the Thailand map's button: \"London, United Kingdoi\"",
         [this] {
             shellui::ToolWindows().CloseAll();
             QTest::keyClick(main().cboPlace[0], Qt::Key_Z, Qt::ControlModifier);
             auto* atlas = shellui::ToolWindows().WindowAs<shellui::frmAtlas>(w::frmAtlas);
             if (!atlas) return QStringList{QStringLiteral("no atlas")};
             atlas->cboContry->setCurrentIndex(0);
             atlas->txtCity->setText(QStringLiteral("London"));
             atlas->cmdSearch_Click();
             // The world atlas has it, as the hint's link says.
             if (atlas->lvwAtlas->topLevelItemCount() == 0) atlas->SearchWorldAtlas();
             QTreeWidgetItem* london = nullptr;
             for (int i = 0; i < atlas->lvwAtlas->topLevelItemCount(); ++i)
                 if (atlas->lvwAtlas->topLevelItem(i)->text(shellui::colCountry) == u"United Kingdom" &&
                     atlas->lvwAtlas->topLevelItem(i)->text(shellui::colCity) == u"London")
                     london = atlas->lvwAtlas->topLevelItem(i);
             if (!london) return QStringList{QStringLiteral("no London, United Kingdom in the atlas")};
             atlas->lvwAtlas_ItemClick(london);
             shellui::ToolWindows().CloseAll();
             Settle();
             QWidget* frame = main().panel().FramePlace[0];
             if (!frame->isVisible() || !main().panel().lblPlace[0]->text().startsWith(u"London"))
                 return QStringList{QStringLiteral("the own place does not show London")};
             return TextFaults(&main(), frame);
         }},
        {"a place of 60 characters in the place label under the place box, cut without \"…\"",
         [this] {
             shellui::ToolWindows().CloseAll();
             QStringList faults;
             const QString name = QStringLiteral("Santa Cruz de la Sierra, Departamento de Santa Cruz, Bolivia");
             const std::array<QString, 9> fields = {name, "17", "S", "48", "63", "W", "10", "-4", "0"};
             for (int r : {0, 1}) {
                 if (!main().entry().TakeRingPlace(r, fields, name)) return QStringList{QStringLiteral("no own place")};
                 Settle();
                 QLabel* label = main().panel().lblPlace[size_t(r)];
                 QWidget* panel = &main().panel();
                 const QString what = QStringLiteral("lblPlace(%1)").arg(r);
                 if (!label->isVisible()) {
                     faults << what + QStringLiteral(" hidden");
                     continue;
                 }
                 // The label ends where the panel does; a name it cannot hold is drawn
                 // cut with "…" and carried whole by its tip.
                 const QRect at(label->mapTo(panel, QPoint(0, 0)), label->size());
                 if (at.right() > panel->rect().right())
                     faults << what + QStringLiteral(" runs %1 px past the panel").arg(at.right() - panel->rect().right());
                 const bool cut = label->fontMetrics().horizontalAdvance(name) > label->contentsRect().width();
                 label->grab();   // drawn as on screen
                 if (cut && label->toolTip() != name) faults << what + QStringLiteral(" is cut with no \"…\" and no tip");
                 if (label->text() != name) faults << what + QStringLiteral(" holds ") + Quoted(label->text());
             }
             // The built-in place again for the cases after this one.
             for (int r : {0, 1}) main().entry().SelectRingPlace(r, 0);
             Settle();
             return faults;
         }},
        {"the dials' panels: shown from the menu label, every caption whole",
         [this, dial] {
             QStringList faults;
             for (auto [item, name] : {std::pair{"mnuDisk(1)", w::frmDialHarmonic}, std::pair{"mnuDisk(2)", w::frmDoubleDial}}) {
                 shellui::ToolWindow* d = dial(item, name);
                 if (!d) return QStringList{QString(name) + QStringLiteral(" did not open")};
                 auto* panel = d->findChild<QWidget*>(QStringLiteral("Frame1"));
                 auto* menu = d->findChild<QWidget*>(QStringLiteral("lblMenu"));
                 if (panel->isVisible()) faults << QString(name) + QStringLiteral(": the panel covers the dial at opening");
                 MoveOver(menu, menu->rect().center());
                 Settle();
                 if (!panel->isVisible()) faults << QString(name) + QStringLiteral(": the menu label shows no panel");
                 faults << TextFaults(d, panel) << FoldedButtons(d);
                 // The same at the least size the user can drag the dial to (the panel
                 // stays up until the pointer leaves it).
                 d->resize(1, 1);
                 Settle();
                 const QString least = QStringLiteral("%1 at %2x%3: ").arg(QString(name)).arg(d->width()).arg(d->height());
                 for (const QString& f : TextFaults(d, panel) + FoldedButtons(d)) faults << least + f;
             }
             return faults;
         }},
        {"the double dial's age over its arc and its caption past the bottom",
         [this, dial] {
             shellui::ToolWindow* d = dial("mnuDisk(2)", w::frmDoubleDial);
             if (!d) return QStringList{QStringLiteral("no double dial")};
             auto* menu = d->findChild<QWidget*>(QStringLiteral("lblMenu"));
             MoveOver(menu, menu->rect().center());
             Settle();
             // The arc rings: the age and the arc read out along the bottom.
             d->findChild<QAbstractButton*>(QStringLiteral("CheckCircle(2)"))->click();
             Settle();
             auto* picture = d->findChild<QWidget*>(QStringLiteral("picStar"));
             MoveOver(picture, picture->rect().center());
             MoveOver(picture, picture->rect().center() + QPoint(2, 2));
             Settle();
             QStringList faults;
             for (const char* name : {"lblAge", "lblSolarArc", "lblHarmonic"})
                 if (!d->findChild<QWidget*>(QLatin1String(name))->isVisible()) faults << QStringLiteral("%1 hidden").arg(name);
             return faults << TextFaults(d);
         }},
        {"a dial's marker caption over a glyph, and the readouts in its corners",
         [this, dial] {
             auto* d = qobject_cast<dialsui::frmDialHarmonic*>(dial("mnuDisk(1)", w::frmDialHarmonic));
             if (!d) return QStringList{QStringLiteral("no harmonic dial")};
             dials::HarmonicDialState& s = d->state();
             // Every ring shown: the age and the arc read out in the bottom corners.
             for (size_t k = 0; k < dials::kDialRings; ++k) s.CheckCircle[k] = true;
             d->RefreshDial();
             // Marker 0 of the radix ring just above the radix Mars, and its formula
             // shown where the marker has it: under the marker, on Mars.
             const dials::DialLabel& mars = s.glyphs[0][engine::MA];
             dials::DialLabel& marker = s.markers[0].imgStarUra[0];
             marker = mars;
             marker.y = mars.y - 12;
             marker.text = QString(QChar(140));
             dials::ShowFormulaLabel(s.lblStarURA[0], marker, QStringLiteral("r SU/MO 25:39"));
             s.lblLastAngle.text = QStringLiteral("r SU/MO 25:39");
             d->picture()->update();
             return CoveredMarks(*d->picture(), {QStringLiteral("lblStarURA"), QStringLiteral("lblAge"),
                                                 QStringLiteral("lblSolarArc"), QStringLiteral("lblCheckCircle"),
                                                 QStringLiteral("lblLastAngle"), QStringLiteral("lblHarmonic")});
         }},
        {"the daily arc's arc box: 82:33:05 read as 32:33:05",
         [this] {
             shellui::ToolWindows().CloseAll();
             Trigger(QStringLiteral("mnuAnalysis(4)"));
             auto* table = shellui::ToolWindows().WindowAs<analysisui::frmDailyArc>(w::frmDailyArc);
             if (!table) return QStringList{QStringLiteral("no daily arc table")};
             testsupport::WindowDriver driver(table);
             auto* arc = driver.find<QLineEdit>(QStringLiteral("txtSolarArc"));
             auto* rowArc = driver.find<QLabel>(QStringLiteral("lblSolarArc"));
             // Eighty-two years after birth: an arc of two whole digits and more.
             driver.find<shellui::DTPicker>(QStringLiteral("DTPicker(0)"))->setValue(main().entry().RingDate(0).addYears(82));
             table->DTPicker_Change();
             if (arc->text().section(u':', 0, 0).size() < 2) return QStringList{QStringLiteral("the arc reads ") + arc->text()};
             // A row click shows the row's arc beside the formula, as wide.
             rowArc->setText(arc->text());
             Settle();
             return TextFaults(table);
         }},
        {"the transit tools' year list: its time column",
         [this] {
             shellui::ToolWindows().CloseAll();
             Trigger(QStringLiteral("mnuDoung(15)"));
             auto* finder = shellui::ToolWindows().WindowAs<timingui::frmSolarReturn>(w::frmSolarReturn);
             if (!finder) return QStringList{QStringLiteral("no finder")};
             testsupport::WindowDriver driver(finder);
             driver.click(QStringLiteral("optType(%1)").arg(timing::NewMoonList));
             driver.type(QStringLiteral("txtYear"), QStringLiteral("2569"));
             driver.click(QStringLiteral("cmdOK"));
             if (!QTest::qWaitFor([&] { return !finder->running() && !finder->rows().empty(); }, 20000))
                 return QStringList{QStringLiteral("no list")};
             Settle();
             QStringList faults = TextFaults(finder);
             auto* list = driver.find<QTreeView>(QStringLiteral("lvwFilter"));
             const int right = list->header()->sectionViewportPosition(1) + list->columnWidth(1);
             if (right > list->viewport()->width())
                 faults << QStringLiteral("the time column ends at %1 of %2").arg(right).arg(list->viewport()->width());
             return faults;
         }},
        {"the browser tab's first links under the note page shown over them",
         [this] {
             shellui::ToolWindows().CloseAll();
             auto* browser = main().findPart<shellui::BrowserPanel>();
             if (!browser) return QStringList{QStringLiteral("no browser panel")};
             browser->ShowBrowser();
             Settle();
             auto* page = browser->SSTab3->currentWidget();
             QStringList faults = TextFaults(&main(), page);
             // A tab's other pages stay out of sight under the one in front.
             for (QStackedWidget* stack : main().findChildren<QStackedWidget*>()) {
                 if (!stack->isVisible()) continue;
                 for (int p = 0; p < stack->count(); ++p)
                     if (p != stack->currentIndex() && stack->widget(p)->isVisible())
                         faults << QStringLiteral("%1 shows over %2").arg(Name(stack->widget(p)), Name(stack->currentWidget()));
             }
             return faults;
         }},
        {"the midpoint zoom's band: \"\u263d \u00b0\" of a midpoint's label",
         [this] {
             shellui::ToolWindows().CloseAll();
             // The hit list of a midpoint: its label is the band's widest text.
             auto* bar = main().part<wheel::FormulaBar>();
             bar->EnterFormula(QStringLiteral("SUr/MOr"));
             main().part<wheel::MainWheelLink>()->FormulaViewChanged();
             Settle();
             Trigger(QStringLiteral("Toolbar2(6)"));
             shellui::ToolWindow* zoom = shellui::ToolWindows().Window(w::frmMidpointZoom);
             if (!zoom) return QStringList{QStringLiteral("no zoom window")};
             Settle();
             auto* label = zoom->findChild<QLineEdit*>(QStringLiteral("zavIzidado(0)"));
             if (!label || !label->text().contains(u'/')) return QStringList{QStringLiteral("no midpoint in the band")};
             return TextFaults(zoom);
         }},
        {"the midpoint tree: \"-112.5\" broken in two",
         [this] {
             shellui::ToolWindows().CloseAll();
             Trigger(QStringLiteral("Toolbar14(1)"));
             shellui::ToolWindow* tree = shellui::ToolWindows().Window(w::frmMidpointListing);
             if (!tree) return QStringList{QStringLiteral("no tree")};
             auto* page = tree->findChild<QTextBrowser*>(QStringLiteral("brwWebBrowser"));
             Settle();
             QStringList faults = BrokenWords(page->document());
             if (!page->toPlainText().contains(QStringLiteral("-112.5"))) faults << QStringLiteral("no -112.5 on the page");
             if (page->horizontalScrollBar()->maximum() > 0) faults << QStringLiteral("the page is wider than the window");
             return faults;
         }},
        {"the Thailand map: its names over each other, the place cut in lblLatLong",
         [this] {
             shellui::ToolWindows().CloseAll();
             Press(QStringLiteral("cmdThaiMap(0)"));
             auto* map = shellui::ToolWindows().WindowAs<storeui::frmThaiLandMap>(w::frmThaiLandMap);
             if (!map) return QStringList{QStringLiteral("no map")};
             QStringList faults;
             for (int p = 0; p < store::kThaiMapPictureCount; ++p) {
                 const auto& names = map->PicThaiMap[size_t(p)]->Names();
                 if (names.empty()) faults << QStringLiteral("picture %1 names nothing").arg(p);
                 for (size_t i = 0; i < names.size(); ++i)
                     for (size_t j = i + 1; j < names.size(); ++j)
                         if (names[i].box.intersects(names[j].box))
                             faults << QStringLiteral("picture %1: %2 over %3").arg(p).arg(names[i].text, names[j].text);
             }
             // A place taken from the picture, then one typed by hand with a long name:
             // the position frame shows the name and the position whole.
             map->PicThaiMap_MouseUp(0, 3000, 6000);
             Settle();
             faults << TextFaults(map);
             map->ToolbarAtlas_ButtonClick(6);
             map->txtThaiMap->setText(QStringLiteral("ประจวบคีรีขันธ์ บ้านกรูด"));
             map->cmdLatLong_Click();
             map->ToolbarAtlas_ButtonClick(6);   // the typing frame put away
             Settle();
             if (!map->lblLatLong->text().startsWith(QStringLiteral("ประจวบคีรีขันธ์")))
                 faults << QStringLiteral("lblLatLong shows ") + map->lblLatLong->text();
             // (The name box scrolls what is typed into it, as a text box does.)
             return faults << TextFaults(map, map->lblLatLong->parentWidget());
         }},
        {"the formula row: the box narrowed by a readout, the readout twice or cut (\"⊙/☽ 5…\", \"Manual …\")",
         [this] {
             shellui::ToolWindows().CloseAll();
             auto* bar = main().part<wheel::FormulaBar>();
             QWidget* row = main().findChild<QWidget*>(QStringLiteral("rowFormula"));
             bar->EnterFormula(QString());
             Settle();
             const int boxWidth = bar->txtFormula->width();
             QStringList faults;
             // A picture, a bracket formula (its readout the longest the row shows) and
             // a plain degree (its tip "Manual …").
             for (const char* typed : {"SUr/MOr", "[SUr/MOr]/[JUr/SAr]", "30"}) {
                 bar->EnterFormula(QString::fromLatin1(typed));
                 Settle();
                 const QString at = QStringLiteral(" after ") + Quoted(QString::fromLatin1(typed));
                 if (bar->txtFormula->width() != boxWidth)
                     faults << QStringLiteral("the formula box is %1 px, was %2").arg(bar->txtFormula->width()).arg(boxWidth) + at;
                 // The readout in sight once, whole.
                 const QString readout = bar->lblCalculate->text();
                 if (readout.trimmed().isEmpty() || !bar->lblCalculate->isVisible())
                     faults << QStringLiteral("no readout") + at;
                 else if (bar->lblCalculate->contentsRect().width() <
                          bar->lblCalculate->fontMetrics().horizontalAdvance(readout.simplified()))
                     faults << QStringLiteral("lblCalculate %1 is cut (%2 px)").arg(Quoted(readout)).arg(bar->lblCalculate->width()) + at;
                 for (QLabel* other : row->findChildren<QLabel*>())
                     if (other != bar->lblCalculate && other->isVisible() && !other->text().trimmed().isEmpty())
                         faults << Name(other) + QStringLiteral(" shows ") + Quoted(other->text()) + QStringLiteral(" beside the readout") + at;
                 faults << TextFaults(&main(), row);
             }
             if (!bar->lblManualToolTip->text().startsWith(QStringLiteral("Manual ")))
                 faults << QStringLiteral("the manual glyph's tip is ") + Quoted(bar->lblManualToolTip->text());
             return faults;
         }},
        {"the houses tab: two and a half of its twelve houses in sight",
         [this] {
             shellui::ToolWindows().CloseAll();
             menus().SSTab2->setCurrentIndex(3);
             Settle();
             auto* list = main().findChild<QTreeWidget*>(QStringLiteral("lvwHouses"));
             auto* text = main().findChild<QTextEdit*>(QStringLiteral("rtfHouse"));
             if (!list || !text || !list->isVisible()) return QStringList{QStringLiteral("no houses tab")};
             if (list->topLevelItemCount() != 12)
                 return QStringList{QStringLiteral("%1 houses listed").arg(list->topLevelItemCount())};
             // A click writes the house's chain into the text box, which keeps some
             // lines to read beside the whole list.
             list->setCurrentItem(list->topLevelItem(0));
             const QRect first = list->visualItemRect(list->topLevelItem(0));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
             Settle();
             QStringList faults;
             const QRect room = list->viewport()->rect();
             for (int h = 0; h < 12; ++h) {
                 const QRect row = list->visualItemRect(list->topLevelItem(h));
                 if (!room.contains(row)) {
                     faults << QStringLiteral("house %1 stands at %2..%3 in a list %4 px high")
                                   .arg(h + 1).arg(row.top()).arg(row.bottom()).arg(room.height());
                     break;
                 }
             }
             if (text->toPlainText().isEmpty()) faults << QStringLiteral("a click wrote nothing into rtfHouse");
             const int lines = text->viewport()->height() / std::max(1, text->fontMetrics().lineSpacing());
             if (!text->isVisible() || lines < 3) faults << QStringLiteral("rtfHouse shows %1 lines").arg(lines);
             menus().SSTab2->setCurrentIndex(0);
             Settle();
             return faults;
         }},
    };
    for (const Case& c : cases) {
        const QStringList faults = c.seen();
        EXPECT_TRUE(faults.isEmpty()) << Where() << " " << c.fault << ":\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();
    }
    shellui::ToolWindows().CloseAll();
}

namespace {

// A page's text in a pane: a line broken inside a word (a number cut in two), or a
// page wider than the pane, whose right part the user must scroll to.
QStringList PageFaults(QTextBrowser* pane) {
    QStringList faults = BrokenWords(pane->document());
    if (pane->horizontalScrollBar()->maximum() > 0)
        faults << QStringLiteral("the page is %1 px wider than the pane (%2 px)")
                      .arg(pane->horizontalScrollBar()->maximum())
                      .arg(pane->viewport()->width());
    return faults;
}

}  // namespace

// The main window's own lists on every page of its tabs: no column cuts its caption
// or its cells or runs under the list's edge, and no word is set in the symbol font.
TEST_F(WalkOpenings, MainWindowListsShowTheirTextsWhole) {
    // The search tab's pattern list filled, as a user does with its Search button.
    menus().SSTab1->setCurrentIndex(2);
    Settle();
    if (auto* search = main().findChild<QAbstractButton*>(QStringLiteral("cmdPlanetPattern"))) search->click();
    Settle();
    QStringList faults;
    const auto look = [&](const QString& where) {
        QStringList found;
        ListColumnFaults(&main(), found);
        for (const QString& f : found) faults << where + QStringLiteral(": ") + f;
    };
    for (QTabBar* bar : {menus().SSTab1, menus().SSTab2}) {
        const int was = bar->currentIndex();
        for (int tab = 0; tab < bar->count(); ++tab) {
            if (!bar->isTabEnabled(tab)) continue;
            bar->setCurrentIndex(tab);
            Settle();
            look(bar->objectName() + u' ' + bar->tabText(tab));
            // The pages of the tabs inside it.
            for (QTabWidget* inner : main().findChildren<QTabWidget*>()) {
                if (!inner->isVisible()) continue;
                const int innerWas = inner->currentIndex();
                for (int page = 0; page < inner->count(); ++page) {
                    if (page == innerWas || !inner->isTabEnabled(page)) continue;
                    inner->setCurrentIndex(page);
                    Settle();
                    look(bar->tabText(tab) + QStringLiteral(" / ") + inner->tabText(page));
                }
                inner->setCurrentIndex(innerWas);
            }
        }
        bar->setCurrentIndex(was);
        Settle();
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << Where() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

// Every page of the main window's tabs, and each page of the tabs inside it, as a
// user brings it up: no toolbar folds a button behind its "»", and every button and
// box shows its whole caption.
TEST_F(WalkOpenings, MainWindowShowsEveryButtonOnEveryPage) {
    QStringList faults;
    const auto look = [&](const QString& where) {
        for (const QString& f : FoldedButtons(&main()) + CutCaptions(&main())) faults << where + QStringLiteral(": ") + f;
    };
    look(QStringLiteral("at start"));
    for (QTabBar* bar : {menus().SSTab1, menus().SSTab2}) {
        const int was = bar->currentIndex();
        for (int tab = 0; tab < bar->count(); ++tab) {
            if (!bar->isTabEnabled(tab)) continue;
            bar->setCurrentIndex(tab);
            Settle();
            look(bar->objectName() + u' ' + bar->tabText(tab));
            for (QTabWidget* inner : main().findChildren<QTabWidget*>()) {
                if (!inner->isVisible()) continue;
                const int innerWas = inner->currentIndex();
                for (int page = 0; page < inner->count(); ++page) {
                    if (page == innerWas || !inner->isTabEnabled(page)) continue;
                    inner->setCurrentIndex(page);
                    Settle();
                    look(bar->tabText(tab) + QStringLiteral(" / ") + inner->tabText(page));
                    if (auto* tb = main().findChild<QWidget*>(QStringLiteral("tbToolBarSave")); tb && tb->isVisible()) {
                        QRect g(tb->mapTo(&main(), QPoint()), tb->size());
                        fprintf(stderr, "DBG %s: tb %d,%d %dx%d parent %s w %d main %d\n", qPrintable(inner->tabText(page)), g.x(), g.y(), g.width(), g.height(), qPrintable(tb->parentWidget()->objectName()), tb->parentWidget()->width(), main().width());
                    }
                }
                inner->setCurrentIndex(innerWas);
            }
        }
        bar->setCurrentIndex(was);
        Settle();
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << Where() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

// After a restart, the search tab's list filled by any of its fillers (here rows put
// in as the bookmarks' topic puts them, without a search): the code column shows
// "MC+SA-SU" whole.
TEST_F(WalkOpenings, SearchListCodesWholeAfterARestart) {
    std::unique_ptr<shellui::divAdudozu> next = Restart();
    next->resize(main().size());
    next->show();
    Settle();
    auto* page = next->findPart<searchui::FormulaSearchPage>();
    auto* nextMenus = next->findPart<shellui::MainMenus>();
    ASSERT_TRUE(page && nextMenus);
    nextMenus->SSTab1->setCurrentIndex(2);
    Settle();
    std::vector<search::FormulaListRow> rows(3);
    const char* codes[3] = {"MC+SA-SU", "AS+JU-NO", "SU"};
    for (int i = 0; i < 3; ++i) {
        rows[size_t(i)].cells[search::FlCode] = QString::fromLatin1(codes[i]);
        rows[size_t(i)].cells[search::FlNames] = QStringLiteral("สูตร");
    }
    page->model->setRows(std::move(rows));
    Settle();
    QStringList faults;
    ListColumnFaults(page->lvwData->parentWidget(), faults);
    EXPECT_TRUE(faults.isEmpty()) << Where() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

// The program's own pages (the midpoint trees and table of the Tools menu, the
// midpoint tree window's page, the sensitive-point tree page) in the main window's
// browser pane, as they show when the desktop has no program for them: no number is
// broken over two lines and no table runs off the pane's right side.
TEST_F(WalkOpenings, ProgramPagesFitTheBrowserPane) {
    shellui::SetOpenHook([](const QUrl&) { return false; });
    auto* browser = main().findPart<shellui::BrowserPanel>();
    ASSERT_TRUE(browser);
    QStringList faults;
    const auto look = [&](const QString& page) {
        Settle();
        const QStringList found = PageFaults(browser->brwWebBrowser);
        if (browser->brwWebBrowser->toPlainText().trimmed().isEmpty()) faults << page + QStringLiteral(": no page shown");
        for (const QString& f : found) faults << page + QStringLiteral(": ") + f;
    };
    for (int item : {12, 13, 14}) {
        browser->brwWebBrowser->clear();
        Trigger(QStringLiteral("mnuTool(%1)").arg(item));
        look(QStringLiteral("mnuTool(%1)").arg(item));
    }
    // The tree windows write their page into the data folder and show it; the same file
    // in the pane.
    const auto treePage = [&](const QString& window, const std::function<bool()>& open) {
        tools().CloseAll();
        Settle();
        if (!open()) {
            faults << window + QStringLiteral(": did not open");
            return;
        }
        Settle();
        ToolWindow* w = tools().Window(window);
        auto* own = w ? w->findChild<QTextBrowser*>(QStringLiteral("brwWebBrowser")) : nullptr;
        if (!own) {
            faults << window + QStringLiteral(": no page");
            return;
        }
        for (const QString& f : BrokenWords(own->document())) faults << window + QStringLiteral(" itself: ") + f;
        browser->brwWebBrowser->clear();
        browser->ShowLocalPage(listings::HtmlPagePath(platform::DataFolder(), midpoints::kMidpointListingPage));
        look(window + QStringLiteral(" in the pane"));
    };
    treePage(QString(shell::windows::frmMidpointListing), [this] {
        Trigger(QStringLiteral("Toolbar14(1)"));
        return tools().Window(shell::windows::frmMidpointListing) != nullptr;
    });
    // The sensitive-point tree, fed the entries that once wrapped in the pane: a
    // negative orb before the ring letter and a three-factor sum, whose last factor
    // fell onto the next line ("-0.04 r NO+MO-" / "SA"), on both sides of the tree.
    auto* transit = main().findChild<QCheckBox*>(QStringLiteral("CheckTransit"));
    const bool transitWas = transit && transit->isChecked();
    if (transit) transit->setChecked(true);   // the ring letter before each entry
    const auto sensitiveRow = [](int a, int b, int c, const char* angle, const char* orb) {
        picturetools::PictureRow r;
        r.a = a, r.b = b, r.c = c;
        r.cells.assign(size_t(picturetools::kSensitiveColumns), QString());
        r.cells[size_t(picturetools::SpAspAngle)] = QString::fromLatin1(angle);
        r.cells[size_t(picturetools::SpOrb)] = QString::fromLatin1(orb);
        return r;
    };
    using namespace engine;
    const std::vector<picturetools::PictureRow> wrapped = {
        sensitiveRow(MO, NO, SA, "22.5", "-0.04"),  sensitiveRow(MA, JU, PL, "-22.5", "-0.01"),
        sensitiveRow(MO, NO, SA, "45", "-2.40"),    sensitiveRow(MA, JU, PL, "-45", "-2.40"),
        sensitiveRow(ME, SU, MC, "67.5", "-1.23"),  sensitiveRow(VE, SA, AS, "-67.5", "-0.59"),
        sensitiveRow(NO, MA, PL, "90", "-0.40"),    sensitiveRow(JU, MO, SA, "-90", "-3.07"),
    };
    for (const screentest::ToolWindowOpener& o : screentest::ToolWindowOpeners())
        if (o.window == shell::windows::frmSensitivePointListing)
            treePage(o.window, [&] {
                if (!o.press(main())) return false;
                Settle();
                auto* tree = tools().WindowAs<picturetoolsui::frmSensitivePointListing>(o.window);
                auto* refresh = tree ? tree->findChild<QAction*>(QStringLiteral("Toolbar1(1)")) : nullptr;
                if (!refresh) return false;
                tree->SensitiveList = [&wrapped] {
                    return std::optional(picturetoolsui::SensitiveListSnapshot{wrapped, picturetools::FamilySumMinus, {}});
                };
                refresh->trigger();
                return true;
            });
    // The walk is worth nothing unless those entries reached the pane.
    const QString paneText = browser->brwWebBrowser->toPlainText().remove(QChar(0x2060));
    for (const char* entry : {"-0.04 r NO+MO-SA", "r JU+MA-PL -0.01"})
        if (!paneText.contains(QLatin1StringView(entry)))
            faults << QStringLiteral("frmSensitivePointListing in the pane: no \"%1\"").arg(QLatin1StringView(entry));
    if (transit) transit->setChecked(transitWas);
    tools().CloseAll();
    shellui::SetOpenHook({});
    EXPECT_TRUE(faults.isEmpty()) << Where() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

// The main window at its least size with a long readout in the formula row: every
// toolbar shows all its buttons, none folded behind "»".
TEST_F(WalkOpenings, ToolbarsShowEveryButtonAtTheLeastWindowSize) {
    main().showNormal();
    main().resize(main().minimumSize().expandedTo(main().minimumSizeHint()));
    Settle();
    auto* bar = main().part<wheel::FormulaBar>();
    auto* link = main().part<wheel::MainWheelLink>();
    ASSERT_TRUE(bar && link);
    bar->EnterFormula(QStringLiteral("SUr/MOr"));
    link->formulaView.lblManualToolTip = QStringLiteral("Manual SUr/MOr//JUt+SAt-NOr 25°39'12\"");
    link->FormulaViewChanged();
    Settle();
    const QStringList faults = FoldedButtons(&main());
    EXPECT_TRUE(faults.isEmpty()) << Where() << " at " << main().width() << "x" << main().height() << ":\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();
}

// A panel laid by hand over a window without a layout (a dial's menu panel) lets the
// window be made as small as its picture's smallest layout: a double dial or a
// harmonic dial of 500 px and less, the rings' own small sizes. The panel then goes
// on in more lines, every box as wide as a degree typed into it ("123:45"), every
// caption and button whole, within the window. The panels are found in every
// registered window by what they are, not by name.
TEST_F(WalkOpenings, APanelOverAWindowLetsTheWindowBeMadeSmall) {
    constexpr int kSmallestLayout = 500;   // the rings' smallest picture row
    int found = 0;
    for (const Opening& o : Openings()) {
        if (o.instance != 1) continue;
        const std::string where = Where() + " " + o.window.toStdString();
        tools().CloseAll();
        Settle();
        ASSERT_TRUE(o.open(main())) << where;
        Settle();
        ToolWindow* window = tools().Window(o.window, o.instance);
        ASSERT_TRUE(window) << where;
        if (window->layout()) continue;
        for (QWidget* panel : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!panel->layout() || panel->isWindow() || panel->pos() != QPoint(0, 0) || panel->width() != window->width())
                continue;
            ++found;
            window->resize(1, 1);
            Settle();
            // The pointer over the window after the resize (a dial fits itself then).
            for (const QPoint& at : {window->rect().center(), window->rect().center() + QPoint(3, 3)}) {
                QWidget* under = window->childAt(at) ? window->childAt(at) : window;
                MoveOver(under, under->mapFrom(window, at));
                Settle();
            }
            panel->show();
            panel->raise();
            for (QLineEdit* box : panel->findChildren<QLineEdit*>())
                if (box->isVisible()) box->setText(QStringLiteral("123:45"));
            Settle();
            const QString at = QStringLiteral("%1 at %2x%3").arg(Name(panel)).arg(window->width()).arg(window->height());
            QStringList faults = TextFaults(window, panel) + FoldedButtons(window);
            if (!window->rect().contains(panel->geometry()))
                faults << QStringLiteral("the panel %1,%2 %3x%4 runs out of the window")
                              .arg(panel->x()).arg(panel->y()).arg(panel->width()).arg(panel->height());
            if (window->width() > kSmallestLayout)
                faults << QStringLiteral("the window cannot be made narrower than %1 px").arg(window->width());
            EXPECT_TRUE(faults.isEmpty()) << where << " " << at.toStdString() << ":\n  "
                                          << faults.join(QStringLiteral("\n  ")).toStdString();
            panel->hide();
        }
    }
    tools().CloseAll();
    // Both dials have one.
    EXPECT_GE(found, 2) << "panels laid over a window";
}

// The recent list (Ctrl+L) after a restart: the list read from its file at the start,
// shown over the window, every row whole inside its frame.
TEST_F(WalkOpenings, RecentListShowsItsRowsWholeAfterARestart) {
    // Short names first: a list filled while hidden measures the rows its small
    // viewport shows, and the long one comes after them.
    store::RecentList recent;
    const char* const names[] = {"ก", "ข", "ค", "ง", "สมชาย ใจดี"};
    for (int i = 0; i < 5; ++i) {
        store::ListRow row(12);
        row[1] = QString::number(i + 1);
        row[2] = QString::fromUtf8(names[i]);
        row[3] = QStringLiteral("17-05-2533 06:30");
        recent.UpdateWorkingListRow(row);
    }
    ASSERT_TRUE(recent.SaveRecentList(store::RecentList::DefaultPath()));
    std::unique_ptr<shellui::divAdudozu> next = Restart();
    next->resize(main().size());
    next->show();
    Settle();
    auto* item = next->findChild<QAction*>(QStringLiteral("mnuFile(6)"));
    ASSERT_TRUE(item);
    item->trigger();
    Settle();
    auto* list = next->findChild<QTreeWidget*>(QStringLiteral("ListViewWorking"));
    ASSERT_TRUE(list && list->isVisible() && list->topLevelItemCount() > 0);
    QStringList faults;
    ListColumnFaults(list->parentWidget(), faults);
    EXPECT_TRUE(faults.isEmpty()) << Where() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}
