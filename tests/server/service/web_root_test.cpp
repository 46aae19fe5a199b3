// bilgiyolu-server --web-root: the built web game served beside the endpoints, run as the real
// binary on a folder made for each test.

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "raw_connection.h"
#include "server_process.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Starts the server on a small site and compares what it sends with what was written there. The
// fixture lays out page files, links and private files before the start, and its tests fetch
// through one helper that leaves compressed bodies packed. The private files share one text, so a
// single search of a reply shows a leak. HEAD is read from a raw connection, and the last test
// needs no running server: it looks at the exit code and error output of a failed start.
void write(const fs::path& file, const std::string& text) {
    // Binary mode keeps the bytes as given, and trunc replaces what a file held before, as the
    // rebuild further down needs. The stream is closed on return, so the text is in the file
    // before the next request.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string gunzip(const std::string& packed) {
    z_stream z{};
    // 15 asks for the largest window, 32 KB, and the added 16 makes zlib expect a gzip header and
    // trailer, so a bare deflate body fails.
    EXPECT_EQ(inflateInit2(&z, 16 + 15), Z_OK);
    std::string out;
    char chunk[65536];
    // zlib declares its input pointer without const by default, but inflate only reads from it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    // Each pass offers the whole chunk again and keeps the part that was filled. A complete stream
    // ends the loop with Z_STREAM_END; one cut short ends it with an error once inflate can make
    // no progress, and the check after the loop reports it.
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    inflateEnd(&z);
    EXPECT_EQ(result, Z_STREAM_END);
    return out;
}

// A page's folder with a secret beside it, which must never be served.
class WebRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        site = folder.path() / "web";
        fs::create_directories(site / "sub");
        write(site / "bilgiyolu.html", "<!doctype html><title>Bilgi Yolu</title>");
        // The text repeats every 17 pieces and comes to 49645 bytes, so gzip can shrink it far
        // below the quarter that the compression test allows.
        for (int i = 0; i < 4000; ++i) wasm += "wasm-bytes-" + std::to_string(i % 17);
        write(site / "bilgiyolu.wasm", wasm);
        write(site / "bilgiyolu.data", wasm);
        write(site / "sub" / "icon.png", std::string(2000, 'p'));
        fs::create_directories(site / "voices");
        fs::create_directories(site / "fallback");
        write(site / "voices" / "a1.opus", std::string(2000, 'o'));
        write(site / "fallback" / "jump.wav", std::string(2000, 'w'));
        write(site / "media.json", "{\"clips\": {}}");
        write(folder.path() / "secret.txt", "not for the web");
        // The name lies inside the site and the target outside, so a check of the requested path
        // alone would let it through.
        fs::create_symlink(folder.path() / "secret.txt", site / "link.txt");
        // What a deployment leaves in the folder by mistake: settings, a checkout, an editor's file.
        write(site / ".env", "not for the web");
        fs::create_directories(site / ".git");
        write(site / ".git" / "config", "not for the web");
        write(site / "sub" / ".page.swp", "not for the web");
        // Here the target is inside the site but hidden, so staying within the folder is not
        // enough to be served either.
        fs::create_symlink(site / ".env", site / "env.txt");
        // Started last, when every file is in place. The database lies beside the site, not in it.
        server = std::make_unique<ServerProcess>(folder.path() / "db.sqlite",
                                                 std::vector<std::string>{"--web-root", site.string()});
    }

    httplib::Result get(const std::string& path, const httplib::Headers& headers = {}) {
        httplib::Client client("127.0.0.1", server->port());
        // Otherwise the client would unpack a gzip body itself, and the tests could not check its
        // packed size.
        client.set_decompress(false);
        return client.Get(path, headers);
    }

    // Members are destroyed in reverse order, so the server goes before the folder it works in.
    TempFolder folder;
    fs::path site;
    std::string wasm;
    std::unique_ptr<ServerProcess> server;
};

