// A record file of any bytes: it is read (bad UTF-8 replaced) or set aside, and what was read
// is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "runtime/Log.h"
#include "runtime/Storage.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir =
        (fs::temp_directory_path() / ("catgame-fuzz-record-" + std::to_string(getpid()))).string();
    rt::Log::get().setEcho(false);
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    std::ofstream(dir + "/r.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::map<std::string, std::string> read;
    {
        rt::Storage storage(dir);
        auto& rec = storage.record("r");
        read = rec.data;
        if (!fs::exists(dir + "/r.json") && !read.empty()) __builtin_trap();  // set aside: starts empty
        if (!rec.flush()) __builtin_trap();
    }
    rt::Storage again(dir);
    if (again.record("r").data != read) __builtin_trap();
    rt::Log::get().clear();
    return 0;
}
