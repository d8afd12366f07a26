#include "runtime/Registry.h"

#include "runtime/Display.h"
#include "runtime/Log.h"

namespace rt {

ClassRegistry& ClassRegistry::get() {
    static ClassRegistry r;
    return r;
}

ClassInfo* ClassRegistry::put(const std::string& name, Factory allocate, ArtNeeds needs) {
    auto& slot = byName_[name];
    if (!slot) slot = std::make_unique<ClassInfo>();
    ClassInfo* info = slot.get();
    // Another name may since have registered the same C++ type and taken the link over, so it is
    // erased only while it still points at this entry.
    auto typed = byType_.find(info->type);
    if (typed != byType_.end() && typed->second == info) byType_.erase(typed);
    info->type = typeid(void);  // add<T> sets it again
    info->name = name;
    info->allocate = [name, allocate = std::move(allocate)] {
        auto obj = allocate();
        if (obj) obj->setClassName(name);
        return obj;
    };
    // The factory holds its own copy of allocate and adds the construction step, so both ways of
    // making an object set the class name first.
    info->factory = [alloc = info->allocate] {
        auto obj = alloc();
        if (obj) finishConstruction(*obj);
        return obj;
    };
    info->needs = std::move(needs);
    return info;
}

void ClassRegistry::setNeeds(const std::string& name, ArtNeeds needs) {
    auto it = byName_.find(name);
    if (it != byName_.end()) it->second->needs = std::move(needs);
}

void ClassRegistry::remove(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    auto typed = byType_.find(it->second->type);
    if (typed != byType_.end() && typed->second == it->second.get()) byType_.erase(typed);
    // This destroys the ClassInfo, so a ClassId kept for this name must not be used afterwards.
    byName_.erase(it);
}

std::vector<std::string> ClassRegistry::loadTables(const Loader& loader) const {
    std::vector<std::string> problems;
    for (const auto& table : tables_) {
        auto p = table(loader);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    return problems;
}

void ClassRegistry::loadArtClasses(const ArtLibrary& art) const {
    for (const auto& classes : artClasses_) classes(art);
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
    // By name first: classes made by a factory share their C++ type.
    ClassId byName = ClassRegistry::get().find(obj->className());
    // An entry typed void came from a plain factory, where only the name can tell apart two
    // classes of one C++ type. Other objects are looked up by their dynamic type.
    if (byName && byName->type == typeid(void)) return byName;
    return ClassRegistry::get().of_type(typeid(*obj));
}

}  // namespace rt
