// A school computer without a GPU: SDL's OpenGL there is Mesa drawing on the processor, which
// costs several times what SDL's own software renderer does, so the game draws with the latter.
// Xvfb's OpenGL is that same Mesa driver (llvmpipe), so the real program in a real window on it
// shows the choice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/app/app_test_files.h"
#include "engine/io/image_codec.h"
#include "program_run.h"

namespace {

// An X server of its own for the test's lifetime, on a display number no other run takes.
class VirtualDisplay {
public:
    VirtualDisplay() {
        number_ = 200 + static_cast<int>(getpid() % 500);
        pid_ = fork();
        if (pid_ == 0) {
            const std::string display = ":" + std::to_string(number_);
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number_);
        for (int i = 0; i < 100 && !ready(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    std::string name() const { return ":" + std::to_string(number_); }
    bool up() const { return pid_ > 0 && ready("/tmp/.X11-unix/X" + std::to_string(number_)); }

private:
    static bool ready(const std::string& socket) {
        struct stat st {};
        return stat(socket.c_str(), &st) == 0;
    }
    int number_ = 0;
    pid_t pid_ = -1;
};

TEST(SoftwareDisplay, TheMenuIsDrawnBySdlsSoftwareRendererWhereOpenGlRunsOnTheProcessor) {
    VirtualDisplay display;
    ASSERT_TRUE(display.up()) << "Xvfb did not start (tools/setup.sh --tests installs it)";
    apptest::TempFolder dir;
    auto r = e2e::runGame({"--scene", "0", "--frames", "40", "--data-dir", dir / "data", "--log", dir / "log",
                           "--server", "http://127.0.0.1:1", "--screenshot", dir / "menu.png"},
                          // Mesa's driver, unloaded at exit, leaves a block the leak check cannot
                          // name or suppress; the other checks of a sanitizer build still run.
                          BILGIYOLU_SOURCE_DIR,
                          {{"DISPLAY", display.name()},
                           {"SDL_AUDIODRIVER", "dummy"},
                           {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}},
                          {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "SDL_RENDER_DRIVER"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = apptest::readFile(dir / "log");
    EXPECT_NE(log.find("the OpenGL driver draws on the processor (llvmpipe"), std::string::npos) << log;
    EXPECT_NE(log.find("drawing with SDL's software renderer"), std::string::npos) << log;
    // And it draws: the menu's picture is there, not a black window.
    const std::optional<engine::Image> picture = engine::loadImageFile(dir / "menu.png");
    ASSERT_TRUE(picture) << "no screenshot";
    const engine::Image& shot = *picture;
    int lit = 0;
    for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4)
        lit += shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2] > 60;
    EXPECT_GT(lit, shot.width * shot.height / 2);
}

}  // namespace
