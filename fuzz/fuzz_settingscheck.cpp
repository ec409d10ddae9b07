// Arbitrary bytes as a damaged settings file. The lines the start-up check keeps must
// be sound on their own (checking them again keeps them all) and must read as the
// settings reader reads them: no error, and no kept line that runs on into the next
// (a marker value after each one must still read). The whole check also runs on the
// bytes as Velmar.ini: the damaged file is kept aside unchanged.
#include "fuzz_registry.h"

#include "shell/registry.h"
#include "shell/settingscheck.h"

#include <QSettings>

#include <cstdio>

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "settings check: %s\n", what);
    std::abort();
}

// The kept text with a marker value after each line; false when one cannot be read.
bool EveryLineEndsWhereItShould(const QByteArray& kept, int run) {
    QByteArray probe;
    int markers = 0;
    for (const QByteArray& line : kept.split('\n')) {
        if (line.isEmpty()) continue;
        probe += line + "\nvelmarMarker" + QByteArray::number(markers++) + "=1\n";
    }
    // A name of its own each run: the reader caches files by name and time.
    const QString path = fuzzsupport::WriteInput(QStringLiteral("probe%1.ini").arg(run),
                                                 reinterpret_cast<const uint8_t*>(probe.constData()), size_t(probe.size()));
    bool ok = true;
    {
        QSettings read(path, QSettings::IniFormat);
        if (read.status() != QSettings::NoError) Fail("the reader refuses the kept lines");
        const QStringList keys = read.allKeys();
        for (int i = 0; i < markers && ok; ++i) {
            const QString name = QStringLiteral("velmarMarker%1").arg(i);
            ok = false;
            for (const QString& key : keys) ok = ok || key == name || key.endsWith(QLatin1Char('/') + name);
        }
    }
    QFile::remove(path);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietRegistry();
    static int run = 0;
    ++run;
    if (size > 16384) return 0;
    const QByteArray bytes = fuzzsupport::Bytes(data, size);

    const shell::SettingsSalvage salvage = shell::SalvageSettingsText(bytes);
    const shell::SettingsSalvage again = shell::SalvageSettingsText(salvage.soundText);
    if (again.damaged() || again.soundText != salvage.soundText || again.values != salvage.values)
        Fail("the kept lines are not sound on their own");
    if (!EveryLineEndsWhereItShould(salvage.soundText, run)) Fail("a kept line runs on into the next");

    // The whole check reads the file some thirty times: it runs on every eighth input,
    // so that the line rules above get most of the time.
    if (run % 8 != 0) return 0;
    {
        QFile f(shell::RegistryFilePath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(bytes);
    }
    const shell::SettingsFileCheck check = shell::CheckSettingsFile();
    shell::SettingsCheckMessage(check);
    if (!check.asidePath.isEmpty()) {
        QFile kept(check.asidePath);
        if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != bytes) Fail("the damaged file was not kept whole");
        kept.close();
        QFile::remove(check.asidePath);
    }
    return 0;
}
