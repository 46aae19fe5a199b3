// What a TLS client may agree on with --tls-cert: TLS 1.2 with forward secrecy and AEAD, or 1.3.
// Run with Debian's openssl tool as the client, on an RSA certificate (the one kind where a static
// RSA key exchange could be offered at all).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "server_process.h"
#include "temp_folder.h"

namespace {

struct Offer {
    const char* label;
    std::string clientFlags;
    bool agreed;
};

TEST(TlsCiphers, OnlyForwardSecretAeadSuitesAreAgreed) {
    TempFolder folder;
    const auto cert = folder.path() / "cert.pem";
    const auto key = folder.path() / "key.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -keyout " +
                             key.string() + " -out " + cert.string() + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "the openssl tool is not available";
    ServerProcess server((folder.path() / "bilgiyolu.sqlite").string(),
                         {"--tls-cert", cert.string(), "--tls-key", key.string()});
    for (const Offer& offer : std::vector<Offer>{
             {"static RSA, CBC", "-tls1_2 -cipher AES128-SHA", false},
             {"static RSA, GCM", "-tls1_2 -cipher AES256-GCM-SHA384", false},
             {"forward secret, CBC", "-tls1_2 -cipher ECDHE-RSA-AES128-SHA", false},
             {"forward secret, CBC-SHA256", "-tls1_2 -cipher ECDHE-RSA-AES128-SHA256", false},
             {"forward secret, GCM", "-tls1_2 -cipher ECDHE-RSA-AES128-GCM-SHA256", true},
             {"forward secret, ChaCha20", "-tls1_2 -cipher ECDHE-RSA-CHACHA20-POLY1305", true},
             {"TLS 1.3", "-tls1_3", true},
         }) {
        const std::string connect = "openssl s_client -connect 127.0.0.1:" + std::to_string(server.port()) + " " +
                                    offer.clientFlags + " </dev/null >/dev/null 2>&1";
        EXPECT_EQ(std::system(connect.c_str()) == 0, offer.agreed) << offer.label;
    }
}

}  // namespace