TEST_F(WebRootTest, ServesThePageFilesWithTheirTypesAndNothingOutsideTheFolder) {
    struct Case {
        std::string path;
        int status;
        std::string type;
    };
    // The refused rows climb out with "..", plain and escaped as %2e, follow the two links, and
    // ask for dot names at several depths. A folder such as /sub gets 404 too, not a listing.
    for (const Case& c : std::vector<Case>{
             {"/", 200, "text/html; charset=utf-8"},
             {"/bilgiyolu.html", 200, "text/html; charset=utf-8"},
             {"/bilgiyolu.wasm", 200, "application/wasm"},
             {"/bilgiyolu.data", 200, "application/octet-stream"},
             {"/sub/icon.png", 200, "image/png"},
             {"/voices/a1.opus", 200, "audio/ogg"},
             {"/fallback/jump.wav", 200, "audio/wav"},
             {"/media.json", 200, "application/json"},
             {"/missing.js", 404, ""},
             {"/sub", 404, ""},
             {"/../secret.txt", 404, ""},
             {"/sub/../../secret.txt", 404, ""},
             {"/%2e%2e/secret.txt", 404, ""},
             {"/link.txt", 404, ""},
             {"/.env", 404, ""},
             {"/%2eenv", 404, ""},
             {"/.git/config", 404, ""},
             {"/sub/.page.swp", 404, ""},
             {"/env.txt", 404, ""},
         }) {
        auto reply = get(c.path);
        ASSERT_TRUE(reply) << c.path;
        EXPECT_EQ(reply->status, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(reply->get_header_value("Content-Type"), c.type) << c.path;
        }
        // Checked for every row, whatever its status, so private text in the body of an error
        // reply is caught as well.
        EXPECT_EQ(reply->body.find("not for the web"), std::string::npos) << c.path;
    }
    // The endpoints keep their paths.
    auto board = get("/getScore.php");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->status, 200);
    // The board is a JSON array, so "[" tells it from a page or an error text.
    EXPECT_EQ(board->body.substr(0, 1), "[");
}

// The browser must take each file as the type it is sent as, and the page may load nothing from
// elsewhere; every reply, the endpoints' too, says so.
TEST_F(WebRootTest, RepliesForbidSniffingAndThePageLoadsOnlyFromItsOwnServer) {
    // One path of each kind: the page, a large file, a missing file and an endpoint.
    for (const std::string path : {"/", "/bilgiyolu.wasm", "/missing.js", "/getScore.php"}) {
        auto reply = get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->get_header_value("X-Content-Type-Options"), "nosniff") << path;
    }
    const auto page = get("/");
    ASSERT_TRUE(page);
    const std::string policy = page->get_header_value("Content-Security-Policy");
    // Each directive is searched for by itself, so their order and any further ones do not matter.
    for (const char* part : {"default-src 'self'", "object-src 'none'", "frame-ancestors 'none'", "base-uri 'none'"}) {
        EXPECT_NE(policy.find(part), std::string::npos) << part << " in " << policy;
    }
}

