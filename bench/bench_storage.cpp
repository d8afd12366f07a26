// A record write as the game store does it on every change: the whole map, made durable.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/Storage.h"

namespace {

// Times flushing one record to disk in a fresh temporary folder, with a map whose list length is
// the benchmark's argument. The folder is made first, and an empty name means that failed and
// skips the run; it is removed at the end.
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "catgame-bench-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp needs a terminated, writable buffer because it replaces the X characters in place.
    buf.push_back('\0');
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

void BM_RecordFlush(benchmark::State& state) {
    const std::string dir = makeTempDir();
    if (dir.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        rt::Storage storage(dir + "/save");
        auto& rec = storage.record("zqv2");
        // About the size of a played-through game store.
        std::string map =
            "{\"eula_accepted\":\"true\",\"configured\":true,\"hints\":3,\"l\":2,\"t_life\":1700000000000,"
            "\"locked_ep\":[false,false,false,true,true,true,true,true,true,true,true,true,true,true,true],"
            "\"toys\":[";
        for (int i = 0; i < static_cast<int>(state.range(0)); ++i) map += (i ? "," : "") + std::string("\"locked\"");
        map += "]}";
        rec.data["complex_arr"] = "{}";
        int n = 0;
        for (auto _ : state) {
            rec.data["key_value"] = map + std::to_string(n++);
            if (!rec.flush()) state.SkipWithError("flush failed");
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(map.size()));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_RecordFlush)->Arg(14)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
