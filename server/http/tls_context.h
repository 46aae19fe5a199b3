#pragma once

#include <filesystem>

struct ssl_ctx_st;

namespace server {

// The server's certificate and key, loaded once; connections share it.
class TlsContext {
public:
    // Throws std::runtime_error with OpenSSL's reason when the files do not load or match.
    TlsContext(const std::filesystem::path& certificateChain, const std::filesystem::path& privateKey);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    ssl_ctx_st* handle() const { return context; }

private:
    ssl_ctx_st* context = nullptr;
};

}  // namespace server
