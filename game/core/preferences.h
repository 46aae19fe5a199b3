#pragma once
// The player's and parent's choices of how the game looks and sounds, in the settings store
// beside the game's own state (saved_state.h), under keys of their own. Each is read with its
// default, so a fresh installation plays with sound and music on at full volume.
namespace Preferences {

inline constexpr const char* effectsOn = "effectsOn";          // 1 on, 0 off
inline constexpr const char* effectsVolume = "effectsVolume";  // 0..100
inline constexpr const char* musicOn = "musicOn";              // 1 on, 0 off
inline constexpr const char* musicVolume = "musicVolume";      // 0..100
inline constexpr const char* fullscreen = "fullscreen";        // 1 fullscreen, 0 windowed
inline constexpr const char* touchControls = "touchControls";  // 0 automatic, 1 always, 2 never
inline constexpr const char* touchSize = "touchSize";          // 0 small, 1 medium, 2 large
// "Soruları sesli oku": each exam panel reads its question and answers as it opens. -1 (never
// chosen) reads at levels 1 and 2, where most children cannot read yet.
inline constexpr const char* readAloud = "readAloud";  // -1 by level, 0 off, 1 on
// "Kolay oyun": a lost heart puts the player back at the last station or level point passed,
// and an enemy touched stops hurting for a while.
inline constexpr const char* easyGame = "easyGame";  // 1 on, 0 off
// The window's place and size when it was last windowed; absent until the window first moved.
inline constexpr const char* windowX = "windowX";
inline constexpr const char* windowY = "windowY";
inline constexpr const char* windowWidth = "windowWidth";
inline constexpr const char* windowHeight = "windowHeight";

inline constexpr int effectsOnDefault = 1;
inline constexpr int effectsVolumeDefault = 100;
inline constexpr int musicOnDefault = 1;
inline constexpr int musicVolumeDefault = 100;
inline constexpr int fullscreenDefault = 0;
inline constexpr int touchControlsDefault = 0;
inline constexpr int touchSizeDefault = 1;
inline constexpr int readAloudDefault = -1;
inline constexpr int easyGameDefault = 0;
inline constexpr int readAloudByLevelUpTo = 2;

// Whether the exam panels read aloud as they open at `level`.
inline bool readsAloudAt(int stored, int level) { return stored < 0 ? level <= readAloudByLevelUpTo : stored != 0; }

}  // namespace Preferences
