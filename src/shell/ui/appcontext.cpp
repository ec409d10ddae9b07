/*
 * Builds the one shared context on the first App() call, not at program load.
 */
#include "shell/ui/appcontext.h"

namespace shellui {

AppContext& App() {
    static AppContext context;
    return context;
}

}  // namespace shellui
