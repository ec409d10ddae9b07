#pragma once
// The parts of a main window by their type: the libraries that fill the window add
// their parts while it is composed, and every other part reaches them through the
// table instead of searching the window's children by name.
//
// Asking for a part that was never added is a composition fault (a part attached
// before one it needs, or a library left out): the program stops at once with a
// message naming the part, rather than run with a piece silently missing. A part
// that was added and has since been deleted (the window is closing) reads as null.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

namespace shellui {

namespace partkeys {
// One address per part type identifies it in the table (the type may be incomplete
// where it is asked for); its name is read from the compiler's function signature.
template <class T>
struct Key {
    static inline const char id = 0;
    static std::string_view Name() {
        std::string_view f = __PRETTY_FUNCTION__;
        const auto from = f.find("T = ");
        if (from == std::string_view::npos) return f;
        f.remove_prefix(from + 4);
        return f.substr(0, f.find_first_of(";]"));
    }
};
struct TypeKey {
    const void* id;
    std::string_view (*name)();
    bool operator==(const TypeKey& o) const { return id == o.id; }
};
template <class T>
TypeKey KeyOf() {
    return {&Key<T>::id, &Key<T>::Name};
}
}  // namespace partkeys

class PartTable {
public:
    // Adds `part` as the window's T. A second, different T is a composition fault.
    template <class T>
    void add(T* part) {
        addEntry(partkeys::KeyOf<T>(), part, static_cast<void*>(part));
    }

    // Adds `part`, an interface that `owner` implements, as the window's T.
    template <class T>
    void add(T* part, QObject* owner) {
        addEntry(partkeys::KeyOf<T>(), owner, static_cast<void*>(part));
    }

    // The window's T; stops the program when no T was ever added.
    template <class T>
    T* get() const {
        const Entry* e = entry(partkeys::KeyOf<T>());
        if (!e) notAttached(partkeys::KeyOf<T>());
        return e->object ? static_cast<T*>(e->raw) : nullptr;
    }

    // The window's T, or null when there is none (yet).
    template <class T>
    T* find() const {
        const Entry* e = entry(partkeys::KeyOf<T>());
        return e && e->object ? static_cast<T*>(e->raw) : nullptr;
    }

    // The names of the types among Ts that were never added.
    template <class... Ts>
    QStringList missing() const {
        QStringList names;
        (void)std::initializer_list<int>{(entry(partkeys::KeyOf<Ts>()) ? 0 : (names << TypeName(partkeys::KeyOf<Ts>()), 0))...};
        return names;
    }

    // A type's readable name (the messages name the part).
    static QString TypeName(const partkeys::TypeKey& type);

private:
    struct Entry {
        partkeys::TypeKey type;
        QPointer<QObject> object;
        void* raw;
    };
    std::vector<Entry> entries_;

    const Entry* entry(const partkeys::TypeKey& type) const;
    void addEntry(const partkeys::TypeKey& type, QObject* object, void* raw);
    [[noreturn]] static void notAttached(const partkeys::TypeKey& type);
};

}  // namespace shellui
