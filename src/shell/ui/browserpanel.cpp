#include "shell/ui/browserpanel.h"
#include "shell/panepage.h"

#include "platform/encoding.h"
#include "platform/filereading.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fontcombos.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/personpanel.h"
#include "shell/ui/windowhelpers.h"
#include "shell/webpages.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSplitter>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace shellui {

namespace {
constexpr int kReportTab = 0;
constexpr int kNotesTab = 1;
constexpr int kBrowserTab = 2;
const QString kLoadingCaption = QStringLiteral("Loading.........");

struct WebButton {
    const char16_t* caption;
    const char* subdetail;   // the update button adds the revision text
};
constexpr WebButton kWebButtons[9] = {
    {nullptr, nullptr},
    {u"หน้าแรก", "home"},
    {u"เว็บบอร์ด", "webboard"},
    {u"บทความ ", "feature"},
    {u"Update  ", "update&revision="},
    {u"Youtube", "youtube"},
    {u"ข่าวสาร", "news"},
    {u"Sample  ", "astrodata"},
    {u"Atlas     ", "astrotheme"},
};

QString PageHtml(const QString& body) {
    return QStringLiteral("<html><body style=\"font-family: Tahoma, sans-serif\">") + body +
           QStringLiteral("</body></html>");
}

// The page's text in the character set its answer names (UTF-8 when it names none or
// one this system does not know).
QString DecodePage(const QByteArray& bytes, const QString& contentType) {
    QString charset;
    for (const QString& part : contentType.split(u';')) {
        const QString p = part.trimmed();
        if (p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) charset = p.mid(8).remove(u'"').trimmed();
    }
    if (charset.compare(QLatin1String("tis-620"), Qt::CaseInsensitive) == 0 ||
        charset.compare(QLatin1String("windows-874"), Qt::CaseInsensitive) == 0)
        return platform::FromCp874(bytes);
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.toLatin1().constData());
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}
}  // namespace

QString UnreachableText(const QUrl& url, const QString& reason) {
    QString text = QStringLiteral("ติดต่อ ") + url.toDisplayString() + QStringLiteral(" ไม่ได้");
    if (!reason.isEmpty()) text += QStringLiteral("\r\n(") + reason + u')';
    text += QStringLiteral("\r\nยังไม่ได้ตรวจสอบรุ่นใหม่ของโปรแกรม และไม่มีสิ่งใดในโปรแกรมถูกเปลี่ยน");
    return text;
}

