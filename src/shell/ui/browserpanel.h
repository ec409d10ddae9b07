#pragma once
// The report pane's sub-tabs `SSTab3` (the report; the person's note with the
// selected event's detail, a page of the person panel; the browser) and the browser
// page on it: the web page bar `Toolbar4`, the loading label
// `lblChkOrb(4)`, the panel browser `brwWebBrowser` and its timers `Timer1(4..7)`,
// with the maker's pages (OpenWebPage) and the update check (CheckUpdateOnline).
//
// The browser shows pages, never runs them: a page is fetched in the background
// (QNetworkAccessManager) and shown as rich text; links to the web go to the
// desktop's browser. Nothing fetched is saved or started, and a check changes no
// setting. When the address cannot be reached the page says so.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <array>

class QAction;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QToolBar;

namespace shellui {

class divAdudozu;

class BrowserPanel : public QObject {
    Q_OBJECT
public:
    explicit BrowserPanel(divAdudozu& main);

    // Start-up: SSTab3 takes the report pane's place, the pane becomes its first page.
    void Place();
    // Start-up step: the browser starts on a blank page.
    void NavigateBlank();
    // Start-up step: with the option DefaultAutoUpdate on, the automatic update check
    // counts down 16 seconds (Timer1(5)) before it loads the update page.
    void StartAutoUpdate();

    // The maker's page for `subdetail` in the panel browser.
    void OpenWebPage(const QString& subdetail);
    // The update check for `subdetail`: shows the browser, counts its time (Timer1(7)).
    void CheckUpdateOnline(const QString& subdetail);
    // The Help menu's "Check for new version".
    void CheckForNewVersion();
    // A page of the data folder (the what's-new page) in the panel browser, shown; a
    // file that is not a page (.csv, .txt) shows as plain text.
    bool ShowLocalPage(const QString& path);

    // Brings the browser page to the front (SSTab1 tab 1, SSTab3 tab 2).
    void ShowBrowser();
    // Brings the note and event detail page to the front (SSTab1 tab 1, SSTab3 tab 1).
    void ShowNotesPage();
    // A page is loading.
    bool Busy() const;
    // The address of the page last asked for (empty for the blank page).
    QUrl RequestedUrl() const { return requested_; }

    // --- handlers
    void Toolbar4_ButtonClick(int button);
    void Timer1_Timer(int index);
    void DownloadBegin();
    void DownloadComplete();
    void lblChkOrb_Click();

    // --- controls
    QTabWidget* SSTab3 = nullptr;
    QToolBar* Toolbar4 = nullptr;
    std::array<QAction*, 9> Toolbar4Buttons{};   // buttons 1..8
    QLabel* lblChkOrb4 = nullptr;
    QTextBrowser* brwWebBrowser = nullptr;
    std::array<QTimer*, 8> Timer1{};             // elements 4..7

    // --- state
    bool UpdateCheckPending = false;
    int AutoCheckTicks = 0;     // Timer1(5)
    int CheckTicks = 0;         // Timer1(7)
    int LoadingTicks = 0;       // Timer1(4)
    int StepHoldTicks = 0;      // Timer1(6)

    static constexpr int kAutoCheckTicks = 16;
    static constexpr int kCheckTimeoutTicks = 120;
    // The largest page shown; a longer answer is not a news page.
    static constexpr qint64 kPageLimit = 2 * 1024 * 1024;

private:
    void navigate(const QUrl& url);
    void finished(QNetworkReply* reply);
    void showFailure(const QString& text);
    void linkClicked(const QUrl& link);
    void loadingDots(int index, int& ticks);
    bool eventFilter(QObject* watched, QEvent* event) override;

    divAdudozu& main_;
    QNetworkAccessManager* net_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QUrl requested_;
    bool stopped_ = false;      // the user or the time-out stopped the load
    bool menuCheck_ = false;    // the running check came from the Help menu
};

// The texts the panel shows when a page cannot be had.
QString UnreachableText(const QUrl& url, const QString& reason);

}  // namespace shellui
