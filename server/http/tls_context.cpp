#include "server/http/tls_context.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <stdexcept>
#include <string>

namespace server {

namespace {
constexpr const char* tls12Ciphers =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
    "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";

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
        // TLS 1.2 with forward secrecy and AEAD only: no static RSA key exchange, no CBC; TLS 1.3's
        // suites are all of that kind already.
        if (SSL_CTX_set_cipher_list(context, tls12Ciphers) != 1) fail("cannot set the TLS 1.2 ciphers");
        SSL_CTX_set_options(context, SSL_OP_CIPHER_SERVER_PREFERENCE);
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