BrowserPanel::BrowserPanel(divAdudozu& main) : QObject(&main), main_(main) {
    setObjectName(QStringLiteral("BrowserPanel"));
    SSTab3 = new QTabWidget(&main);
    SSTab3->setObjectName(QStringLiteral("SSTab3"));
    // The tabs take the room the report pane had and never ask for more: the window
    // keeps its least size (the page bar folds its buttons behind its extension).
    SSTab3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    SSTab3->hide();

    auto* browserPage = new QWidget(SSTab3);
    browserPage->setObjectName(QStringLiteral("pageBrowser"));
    auto* column = new QVBoxLayout(browserPage);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    Toolbar4 = new QToolBar(QStringLiteral("Toolbar4"), browserPage);
    Toolbar4->setObjectName(QStringLiteral("Toolbar4"));
    for (int b = 1; b <= 8; ++b) {
        QAction* a = Toolbar4->addAction(QString::fromUtf16(kWebButtons[b].caption));
        a->setObjectName(Indexed("Toolbar4", b));
        Toolbar4Buttons[size_t(b)] = a;
        connect(a, &QAction::triggered, this, [this, b] { Toolbar4_ButtonClick(b); });
    }
    column->addWidget(Toolbar4);
    lblChkOrb4 = new QLabel(kLoadingCaption, browserPage);
    lblChkOrb4->setObjectName(Indexed("lblChkOrb", 4));
    lblChkOrb4->setToolTip(QStringLiteral("คลิกเพื่อหยุดโหลด"));
    lblChkOrb4->setCursor(Qt::PointingHandCursor);
    lblChkOrb4->installEventFilter(this);
    lblChkOrb4->hide();
    column->addWidget(lblChkOrb4);
    brwWebBrowser = new QTextBrowser(browserPage);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    // Links never navigate inside the panel on their own: see linkClicked.
    brwWebBrowser->setOpenLinks(false);
    // Lines break between words only: a narrow table cell grows to its entry rather
    // than cut a number ("-112.5") or a factor's code in two.
    brwWebBrowser->setWordWrapMode(QTextOption::WordWrap);
    brwWebBrowser->setOpenExternalLinks(false);
    connect(brwWebBrowser, &QTextBrowser::anchorClicked, this, &BrowserPanel::linkClicked);
    column->addWidget(brwWebBrowser, 1);

    // The report pane comes in at Place; the second page is the person panel's page
    // of the person's note and the selected event's detail.
    SSTab3->addTab(new QWidget(SSTab3), QStringLiteral("รายงาน"));
    QWidget* notes = main.person().pageNotes;
    if (!notes) notes = new QWidget(SSTab3);
    // The tab shows the page when it comes to the front; shown here, it would stand
    // over the page in front (the browser's links) at the size it had off the tabs.
    SSTab3->addTab(notes, QStringLiteral("บันทึก"));
    SSTab3->setTabToolTip(kNotesTab, QStringLiteral("บันทึกของเจ้าชะตาและรายละเอียดดวงจร"));
    SSTab3->addTab(browserPage, QStringLiteral("Browser"));

    const int intervals[8] = {0, 0, 0, 0, 100, 1000, 100, 1000};
    for (int i = 4; i <= 7; ++i) {
        auto* t = new QTimer(this);
        t->setObjectName(Indexed("Timer1", i));
        t->setInterval(intervals[i]);
        connect(t, &QTimer::timeout, this, [this, i] { Timer1_Timer(i); });
        Timer1[size_t(i)] = t;
    }

    net_ = new QNetworkAccessManager(this);
    net_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(net_, &QNetworkAccessManager::finished, this, &BrowserPanel::finished);
}

void BrowserPanel::Place() {
    QTextEdit* report = main_.findChild<QTextEdit*>(QStringLiteral("rtfText"));
    if (!report || SSTab3->isAncestorOf(report)) return;
    QWidget* holder = report->parentWidget();
    // The report's editing rows (its font boxes and toolbars, stacked right above it)
    // go with it onto its tab: the other pages of the sub-tabs keep their room.
    QList<QWidget*> rows;
    if (auto* box = qobject_cast<QBoxLayout*>(holder ? holder->layout() : nullptr))
        for (int i = box->indexOf(report) - 1; i >= 0; --i) {
            QWidget* w = box->itemAt(i)->widget();
            if (!w || !(qobject_cast<QToolBar*>(w) || qobject_cast<RichTextFontBar*>(w))) break;
            rows.prepend(w);
        }
    if (auto* split = qobject_cast<QSplitter*>(holder)) {
        split->replaceWidget(split->indexOf(report), SSTab3);
    } else if (holder && holder->layout()) {
        SSTab3->setParent(holder);
        delete holder->layout()->replaceWidget(report, SSTab3);
    } else {
        return;
    }
    QWidget* page = SSTab3->widget(kReportTab);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget* row : rows) {
        row->setParent(page);
        layout->addWidget(row);
        row->show();
    }
    report->setParent(page);
    layout->addWidget(report);
    report->show();
    SSTab3->show();
}

// ---------------------------------------------------------------- start-up

void BrowserPanel::NavigateBlank() {
    // The blank page is no download: it neither shows the loading label nor stops
    // the automatic check that starts right after it. A page start-up has already
    // shown (the what's-new page) stays.
    if (!requested_.isEmpty()) return;
    requested_ = QUrl();
    brwWebBrowser->clear();
}

void BrowserPanel::StartAutoUpdate() {
    if (main_.session().options().DefaultAutoUpdate != 1) return;
    AutoCheckTicks = 0;
    UpdateCheckPending = true;
    Timer1[5]->start();
}

// ---------------------------------------------------------------- pages

void BrowserPanel::ShowBrowser() {
    if (MainMenus* menus = main_.part<shellui::MainMenus>(); menus && menus->SSTab1) {
        menus->SSTab1->setCurrentIndex(1);
        menus->SSTab1_Click(1);   // already on the tab: its page comes up all the same
    }
    SSTab3->setCurrentIndex(kBrowserTab);
    brwWebBrowser->show();
}

