/*
 * Works out pen width, swatch colour and page position from plain values, with a fallback for
 * unusable width texts and swatch indices.
 */
#include "shell/capture.h"

#include "engine/digits.h"

#include <cmath>

namespace shell {

QString CaptureBrushSizeText(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("2");
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    // A text that fails to parse skips this line and stays as typed; "-3" becomes "1".
    if (ok && v <= 0) return QStringLiteral("1");
    return text;
}

int CaptureBrushSize(const QString& text) {
    bool ok = false;
    // Passing through the text rule first turns empty into 2 and "0" into 1.
    const int v = engine::AsciiDigits(CaptureBrushSizeText(text).trimmed()).toInt(&ok);
    return ok ? v : 2;
}

Rgb CaptureSwatch(int index) {
    static constexpr Rgb kSwatches[kCaptureSwatches] = {
        {255, 255, 0}, {255, 0, 0},     {0, 192, 0},     {0, 0, 255},   {192, 0, 192},   {128, 0, 0},
        {0, 0, 0},     {192, 192, 192}, {255, 255, 128}, {0, 255, 255}, {255, 255, 255},
    };
    if (index < 0 || index >= kCaptureSwatches) return {0, 0, 255};
    return kSwatches[index];
}

// A picture larger than the page gets a negative corner: width 300 on 100 gives x = -100.
PagePlace CentreOnPage(double pageWidth, double pageHeight, double width, double height) {
    // Halves go to the even neighbour, as every rounding of the program does.
    return {int(std::nearbyint((pageWidth - width) / 2.0)), int(std::nearbyint((pageHeight - height) / 2.0))};
}

}  // namespace shell
