/*
 * Binds the meaning lookups to the store and the factor names to the name tables, as one set of
 * functions.
 */
#include "engine/nametables.h"
#include "midpoints/picturetexts.h"
#include "store/lookups.h"

namespace midpoints {

MeaningLookups StoreMeaningLookups() {
    MeaningLookups l;
    l.plain = [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaningPlain(mode, c1, c2, c3); };
    l.meaning = [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaning(mode, c1, c2, c3); };
    l.special = [](int w, int x, int y, int z) { return store::LookupSpecialMeaning(w, x, y, z); };
    // The table is read at each call, and a factor outside it, such as -1, gives an empty name.
    l.name = [](int factor) {
        const auto& names = engine::Names().FactorNames[0];
        return factor >= 0 && factor < int(names.size()) ? names[size_t(factor)] : QString();
    };
    return l;
}

}  // namespace midpoints
