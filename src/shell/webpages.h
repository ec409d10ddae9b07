#pragma once
// The maker's news and update page behind the browser panel and the update check:
// its address is a setting with a placeholder default, and each page asks it for
// one `subdetail` (the panel's buttons, the update check).
#include <QString>
#include <QUrl>

namespace shell {

// The setting (under OptionKey) that holds the page's address, and its default. The
// default names no real host: the ".example" domain never resolves, so a program
// left at its defaults reaches no one.
inline const QString kWebPageAddressSetting = QStringLiteral("WebPageAddress");
inline const QString kDefaultWebPageAddress = QStringLiteral("https://software.velmar.example/news");

// The stored address, or the default when it is missing or empty.
QString WebPageAddress();

// The page for one subdetail: the address with the query key `subdetail` set to the
// text as given (the update texts carry their own "&revision=..."). An address that
// is not http or https gives an empty URL: the browser goes nowhere else.
QUrl MakerPageUrl(const QString& address, const QString& subdetail);

// The subdetail texts of the update check: the automatic check and the Help menu's.
QString AutoCheckSubdetail(const QString& revisionText);
QString MenuCheckSubdetail(const QString& revisionText);

// The what's-new page is shown after an upgrade only: a stored version below the
// running one. A first start (nothing stored) upgrades nothing and shows nothing.
bool WhatsNewIsUpgrade(const QString& storedVersion, int versionNumber);

}  // namespace shell
