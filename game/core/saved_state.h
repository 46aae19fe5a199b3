#pragma once
// The keys of everything the game remembers between runs, in the settings store.
// Absent integer keys read 0 and absent string keys "", which the game takes as "never written".
namespace SavedState {

inline constexpr const char* level = "level";                      // 1..8; 9 after the last level
inline constexpr const char* levelPointIndex = "levelPointIndex";  // 1..8
inline constexpr const char* bufferPuan = "bufferPuan";            // score carried into the next level
inline constexpr const char* score = "score";                      // best total sent to the web service
inline constexpr const char* userName = "userName";                // last successful login, or ""
inline constexpr const char* gender = "gender";                    // 0 girl, 1 boy
inline constexpr const char* cloth = "cloth";
inline constexpr const char* body = "body";
inline constexpr const char* hair = "hair";
inline constexpr const char* resetScene = "resetScene";  // 1 once the level scene reloaded itself

inline constexpr const char* allKeys[] = {level,  levelPointIndex, bufferPuan, score, userName,
                                          gender, cloth,           body,       hair,  resetScene};

// The score upload's own bookkeeping, beside the ten: 1 while the best stored under "score" has
// not been answered by the web service with HTTP 200. A best lost to a server that was down or
// failing is then sent again, instead of missing from the board until a higher one comes.
inline constexpr const char* scoreUploadOwed = "scoreUploadOwed";

// The web service's proof that this device logged in as "userName": given with a successful
// registration or login, sent with every score upload, cleared with the name. "" when the stored
// name was never confirmed by the service (an edit during the login, or a login from before
// tokens): the service then refuses the uploads until the next login.
inline constexpr const char* scoreToken = "scoreToken";

// The certificate's record, beside the ten: "finishedLevels" holds bit level − 1 for every level
// whose eighth level point was reached on this device, and "finishedScore1".."finishedScore8"
// the best total each of those ended with. Absent (settings from before them): nothing finished.
inline constexpr const char* finishedLevels = "finishedLevels";
inline constexpr const char* finishedScorePrefix = "finishedScore";

// Game overs in a row at one level point, so that a program restart between them still counts:
// "gameOversInRow" how many, "gameOversInRowAt" where, as level * 10 + level point (14: level 1,
// point 4). Both 0 when the point was passed since, or the easy game is on.
inline constexpr const char* gameOversInRow = "gameOversInRow";
inline constexpr const char* gameOversInRowAt = "gameOversInRowAt";

// The stored level point (0 on a fresh installation), for the level flow and the scenery alike.
int storedLevelPoint();

}  // namespace SavedState
