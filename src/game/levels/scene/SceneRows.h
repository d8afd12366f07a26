#pragma once
#include <memory>
#include <string>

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
