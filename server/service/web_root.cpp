#include "server/service/web_root.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/http/http_router.h"

namespace server {

namespace fs = std::filesystem;

namespace {

constexpr const char* pagePath = "bilgiyolu.html";
constexpr const char* contentSecurityPolicy =
    "default-src 'self'; script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; media-src 'self' data: blob:; object-src 'none'; base-uri 'none'; "
    "form-action 'none'; frame-ancestors 'none'";

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
}

// Everything a page is made of but its pictures and sounds, which are compressed already (a WAV
// barely shrinks: not worth the time).
bool worthCompressing(const std::string& type) { return type.rfind("image/", 0) != 0 && type.rfind("audio/", 0) != 0; }

std::string gzip(const std::string& data) {
    z_stream z{};
    // 16 + 15: a gzip wrapper around a 32 KiB window.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib did not start");
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib did not finish");
    return out;
}

}  // namespace

WebRoot::WebRoot(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw std::runtime_error("--web-root " + folder.string() + " is not a folder");
    folder_ = fs::canonical(folder, ec);
    if (ec) throw std::runtime_error("--web-root " + folder.string() + ": " + ec.message());
}

std::string WebRoot::contentType(const fs::path& file) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "application/javascript"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".json", "application/json"},
        {".ttf", "font/ttf"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".ico", "image/x-icon"},
        {".css", "text/css; charset=utf-8"},
        // Opus in an Ogg container is audio/ogg (RFC 7845); audio/opus names a bare Opus stream.
        {".opus", "audio/ogg"},
        {".wav", "audio/wav"},
    };
    auto it = types.find(lower(file.extension().string()));
    return it == types.end() ? "application/octet-stream" : it->second;
}

bool WebRoot::acceptsGzip(const std::string& acceptEncoding) {
    std::istringstream items(acceptEncoding);
    for (std::string item; std::getline(items, item, ',');) {
        const auto semicolon = item.find(';');
        const std::string coding = lower(trim(item.substr(0, semicolon)));
        if (coding != "gzip" && coding != "*") continue;
        if (semicolon == std::string::npos) return true;
        const std::string params = lower(trim(item.substr(semicolon + 1)));
        if (params.rfind("q=", 0) != 0) return true;
        try {
            return std::stod(params.substr(2)) > 0;
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

std::optional<fs::path> WebRoot::resolve(const std::string& requestPath) const {
    if (requestPath.empty() || requestPath.front() != '/') return std::nullopt;
    std::string relative = requestPath.substr(1);
    if (relative.empty()) relative = pagePath;
    // No way out of the folder: no parent steps, no second root, no NULs; what is left must
    // still lie inside the folder once links are followed.
    if (relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos) return std::nullopt;
    const fs::path rel(relative);
    // No dotfile either (.env, .git, an editor's swap file): nothing a page is made of starts so.
    for (const auto& part : rel)
        if (part.empty() || part.native().front() == '.') return std::nullopt;
    if (rel.is_absolute()) return std::nullopt;
    std::error_code ec;
    const fs::path file = fs::canonical(folder_ / rel, ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    auto [inside, rest] = std::mismatch(folder_.begin(), folder_.end(), file.begin(), file.end());
    if (inside != folder_.end()) return std::nullopt;
    // Nor one reached through a link.
    for (; rest != file.end(); ++rest)
        if (rest->native().front() == '.') return std::nullopt;
    return file;
}

std::shared_ptr<WebRoot::File> WebRoot::load(const fs::path& path) {
    std::error_code ec;
    const auto modified = fs::last_write_time(path, ec);
    const auto size = fs::file_size(path, ec);
    if (ec) return nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = files_.find(path);
        if (it != files_.end() && it->second->modified == modified && it->second->size == size) return it->second;
    }
    auto file = std::make_shared<File>();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream body;
    body << in.rdbuf();
    if (!in) return nullptr;
    file->body = body.str();
    file->modified = modified;
    file->size = file->body.size();
    file->type = contentType(path);
    // libstdc++'s file clock counts from 2174, so today's times are negative: taken unsigned
    // they still tell one version of a file from the next.
    const auto stamp = static_cast<unsigned long long>(modified.time_since_epoch().count());
    file->etag = "\"" + std::to_string(file->size) + "-" + std::to_string(stamp) + "\"";
    std::lock_guard<std::mutex> lock(mutex_);
    files_[path] = file;
    return file;
}

void WebRoot::answer(const HttpRequest& request, HttpResponse& response) {
    auto path = resolve(request.path);
    std::shared_ptr<File> file = path ? load(*path) : nullptr;
    if (!file) {
        response.status = 404;
        response.setContent("not found\n", "text/plain");
        return;
    }
    const bool gzipped = worthCompressing(file->type) && acceptsGzip(request.headerValue("Accept-Encoding"));
    // The compressed reply is another representation: it has an ETag of its own.
    const std::string etag = gzipped ? file->etag.substr(0, file->etag.size() - 1) + "-gzip\"" : file->etag;
    // The page's own inline script and styles, its WebAssembly, and nothing from another server.
    response.setHeader("Content-Security-Policy", contentSecurityPolicy);
    response.setHeader("Cache-Control", "no-cache");
    response.setHeader("ETag", etag);
    response.setHeader("Vary", "Accept-Encoding");
    if (request.headerValue("If-None-Match") == etag) {
        response.status = 304;
        return;
    }
    if (!gzipped) {
        response.setContent(file->body, file->type);
        return;
    }
    std::shared_ptr<const std::string> packed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        packed = file->gzipped;
    }
    if (!packed) {
        packed = std::make_shared<const std::string>(gzip(file->body));
        std::lock_guard<std::mutex> lock(mutex_);
        file->gzipped = packed;
    }
    response.setHeader("Content-Encoding", "gzip");
    response.setContent(*packed, file->type);
}

void WebRoot::install(HttpRouter& router) {
    router.fallbackGet([this](const HttpRequest& request, HttpResponse& response) { answer(request, response); });
}

}  // namespace server
