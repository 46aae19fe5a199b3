/*
 * Turns the command line into an AppOptions value, and supplies what goes with it: saved presets,
 * the log path and the help text. parseAppOptions looks each flag up in one of two tables, one for
 * bare switches and one for flags with a value, whose entries write straight into the result, and
 * afterwards checks flags against each other. Bad input leaves as a UsageError whose message names
 * the flag. The scene table is read both to check --scene and to print the help, so it has to be
 * filled before either is called.
 */
#include "engine/app/app_options.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "engine/app/scene_loader.h"
#include "engine/app/server_url.h"
#include "engine/core/charconv.h"

namespace engine {

namespace {

// The result type sets the range: a value too big for T gets the same error as text that is no
// number. A leading '+' or space is refused, and so is a minus sign when T is unsigned, as for
// --seed.
template <class T>
T integer(const std::string& flag, const std::string& v) {
    T out{};
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // from_chars stops at the first character it cannot use and still reports success, so "12x"
    // yields 12 with `end` at the 'x'. Comparing `end` with the end of the text is what refuses
    // it.
    if (ec != std::errc() || end != v.data() + v.size())
        throw UsageError(flag + " expects a whole number, not \"" + v + "\"");
    return out;
}

// Joins the table's numbers for the --scene error, for example "0, 1, 2"; an empty table reads
// "none".
std::string sceneNumbers() {
    std::string out;
    for (auto& [number, file] : sceneTable()) out += (out.empty() ? "" : ", ") + std::to_string(number);
    return out.empty() ? "none" : out;
}

float seconds(const std::string& flag, const std::string& v) {
    double out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // from_chars accepts "nan" and "inf" as numbers. Both range comparisons are false for a NaN,
    // so without isfinite it would pass as a frame time.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out) || out <= 0 || out > 1)
        throw UsageError(flag + " expects seconds above 0 and at most 1, not \"" + v + "\"");
    return static_cast<float>(out);
}

// "KEY=VALUE": the key as the game spells it, the value a 32-bit whole number or else text. A
// number too big for the store is refused rather than kept as text the game would read as 0.
std::pair<std::string, SettingValue> preset(const std::string& flag, const std::string& v) {
    // Only the first '=' splits, so the value may hold more of them: "a=b=c" is key "a" with value
    // "b=c".
    const auto eq = v.find('=');
    if (eq == std::string::npos) throw UsageError(flag + " expects KEY=VALUE, not \"" + v + "\"");
    std::string key = v.substr(0, eq);
    std::string value = v.substr(eq + 1);
    if (key.empty()) throw UsageError(flag + " expects a key before the '=', not \"" + v + "\"");
    // The unsigned type matters: where char is signed, the bytes of a non-ASCII UTF-8 letter would
    // be negative, fall under ' ' and be refused.
    for (unsigned char c : key)
        if (c <= ' ' || c == 0x7f) throw UsageError(flag + " expects a key without spaces, not \"" + key + "\"");
    // The empty test comes first because value[0] is read next. The search skips a leading minus,
    // so a lone "-" would find no bad character and needs its own test. "-5" is a number; "1.5",
    // "+5" and an empty value stay text.
    const bool numeric = !value.empty() &&
                         value.find_first_not_of("0123456789", value[0] == '-' ? 1 : 0) == std::string::npos &&
                         value != "-";
    if (!numeric) return {key, value};
    std::int32_t n = 0;
    // Only digits with an optional minus get here, so the one way to fail is range: 2147483648 is
    // refused. Leading zeros are lost, so "007" is stored as 7.
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size())
        throw UsageError(flag + " " + key + ": " + value +
                         " does not fit a saved whole number (-2147483648 to 2147483647)");
    return {key, n};
}

}  // namespace

