#pragma once
// The built web game (build-web/web), served from a folder on the same origin as the three
// endpoints, so the page's requests to them need no cross-origin rule. Only GET (and HEAD) of
// regular files inside the folder; "/" is the game's page. Each reply carries its content type,
// an ETag with "Cache-Control: no-cache" (the file names carry no version, so a browser asks
// again each time and is told 304 while the file is unchanged), and is gzip-compressed when the
// browser accepts it. Files are read once and kept, with their compressed form, until they change
// on disk.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/http/http_message.h"

namespace server {

class HttpRouter;

class WebRoot {
public:
    // Throws std::runtime_error when `folder` is not a folder.
    explicit WebRoot(const std::filesystem::path& folder);

    // Takes every GET path the endpoints do not.
    void install(HttpRouter& router);
    // The reply to one request, as the route gives it.
    void answer(const HttpRequest& request, HttpResponse& response);

    // By file extension; application/octet-stream for what the page does not use.
    static std::string contentType(const std::filesystem::path& file);
    // True when an Accept-Encoding value admits gzip (a q of 0 refuses it).
    static bool acceptsGzip(const std::string& acceptEncoding);

private:
    struct File {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::string body;
        std::string type;
        std::string etag;
        // Made on the first request that accepts it; empty for pictures, which are compressed already.
        std::shared_ptr<const std::string> gzipped;
    };
    // The file for a request path inside the folder, or nothing (missing, outside, not a file).
    std::optional<std::filesystem::path> resolve(const std::string& requestPath) const;
    std::shared_ptr<File> load(const std::filesystem::path& file);

    std::filesystem::path folder_;
    std::mutex mutex_;
    std::map<std::filesystem::path, std::shared_ptr<File>> files_;
};

}  // namespace server
