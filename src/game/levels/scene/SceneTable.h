#pragma once
#include <climits>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "runtime/Registry.h"

namespace rt {
class Loader;
}

// The fields of one row of a scene table, read by name. A field that is absent keeps the
// row's default; the first bad or unknown field is the row's problem.
class RowFields {
public:
    RowFields(const nlohmann::json& object, std::string where);

    void text(const char* key, std::string& out);
    void flag(const char* key, bool& out);
    void whole(const char* key, int& out, int lo = INT_MIN, int hi = INT_MAX);
    void number(const char* key, double& out);
    void texts(const char* key, std::vector<std::string>& out);
    void wholes(const char* key, std::vector<int>& out);
    // A text field naming one of a set of values.
    template <class E> void pick(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        std::vector<std::string> known;
        for (const auto& n : names) known.emplace_back(n.first);
        int i = pickIndex(key, known);
        if (i >= 0) out = (names.begin() + i)->second;
    }
    // Each object of an array field, read by fields of its own ("<row> <key> <n>" in problems).
    void each(const char* key, const std::function<void(RowFields&)>& read);
    bool has(const char* key) const;
    // A problem of the row's own sense (a field that contradicts another).
    void fail(const std::string& what);
    // The first problem ("row 'X' has a bad 'k'"); empty when the row is sound.
    std::string problem() const;

private:
    const nlohmann::json* take(const char* key);
    void bad(const char* key);
    int pickIndex(const char* key, const std::vector<std::string>& known);

    const nlohmann::json& j_;
    std::string where_;
    std::set<std::string> seen_;
    std::string problem_;
};

// The rows of one scene family, read from a table in the data folder
// ({"scenes": [{"id": ..., ...}, ...]}); each runtime reads its own data folder's table and
// registers one class per row, named by its id. A new scene of the family is one more row.
class SceneTableBase {
public:
    struct Made {
        std::string id;
        rt::ClassRegistry::Factory factory;
        rt::ArtNeeds needs;
    };

protected:
    explicit SceneTableBase(std::string file);
    // Reads the table's rows: read(fields, id) reads one row after its id; a row whose fields
    // then have a problem is left out.
    std::vector<std::string> readRows(const std::string& text, const std::string& source,
                                      const std::function<void(RowFields&, const std::string&)>& read);
    // Registers the made classes; classes this table made before and did not make now go. The
    // described rows are classes of code of their own: a class that declares no needs of its own
    // takes its row's.
    void registerClasses(std::vector<Made> made, std::vector<Made> described);
    // A class of that name that this table did not make (a scene or screen with code of its own).
    bool takenByCode(const std::string& id) const;
    // The table of the running runtime's data folder, else the default one, for rows asked for
    // before any runtime (a test's list of cases, a class's needs).
    std::vector<std::string> readFile(
        const rt::Loader& loader,
        const std::function<std::vector<std::string>(const std::string&, const std::string&)>& read);
    std::vector<std::string> readDefault(const std::function<std::vector<std::string>(const rt::Loader&)>& read);

    std::string file_;

private:
    std::vector<std::string> registered_;
    std::vector<std::string> described_;  // the classes of code whose needs this table gave
};

// Each family has one, defined by its source and declared in its header
// (extern SceneTable<TileRow> tileScenes;): its rows, a row by id, their ids, and a table
// read in place of the shipped one.
template <class Row> class SceneTable : public SceneTableBase {
public:
    struct Family {
        std::string file;                                                    // e.g. "levels/tile.json"
        std::function<void(RowFields&, Row&)> read;                          // the row's fields after its id
        std::function<std::shared_ptr<rt::DisplayObject>(const Row&)> make;  // the row's scene
        std::function<rt::ArtNeeds(const Row&)> needs = [](const Row&) { return rt::ArtNeeds{}; };
        // false: the row describes a class of code of its own (its needs only)
        std::function<bool(const Row&)> hasClass = [](const Row&) { return true; };
    };

    // A family's table lives for the program and is read by every runtime; a test's table is
    // read only when it calls load.
    enum class Reads { EVERY_RUNTIME, ON_CALL };
    explicit SceneTable(Family family, Reads reads = Reads::EVERY_RUNTIME)
        : SceneTableBase(family.file), f_(std::move(family)) {
        if (reads == Reads::EVERY_RUNTIME)
            rt::ClassRegistry::get().addTable([this](const rt::Loader& loader) { return load(loader); });
    }
    SceneTable(const SceneTable&) = delete;
    SceneTable& operator=(const SceneTable&) = delete;

    // The rows in table order.
    const std::vector<Row>& rows() {
        if (!loaded_) readDefault([this](const rt::Loader& l) { return readFile(l, reader(false)); });
        return rows_;
    }
    const Row* find(const std::string& id) {
        for (const auto& r : rows())
            if (r.id == id) return &r;
        return nullptr;
    }
    std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (const auto& r : rows()) out.push_back(r.id);
        return out;
    }
    // Reads a table and registers its classes; returns its problems: a row that is not sound
    // is left out, a file that is not a table leaves no rows.
    std::vector<std::string> load(const std::string& text, const std::string& source) {
        return reader(true)(text, source);
    }
    std::vector<std::string> load(const rt::Loader& loader) { return readFile(loader, reader(true)); }

private:
    std::function<std::vector<std::string>(const std::string&, const std::string&)> reader(bool makeClasses) {
        return [this, makeClasses](const std::string& text, const std::string& source) {
            std::vector<Row> rows;
            auto problems = readRows(text, source, [&](RowFields& fields, const std::string& id) {
                Row row;
                row.id = id;
                f_.read(fields, row);
                for (const auto& r : rows)
                    if (r.id == id) fields.fail("is there twice");
                if (makeClasses && fields.problem().empty() && f_.hasClass(row) && takenByCode(id))
                    fields.fail("names a class of other code");
                if (fields.problem().empty()) rows.push_back(std::move(row));
            });
            rows_ = std::move(rows);
            loaded_ = true;
            if (makeClasses) {
                std::vector<Made> made, described;
                for (const auto& r : rows_) {
                    if (!f_.hasClass(r)) {
                        described.push_back({r.id, nullptr, f_.needs(r)});
                        continue;
                    }
                    auto make = f_.make;
                    made.push_back({r.id, [make, r] { return make(r); }, f_.needs(r)});
                }
                registerClasses(std::move(made), std::move(described));
            }
            return problems;
        };
    }

    Family f_;
    std::vector<Row> rows_;
    bool loaded_ = false;
};
