/*
 * Reads the page address from the settings, adds a subdetail to its query and judges whether a
 * stored version marks an upgrade. The check texts go to MakerPageUrl as its subdetail, so their
 * inner "&" must survive encoding.
 */
#include "shell/webpages.h"
#include "engine/digits.h"

#include "shell/registry.h"

namespace shell {

QString WebPageAddress() {
    const QString stored = RegGetString(OptionKey, kWebPageAddressSetting).trimmed();
    if (stored.isEmpty() || stored == RegistryErrorText) return kDefaultWebPageAddress;
    return stored;
}

QUrl MakerPageUrl(const QString& address, const QString& subdetail) {
    const QUrl base(address.trimmed(), QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    if (!base.isValid() || base.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    // The address's own query is kept and goes first: "a=1" becomes "a=1&subdetail=...", while an
    // address without one gets no leading "&".
    QString query = base.query(QUrl::FullyEncoded);
    if (!query.isEmpty()) query += u'&';
    // The subdetail's own "&" and "=" stay separators; anything else that a query
    // cannot hold is encoded.
    query += QStringLiteral("subdetail=") +
             QString::fromLatin1(QUrl::toPercentEncoding(subdetail, QByteArrayLiteral("&=.")));
    QUrl url = base;
    url.setQuery(query, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

QString AutoCheckSubdetail(const QString& revisionText) {
    return QStringLiteral("checkversion&revision=") + revisionText;
}

QString MenuCheckSubdetail(const QString& revisionText) {
    return QStringLiteral("checkversion&autocheck=1&revision=") + revisionText;
}

bool WhatsNewIsUpgrade(const QString& storedVersion, int versionNumber) {
    bool ok = false;
    const qlonglong stored = engine::AsciiDigits(storedVersion.trimmed()).toLongLong(&ok);
    // Text that is no number leaves ok false and so counts as nothing stored, as 0 does; an equal
    // or higher version is no upgrade.
    return ok && stored > 0 && stored < versionNumber;
}

}  // namespace shell
