// catgame: the desktop window, or the headless mode driven by a script.
#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "Icon.h"
#include "runtime/Desktop.h"
#include "runtime/DesktopNotifications.h"
#include "runtime/Render.h"
#include "runtime/Runtime.h"
#include "runtime/SaveFolder.h"
#include "runtime/SaveLock.h"
#include "runtime/Script.h"
#include "shell/ScriptScreens.h"

namespace {

const char* USAGE =
    "usage: catgame [options]\n"
    "  (no options)          open the game in a desktop window\n"
    "  --headless            run on the virtual clock with no window, reading script commands\n"
    "  --script FILE|-       script commands for --headless (default: standard input)\n"
    "  --save-dir DIR        where the local records live (default: per-user state folder)\n"
    "  --data-dir DIR        the game's data folder (default: the installed data)\n"
    "  --settings FILE       a JSON object of build settings (any bad entry: error, exit 2)\n"
    "  --seed N              seed of every random draw\n"
    "  --lang ID             the device language (e.g. en, de, zh-CN; default: the desktop's)\n"
    "  --ads available|none|fail   the simulated ad platform\n"
    "  --social done|cancelled|error   how the simulated social network answers\n"
    "  --clock-start MS      the wall clock's start, ms since 1970\n"
    "  --scale N             headless screenshots at N times 800 x 480 (default 1)\n"
    "Script commands: wait MS, tap X Y, tap-on NAME[/NAME...], drag X1 Y1 X2 Y2 [MS], settle,\n"
    "back, deactivate, activate, quit, screenshot FILE, dump FILE|-, screen CLASS   (# starts a comment)\n";

// The build's program reads the checkout's data; an installed one, the data installed beside it.
std::string defaultDataDir() {
    std::error_code ec;
    // The canonical path resolves symbolic links, so a link to the program still finds the data
    // beside the real file.
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return CATGAME_DATA_DIR;
    // The weak form accepts a path that doesn't exist, so a machine without the build folder
    // simply fails the comparison below and uses the installed data.
    auto built = std::filesystem::weakly_canonical(CATGAME_BUILD_BIN_DIR, ec);
    if (!ec && exe.parent_path() == built) return CATGAME_DATA_DIR;
    // Normalising works on the text alone: /opt/bin joined with a relative ../share/x becomes
    // /opt/share/x.
    return (exe.parent_path() / CATGAME_INSTALLED_DATA).lexically_normal().string();
}

// Accepts a string only when the number uses all of it: "12x" stops after 2 of 3 characters and
// gives false, though out already holds 12. Empty or overflowing text makes stoll throw, which
// also ends as false. Negative numbers pass, so callers check their own ranges.
bool parseInt(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Returns the exit code as well as printing, so main can write the message and leave in one
// statement.
int fail(const std::string& msg) {
    std::cerr << "catgame: " << msg << "\n";
    return 2;
}

// The signal's name for the log.
std::string stopLine(int sig) {
    const char* name = sig == SIGTERM ? "SIGTERM" : sig == SIGINT ? "SIGINT" : sig == SIGHUP ? "SIGHUP" : "a signal";
    return std::string("catgame: ") + name + " received; quitting";
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything starts a thread or SDL: a logout's SIGTERM quits as the close button does.
    rt::StopSignals::install();
    rt::RuntimeOptions opts;
    bool langGiven = false;
    bool headless = false;
    std::string script, settingsFile, socialAnswers;
    bool saveGiven = false;
    opts.saveDir = rt::defaultSaveDir();
    opts.dataDir = defaultDataDir();
    double shotScale = 1;
    opts.echoLog = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (a == "--headless") headless = true;
        else if (a == "--script") {
            if (!value(script)) return fail("--script needs a file or -");
        } else if (a == "--save-dir") {
            if (!value(opts.saveDir)) return fail("--save-dir needs a folder");
            saveGiven = true;
        } else if (a == "--data-dir") {
            if (!value(opts.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--settings") {
            if (!value(settingsFile)) return fail("--settings needs a file");
        } else if (a == "--seed") {
            if (!value(v) || !parseInt(v, n)) return fail("--seed needs a number");
            opts.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--lang") {
            if (!value(opts.lang) || opts.lang.empty()) return fail("--lang needs an id");
            langGiven = true;
        } else if (a == "--ads") {
            if (!value(v)) return fail("--ads needs available, none or fail");
            if (v == "available") opts.ads = rt::SimulatedAds::Mode::AVAILABLE;
            else if (v == "none") opts.ads = rt::SimulatedAds::Mode::NONE;
            else if (v == "fail") opts.ads = rt::SimulatedAds::Mode::FAIL;
            else return fail("--ads needs available, none or fail");
        } else if (a == "--social") {
            if (!value(socialAnswers) ||
                (socialAnswers != "done" && socialAnswers != "cancelled" && socialAnswers != "error"))
                return fail("--social needs done, cancelled or error");
        } else if (a == "--clock-start") {
            if (!value(v) || !parseInt(v, n) || n < 0) return fail("--clock-start needs milliseconds since 1970");
            opts.clockStart = n;
        } else if (a == "--scale") {
            if (!value(v) || !parseInt(v, n) || n < 1 || n > 8) return fail("--scale needs a whole number from 1 to 8");
            shotScale = static_cast<double>(n);
        } else {
            std::cerr << USAGE;
            return fail("unknown option '" + a + "'");
        }
    }
    if (!headless && !script.empty()) return fail("--script runs only with --headless");
    if (!langGiven) opts.lang = rt::desktopLanguage();
    if (!std::filesystem::is_directory(opts.dataDir)) return fail("no data folder at '" + opts.dataDir + "'");
    // Deleting the save folder to start over must not delete the game.
    if (rt::foldersOverlap(opts.saveDir, opts.dataDir))
        return fail("the save folder '" + opts.saveDir + "' is, holds or lies in the data folder '" + opts.dataDir +
                    "'; keep the records elsewhere (" + (saveGiven ? "--save-dir" : "XDG_STATE_HOME or --save-dir") +
                    ")");
    // Two programs on one save folder would interleave their writes: the second stops.
    rt::SaveLock saveLock;
    std::string lockError;
    bool held = saveLock.acquire(opts.saveDir, &lockError) == rt::SaveLock::Result::HELD;
    if (held && !saveGiven) {
        // Records that an earlier version kept at the old default place come along.
        auto adopted = rt::adoptRecords(rt::earlierSaveDir(), opts.saveDir, opts.dataDir);
        if (adopted.busy) {
            held = false;
            lockError = adopted.problem;
        }
    }
    if (!held) {
        std::cerr << "catgame: " << lockError << "; stopping.\n";
        if (!headless) rt::DesktopWindow::tell("Cat Game", "The game is already running.\n(" + lockError + ")");
        return 1;
    }

    opts.realSound = !headless;
    rt::Runtime runtime(opts);
    if (!settingsFile.empty()) {
        auto problems = runtime.settings().loadFile(settingsFile);
        for (auto& p : problems) std::cerr << "catgame: error: " << p << "\n";
        if (!problems.empty()) return fail("the settings file has errors; the game did not start");
    }
    runtime.settings().applyEnvironment();
    runtime.platform().device->version = runtime.settings().get("app_version");
    runtime.platform().device->launchBrowser = !headless;
    if (!socialAnswers.empty()) runtime.platform().social->setAnswers(socialAnswers);
    if (headless && opts.clockStart < 0) runtime.wallClock().set(runtime.wallClock().now());
    rt::Renderer::initFonts();

    if (!headless) {
        rt::DesktopWindow window;
        std::string why;
        if (!window.open(&why)) {
            std::cerr << "catgame: cannot open a window (" << why << ").\n"
                      << "Without a display, run the game headless: catgame --headless --script FILE\n"
                      << "(see catgame --help for the script commands).\n";
            return 1;
        }
        window.setIcon(catgame::drawIcon(64));
        auto notices = rt::DesktopNotifications::forWindow([&window] { window.raise(); });
        rt::DesktopNotifications& desktop = *notices;
        runtime.platform().notifications = std::move(notices);
        if (!runtime.start("Main")) return 1;
        window.run();
        if (int sig = rt::StopSignals::received()) rt::log(stopLine(sig));
        desktop.setRaiseWindow(nullptr);  // the window goes before the runtime
        return runtime.app().exitCode();
    }

    if (!runtime.start("Main")) return 1;
    int fd = STDIN_FILENO;
    if (!script.empty() && script != "-") {
        // Not blocking: the reader waits for a named pipe's writer, and a stop signal ends the wait.
        fd = ::open(script.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return fail("cannot read the script '" + script + "'");
    }
    rt::LineReader in(fd);
    rt::ScriptRunner runner(runtime, std::cout);
    runner.showScreen = showScreenForScript;
    runner.setScreenshotScale(shotScale);
    std::string line;
    int lineNo = 0;
    while (!runner.quit() && !runtime.app().exitRequested() && in.next(line)) {
        ++lineNo;
        std::string error;
        if (!runner.run(line, error)) {
            std::cerr << "catgame: script line " << lineNo << ": " << error << "\n  " << line << "\n";
            return 2;
        }
    }
    if (int sig = rt::StopSignals::received()) {
        rt::log(stopLine(sig));
        runtime.app().exit();
    }
    std::cout.flush();
    return runtime.app().exitCode();
}
