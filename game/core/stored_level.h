#pragma once
// The level and level point the level scene plays, read from the settings store once they are
// sound. Everyone who starts from them (the chapters, the caption, the exams' questions) reads
// them through here, so whichever wakes first finds them already repaired.

struct StoredLevel {
    int level = 1;            // 1..8
    int levelPointIndex = 1;  // 1..8
};

// The stored "level" and "levelPointIndex", after writing back what the level scene can play:
// a device that never started a level (point 0) and the step past the last level (level 9)
// start at level 1, point 1. Any other value out of range (a settings file edited by hand, or
// left by an older game) goes to the nearest sound one, point 1 of the stored level or level 1,
// with one line in the log. Sound values are left as they are, so a second call writes nothing.
StoredLevel readStoredLevel();
