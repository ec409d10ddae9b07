/*
 * Stores at most one entry per type key, found by linear search, and ends the program through
 * qFatal on misuse.
 */
#include "shell/ui/parttable.h"

#include <cstdlib>

namespace shellui {

QString PartTable::TypeName(const partkeys::TypeKey& type) {
    const std::string_view name = type.name();
    // The name is a slice of a longer signature with no terminator at its end, so its length must
    // be passed.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The pointer goes into entries_, so a later addEntry that grows the vector can invalidate it.
const PartTable::Entry* PartTable::entry(const partkeys::TypeKey& type) const {
    for (const Entry& e : entries_)
        if (e.type == type) return &e;
    return nullptr;
}

void PartTable::addEntry(const partkeys::TypeKey& type, QObject* object, void* raw) {
    if (!object) qFatal("Velmar: a null part %s is added to the main window", qPrintable(TypeName(type)));
    for (Entry& e : entries_) {
        if (!(e.type == type)) continue;
        // The same part added again (an attach that runs twice) changes nothing.
        if (e.raw == raw && e.object) return;
        if (e.object)
            qFatal("Velmar: the main window already has a part %s; a second one is added",
                   qPrintable(TypeName(type)));
        // Reached when the earlier object was deleted: its slot is refilled, since entry() returns
        // the first match and would miss an appended one.
        e.object = object;
        e.raw = raw;
        return;
    }
    entries_.push_back({type, object, raw});
}

void PartTable::notAttached(const partkeys::TypeKey& type) {
    qFatal("Velmar: the main window's part %s is asked for before it is attached "
           "(a library attached before one it needs, or left out of the composition)",
           qPrintable(TypeName(type)));
    std::abort();
}

}  // namespace shellui