// Runs in three steps: build the tables, walk the arguments, then check combinations. The table
// entries hold references into the local `o`, so they must not outlive this call.
AppOptions parseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    using Setter = std::function<void(const std::string& flag, const std::string& value)>;
    const std::map<std::string, std::function<void()>> switches{
        {"--help", [&] { o.help = true; }},
        {"-h", [&] { o.help = true; }},
        {"--headless", [&] { o.headless = true; }},
        {"--touch", [&] { o.touch = true; }},
        {"--virtual-pad", [&] { o.virtualPad = true; }},
        {"--verbose", [&] { o.verbose = true; }},
    };
    // Makes a setter that stores the value unchanged. The reference it keeps is to a field of `o`,
    // not to anything local to this lambda.
    auto text = [](std::string& field) -> Setter {
        return [&field](const std::string&, const std::string& v) { field = v; };
    };
    const std::map<std::string, Setter> valued{
        {"--frames",
         [&](auto& f, auto& v) {
             o.frames = integer<long long>(f, v);
             // Parsing as a signed type lets -1 reach this test and get its own message. 0 is
             // accepted.
             if (*o.frames < 0) throw UsageError(f + " expects 0 or more frames");
         }},
        {"--frame-time", [&](auto& f, auto& v) { o.frameTime = seconds(f, v); }},
        {"--screenshot", text(o.screenshot)},
        {"--scene",
         [&](auto& f, auto& v) {
             o.scene = integer<int>(f, v);
             if (!sceneFileFor(o.scene))
                 throw UsageError(f + " expects one of the game's scene numbers (" + sceneNumbers() + "), not " + v);
         }},
        {"--scene-file", text(o.sceneFile)},
        {"--data-dir", text(o.dataDir)},
        {"--server",
         [&](auto& f, auto& v) {
             if (!isServerUrl(v)) throw UsageError(f + " expects an http:// or https:// address, not \"" + v + "\"");
             o.server = v;
         }},
        {"--seed", [&](auto& f, auto& v) { o.seed = integer<std::uint64_t>(f, v); }},
        {"--log", text(o.logFile)},
        {"--input", text(o.inputFile)},
        {"--trace", text(o.traceFile)},
        {"--watch", [&](auto&, auto& v) { o.watch.push_back(v); }},
        {"--set",
         [&](auto& f, auto& v) {
             auto p = preset(f, v);
             // --set may be repeated, but not for the same key: "--set a=1 --set a=2" is an error
             // rather than the last one winning.
             for (auto& [key, value] : o.presets)
                 if (key == p.first) throw UsageError(f + " " + key + " is given twice");
             o.presets.push_back(std::move(p));
         }},
    };

    // Flag names met so far, without their values. Besides finding repeats, it later tells whether
    // --scene was given.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        // Only arguments starting with "--" are split, so "-h=1" stays whole and ends as an
        // unknown flag. For "--set=a=1" the first '=' ends the flag and leaves "a=1" as the value.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Comes after the split so that "--seed=1 --seed 2" counts as a repeat. --watch and --set
        // are exempt because they add to lists.
        if (flag != "--watch" && flag != "--set" && !seen.insert(flag).second)
            throw UsageError(flag + " is given twice");
        if (auto s = switches.find(flag); s != switches.end()) {
            if (value) throw UsageError(flag + " takes no value");
            s->second();
            continue;
        }
        auto v = valued.find(flag);
        if (v == valued.end()) {
            if (flag.rfind("-", 0) == 0) throw UsageError("unknown flag " + flag);
            throw UsageError("unexpected argument \"" + flag + "\"");
        }
        if (!value) {
            if (i + 1 == args.size()) throw UsageError(flag + " needs a value");
            // The next argument is taken even if it starts with a dash, which "--log -" and
            // negative numbers rely on. Advancing `i` keeps it from being read again as a flag.
            value = args[++i];
        }
        // An empty field in AppOptions means "not given", and the checks below depend on that, so
        // "--input=" is refused here.
        if (value->empty()) throw UsageError(flag + " needs a value");
        v->second(flag, *value);
    }
    // Help skips the combination checks below, so "--help --watch Player" is fine, while an
    // unknown flag beside --help has already thrown.
    if (o.help) return o;

    // o.scene cannot tell whether the flag was used, since 0 is both its default and a scene
    // number one may ask for.
    if (seen.count("--scene") && !o.sceneFile.empty()) throw UsageError("give --scene or --scene-file, not both");
    if (!o.watch.empty() && o.traceFile.empty()) throw UsageError("--watch needs --trace");
    if (o.virtualPad && !o.headless) throw UsageError("--virtual-pad needs --headless (a window has real pads)");
    if (o.frameTime && !o.headless) throw UsageError("--frame-time needs --headless (a window runs on the clock)");
    // `frames` is tested for presence, not value, so "--frames 0" satisfies this.
    if (o.headless && !o.frames && o.inputFile.empty())
        throw UsageError("--headless needs --frames N or --input FILE to know when to stop");
    // A folder reads as an empty script (and a file as a data folder fails only at the first
    // save), so both would start a run that quietly does the wrong thing.
    std::error_code ec;
    // The error_code overloads report failure by returning false instead of throwing. A path that
    // does not exist passes both of these checks.
    if (!o.inputFile.empty() && std::filesystem::is_directory(o.inputFile, ec))
        throw UsageError("--input expects a script file, not the folder \"" + o.inputFile + "\"");
    if (!o.dataDir.empty() && std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec))
        throw UsageError("--data-dir expects a folder, not the file \"" + o.dataDir + "\"");
    return o;
}

