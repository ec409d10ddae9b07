// Arbitrary bytes as the settings file: every option read from it, and the values
// that start-up reads beside the options (the session, the user-point texts, the
// version) split as they are read. Nothing may crash, overflow or loop.
#include "fuzz_registry.h"

#include "engine/chartstate.h"
#include "shell/options.h"
#include "shell/registry.h"
#include "shell/session.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietRegistry();
    if (size > 16384) return 0;
    {
        QFile f(shell::RegistryFilePath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    auto state = std::make_unique<engine::ChartState>();
    shell::Options options;
    shell::SetDefaultOptions(options, *state);
    shell::LoadOptions(options, *state);
    shell::OptionTexts(options);
    for (const char* value : {"RadixData", "TransitData", "SoftwareVersion", "StringUserFormula", "IntUserFormula",
                              "PositionUserFormula", "BackupData"}) {
        const QStringList fields = shell::SessionFields(shell::RegGetString(shell::OptionKey, QString::fromLatin1(value)));
        int n = 0;
        for (int i = 0; i < fields.size() && i < 32; ++i) shell::SessionNumber(fields, i, n);
    }
    shell::RegKeyExists(shell::OptionKey);
    return 0;
}
