/*
 * Builds and runs one window that serves two purposes, chosen in Load from App().SplashShown.
 * During start-up the timer's first tick starts the main window, whose progress callback moves the
 * bar and calls finishStartup once that window is visible. An accepted close sets SplashShown, so
 * a window loaded later is an About box that a click or Enter closes. Load must follow
 * construction, because it sets the mode, fills the remaining texts and starts the timer. Label
 * events pass through eventFilter before the labels see them.
 */
#include "shell/ui/frmsplash.h"

#include "shell/options.h"
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "platform/encoding.h"
#include "shell/windownames.h"
#include "store/database.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace shellui {

namespace {
const char* const kWebsites[2] = {"https://velmar.example.org", "https://velmar.example.org/news"};
}

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(shell::windows::frmSplash);
    // Closing also deletes the object, so a callback that can outlive the window has to guard its
    // pointer, as Timer1_Timer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("เกี่ยวกับโปรแกรม"));
    setFixedWidth(TwipsToPixels(5970));
    setStyleSheet(QStringLiteral("#frmSplash { background: rgb(255,192,192); border: 1px solid rgb(255,128,128); }"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the fill and border would be missing.
    setAttribute(Qt::WA_StyledBackground);

    auto make = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->installEventFilter(this);
        return l;
    };
    Image2 = make("Image2", QString());
    Image2->setFixedWidth(90);
    lblSoftwareName = make("lblSoftwareName", QString());
    lblRevision = make("lblRevision", QString());
    const QString nameStyle = QStringLiteral("color: purple; font-family: 'Times New Roman'; font-weight: bold; font-style: italic;");
    lblSoftwareName->setStyleSheet(nameStyle + QStringLiteral(" font-size: 20pt;"));
    lblRevision->setStyleSheet(nameStyle);
    Label1 = make("Label1", QStringLiteral("Rezevoz astrology workbench"));
    Label4 = make("Label4", QString());
    {
        QFont glyphs(QStringLiteral("VerirOda"));
        glyphs.setPointSizeF(11.25);
        Label4->setFont(glyphs);
    }
    Label5 = make("Label5", QStringLiteral("โหราศาสตร์ เป็นกิจกรรมที่ก่อให้เกิดความสุข ความเฉลียวฉลาด และมีอิสระเสรีแก่ตัวเอง"));
    Label5->setWordWrap(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    Label5->setFont(tahoma);
    Label3 = make("Label3", QStringLiteral("The Velmar team"));
    Label6 = make("Label6", QStringLiteral("All rights reserved."));
    Label7 = make("Label7", QString());
    for (int i = 0; i < 2; ++i) {
        lblWebsite[i] = make(i == 0 ? "lblWebsite(0)" : "lblWebsite(1)", QString::fromLatin1(kWebsites[i]));
        lblWebsite[i]->setStyleSheet(QStringLiteral("color: blue;"));
        lblWebsite[i]->setFont(tahoma);
        // Without tracking, a label gets mouse moves only while a button is held, and eventFilter
        // underlines links on moves as well as on Enter.
        lblWebsite[i]->setMouseTracking(true);
    }
    lblEmail = make("lblEmail", QStringLiteral("contact@velmar.example.org"));
    lblEmail->setStyleSheet(QStringLiteral("color: blue;"));
    lblEmail->setFont(tahoma);
    lblEmail->setMouseTracking(true);
    setMouseTracking(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Image2, 0, 0, 7, 1);
    grid->addWidget(lblSoftwareName, 0, 1);
    grid->addWidget(lblRevision, 1, 1);
    grid->addWidget(Label1, 2, 1);
    grid->addWidget(Label4, 3, 1);
    grid->addWidget(Label5, 4, 1);
    grid->addWidget(Label3, 5, 1);
    grid->addWidget(Label6, 6, 1);
    grid->addWidget(lblWebsite[0], 7, 1);
    grid->addWidget(lblWebsite[1], 8, 1);
    grid->addWidget(lblEmail, 9, 1);
    grid->addWidget(ProgressBar1, 10, 0, 1, 2);

    // The window keeps its width; it is as high as its texts need at that width
    // (the motto wraps onto two lines in some fonts), and never lower than designed.
    // The style sheets' fonts count: the labels are polished first.
    ensurePolished();
    setFixedHeight(std::max(TwipsToPixels(3960), grid->totalHeightForWidth(width())));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer is only prepared here; Load starts it in start-up mode and leaves it stopped in
    // About mode.
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

void frmSplash::Load() {
    CenterForm(this);
    // In start-up mode this wait cursor stays until finishStartup; the About branch below takes it
    // back before returning.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lblSoftwareName->setText(QStringLiteral("Velmar"));
    lblRevision->setText(App().Version.RevisionText);
    if (store::RunSQL(QStringLiteral("Select * FROM PlanetaryPicture WHERE cid=1"), store::Db::Reference))
        lblRevision->setText(lblRevision->text() + u'+');
    shell::RegGetString(shell::OptionKey, QStringLiteral("SoftwareVersion"));
    store::UpgradeSchema();
    ticks_ = 0;
    // UR/AP = MA/JU = JU/PO = MC/KR
    QString picture;
    const int codes[] = {201, '/', 208, '=', 198, '/', 199, '=', 199, '/', 211, '=', 191, '/', 207};
    // Codes above 127 go through GlyphChar for the glyph font set on Label4, and ASCII separators
    // are kept: 201 is mapped, '/' (47) is appended unchanged.
    for (int c : codes) picture += c > 127 ? platform::GlyphChar(c) : QChar(c);
    Label4->setText(picture);

    aboutMode_ = App().SplashShown;
    if (aboutMode_) {
        SetFormOpacity(this, 70);
        QApplication::restoreOverrideCursor();
        ProgressBar1->hide();
        return;
    }
    // The About branch has returned by now, so opening About in a running program does not set up
    // these tables and defaults again.
    engine::InitNameTables(engine::MutableNames());
    engine::InitAspectTables(App().State);
    engine::InitPointNames(engine::MutableNames());
    shell::SetDefaultOptions(App().Options, App().State);
    shell::WriteStartupRegistryDefaults(App().Version.VersionNumber);
    Timer1->start();
}

void frmSplash::showEvent(QShowEvent* event) {
    // Reads SplashShown and not aboutMode_, so the bar is right even if the window is shown before
    // Load has set the mode.
    ProgressBar1->setVisible(!App().SplashShown);
    QWidget::showEvent(event);
}

// The ticks fade the window; the first tick starts the main window, which loads in
// steps while the splash shows. The bar follows the steps, and the splash closes
// when the main window shows itself.
void frmSplash::Timer1_Timer() {
    const int n = ++ticks_;
    // The tick number is capped, so a late tick asks for the last step's opacity and not for one
    // beyond the fade.
    SetFormOpacity(this, shell::SplashOpacityAt(std::min(n, shell::kSplashTicks)));
    if (n >= shell::kSplashTicks) Timer1->stop();
    // Later ticks only fade. The counter is 1 just once after Load resets it, which keeps
    // ShowMainWindow to a single call.
    if (n != 1 || closing_) return;
    const QPointer<frmSplash> self(this);
    // The callback may be called after the splash has closed and been deleted; the QPointer is
    // then null and the call returns at once.
    divAdudozu* main = ShowMainWindow([self](int done, int total) {
        if (!self) return;
        // Whole percent of the steps done: 3 of 8 gives 300 / 8 = 37. A total of zero fills the
        // bar and avoids a division by zero.
        self->ProgressBar1->setValue(total > 0 ? done * 100 / total : 100);
        if (App().MainWindow && App().MainWindow->isVisible()) self->finishStartup();
    });
    // A main window that goes away does not leave the splash standing.
    if (main) connect(main, &QObject::destroyed, this, [this] { finishStartup(); });
}

// Both the progress callback and the main window's destroyed signal lead here, so only the first
// call acts. closing_ must be set before close(), since closeEvent refuses a start-up close
// without it.
void frmSplash::finishStartup() {
    if (closing_) return;
    Timer1->stop();
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    closing_ = true;
    close();
}

void frmSplash::closeEvent(QCloseEvent* event) {
    // During start-up only the start-up itself closes the splash: closing it from
    // outside would stop the main window from ever showing.
    if (!aboutMode_ && !closing_) {
        event->ignore();
        return;
    }
    // Reached only by an accepted close. The loop below clears every override cursor still
    // stacked, because each setOverrideCursor needs its own restore.
    App().SplashShown = true;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    event->accept();
}

void frmSplash::closeIfAbout() {
    if (aboutMode_) close();
}

void frmSplash::mousePressEvent(QMouseEvent* event) {
    closeIfAbout();
    QWidget::mousePressEvent(event);
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        closeIfAbout();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Visits all three links on each call, so at most one stays underlined when the pointer moves
// straight from one to another; null clears them all.
void frmSplash::setLinkUnderline(QLabel* hovered) {
    for (QLabel* l : {lblWebsite[0], lblWebsite[1], lblEmail}) {
        QFont f = l->font();
        f.setUnderline(l == hovered);
        l->setFont(f);
    }
    if (hovered) hovered->setCursor(Qt::PointingHandCursor);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label) return QWidget::eventFilter(watched, event);
    const bool link = label == lblWebsite[0] || label == lblWebsite[1] || label == lblEmail;
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (link) setLinkUnderline(label);
    } else if (event->type() == QEvent::Leave && link) {
        setLinkUnderline(nullptr);
    } else if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 2; ++i)
            if (label == lblWebsite[i]) {
                // As the Help menu's site items: never a click that does nothing.
                if (!OpenDocument(QUrl(QString::fromLatin1(kWebsites[i]))))
                    VelmarMessage(this, QMessageBox::Warning,
                                  QStringLiteral("เปิดเว็บไซต์ไม่ได้: ไม่พบเว็บเบราว์เซอร์ของเครื่องนี้\r\n") +
                                      QString::fromLatin1(kWebsites[i]));
                return true;
            }
        // Only the picture and the named labels close the About window.
        if (label == Image2 || label == lblSoftwareName || label == Label1 || label == Label3 || label == Label4 ||
            label == Label5 || label == Label6 || label == Label7)
            closeIfAbout();
        // Consuming the press keeps it from the window's mousePressEvent, which would close the
        // About window whichever label was hit.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace shellui
