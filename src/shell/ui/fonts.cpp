#include "shell/ui/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontDatabase>
#include <QRawFont>

namespace shell {
namespace {

// The fonts are compiled into the program as resources; a copy beside the program
// (or in its fonts folder) serves when the resources were left out of a build.
QString FindFontFile(const QString& family) {
    const QString file = family + QStringLiteral(".ttf");
    const QString resource = QStringLiteral(":/fonts/") + file;
    if (QFile::exists(resource)) return resource;
    const QDir appDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {appDir.filePath(file), appDir.filePath(QStringLiteral("fonts/") + file)})
        if (QFile::exists(candidate)) return candidate;
    return QString();
}

}  // namespace

QStringList RegisterGlyphFonts() {
    static QStringList registered;
    static bool done = false;
    if (done) return registered;
    done = true;
    for (const QString& family : {kGlyphFontFamily, kDialGlyphFontFamily}) {
        const QString path = FindFontFile(family);
        if (path.isEmpty()) continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) continue;
        if (QFontDatabase::applicationFontFamilies(id).contains(family)) registered << family;
    }
    return registered;
}

QFont TextWithSymbolsFont(const QFont& base) {
    QFont f = base;
    const QString letters = QFontInfo(base).family();
    QStringList families{letters};
    // A family without Thai letters hands a Thai word on to the next family; the
    // symbol font draws symbols at the Thai codes, so the family the system gives
    // Thai text comes between.
    if (!QFontDatabase::writingSystems(letters).contains(QFontDatabase::Thai)) {
        const QString thai = QRawFont::fromFont(base, QFontDatabase::Thai).familyName();
        if (!thai.isEmpty() && thai != letters && thai != kGlyphFontFamily && thai != kDialGlyphFontFamily)
            families << thai;
    }
    families << kGlyphFontFamily;
    f.setFamilies(families);
    return f;
}

}  // namespace shell
