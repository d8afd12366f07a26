#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/Registry.h"

// Registers one class per row of a scene family, named by the row's id and made by
// make(row) (which returns a shared_ptr to the family's scene class); needs(row) tells
// what its art must give. A new scene of the family is then one more row.
template <class Rows, class Id, class Make, class Needs>
bool registerSceneRows(const Rows& rows, Id idOf, Make make, Needs needs) {
    for (const auto& row : rows) {
        const auto* r = &row;  // the rows are static tables: they outlive the registry's factories
        rt::ClassRegistry::get().add(
            std::string(idOf(row)), [r, make] { return std::static_pointer_cast<rt::DisplayObject>(make(*r)); },
            needs(row));
    }
    return true;
}

// The row of a level id among a family's rows; nullptr when there is none.
template <class Rows> auto findSceneRow(Rows& rows, const std::string& id) -> decltype(&*rows.begin()) {
    for (auto& r : rows)
        if (id == r.id) return &r;
    return nullptr;
}

// The level ids of a family's rows, in table order.
template <class Rows> std::vector<std::string> sceneRowIds(const Rows& rows) {
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r.id);
    return ids;
}