void applyPresets(const AppOptions& options, SettingsStore& store) {
    for (auto& [key, value] : options.presets) {
        // get_if gives null when the value holds text, which selects the other branch; preset()
        // produces only these two kinds.
        if (auto* n = std::get_if<std::int32_t>(&value))
            store.setInt(key, *n);
        else
            store.setString(key, std::get<std::string>(value));
    }
}

// The folder comes from the `dataDir` argument; options.dataDir is not consulted and may be empty.
std::string logFilePath(const AppOptions& options, const std::string& dataDir) {
    if (options.logFile == "-") return "";
    if (!options.logFile.empty()) return options.logFile;
    return (std::filesystem::path(dataDir) / "bilgiyolu.log").string();
}

// Text in two halves with the scene list between them, built from the scene table at each call.
// The flags are written out by hand, so a change to the tables in parseAppOptions has to be
// repeated here. --check-content is described here but is in neither table, so parseAppOptions
// rejects it as unknown.
std::string usageText() {
    std::string scenes;
    for (auto& [number, file] : sceneTable())
        scenes += "                        " + std::to_string(number) + "  " + file + "\n";
    return R"(usage: bilgiyolu [flags]

Runs the game: scene 0 in a window unless told otherwise.

  --headless          no window: offscreen drawing, no sound, a fixed frame time
  --frames N          quit after N frames
  --frame-time S      headless frame time in seconds (default 1/60)
  --screenshot FILE   write a picture of the last frame as a PNG when the run ends (a
                      headless run draws only the pictures it takes)
  --scene N           start in scene N of the game's scenes:
)" + scenes +
           R"(  --scene-file PATH   start in this scene file instead
  --data-dir DIR      keep the settings in DIR (default $XDG_DATA_HOME/bilgiyolu)
  --server URL        the web service's base address (default $BILGIYOLU_SERVER,
                      else http://127.0.0.1:8421)
  --touch             act as a phone or tablet (on-screen controls)
  --virtual-pad       headless: the --input pad events press SDL's virtual game pad
  --seed N            seed the random numbers, for a reproducible run
  --log FILE          write the diagnostic log to FILE instead of bilgiyolu.log in the
                      data folder (a new one each run); "--log -": to standard error
  --verbose           the diagnostic log on standard error as well
  --input FILE        scripted input, one event a line ('#' starts a comment line):
                        <seconds> key <name> down|up
                            names: left right up down space escape return
                                   backspace tab delete home end f11, or a letter
                        <seconds> pointer <x> <y> down|move|up   (1280x720 UI pixels)
                        <seconds> text <utf8>
                        <seconds> pad <button> down|up   (a b x y back start up down
                                                          left right)
                        <seconds> pad stick <x> <y>      (left stick, -1 to 1, y down)
                        <seconds> focus lost
                      an event reaches the first frame that ends at least <seconds> into
                      the run (counted across scene loads)
  --trace FILE        write what a player would see and hear as JSON lines, each with
                      "frame" and "t": log lines, sounds, scene loads, objects switched on
                      and off, texts and pictures shown (a password only by its length),
                      the colours sprites are tinted with, the control the keys' focus
                      ring is round, settings written, web requests and their replies (no
                      host, no password fields), and at the end the position of every
                      --watch object.
                      "frame" (from 0) and "t" (seconds) run on across scene loads, on the
                      same clock as --input; a scene's load line carries the frame that
                      will be its first and the time its own clock starts from
  --watch NAME        end the trace with this object's world position (repeatable)
  --set KEY=VALUE     store a saved value in the data folder's settings before the first
                      scene loads (repeatable): a whole number as a number, anything else
                      as text, e.g. --set levelPointIndex=3 --set userName=Ayşe
  --help              show this text

  bilgiyolu --check-content [DIR] [--assets BUILT] [--report]
                      check the question banks and scenes of the content folder DIR
                      (default: the game's own), one line a finding; exit status 2 if any;
                      with --assets, also that the build's assets folder BUILT holds every
                      emoji picture and read-aloud clip the banks need; --report: also a
                      table of each level's kinds, right-answer buttons and pictures

A headless run needs --frames N or --input FILE: with --frames it stops after N frames,
with only --input it stops one second after the script's last event.
A window runs until it is closed (or --frames N frames have passed).

Exit status: 0 done; 2 bad flags, a bad scene file or a bad input script; 1 anything else
that stopped the run (no display, a screenshot that could not be written).
)";
}

}  // namespace engine