TEST_F(WebRootTest, CompressesWhenTheBrowserAcceptsItAndNeverPicturesOrSounds) {
    struct Case {
        std::string path;
        std::string acceptEncoding;
        bool gzipped;
    };
    // Naming gzip is not enough to accept it: "gzip;q=0" refuses it, while q=0.5 still allows it,
    // even with br ranked higher. The picture and the sounds go out as they are although gzip is
    // accepted.
    for (const Case& c : std::vector<Case>{
             {"/bilgiyolu.wasm", "gzip, deflate, br", true},
             {"/bilgiyolu.data", "br;q=1.0, gzip;q=0.5", true},
             {"/bilgiyolu.wasm", "", false},
             {"/bilgiyolu.wasm", "gzip;q=0", false},
             {"/bilgiyolu.wasm", "identity", false},
             {"/sub/icon.png", "gzip", false},
             {"/voices/a1.opus", "gzip", false},
             {"/fallback/jump.wav", "gzip", false},
         }) {
        httplib::Headers headers;
        // An empty entry adds no field here, instead of one with an empty value.
        if (!c.acceptEncoding.empty()) headers.emplace("Accept-Encoding", c.acceptEncoding);
        auto reply = get(c.path, headers);
        ASSERT_TRUE(reply) << c.path;
        ASSERT_EQ(reply->status, 200) << c.path;
        EXPECT_EQ(reply->get_header_value("Content-Encoding") == "gzip", c.gzipped)
            << c.path << " with " << c.acceptEncoding;
        const std::string body = c.gzipped ? gunzip(reply->body) : reply->body;
        if (c.gzipped) {
            // 49645 / 4 is 12411 in whole numbers, so the packed body may take 12410 bytes at
            // most.
            EXPECT_LT(reply->body.size(), wasm.size() / 4);
        }
        // Paths missing from this map are taken to hold the wasm text, so a row for a file with
        // other content needs an entry here.
        const std::map<std::string, std::string> written = {{"/sub/icon.png", std::string(2000, 'p')},
                                                            {"/voices/a1.opus", std::string(2000, 'o')},
                                                            {"/fallback/jump.wav", std::string(2000, 'w')}};
        const std::string wanted = written.count(c.path) ? written.at(c.path) : wasm;
        EXPECT_EQ(body, wanted) << c.path;
    }
    // The library compresses the page itself; either way the browser gets the page.
    auto page = get("/", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(page);
    const std::string html = page->get_header_value("Content-Encoding") == "gzip" ? gunzip(page->body) : page->body;
    EXPECT_EQ(html, "<!doctype html><title>Bilgi Yolu</title>");
}

TEST_F(WebRootTest, AnUnchangedFileIsNotSentAgainAndAChangedOneIs) {
    auto first = get("/bilgiyolu.wasm");
    ASSERT_TRUE(first);
    // no-cache lets a browser keep the file but makes it ask before each use; the tag then turns
    // an unchanged file into a 304 without a body.
    EXPECT_EQ(first->get_header_value("Cache-Control"), "no-cache");
    const std::string etag = first->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());
    auto again = get("/bilgiyolu.wasm", {{"If-None-Match", etag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_EQ(again->body, "");
    // The compressed form is another representation, with its own tag.
    auto packed = get("/bilgiyolu.wasm", {{"Accept-Encoding", "gzip"}, {"If-None-Match", etag}});
    ASSERT_TRUE(packed);
    // The tag sent belongs to the plain form. A 304 would wrongly tell the client that it already
    // holds the gzip one.
    EXPECT_EQ(packed->status, 200);
    EXPECT_NE(packed->get_header_value("ETag"), etag);

    // A rebuild of the page: a new file is served at once, and its old tag no longer matches.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The pause before this write sets the new modification time apart from the old one. The
    // length changes too, from 49645 bytes to 7.
    write(site / "bilgiyolu.wasm", "rebuilt");
    auto rebuilt = get("/bilgiyolu.wasm", {{"If-None-Match", etag}});
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->status, 200);
    EXPECT_EQ(rebuilt->body, "rebuilt");
    EXPECT_NE(rebuilt->get_header_value("ETag"), etag);
}

TEST_F(WebRootTest, HeadGivesTheLengthAndFieldsOfGetWithoutTheBody) {
    // Read raw, because an HTTP client expects no body after HEAD and could hide one that was
    // sent.
    RawConnection connection(server->port());
    ASSERT_TRUE(connection.send("HEAD /bilgiyolu.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
    const std::string reply = connection.readAll(std::chrono::seconds(30));
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
    EXPECT_NE(reply.find("Content-Length: " + std::to_string(wasm.size()) + "\r\n"), std::string::npos) << reply;
    EXPECT_NE(reply.find("ETag: "), std::string::npos) << reply;
    // Nothing after the head: the next reply on the connection would start there.
    EXPECT_EQ(reply.find("\r\n\r\n") + 4, reply.size()) << reply;
}

TEST(WebRootStart, AWebRootThatIsNoFolderStopsTheServerWithAReason) {
    TempFolder folder;
    write(folder.path() / "file", "x");
    // One path does not exist and the other is an ordinary file; both must end the start with the
    // same reason.
    for (const fs::path& root : {folder.path() / "missing", folder.path() / "file"}) {
        const auto run = ServerProcess::runToEnd(
            {"--listen", "127.0.0.1:0", "--db", (folder.path() / "db").string(), "--web-root", root.string()});
        EXPECT_NE(run.exitCode, 0) << root;
        EXPECT_NE(run.err.find("is not a folder"), std::string::npos) << run.err;
    }
}

}  // namespace
