#include "shell/windowplace.h"

#include <algorithm>

namespace shell {

BesidePlacement PlaceBesideMain(int mainLeft, int mainTop, int mainWidth, int width, int screenLeft, int screenWidth) {
    BesidePlacement p;
    p.top = mainTop;
    p.mainLeft = mainLeft;
    const int screenRight = screenLeft + screenWidth;
    p.left = mainLeft + mainWidth;
    if (p.left + width > screenRight) p.left = screenRight - width;
    if (mainLeft + mainWidth > p.left) {
        p.mainLeft = std::max(screenLeft, screenRight - mainWidth - width);
        p.mainMoved = p.mainLeft != mainLeft;
    }
    return p;
}

}  // namespace shell
