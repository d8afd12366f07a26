#include "runtime/Registry.h"

#include "runtime/Display.h"
#include "runtime/Log.h"

namespace rt {

ClassRegistry& ClassRegistry::get() {
    static ClassRegistry r;
    return r;
}

ClassId ClassRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

std::shared_ptr<DisplayObject> ClassRegistry::create(ClassId id) const {
    if (!id) {
        log("registry: no class to create");
        return nullptr;
    }
    return id->factory();
}

std::shared_ptr<DisplayObject> ClassRegistry::create(const std::string& name) const {
    ClassId id = find(name);
    if (!id) {
        log("registry: unknown class '" + name + "'");
        return nullptr;
    }
    return id->factory();
}

std::vector<ClassId> ClassRegistry::all() const {
    std::vector<ClassId> out;
    for (auto& [n, info] : byName_) out.push_back(info.get());
    return out;
}

ClassId classOfObject(const DisplayObject* obj) {
    if (!obj) return nullptr;
    return ClassRegistry::get().of_type(typeid(*obj));
}

}  // namespace rt
