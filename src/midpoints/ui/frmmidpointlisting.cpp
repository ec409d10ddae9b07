/*
 * Shows the main window's midpoint list as an HTML page in a narrow tool window. Refresh copies
 * the hit rows and their settings, has the page written to a file, reads that file back and puts
 * it in the browser; showWhole then widens the window to fit. Load and the toolbar both go through
 * Refresh, and filter_ carries the filter button's state into it. FixedWidth and HeightCorrection,
 * measured in Load, steer the later layouts.
 */
#include "midpoints/ui/frmmidpointlisting.h"

#include "listings/htmlpage.h"
#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "platform/filereading.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "wheel/ui/wheelattach.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtMath>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace midpointsui {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kDesignHeight = 8670;   // HeightCorrection = this less the height at load
constexpr int kDesignWidth = 4200;

int px(int twips) { return shellui::TwipsToPixels(twips); }

}  // namespace

frmMidpointListing::frmMidpointListing(const shellui::ToolContext& context)
    : shellui::ToolWindow(context) {
    setWindowTitle(QStringLiteral(" Integrated Midpoint Tree"));
    resize(px(kDesignWidth), px(kDesignHeight));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    const char* const tips[4] = {nullptr, "Refresh ", "Filter", "เปลี่ยนรูปแบบ"};
    const char* const faces[4] = {nullptr, "R", "F", "S"};
    // The actions count from 1, so entry 0 of both tables is null and must not be read. Refresh is
    // a plain command; the other two are checkable.
    for (int i = 1; i <= 3; ++i) {
        QAction* a = Toolbar1->addAction(shellui::TextIcon(QString::fromLatin1(faces[i]), 16, 1, 3, 11), QString());
        a->setObjectName(QStringLiteral("Toolbar1(%1)").arg(i));
        a->setToolTip(QString::fromUtf8(tips[i]));
        a->setCheckable(i >= 2);
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
        Toolbar1Buttons[size_t(i)] = a;
    }
    // Button 3 has no command yet.
    Toolbar1Buttons[3]->setEnabled(false);
    column->addWidget(Toolbar1);
    brwWebBrowser = new QTextBrowser(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    // The page is ours and read only: no link is followed.
    brwWebBrowser->setOpenLinks(false);
    brwWebBrowser->setOpenExternalLinks(false);
    // The page's lines never break to the window's width (showWhole widens the window).
    brwWebBrowser->setLineWrapMode(QTextEdit::NoWrap);
    column->addWidget(brwWebBrowser, 1);
}

// The size is measured before the width is fixed, and the filter is off before the first page is
// written. Refresh comes last because showWhole widens from the FixedWidth set here.
void frmMidpointListing::Load() {
    FixedWidth = width();
    HeightCorrection = kDesignHeight - height() * kTwipsPerPixel;
    setFixedWidth(FixedWidth);
    const QRect frame = context().anchor->frameGeometry();
    // The window overlaps the main one: its left edge lies 700 twips inside the main window's
    // right edge, its top 20 twips above.
    shellui::PlaceWindow(this, QRect(QPoint(frame.left() + frame.width() - px(700), frame.top() - px(20)), size()));
    filter_ = false;
    Refresh();
}

void frmMidpointListing::QueryUnload() {}

void frmMidpointListing::Refresh() {
    const shellui::HitListAccess& hits = context().hits;
    std::vector<search::HitRow> rows;
    hits.Rows(rows);
    search::HitListState state;
    state.HitListRequest = hits.HitListRequest();
    state.SelectedFactors = hits.SelectedFactors();
    state.RelationListShown = hits.RelationListShown();
    state.zavIzidado = hits.HeaderBoxes();
    // The listing works from this copy, taken anew at each refresh, so later changes in the main
    // list do not show until then.
    copy_ = midpoints::CopyMainMidpointList(rows, state);
    midpoints::MidpointListingOptions options;
    options.CheckTransit = context().readout.Boxes().CheckTransit;
    options.filter = filter_;
    const midpoints::MidpointListingWrite out =
        midpoints::WriteMidpointListingHtml(platform::DataFolder(), copy_, options);
    if (!out.written) {
        // The old page stays whole in its file and in the browser: it is not new.
        shellui::VelmarMessage(this, QMessageBox::Critical, listings::PageNotWrittenText(out.path, out.error));
        return;
    }
    const std::optional<QByteArray> page = platform::ReadRegularFile(out.path);
    // If the file cannot be read back, the browser keeps its old page and shownPath_ its old
    // value.
    if (!page) return;
    // The page's bytes are in code page 874 (Thai), so they are converted before the browser gets
    // them.
    brwWebBrowser->setHtml(platform::FromCp874(*page));
    // Has to follow setHtml, since it reshapes and measures the document just loaded.
    showWhole();
    shownPath_ = out.path;
}

void frmMidpointListing::showWhole() {
    // The page's tables are set for a smaller face than the user's: in the window they
    // take the widths their texts need (the page's file stays as written), and the
    // window widens to show them without a break inside an entry or a number.
    QTextDocument* page = brwWebBrowser->document();
    QTextFrame* root = page->rootFrame();
    // Walks the top level of the page only. For a plain text block currentFrame() is null, the
    // cast gives null and the block is skipped; tables nested in other tables are left alone.
    for (auto it = root->begin(); !it.atEnd(); ++it)
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            QTextTableFormat format = table->format();
            format.setWidth(QTextLength(QTextLength::VariableLength, 0));
            format.clearColumnWidthConstraints();
            table->setFormat(format);
        }
    // Measured after the tables were loosened, rounded up, with room for both frame edges and a
    // scroll bar. A document 400.2 wide, a frame of 1 and a bar of 16 need 401 + 2 + 16 = 419
    // pixels.
    const int need = qCeil(page->documentLayout()->documentSize().width()) + 2 * brwWebBrowser->frameWidth() +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The width only grows here: after a page that needed 419, one that needs 300 still gets 419.
    FixedWidth = std::max(FixedWidth, need);
    setFixedWidth(FixedWidth);
}

void frmMidpointListing::Toolbar1_ButtonClick(int button) {
    switch (button) {
    case 1:
        Refresh();
        return;
    case 2:
        // triggered arrives after the button has changed over, so isChecked() is already the new
        // state.
        filter_ = Toolbar1Buttons[2]->isChecked();
        Refresh();
        return;
    default:
        return;
    }
}

void frmMidpointListing::LayoutListing() {
    setFixedWidth(FixedWidth);
    // At the height seen in Load the correction cancels out: 578 pixels give 8670 - 720 + 0 = 7950
    // twips, and 500 pixels give 7500 - 720 + 1170, again 7950. From there the limit follows the
    // window's height.
    const int browserHeight = height() * kTwipsPerPixel - 720 + HeightCorrection;
    brwWebBrowser->setMinimumHeight(0);
    // This is an upper limit, not a set height, and stays at least 1 pixel when the window is very
    // low.
    brwWebBrowser->setMaximumHeight(std::max(1, px(browserHeight)));
}

void frmMidpointListing::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    // Before Load, FixedWidth is not yet measured, and laying out would fix the window at a
    // meaningless width.
    if (FixedWidth > 0 && !isMinimized()) LayoutListing();
}

void RegisterMidpointListingWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register(
        {shell::windows::frmMidpointListing, 1, shellui::OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmMidpointListing(context); }});
}

}  // namespace midpointsui