void BrowserPanel::ShowNotesPage() {
    if (MainMenus* menus = main_.part<shellui::MainMenus>(); menus && menus->SSTab1) {
        menus->SSTab1->setCurrentIndex(1);
        menus->SSTab1_Click(1);
    }
    SSTab3->setCurrentIndex(kNotesTab);
}

void BrowserPanel::OpenWebPage(const QString& subdetail) {
    UpdateCheckPending = false;
    menuCheck_ = false;
    LoadingTicks = 0;
    Timer1[4]->start();
    Timer1[7]->stop();
    navigate(shell::MakerPageUrl(shell::WebPageAddress(), subdetail));
}

void BrowserPanel::CheckUpdateOnline(const QString& subdetail) {
    UpdateCheckPending = true;
    brwWebBrowser->show();
    lblChkOrb4->setText(QStringLiteral("Check Update..."));
    lblChkOrb4->show();
    CheckTicks = 0;
    Timer1[7]->start();
    navigate(shell::MakerPageUrl(shell::WebPageAddress(), subdetail));
}

void BrowserPanel::CheckForNewVersion() {
    ShowBrowser();
    menuCheck_ = true;   // the user asked: a failure is told in a message box
    Timer1[5]->stop();
    CheckUpdateOnline(shell::MenuCheckSubdetail(App().Version.RevisionText));
}

bool BrowserPanel::ShowLocalPage(const QString& path) {
    QFile f;
    if (!platform::OpenRegularFile(f, path)) return false;
    if (reply_) reply_->abort();
    requested_ = QUrl::fromLocalFile(path);
    // The program's own pages and exports are written in the Thai code page; an
    // export (.csv, .txt) shows as the text it is.
    const QString text = platform::FromCp874(f.read(kPageLimit));
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The page laid out for the pane's width; the file keeps its own layout for the
    // outside browser.
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        brwWebBrowser->setHtml(shell::PaneHtml(text, brwWebBrowser->viewport()->width()));
    else brwWebBrowser->setPlainText(text);
    ShowBrowser();
    return true;
}

bool BrowserPanel::Busy() const { return reply_ && reply_->isRunning(); }

void BrowserPanel::navigate(const QUrl& url) {
    stopped_ = false;
    if (reply_) {
        QNetworkReply* old = reply_;
        reply_ = nullptr;   // its end is no longer this page's
        old->abort();
    }
    requested_ = url;
    if (!url.isValid() || url.isEmpty()) {
        showFailure(QStringLiteral("ที่อยู่เว็บที่ตั้งไว้ (") + shell::kWebPageAddressSetting +
                    QStringLiteral(") ใช้ไม่ได้: ต้องขึ้นต้นด้วย http:// หรือ https://\r\n") + shell::WebPageAddress());
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Velmar/") + App().Version.RevisionText);
    request.setTransferTimeout(kCheckTimeoutTicks * 1000);
    DownloadBegin();
    reply_ = net_->get(request);
}

void BrowserPanel::finished(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != reply_) return;   // a page that was left for another
    reply_ = nullptr;
    if (stopped_) {
        DownloadComplete();
        return;
    }
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (reply->error() != QNetworkReply::NoError) {
        showFailure(UnreachableText(requested_, reply->errorString()));
        return;
    }
    const QByteArray body = reply->read(kPageLimit + 1);
    const bool html = type.startsWith(QLatin1String("text/html"), Qt::CaseInsensitive);
    const bool plain = type.startsWith(QLatin1String("text/plain"), Qt::CaseInsensitive);
    if ((!html && !plain) || body.size() > kPageLimit) {
        // Anything but a page (a program, an archive) is neither shown nor kept.
        showFailure(QStringLiteral("คำตอบจาก ") + requested_.toDisplayString(QUrl::RemoveQuery) +
                    QStringLiteral(" ไม่ใช่หน้าเว็บที่แสดงได้ จึงไม่ได้แสดงและไม่ได้เก็บไว้"));
        return;
    }
    const QString text = DecodePage(body, type);
    if (html) brwWebBrowser->setHtml(text);
    else brwWebBrowser->setPlainText(text);
    menuCheck_ = false;
    DownloadComplete();
}

