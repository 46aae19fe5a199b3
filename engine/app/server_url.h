#pragma once
// The one setting of the game's web clients: the base address of the web service.
#include <string>

namespace engine {

// --server URL, else $BILGIYOLU_SERVER, else "http://127.0.0.1:8421"; never with a trailing
// slash, so callers append "/getScore.php" and the like.
std::string serverUrl();
// What --server gave; an empty text goes back to the environment and the default.
void setServerUrl(std::string url);

// True for an http:// or https:// address with a host.
bool isServerUrl(const std::string& url);

}  // namespace engine
