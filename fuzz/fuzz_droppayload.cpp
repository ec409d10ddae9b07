// Arbitrary bytes as a drag's payload under the program's own MIME type, which any
// program can put there: decoded; a payload that decodes is encoded again and must
// read back the same; and the drop targets' readers take it apart (a list's rows,
// the formula list's handle, the dial tool's boxes). Nothing may crash.
#include "pictures/dialtoolbox.h"
#include "search/formulalistdrag.h"
#include "shell/dragpayload.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<shell::ControlPayload> payload = shell::DecodeDragPayload(bytes);
    if (!payload) return 0;
    const std::optional<shell::ControlPayload> again = shell::DecodeDragPayload(shell::EncodeDragPayload(*payload));
    if (!again || !(*again == *payload)) {
        std::fprintf(stderr, "a decoded payload does not read back the same\n");
        std::abort();
    }
    shell::RowCellsOf(*payload);
    search::FormulaListDragOf(*payload);
    pictures::ToolDragItemOf(*payload);
    return 0;
}
