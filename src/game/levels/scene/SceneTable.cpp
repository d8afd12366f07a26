#include "levels/scene/SceneTable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/Loader.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"

// ---- RowFields ---------------------------------------------------------------------------

RowFields::RowFields(const nlohmann::json& object, std::string where) : j_(object), where_(std::move(where)) {
    // Both keys count as known from the start, so problem() does not report them; the id is read
    // by readRows(), outside this class.
    seen_ = {"id", "art"};  // the art field is the art generators' own
}

// Marks the key as known even when it is absent, so that problem() reports just the keys no reader
// asked for. A key holding JSON null is still returned, and the typed readers then call it bad.
const nlohmann::json* RowFields::take(const char* key) {
    seen_.insert(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
}

void RowFields::bad(const char* key) {
    if (problem_.empty()) problem_ = where_ + " has a bad '" + key + "'";
}

// Does not mark the key: a field tested here but never read still counts as unknown.
bool RowFields::has(const char* key) const { return j_.contains(key); }

void RowFields::text(const char* key, std::string& out) {
    if (const auto* v = take(key)) {
        if (v->is_string()) out = v->get<std::string>();
        else bad(key);
    }
}

void RowFields::flag(const char* key, bool& out) {
    if (const auto* v = take(key)) {
        if (v->is_boolean()) out = v->get<bool>();
        else bad(key);
    }
}

void RowFields::whole(const char* key, int& out, int lo, int hi) {
    if (const auto* v = take(key)) {
        // The range is tested before narrowing to int, so 3000000000 is bad rather than wrapped.
        // 2.0 is bad too, since JSON parsing makes it a floating-point number.
        if (v->is_number_integer() && v->get<long long>() >= lo && v->get<long long>() <= hi) out = v->get<int>();
        else bad(key);
    }
}

void RowFields::number(const char* key, double& out) {
    if (const auto* v = take(key)) {
        if (v->is_number()) out = v->get<double>();
        else bad(key);
    }
}

void RowFields::texts(const char* key, std::vector<std::string>& out) {
    const auto* v = take(key);
    if (!v) return;
    std::vector<std::string> read;
    // A value that is not an array is swapped for an array holding one null, which fails the
    // string test, so both faults end in bad(). The result is moved to out after the loop, so a
    // bad list leaves the default whole.
    for (const auto& s : v->is_array() ? *v : nlohmann::json::array({nullptr})) {
        if (!s.is_string()) return bad(key);
        read.push_back(s.get<std::string>());
    }
    out = std::move(read);
}

void RowFields::wholes(const char* key, std::vector<int>& out) {
    const auto* v = take(key);
    if (!v) return;
    std::vector<int> read;
    for (const auto& n : v->is_array() ? *v : nlohmann::json::array({nullptr})) {
        if (!n.is_number_integer() || n.get<long long>() < INT_MIN || n.get<long long>() > INT_MAX) return bad(key);
        read.push_back(n.get<int>());
    }
    out = std::move(read);
}

// Gives -1 for an absent key and for a bad one, and pick() then keeps the default; only the bad
// one records a problem.
int RowFields::pickIndex(const char* key, const std::vector<std::string>& known) {
    const auto* v = take(key);
    if (!v) return -1;
    if (v->is_string())
        for (size_t i = 0; i < known.size(); ++i)
            if (known[i] == v->get<std::string>()) return static_cast<int>(i);
    bad(key);
    return -1;
}

void RowFields::each(const char* key, const std::function<void(RowFields&)>& read) {
    const auto* v = take(key);
    if (!v) return;
    if (!v->is_array()) return bad(key);
    int n = 0;
    for (const auto& item : *v) {
        // Items count from 1: the second object under "parts" in row 'X' is named "row 'X' parts
        // 2".
        std::string where = where_ + " " + key + " " + std::to_string(++n);
        if (!item.is_object()) {
            if (problem_.empty()) problem_ = where + " is not an object";
            return;
        }
        RowFields inner(item, where);
        // Inside a nested object "id" and "art" have no exemption; they are unknown fields unless
        // read takes them.
        inner.seen_.clear();
        read(inner);
        if (problem_.empty()) problem_ = inner.problem();
    }
}

void RowFields::fail(const std::string& what) {
    if (!problem_.empty()) return;
    // Call fail() after reading all the fields, since keys not yet taken look unknown here. With
    // {"id": "X", "clp": "a"}, a complaint about a missing clip becomes "row 'X' has an unknown
    // field 'clp'".
    problem_ = problem();  // an unknown field is the likelier cause
    if (problem_.empty()) problem_ = where_ + " " + what;
}

std::string RowFields::problem() const {
    if (!problem_.empty()) return problem_;
    for (const auto& [key, v] : j_.items())
        if (!seen_.count(key)) return where_ + " has an unknown field '" + key + "'";
    return {};
}

// ---- SceneTableBase ----------------------------------------------------------------------

SceneTableBase::SceneTableBase(std::string file) : file_(std::move(file)) {}

std::vector<std::string> SceneTableBase::readRows(const std::string& text, const std::string& source,
                                                  const std::function<void(RowFields&, const std::string&)>& read) {
    std::vector<std::string> problems;
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, so broken or empty text ends in the message below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        problems.push_back(source + ": not a scene table (an object with a \"scenes\" array)");
        return problems;
    }
    for (const auto& j : doc["scenes"]) {
        std::string problem;
        if (!j.is_object()) problem = "a row is not an object";
        else if (!j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty())
            problem = "a row has no id";
        else {
            std::string id = j["id"].get<std::string>();
            RowFields fields(j, "row '" + id + "'");
            read(fields, id);
            problem = fields.problem();
        }
        if (!problem.empty()) problems.push_back(source + ": " + problem + "; the row is left out");
    }
    return problems;
}

