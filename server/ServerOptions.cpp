/*
 * Builds the server's options from the command line, with the environment used only for the
 * default database folder. Flags are read in order, a repeated one overwriting the earlier value,
 * and the first bad one ends parsing with a message in error. The certificate pair and the
 * database default are settled after the loop, since flags may come in any order.
 */
#include "ServerOptions.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <thread>

namespace {

// The whole text must be a number, so "80x" and an overflowing value fail. A number outside low to
// high may still be left in value, so use it only when this returns true.
bool parseNumber(const std::string &text, long long low, long long high, long long &value) {
  const char *end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc{} && stop == end && value >= low && value <= high;
}

// HOST:PORT, with [v6-address]:PORT for IPv6.
bool parseListen(const std::string &text, std::string &host, int &port) {
  // The last colon splits off the port: "[::1]:8080" gives host "::1" and port 8080. A bare
  // "::1:8080" is refused below, as its end could belong to the address.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string name = text.substr(0, colon);
  if (name.front() == '[') {
    if (name.size() < 3 || name.back() != ']') return false;
    name = name.substr(1, name.size() - 2);
  } else if (name.find(':') != std::string::npos) {
    return false;
  }
  long long number = 0;
  if (!parseNumber(text.substr(colon + 1), 0, 65535, number)) return false;
  // Written only once both parts have passed, so a failure leaves the caller's values alone.
  host = name;
  port = static_cast<int>(number);
  return true;
}

}  // namespace

const char *ServerOptions::usage() {
  return "usage: bilgiyolu-server [--listen HOST:PORT] [--db FILE] [--tls-cert FILE --tls-key FILE]\n"
         "                        [--board-size N] [--hash-workers N] [--http-threads N]\n";
}

std::filesystem::path ServerOptions::dataFolder(const Environment &environment) {
  const char *xdg = environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored. With neither HOME nor a passwd entry the result is a path
  // relative to the working directory.
  if (xdg != nullptr && *xdg == '/') return std::filesystem::path(xdg) / "bilgiyolu";
  std::filesystem::path home;
  if (const char *value = environment("HOME"); value != nullptr && *value != '\0') {
    home = value;
  } else if (const passwd *entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    home = entry->pw_dir;
  }
  return home / ".local" / "share" / "bilgiyolu";
}

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string> &arguments,
                                                  const Environment &environment, std::string &error) {
  ServerOptions options;
  // hardware_concurrency may return 0 when the count is unknown.
  options.hashWorkers = std::max(1u, std::thread::hardware_concurrency());
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string flag = arguments[i];
    std::string value;
    // Splits at the first '=', so "--db=a=b" keeps "a=b" as its value.
    if (const std::size_t equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = flag.substr(equals + 1);
      flag = flag.substr(0, equals);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      error = "missing value for " + flag;
      return std::nullopt;
    }
    long long number = 0;
    if (flag == "--listen") {
      if (!parseListen(value, options.host, options.port)) {
        error = "--listen wants HOST:PORT, got " + value;
        return std::nullopt;
      }
    } else if (flag == "--db") {
      options.database = value;
    } else if (flag == "--tls-cert") {
      options.tlsCertificate = value;
    } else if (flag == "--tls-key") {
      options.tlsKey = value;
    } else if (flag == "--board-size" && parseNumber(value, 1, 100000, number)) {
      options.boardSize = static_cast<int>(number);
    } else if (flag == "--hash-workers" && parseNumber(value, 1, 1024, number)) {
      options.hashWorkers = static_cast<std::size_t>(number);
    } else if (flag == "--http-threads" && parseNumber(value, 4, 4096, number)) {
      options.httpThreads = static_cast<std::size_t>(number);
    } else {
      error = "bad option " + flag + " " + value;
      return std::nullopt;
    }
  }
  if (options.tlsCertificate.empty() != options.tlsKey.empty()) {
    error = "--tls-cert and --tls-key go together";
    return std::nullopt;
  }
  if (options.database.empty()) options.database = dataFolder(environment) / "bilgiyolu.sqlite";
  return options;
}
