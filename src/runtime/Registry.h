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
class Loader;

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

    // Makes the object only (the caller places it, then calls rt::finishConstruction).
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;

    template <class T> ClassId add(const std::string& name, ArtNeeds needs = {}) {
        ClassInfo* info = put(
            name, [] { return std::static_pointer_cast<DisplayObject>(std::make_shared<T>()); }, std::move(needs));
        info->type = typeid(T);
        byType_[typeid(T)] = info;
        return info;
    }
    // A class made by a factory: one C++ type may serve many names (a family's data rows).
    // A name registered again keeps its identity and takes the new factory and needs.
    ClassId add(const std::string& name, Factory allocate, ArtNeeds needs = {}) {
        return put(name, std::move(allocate), std::move(needs));
    }
    // Drops a class made by a factory (a row gone from its table).
    void remove(const std::string& name);
    // What the art of a class registered elsewhere must give, as a data table describes it.
    void setNeeds(const std::string& name, ArtNeeds needs);
    // A family's rows read from the data folder: each runtime loads every table before its art.
    // The loader returns its problems (a missing or broken file), one line each.
    using Table = std::function<std::vector<std::string>(const Loader&)>;
    void addTable(Table table) { tables_.push_back(std::move(table)); }
    std::vector<std::string> loadTables(const Loader& loader) const;
    // Classes that the loaded art names (a family's symbols of one kind, adding no code):
    // each runtime registers them once its art is read, before the art is checked.
    using ArtClasses = std::function<void(const ArtLibrary&)>;
    void addArtClasses(ArtClasses classes) { artClasses_.push_back(std::move(classes)); }
    void loadArtClasses(const ArtLibrary& art) const;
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
    ClassInfo* put(const std::string& name, Factory allocate, ArtNeeds needs);
    std::map<std::string, std::unique_ptr<ClassInfo>> byName_;
    std::vector<Table> tables_;
    std::vector<ArtClasses> artClasses_;
    std::map<std::type_index, ClassId> byType_;
};

template <class T> ClassId classOf() { return ClassRegistry::get().of<T>(); }

// The class identity of a live object (nullptr when it is not a registered class).
ClassId classOfObject(const DisplayObject* obj);

}  // namespace rt

#define RT_CAT2(a, b) a##b
#define RT_CAT(a, b) RT_CAT2(a, b)
// Registers a class under its own name: RT_REGISTER_CLASS(HomeToyShelf). A class that reads its
// art declares what it reads in an rt::ArtContract and registers with RT_REGISTER_CLASS_ART.
#define RT_REGISTER_CLASS(Cls)                                 \
    static const ::rt::ClassId RT_CAT(rt_class_reg_, __LINE__) \
        [[maybe_unused]] = ::rt::ClassRegistry::get().add<Cls>(#Cls)
