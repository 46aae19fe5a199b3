#pragma once
// The player's sound settings (Preferences: effects and music, each on or off and 0..100) as the
// volumes of the engine's two audio groups. A setting written while the game runs, from a
// settings panel or anywhere else, is heard at once.
namespace SoundPreferences {

// Reads the four keys from the settings store the game uses and sets both groups.
void apply();
// apply(), and from then on again whenever one of the four keys is written. Every scene that
// makes a sound calls it when it wakes: a store opened since (another data folder) is read anew.
void follow();

// 0..1 from a switch and a 0..100 volume; out-of-range volumes are clamped.
float groupVolume(int on, int volume);

}  // namespace SoundPreferences
