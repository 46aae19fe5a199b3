// --log FILE: every line written while the file is open, each on its own line as it was logged.
#include "engine/app/log_file.h"

#include <gtest/gtest.h>

#include "app_test_files.h"
#include "engine/core/log.h"

namespace {

TEST(LogFile, GetsEveryLineWhileOpenAndRefusesAnUnwritablePath) {
    apptest::TempFolder dir;
    engine::setLogToStderr(false);
    {
        engine::LogFile file(dir / "game.log");
        engine::log("ilk satır");
        engine::log("");
        engine::log("last");
        EXPECT_EQ(apptest::readFile(dir / "game.log"), "ilk satır\n\nlast\n") << "flushed as written";
    }
    engine::log("after");
    engine::setLogToStderr(true);
    EXPECT_EQ(apptest::readFile(dir / "game.log"), "ilk satır\n\nlast\n");
    EXPECT_THROW(engine::LogFile(dir / "no/such/folder/x.log"), engine::LogFileError);
}

}  // namespace