// Looks in registered_ as well, so that on a reload the table's own classes from the previous load
// do not count as taken.
bool SceneTableBase::takenByCode(const std::string& id) const {
    return rt::ClassRegistry::get().find(id) &&
           std::find(registered_.begin(), registered_.end(), id) == registered_.end();
}

void SceneTableBase::registerClasses(std::vector<Made> made, std::vector<Made> described) {
    auto& registry = rt::ClassRegistry::get();
    for (auto& d : described) {
        rt::ClassId cls = registry.find(d.id);
        if (!cls) continue;
        // After one load the class carries needs that came from this table, so needs alone no
        // longer show whether the code declared its own. described_ settles that and lets a reload
        // update them.
        bool ours = std::find(described_.begin(), described_.end(), d.id) != described_.end();
        const rt::ArtNeeds& own = cls->needs;
        if (!ours && (own.minFrames || !own.labels.empty() || !own.children.empty())) continue;
        registry.setNeeds(d.id, std::move(d.needs));
        if (!ours) described_.push_back(d.id);
    }
    std::vector<std::string> names;
    for (auto& m : made) {
        registry.add(m.id, std::move(m.factory), std::move(m.needs));
        names.push_back(m.id);
    }
    // Drops just the classes the new table no longer makes: with A and B registered before and B
    // and C made now, B and C are added above and A is removed.
    for (const auto& old : registered_)
        if (std::find(names.begin(), names.end(), old) == names.end()) registry.remove(old);
    registered_ = std::move(names);
}

std::vector<std::string> SceneTableBase::readFile(
    const rt::Loader& loader,
    const std::function<std::vector<std::string>(const std::string&, const std::string&)>& read) {
    std::string text, error;
    if (!loader.readNow(file_, text, &error)) {
        std::vector<std::string> problems = read("", file_);
        problems.front() = file_ + ": cannot be read (" + error + ")";
        return problems;
    }
    return read(text, file_);
}

std::vector<std::string> SceneTableBase::readDefault(
    const std::function<std::vector<std::string>(const rt::Loader&)>& read) {
    auto problems = rt::Runtime::exists() ? read(rt::Runtime::get().loader()) : read(rt::Loader(CATGAME_DATA_DIR));
    // Logged here because SceneTable::rows() drops the returned list.
    for (const auto& p : problems) rt::log("data: " + p);
    return problems;
}
