#include "game_test.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/random.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/app/scene_file.h"
#include "engine/io/settings_store.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"

namespace fs = std::filesystem;

void GameTest::SetUp() {
    engine::resetTime();
    engine::resetStatics();
    engine::seedRandom(1);
    engine::input().clear();
    engine::setLogToStderr(false);
    auto tmpl = (fs::temp_directory_path() / "bilgiyolu-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dataDir = tmpl;
    engine::openSettings(dataDir);
    logs = std::make_unique<engine::LogCapture>();
    soundListener_ = engine::addSoundListener([this](const engine::SoundEvent& e) { sounds.push_back(e); });
}

void GameTest::TearDown() {
    if (scene) scene->unload();
    engine::setCurrentScene(nullptr);
    scene.reset();
    engine::removeSoundListener(soundListener_);
    logs.reset();
    engine::input().clear();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    engine::setLogToStderr(true);
}

void GameTest::load(const std::string& name) {
    if (scene) scene->unload();
    scene = std::make_unique<engine::Scene>(name);
    scene->addSystem(std::make_unique<engine::PhysicsWorld>(*scene));
    scene->addSystem(std::make_unique<engine::UiSystem>(*scene));
    engine::setCurrentScene(scene.get());
    engine::loadSceneFile(*scene, std::string(BILGIYOLU_SOURCE_DIR) + "/tests/game/fixtures/" + name);
}

void GameTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::input().beginFrame();
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->frame == 0) {
                if (it->down) engine::input().keyDown({it->key, 0});
                else engine::input().keyUp({it->key, 0});
                it = pending_.erase(it);
            } else {
                --it->frame;
                ++it;
            }
        }
        scene->frame(dt);
    }
}

void GameTest::hold(engine::Key k) { pending_.push_back({k, true, 0}); }
void GameTest::release(engine::Key k) { pending_.push_back({k, false, 0}); }
void GameTest::tap(engine::Key k) {
    pending_.push_back({k, true, 0});
    pending_.push_back({k, false, 1});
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
