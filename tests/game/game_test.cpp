#include "game_test.h"

#include <cstdlib>
#include <filesystem>

#include "engine/app/input_script.h"
#include "engine/core/random.h"
#include "engine/io/settings_store.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"

namespace fs = std::filesystem;

void GameTest::SetUp() {
    engine::setLogToStderr(false);
    auto tmpl = (fs::temp_directory_path() / "bilgiyolu-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dataDir = tmpl;
    // What the program does at its start; a test may point numbers at fixtures afterwards.
    SceneNumbers::install();
    startEngine(false);
    // A device past its first level start, which reloads the level scene once and stores a level
    // point: only the tests of that start begin from a fresh device. A test stores the level.
    engine::settings().setInt(SavedState::resetScene, 1);
    engine::settings().setInt(SavedState::levelPointIndex, 1);
    engine::seedRandom(1);
    logs = std::make_unique<engine::LogCapture>();
    soundListener_ = engine::addSoundListener([this](const engine::SoundEvent& e) { sounds.push_back(e); });
}

void GameTest::startEngine(bool draw) {
    eng.reset();
    engine::EngineOptions options;
    options.headless = true;
    options.draw = draw;
    options.dataDir = dataDir;
    options.frameTime = dt;
    eng = std::make_unique<engine::Engine>(options);
}

void GameTest::TearDown() {
    eng.reset();
    SceneNumbers::install();
    engine::removeSoundListener(soundListener_);
    logs.reset();
    engine::input().clear();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    engine::setLogToStderr(true);
}

std::string GameTest::fixture(const std::string& name) {
    return std::string(BILGIYOLU_SOURCE_DIR) + "/tests/game/fixtures/" + name;
}

void GameTest::load(const std::string& name) { eng->loadScenePath(fixture(name)); }

void GameTest::frames(int n) { eng->step(n); }

void GameTest::key(engine::Key k, bool down, double after) {
    engine::InputScript script;
    engine::InputEvent e;
    e.time = after;
    e.kind = down ? engine::InputEvent::Kind::keyDown : engine::InputEvent::Kind::keyUp;
    e.key = {k, 0};
    script.add(e);
    eng->addInput(script);
}

// An event reaches the first frame that ends at or after its time: at once means the next frame,
// and half a frame later the one after.
void GameTest::hold(engine::Key k) { key(k, true, 0); }
void GameTest::release(engine::Key k) { key(k, false, 0); }
void GameTest::tap(engine::Key k) {
    key(k, true, 0);
    key(k, false, 1.5 * dt);
}

void GameTest::click(const std::string& name) {
    for (auto kind : {engine::InputEvent::Kind::pointerDown, engine::InputEvent::Kind::pointerUp}) pointer(name, kind);
}

void GameTest::pointer(const std::string& name, engine::InputEvent::Kind kind) {
    const engine::Vec3 p = position(name);
    engine::InputScript script;
    engine::InputEvent e;
    e.kind = kind;
    e.point = {p.x, p.y};
    script.add(e);
    eng->addInput(script);
    frames(1);
}

engine::GameObject& GameTest::object(const std::string& name) {
    engine::GameObject* o = scene->findAny(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

int GameTest::plays(const std::string& clip) const {
    int n = 0;
    for (auto& e : sounds) n += e.play && e.clip == clip;
    return n;
}
