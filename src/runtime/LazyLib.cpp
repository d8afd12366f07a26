/*
 * Opens shared libraries on demand and looks up their functions, keeping one handle per library
 * name in a map guarded by a mutex.
 */
#include "runtime/LazyLib.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace rt {

void* lazySymbol(const char* soname, const char* symbol, std::string* why) {
    static std::mutex lock;
    static std::map<std::string, void*> handles;  // never closed: their code may still run
    std::lock_guard<std::mutex> hold(lock);
    auto it = handles.find(soname);
    // A failed dlopen is stored as null, so later calls fail at once without trying again.
    if (it == handles.end()) it = handles.emplace(soname, dlopen(soname, RTLD_NOW | RTLD_LOCAL)).first;
    if (!it->second) {
        if (why) *why = std::string("cannot load ") + soname;
        return nullptr;
    }
    void* f = dlsym(it->second, symbol);
    if (!f && why) *why = std::string(soname) + " has no " + symbol;
    return f;
}

bool lazyBindAll(const char* soname, std::initializer_list<LazyEntry> entries, std::string* why) {
    for (const LazyEntry& e : entries) {
        *e.slot = lazySymbol(soname, e.symbol, why);
        // Stops at the first missing symbol; slots filled before it keep their pointers, so
        // callers must go by the result.
        if (!*e.slot) return false;
    }
    return true;
}

}  // namespace rt
