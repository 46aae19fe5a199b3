// The request-head checks that stand between the network and the request parser.

#include "server/http/request_guard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace server;

namespace {

using Kind = RequestGuard::Verdict::Kind;

// An expected verdict for one piece of received bytes. The status counts as an answer to the
// client only for refuse; the rows for accept and needMore expect 0.
struct HeadCase {
    const char* label;
    std::string received;
    Kind kind;
    int status;
};

// Test names carry the label; gtest would otherwise print the raw bytes.
void PrintTo(const HeadCase& value, std::ostream* out) { *out << value.label; }

class RequestHeads : public testing::TestWithParam<HeadCase> {};

// Each row is inspected in a single call on the bytes as they stand, so a row without the final
// blank line stands for a head that is still arriving.
TEST_P(RequestHeads, GetTheirVerdict) {
    const auto verdict = RequestGuard::inspect(GetParam().received);
    EXPECT_EQ(verdict.kind, GetParam().kind) << GetParam().label;
    EXPECT_EQ(verdict.status, GetParam().status) << GetParam().label;
}

// Both beginnings stop after the Host line without the blank line that ends a head. A case adds
// its own header lines and then "\r\n" to complete it, or leaves that out on purpose.
const std::string get = "GET /getScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
const std::string post = "POST /updateScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// The limits are tested from both sides: a Content-Length of 16384 is accepted and 16385 is
// refused. The 23-digit length fits no 64-bit integer and must still give 413, not 400 or a
// wrapped small number. An overlong line is refused with 431 even before its end arrives, so
// needMore cannot go on forever. Two equal lengths are refused just like differing ones would be.
// The nul case passes the length 7 explicitly, since a string built from the bare literal would
// stop before the nul.
INSTANTIATE_TEST_SUITE_P(
    Heads, RequestHeads,
    testing::Values(
        HeadCase{"plain get", get + "\r\n", Kind::accept, 0},
        HeadCase{"head still arriving", get + "Accept: */", Kind::needMore, 0},
        HeadCase{"endless line", get + "X-Long: " + std::string(9000, 'a'), Kind::refuse, 431},
        HeadCase{"complete but too long", get + "X-Long: " + std::string(9000, 'a') + "\r\n\r\n", Kind::refuse, 431},
        HeadCase{"endless request line", "GET /" + std::string(9000, 'a'), Kind::refuse, 431},
        HeadCase{"bare line feed", get + "X-A: 1\nX-B: 2\r\n\r\n", Kind::refuse, 400},
        HeadCase{"carriage return in value", get + "X-A: 1\rX-B: 2\r\n\r\n", Kind::refuse, 400},
        HeadCase{"nul in value", get + std::string("X-A: 1\0", 7) + "\r\n\r\n", Kind::refuse, 400},
        HeadCase{"folded line", get + "X-A: 1\r\n 2\r\n\r\n", Kind::refuse, 400},
        HeadCase{"blank before colon", get + "Content-Length : 3\r\n\r\n", Kind::refuse, 400},
        HeadCase{"no colon", get + "Nonsense\r\n\r\n", Kind::refuse, 400},
        HeadCase{"chunked", post + "Transfer-Encoding: chunked\r\n\r\n", Kind::refuse, 413},
        HeadCase{"chunked beside a length", post + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n",
                 Kind::refuse, 413},
        HeadCase{"body at the limit", post + "Content-Length: 16384\r\n\r\n", Kind::accept, 0},
        HeadCase{"body over the limit", post + "Content-Length: 16385\r\n\r\n", Kind::refuse, 413},
        HeadCase{"absurd length", post + "Content-Length: 99999999999999999999999\r\n\r\n", Kind::refuse, 413},
        HeadCase{"two lengths", post + "Content-Length: 3\r\nContent-Length: 3\r\n\r\n", Kind::refuse, 400},
        HeadCase{"negative length", post + "Content-Length: -1\r\n\r\n", Kind::refuse, 400},
        HeadCase{"odd expectation", post + "Expect: something\r\n\r\n", Kind::refuse, 417},
        HeadCase{"extra blank in request line", "GET  / HTTP/1.1\r\n\r\n", Kind::refuse, 400},
        HeadCase{"no version", "GET /\r\n\r\n", Kind::refuse, 400},
        HeadCase{"unknown version", "GET / HTTP/2.0\r\n\r\n", Kind::refuse, 400},
        HeadCase{"control byte in target", "GET /a\x01 HTTP/1.1\r\n\r\n", Kind::refuse, 400},
        HeadCase{"http 1.0", "GET /getScore.php HTTP/1.0\r\n\r\n", Kind::accept, 0},
        HeadCase{"http 1.1 without host", "GET /getScore.php HTTP/1.1\r\nAccept: */*\r\n\r\n", Kind::refuse, 400},
        HeadCase{"two hosts", get + "host: other\r\n\r\n", Kind::refuse, 400},
        HeadCase{"two hosts in http 1.0", "GET / HTTP/1.0\r\nHost: a\r\nHost: b\r\n\r\n", Kind::refuse, 400},
        HeadCase{"empty host", "GET /getScore.php HTTP/1.1\r\nHost:\r\n\r\n", Kind::accept, 0}),
    [](const testing::TestParamInfo<HeadCase>& info) {
        // gtest accepts only letters, digits and underscores in these names, so "http 1.0" becomes
        // "http_1_0". Labels must still differ after that change, because duplicate names are
        // rejected.
        std::string id;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        for (const char c : std::string(info.param.label)) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return id;
    });

// headBytes counts the skipped line end at the front too, so the next request begins at headBytes
// + bodyBytes of the received bytes. Here that is first.size() + 5, just where the get starts.
TEST(RequestGuardInspect, SplitsPipelinedRequestsAndSkipsStrayLineEnds) {
    const std::string first = "\r\n" + post + "Content-Length: 5\r\n\r\n";
    const std::string received = first + "a=b&c" + get + "\r\n";
    const auto verdict = RequestGuard::inspect(received);
    // An assertion that ends the test, as the fields below are only worth comparing for an
    // accepted head.
    ASSERT_EQ(verdict.kind, Kind::accept);
    EXPECT_EQ(verdict.headBytes, first.size());
    EXPECT_EQ(verdict.bodyBytes, 5u);
    EXPECT_EQ(verdict.method, "POST");
    EXPECT_EQ(verdict.path, "/updateScore.php");
}

// The head is accepted although none of its five body bytes has arrived. The forwarded head must
// equal the received one byte for byte, apart from the removed Expect line.
TEST(RequestGuardInspect, AnswersExpectContinueItselfAndDropsIt) {
    const auto verdict = RequestGuard::inspect(post + "Expect: 100-continue\r\nContent-Length: 5\r\n\r\n");
    ASSERT_EQ(verdict.kind, Kind::accept);
    EXPECT_TRUE(verdict.expectContinue);
    EXPECT_EQ(verdict.forwardedHead, post + "Content-Length: 5\r\n\r\n");
}

// The query here carries a password, so a path that kept it would spread the password to wherever
// the path is written.
TEST(RequestGuardInspect, NamesTheRequestWithoutItsQuery) {
    const auto verdict = RequestGuard::inspect("GET /getScore.php?userPass=secret HTTP/1.1\r\nHost: a\r\n\r\n");
    EXPECT_EQ(verdict.path, "/getScore.php");
}

}  // namespace
