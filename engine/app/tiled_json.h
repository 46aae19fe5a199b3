#pragma once
// Reading the values of a Tiled file, every mistake a TiledError naming `where`.
#include <string>

#include "engine/core/registry.h"

namespace engine {

std::string tiledQuote(const std::string& s);

// The file's JSON (bad JSON is named with its line and column).
Json readTiledFile(const std::string& path, const std::string& where);

// obj[key] as a whole number from min to max; `fallback` when the key is left out, or an error
// when fallback is below min.
int tiledInt(const Json& obj, const char* key, int min, int max, int fallback, const std::string& where);
double tiledNumber(const Json& obj, const char* key, double fallback, const std::string& where);
bool tiledBool(const Json& obj, const char* key, bool fallback, const std::string& where);
std::string tiledText(const Json& obj, const char* key, const std::string& where);

}  // namespace engine