void BrowserPanel::showFailure(const QString& text) {
    brwWebBrowser->setHtml(PageHtml(QStringLiteral("<p>") + text.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>")) +
                                    QStringLiteral("</p>")));
    const bool check = UpdateCheckPending;
    const bool tell = menuCheck_;
    menuCheck_ = false;
    DownloadComplete();
    if (check) {
        // The check's own label keeps saying what became of it.
        lblChkOrb4->setText(QStringLiteral("ตรวจสอบรุ่นใหม่ไม่ได้"));
        lblChkOrb4->show();
    }
    if (tell) VelmarMessage(&main_, QMessageBox::Warning, text);
}

void BrowserPanel::linkClicked(const QUrl& link) {
    const QUrl url = requested_.isEmpty() || requested_.isLocalFile() ? link : requested_.resolved(link);
    const QString scheme = url.scheme().toLower();
    // Only pages of the web leave the program, to the desktop's browser.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return;
    if (!OpenDocument(url))
        VelmarMessage(&main_, QMessageBox::Warning,
                      QStringLiteral("เปิดหน้าเว็บไม่ได้: ไม่พบเว็บเบราว์เซอร์ของเครื่องนี้\r\n") + url.toDisplayString());
}

// ---------------------------------------------------------------- handlers

void BrowserPanel::Toolbar4_ButtonClick(int button) {
    if (button < 1 || button > 8) return;
    brwWebBrowser->show();
    QString subdetail = QString::fromLatin1(kWebButtons[button].subdetail);
    if (button == 4) subdetail += App().Version.RevisionText;
    OpenWebPage(subdetail);
}

void BrowserPanel::loadingDots(int index, int& ticks) {
    ++ticks;
    if (!Busy()) {
        Timer1[size_t(index)]->stop();
        lblChkOrb4->setText(QStringLiteral("Loading."));
    } else if (ticks > 10) {
        lblChkOrb4->setText(QStringLiteral("Loading."));
        ticks = 0;
    } else {
        lblChkOrb4->setText(lblChkOrb4->text() + u'.');
    }
}

void BrowserPanel::Timer1_Timer(int index) {
    switch (index) {
    case 4:
        loadingDots(4, LoadingTicks);
        break;
    case 6:
        loadingDots(6, StepHoldTicks);
        break;
    case 5:
        ++AutoCheckTicks;
        lblChkOrb4->setText(QStringLiteral("Auto Check ") + QString::number(AutoCheckTicks));
        lblChkOrb4->show();
        if (AutoCheckTicks < kAutoCheckTicks) break;
        AutoCheckTicks = 0;
        Timer1[5]->stop();
        brwWebBrowser->show();
        menuCheck_ = false;
        CheckUpdateOnline(shell::AutoCheckSubdetail(App().Version.RevisionText));
        break;
    case 7:
        ++CheckTicks;
        lblChkOrb4->setText(QStringLiteral("Check ...") + QString::number(CheckTicks));
        if (CheckTicks < kCheckTimeoutTicks) break;
        Timer1[7]->stop();
        stopped_ = true;
        if (reply_) reply_->abort();
        CheckTicks = 0;
        lblChkOrb4->setText(QStringLiteral("Stop Update."));
        lblChkOrb4->show();
        break;
    default:
        break;
    }
}

void BrowserPanel::DownloadBegin() {
    if (UpdateCheckPending) return;   // the check shows its own progress
    lblChkOrb4->setText(kLoadingCaption);
    lblChkOrb4->show();
    StepHoldTicks = 0;
    Timer1[6]->start();
}

void BrowserPanel::DownloadComplete() {
    lblChkOrb4->hide();
    for (int i = 4; i <= 7; ++i) Timer1[size_t(i)]->stop();
}

void BrowserPanel::lblChkOrb_Click() {
    stopped_ = true;
    if (reply_) reply_->abort();
    else DownloadComplete();
}

bool BrowserPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblChkOrb4 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        lblChkOrb_Click();
    return QObject::eventFilter(watched, event);
}

}  // namespace shellui
