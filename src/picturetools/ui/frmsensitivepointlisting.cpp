/*
 * Turns the rows listed in the open sensitive-point window into a tree page on disk and shows that
 * page in the window's own browser. Rebuild is the one path: it takes a snapshot through
 * SensitiveList, collect turns it into rows_, writePage writes rows_ to the page file, and
 * showPage reads the file back. Load and both buttons end in Rebuild. With no snapshot just the
 * last step runs, and a failed write stops before it, so what the browser shows comes from the
 * file and not from rows_.
 */
#include "picturetools/ui/frmsensitivepointlisting.h"

#include "listings/htmlpage.h"
#include "picturetools/treepage.h"
#include "picturetools/ui/frmsensitivepoint.h"
#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "platform/filereading.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "wheel/ui/wheelattach.h"
#include "shell/panepage.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace picturetoolsui {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kDesignWidth = 4950;
constexpr int kDesignHeight = 8205;       // the window's height when it is made
constexpr int kBrowserDesignHeight = 8670;
constexpr int kBrowserTop = 375;
constexpr int kBrowserLeft = 30;
constexpr int kBrowserWidth = 4875;

int px(int twips) { return shellui::TwipsToPixels(twips); }

// A check or option button of the sensitive-point window by its array name.
}  // namespace

frmSensitivePointListing::frmSensitivePointListing(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral("Integrated SensitivePoint Tree"));
    resize(px(kDesignWidth), px(kDesignHeight));
    auto* column = new QVBoxLayout(this);
    // The right margin is what the browser leaves over: 4950 - 30 - 4875 = 45 twips, or 3 pixels
    // at 15 twips a pixel.
    column->setContentsMargins(px(kBrowserLeft), 0, px(kDesignWidth - kBrowserLeft - kBrowserWidth), 0);
    column->setSpacing(0);
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setFixedHeight(px(kBrowserTop));
    // Slot 0 stays empty so that an index is also the button number that Toolbar1_ButtonClick
    // switches on.
    const char* const tips[3] = {nullptr, "Refresh ", "Filter"};
    const char* const faces[3] = {nullptr, "R", "F"};
    for (int i = 1; i <= 2; ++i) {
        QAction* a = Toolbar1->addAction(shellui::TextIcon(QString::fromLatin1(faces[i]), 16, 1, 3, 11), QString());
        a->setObjectName(QStringLiteral("Toolbar1(%1)").arg(i));
        a->setToolTip(QString::fromLatin1(tips[i]));
        a->setCheckable(i == 2);
        // triggered answers a user's click but not setChecked, so the filter button can be preset
        // here and in Load without starting a rebuild.
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
        Toolbar1Buttons[size_t(i)] = a;
    }
    Toolbar1Buttons[2]->setChecked(true);
    column->addWidget(Toolbar1);
    brwWebBrowser = new QTextBrowser(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    // The page is ours and read only: no link is followed.
    brwWebBrowser->setOpenLinks(false);
    brwWebBrowser->setOpenExternalLinks(false);
    column->addWidget(brwWebBrowser, 1);
    // The window is looked up again at each call and no pointer to it is kept, so it may close and
    // reopen between two rebuilds.
    SensitiveList = [] { return ReadSensitiveList(); };
}

// Copies the rows and settings out, so the tree does not depend on the other window once this
// returns.
std::optional<SensitiveListSnapshot> frmSensitivePointListing::ReadSensitiveList() {
    const auto* window =
        shellui::ToolWindows().WindowAs<frmSensitivePoint>(QString(shell::windows::frmSensitivePoint));
    if (!window) return std::nullopt;
    SensitiveListSnapshot list;
    list.rows = window->ListedRows();
    // The family chosen in the sensitive-point window at the time of writing.
    list.family = std::clamp(window->family(), 0, picturetools::kFamilyCount - 1);
    // A box that is missing from the array leaves its entry false.
    for (int k = 0; k < 2; ++k)
        if (const QCheckBox* b = window->CheckAR.at(k)) list.CheckAR[size_t(k)] = b->isChecked();
    return list;
}

void frmSensitivePointListing::Load() {
    // Set before the window is placed, because resizeEvent lays nothing out while FixedWidth is
    // still 0.
    FixedWidth = width();
    setFixedWidth(FixedWidth);
    // Over the main window's right part, at its top and of its height.
    const QRect frame = context().anchor->frameGeometry();
    // The left edge lies 1300 twips inside the main window's right edge, so the rest of this
    // window reaches past it.
    const int left = frame.left() + frame.width() - px(1300);
    shellui::PlaceWindow(this, QRect(QPoint(left, frame.top()), QSize(FixedWidth, context().anchor->height())));
    filter_ = true;
    Toolbar1Buttons[2]->setChecked(true);
    Rebuild();
}

