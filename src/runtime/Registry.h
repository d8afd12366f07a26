#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/Art.h"
#include "runtime/Display.h"

namespace rt {

class DisplayObject;

// A class that data files and the art can name. Identities compare by address.
struct ClassInfo {
    std::string name;
    // Makes the object and runs its first frame (rt::make).
    std::function<std::shared_ptr<DisplayObject>()> factory;
    // Makes the object only; the caller places it, then calls rt::finishConstruction.
    std::function<std::shared_ptr<DisplayObject>()> allocate;
    ArtNeeds needs;
    std::type_index type = typeid(void);
};
using ClassId = const ClassInfo*;

class ClassRegistry {
public:
    static ClassRegistry& get();

    template <class T> ClassId add(const std::string& name, ArtNeeds needs = {}) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->allocate = [name] {
            auto obj = std::make_shared<T>();
            obj->setClassName(name);
            return std::static_pointer_cast<DisplayObject>(obj);
        };
        info->factory = [alloc = info->allocate] {
            auto obj = alloc();
            finishConstruction(*obj);
            return obj;
        };
        info->needs = std::move(needs);
        info->type = typeid(T);
        ClassId id = info.get();
        byName_[name] = std::move(info);
        byType_[typeid(T)] = id;
        return id;
    }
    ClassId find(const std::string& name) const;
    template <class T> ClassId of() const {
        auto it = byType_.find(typeid(T));
        return it == byType_.end() ? nullptr : it->second;
    }
    ClassId of_type(std::type_index t) const {
        auto it = byType_.find(t);
        return it == byType_.end() ? nullptr : it->second;
    }
    // nullptr (and a log line) for an unknown class; never throws.
    std::shared_ptr<DisplayObject> create(ClassId id) const;
    std::shared_ptr<DisplayObject> create(const std::string& name) const;
    std::vector<ClassId> all() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>> byName_;
    std::map<std::type_index, ClassId> byType_;
};

template <class T> ClassId classOf() { return ClassRegistry::get().of<T>(); }

// The class identity of a live object (nullptr when it is not a registered class).
ClassId classOfObject(const DisplayObject* obj);

}  // namespace rt

#define RT_CAT2(a, b) a##b
#define RT_CAT(a, b) RT_CAT2(a, b)
// Registers a class under its own name: RT_REGISTER_CLASS(HomeScreen, {.children = {{"play_btn", 1}}});
#define RT_REGISTER_CLASS(Cls, ...)                                                        \
    static const ::rt::ClassId RT_CAT(rt_class_reg_, __LINE__) [[maybe_unused]] =          \
        ::rt::ClassRegistry::get().add<Cls>(#Cls __VA_OPT__(, ::rt::ArtNeeds __VA_ARGS__))
