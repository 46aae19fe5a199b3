#pragma once
// Which levels this device has finished (the eighth level point reached) and the best total each
// ended with, as the certificate needs them: a certificate is only ever for a level finished.
// Kept under "finishedLevels" and "finishedScore1".."finishedScore8"; settings from before
// these keys read as nothing finished.
#include <string>
#include <vector>

namespace FinishedLevels {

inline constexpr int lastLevel = 8;

// The level's end reached with `total`: it counts as finished, and its best rises to `total` if
// that is higher. Levels outside 1..8 are not recorded.
void record(int level, int total);
bool isFinished(int level);
// The finished levels, lowest first.
std::vector<int> finished();
// The highest finished level, 0 when none is.
int highest();
// The best total the level ended with; 0 for a level not finished.
int bestScore(int level);
// The settings key of a level's best, "finishedScore<level>".
std::string scoreKey(int level);

}  // namespace FinishedLevels