// Must run before writePage, which writes rows_ and not the snapshot. The position cell is
// overwritten in this window's rows alone, since the snapshot is const. A row too short to have a
// sector angle keeps its position cell.
void frmSensitivePointListing::collect(const SensitiveListSnapshot& list) {
    rows_ = picturetools::SensitiveTreeRows(list.rows);
    // The working list shows the signed sector angle where the sensitive list has the position.
    for (picturetools::PictureRow& row : rows_)
        if (int(row.cells.size()) > picturetools::SpAspAngle)
            row.cells[size_t(picturetools::SpPosition)] = row.cells[size_t(picturetools::SpAspAngle)];
}

bool frmSensitivePointListing::writePage(const SensitiveListSnapshot& list) {
    picturetools::HitListRequestCells request{};
    picturetools::SensitiveTreeOptions options;
    options.family = list.family;
    options.CheckAR = list.CheckAR;
    options.filter = filter_;
    // The request and CheckTransit come from the main window at the moment of writing, while
    // family and CheckAR come from the snapshot.
    request = context().hits.HitListRequest();
    options.CheckTransit = context().readout.Boxes().CheckTransit;
    const picturetools::SensitiveTreeWrite out =
        picturetools::WriteSensitiveTreePage(platform::DataFolder(), rows_, request, options);
    if (!out.written) {
        // The old page stays whole in its file and in the browser.
        shellui::VelmarMessage(this, QMessageBox::Critical, listings::PageNotWrittenText(out.path, out.error));
        return false;
    }
    return true;
}

void frmSensitivePointListing::showPage() {
    const QString folder = platform::DataFolder();
    // With no data folder, or with a page that cannot be read, the browser and shownPath_ both
    // stay as they were.
    if (folder.isEmpty()) return;
    const QString path = listings::HtmlPagePath(folder, picturetools::kSensitiveTreePage);
    const std::optional<QByteArray> page = platform::ReadRegularFile(path);
    if (!page) return;
    // Laid out for this window's browser: no code broken over two lines.
    brwWebBrowser->setHtml(shell::PaneHtml(platform::FromCp874(*page), brwWebBrowser->viewport()->width()));
    shownPath_ = path;
}

void frmSensitivePointListing::Rebuild() {
    // Without the sensitive-point window the working list keeps its rows and the file
    // stays as it is (it may be the midpoint tree window's page).
    if (const std::optional<SensitiveListSnapshot> list = SensitiveList ? SensitiveList() : std::nullopt) {
        // The rows are replaced even if the write then fails, so WorkingRows can be newer than the
        // page on show.
        collect(*list);
        if (!writePage(*list)) return;
    }
    showPage();
}

void frmSensitivePointListing::Toolbar1_ButtonClick(int button) {
    switch (button) {
    case 1:
        Rebuild();
        return;
    case 2:
        // Qt flips a checkable action before it sends triggered, so isChecked already gives the
        // new state here.
        filter_ = Toolbar1Buttons[2]->isChecked();
        Rebuild();
        return;
    default:
        return;
    }
}

void frmSensitivePointListing::LayoutListing() {
    setFixedWidth(FixedWidth);
    // Worked in twips. A window 547 pixels high gives 547 * 15 = 8205, less 850, plus 8670 - 8205
    // = 465, which makes 7820 twips for the browser. The lower bound of 1 below keeps the maximum
    // height positive when the window is very low.
    const int browserHeight = height() * kTwipsPerPixel - 850 + (kBrowserDesignHeight - kDesignHeight);
    brwWebBrowser->setMinimumHeight(0);
    brwWebBrowser->setMaximumHeight(std::max(1, px(browserHeight)));
}

void frmSensitivePointListing::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    // Before Load has set FixedWidth, a layout would fix the window's width at 0.
    if (FixedWidth > 0 && !isMinimized()) LayoutListing();
}

void RegisterSensitivePointListingWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({QString(shell::windows::frmSensitivePointListing), 1, shellui::OnMinimise::Hide,
                       [](const shellui::ToolContext& context) { return new frmSensitivePointListing(context); }});
}

}  // namespace picturetoolsui
