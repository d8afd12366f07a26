// The store's records: any text in a record's fields must give a working store that keeps
// what it cannot read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "comms/LocallyStoredData.h"
#include "runtime/Runtime.h"

namespace {
rt::Runtime& runtime() {
    static std::unique_ptr<rt::Runtime> r = [] {
        rt::RuntimeOptions o;
        o.loadArt = false;
        o.saveDir =
            (std::filesystem::temp_directory_path() / ("catgame-fuzz-store-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(o.saveDir);
        rt::Log::get().setEcho(false);
        return std::make_unique<rt::Runtime>(o);
    }();
    return *r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    (void)LocallyStoredData::parseMap(text);
    (void)storedNumber(nlohmann::json(text));

    auto& rec = runtime().storage().record("fuzz");
    rec.data.clear();
    rec.data["key_value"] = text;
    rec.data["complex_arr"] = text;
    LocallyStoredData store("fuzz");
    nlohmann::json v = store.read("key_value", "hints");
    (void)storedNumber(v);
    store.write("hints", 1);
    if (store.read("key_value", "hints") != nlohmann::json(1)) __builtin_trap();
    // Text that was not a readable map is kept aside, whole.
    if (!LocallyStoredData::parseMap(text) && rec.data["key_value.broken"] != text) __builtin_trap();
    rt::Log::get().clear();
    return 0;
}
