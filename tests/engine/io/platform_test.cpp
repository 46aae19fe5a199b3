// The platform's identity, and touch mode making the desktop act as a phone.
#include "engine/io/platform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Platform, TheDesktopBuildIsMobileOnlyInTouchMode) {
    ASSERT_EQ(platformKind(), PlatformKind::desktop);
    EXPECT_TRUE(isDesktop());
    EXPECT_FALSE(isAndroid() || isIOS() || isWebBuild());
    EXPECT_FALSE(isMobile());

    setTouchMode(true);
    EXPECT_TRUE(isMobile());
    // It acts as a phone, but it is still the desktop build.
    EXPECT_TRUE(isDesktop());
    EXPECT_FALSE(isAndroid() || isIOS());
    setTouchMode(false);
    EXPECT_FALSE(isMobile());
}

}  // namespace
