#include "engine/app/app.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/app/app_options.h"
#include "engine/app/engine.h"
#include "engine/app/input_script.h"
#include "engine/app/log_file.h"
#include "engine/app/scene_file.h"
#include "engine/app/server_url.h"
#include "engine/app/trace_writer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/io/image_codec.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"

namespace engine {

namespace {

constexpr int statusFailed = 1;
constexpr int statusBadInput = 2;
// With only an input script, a headless run goes on this long after its last event, so what
// the last event set off can still be seen.
constexpr double afterLastEvent = 1.0;

InputScript readInputScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return InputScript::parse(text.str(), path);
}

void writeScreenshot(const Image& shot, const std::string& path) {
    if (shot.empty()) throw std::runtime_error("no frame was drawn, so there is no screenshot for \"" + path + "\"");
    Bytes png = encodePng(shot);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write the screenshot \"" + path + "\"");
}

// The diagnostic log goes to a file, so a player's terminal stays quiet; standard error only
// when asked. A data folder that cannot hold the default file is no reason not to play: the log
// then goes to standard error, saying so once.
std::unique_ptr<LogFile> openLog(const AppOptions& o) {
    const std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    const std::string path = logFilePath(o, dataDir);
    setLogToStderr(o.verbose || path.empty());
    if (path.empty()) return nullptr;
    if (!o.logFile.empty()) return std::make_unique<LogFile>(path);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    try {
        return std::make_unique<LogFile>(path);
    } catch (const LogFileError& e) {
        setLogToStderr(true);
        log(std::string(e.what()) + "; the log goes to standard error");
        return nullptr;
    }
}

int runLogged(const AppOptions& o);

int run(const AppOptions& o) {
    std::unique_ptr<LogFile> logFile = openLog(o);
    try {
        return runLogged(o);
    } catch (const std::exception& e) {
        // Why the game ended belongs in its log too; the terminal gets it from runApp, once.
        if (logFile) {
            setLogToStderr(false);
            log(e.what());
        }
        throw;
    }
}

int runLogged(const AppOptions& o) {
    InputScript script;
    if (!o.inputFile.empty()) script = readInputScript(o.inputFile);

    if (o.seed) seedRandom(*o.seed);
    setTouchMode(o.touch);
    setServerUrl(o.server);

    EngineOptions eo;
    eo.headless = o.headless;
    // What a headless run shows is its trace and its last picture; the frames between are not seen.
    eo.drawOnDemand = o.headless;
    eo.dataDir = o.dataDir;
    if (o.frameTime) eo.frameTime = *o.frameTime;
    eo.tracePath = o.traceFile;
    eo.watch = o.watch;
    eo.virtualPad = o.virtualPad;
    // Stored before the engine opens the store (and the trace listens): the run starts from them
    // as from values an earlier run left, and the trace shows only what the game itself writes.
    if (!o.presets.empty()) {
        SettingsStore presets(o.dataDir.empty() ? defaultDataDir() : o.dataDir);
        applyPresets(o, presets);
    }
    Engine eng(eo);
    eng.addInput(script);
    if (!o.sceneFile.empty())
        eng.loadScenePath(o.sceneFile);
    else
        eng.loadScene(o.scene);

    const double stopAt = script.lastTime() + afterLastEvent;
    for (long long n = 0;; ++n) {
        if (o.frames && n >= *o.frames) break;
        if (eng.quitRequested()) break;
        if (o.headless && !o.frames && eng.runClock().time() >= stopAt - 1e-6) break;
        eng.frame();
    }
    Image shot;
    if (!o.screenshot.empty()) shot = eng.capture();
    eng.quit();
    if (!o.screenshot.empty()) writeScreenshot(shot, o.screenshot);
    return 0;
}

}  // namespace

int runApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    try {
        options = parseAppOptions(args);
    } catch (const UsageError& e) {
        std::cerr << "bilgiyolu: " << e.what() << "\n\n" << usageText();
        return statusBadInput;
    }
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    try {
        return run(options);
    } catch (const SceneFileError& e) {
        std::cerr << e.what() << '\n';
        return statusBadInput;
    } catch (const InputScriptError& e) {
        std::cerr << e.what() << '\n';
        return statusBadInput;
    } catch (const TraceError& e) {
        std::cerr << "bilgiyolu: " << e.what() << '\n';
        return statusBadInput;
    } catch (const LogFileError& e) {
        std::cerr << "bilgiyolu: " << e.what() << '\n';
        return statusBadInput;
    } catch (const std::exception& e) {
        std::cerr << "bilgiyolu: " << e.what() << '\n';
        return statusFailed;
    }
}

}  // namespace engine
