// Arbitrary bytes through the code-page-874 reader and writer, as text and as a
// file of lines. ASCII must read as itself. Nothing may crash.
#include "fuzz_support.h"

#include "platform/encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    const QString text = platform::FromCp874(bytes);
    bool ascii = true;
    for (char c : bytes) ascii = ascii && (static_cast<unsigned char>(c) < 0x80);
    if (ascii && text != QString::fromLatin1(bytes)) std::abort();
    platform::ToCp874(text);

    const QString path = fuzzsupport::WriteInput(QStringLiteral("cp874.txt"), data, size);
    QStringList lines;
    if (platform::ReadCp874Lines(path, lines)) {
        const QString out = QDir(fuzzsupport::Home()).filePath(QStringLiteral("cp874-out.txt"));
        if (platform::WriteCp874Lines(out, lines)) {
            QStringList again;
            platform::ReadCp874Lines(out, again);
        }
    }
    return 0;
}
