#include "server/http/tls_context.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <stdexcept>
#include <string>

namespace server {

namespace {
[[noreturn]] void fail(const std::string& what) {
    char reason[256];
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    throw std::runtime_error(what + ": " + reason);
}
}  // namespace

TlsContext::TlsContext(const std::filesystem::path& certificateChain, const std::filesystem::path& privateKey)
    : context(SSL_CTX_new(TLS_server_method())) {
    if (context == nullptr) fail("cannot create the TLS context");
    try {
        SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
        // Sessions are not resumed across our own restarts anyway; tickets only add key management.
        SSL_CTX_set_options(context, SSL_OP_NO_TICKET | SSL_OP_NO_RENEGOTIATION);
        if (SSL_CTX_use_certificate_chain_file(context, certificateChain.c_str()) != 1) {
            fail("cannot load the certificate " + certificateChain.string());
        }
        if (SSL_CTX_use_PrivateKey_file(context, privateKey.c_str(), SSL_FILETYPE_PEM) != 1) {
            fail("cannot load the private key " + privateKey.string());
        }
        if (SSL_CTX_check_private_key(context) != 1) fail("the private key does not match the certificate");
    } catch (...) {
        SSL_CTX_free(context);
        throw;
    }
}

TlsContext::~TlsContext() { SSL_CTX_free(context); }

}  // namespace server
