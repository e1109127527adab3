// The HTTPS client against a real server on 127.0.0.1 started by the test,
// with certificates made for it: what it accepts, what it refuses, and that
// polling it never holds a frame up.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "support/LocalHttpsServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The certificates and the good server are made once and shared by the whole suite, while each
// test gets a fresh client and its own longestPoll. Settings changed on the client therefore do
// not leak between tests, but the good server's request log does carry over.
class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        certs = new testnet::TestCertificates();
        root = certs->dir() + "/www";
        std::filesystem::create_directories(root);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the server starts.
        std::ofstream(root + "/hello.txt") << "hello over https";
        good = new testnet::LocalHttpsServer(*certs, "good", root);
    }
    static void TearDownTestSuite() {
        // The server was built from the certificates, so it goes first.
        delete good;
        delete certs;
    }
    void SetUp() override {
        ASSERT_TRUE(certs->ok()) << "openssl could not make the test certificates";
        ASSERT_GT(good->port(), 0) << "the test server did not start";
        client.setReach(eng::HttpClient::Reach::Loopback);
        // The good server's certificate is vouched for by the test's own authority, so the client
        // has to be told about it before any fetch.
        client.setCertificateAuthorities(certs->authority());
    }

    // Polls as the host would, once a frame, until the transfer ends or
    // `limit` passes; records the longest single poll.
    std::optional<eng::HttpResult> fetch(const std::string& url, eng::HttpOptions options = {},
                                         std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::optional<eng::HttpResult> got;
        // The handle has to live as long as the loop, since dropping it ends the transfer. When
        // the limit passes, it goes on return, so the completion cannot write to a local that is
        // gone.
        auto handle = client.get(url, options, [&](eng::HttpResult& r) { got = r; });
        const auto end = Clock::now() + limit;
        while (!got && Clock::now() < end) {
            const auto t0 = Clock::now();
            client.poll();
            // The maximum runs over all fetches of one test, so a single check at the end covers
            // every poll before it.
            longestPoll = std::max(longestPoll, Clock::now() - t0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return got;
    }

    static testnet::TestCertificates* certs;
    static testnet::LocalHttpsServer* good;
    static std::string root;
    eng::HttpClient client;
    Clock::duration longestPoll{};
};

testnet::TestCertificates* HttpClientTest::certs = nullptr;
testnet::LocalHttpsServer* HttpClientTest::good = nullptr;
std::string HttpClientTest::root;

TEST_F(HttpClientTest, FetchesABodyOverVerifiedHttps) {
    auto r = fetch(good->url("/hello.txt"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "hello over https");
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_LT(longestPoll, testnet::FRAME_BUDGET);
}

TEST_F(HttpClientTest, TrustsAFolderOfAuthoritiesByHash) {
    // The way the system's authorities are read: a folder of <hash>.0 files.
    const std::string dir = certs->dir() + "/authorities";
    std::filesystem::create_directories(dir);
    FILE* p = popen(("openssl x509 -hash -noout -in " + certs->authority()).c_str(), "r");
    ASSERT_TRUE(p);
    char hash[32] = {};
    ASSERT_TRUE(std::fgets(hash, sizeof hash, p));
    pclose(p);
    // OpenSSL finds an authority in a folder by its subject hash, eight hex digits, plus a counter
    // starting at 0. Taking eight characters also leaves out the newline that fgets keeps.
    std::filesystem::copy_file(certs->authority(), dir + "/" + std::string(hash, 8) + ".0",
                               std::filesystem::copy_options::overwrite_existing);
    client.setCertificateAuthorities("");
    client.setCertificateFolder(dir);
    auto r = fetch(good->url("/hello.txt"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->error;

    // The same folder must not vouch for this server, which shows that the success above came from
    // checking and not from accepting everything.
    testnet::LocalHttpsServer self(*certs, "self", root);
    auto refused = fetch(self.url("/hello.txt"));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
    EXPECT_LT(longestPoll, testnet::FRAME_BUDGET);
}

TEST_F(HttpClientTest, RefusesServersItCannotVerify) {
    for (const char* which : {"self", "othername"}) {
        SCOPED_TRACE(which);
        // A new server for each name has its own request log, so the check below sees only what
        // this fetch sent.
        testnet::LocalHttpsServer bad(*certs, which, root);
        ASSERT_GT(bad.port(), 0);
        auto r = fetch(bad.url("/hello.txt"));
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_TRUE(r->body.empty());
        EXPECT_EQ(bad.requests(), "") << "no request may reach an unverified server";
    }
}

TEST_F(HttpClientTest, FailuresOfTheReply) {
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"/missing.txt", "404"},
        {"/status/500", "server error"},
        {"/status/204", "2xx without body is still a success"},
        {"/to-http", "redirect to plain http"},
        {"/redirect/4", "one redirect too many"},
        {"/big/10485760", "10 MB reply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto t0 = Clock::now();
        auto r = fetch(good->url(c.path));
        // An empty optional means the transfer did not end within fetch's limit; a refusal is a
        // result with ok false. Only the second counts as passing here.
        ASSERT_TRUE(r);
        if (std::string(c.path) == "/status/204") {
            EXPECT_TRUE(r->ok);
            continue;
        }
        EXPECT_FALSE(r->ok);
        EXPECT_FALSE(r->error.empty());
        EXPECT_TRUE(r->body.empty());
        // Fetch would wait 20 seconds, so this tighter bound catches a refusal that comes merely
        // from waiting.
        EXPECT_LT(Clock::now() - t0, std::chrono::seconds(5));
    }
    // The path asks for 10485760 bytes, twenty times the 524288 the client takes, and the error
    // must name that limit.
    EXPECT_EQ(fetch(good->url("/big/10485760"))->error, "reply larger than 524288 bytes");
    EXPECT_LT(longestPoll, testnet::FRAME_BUDGET);
}

TEST_F(HttpClientTest, FollowsUpToThreeRedirects) {
    // Three is the last number allowed: /redirect/4 is among the failures above.
    auto r = fetch(good->url("/redirect/3"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->body, "arrived");
}

TEST_F(HttpClientTest, ASlowDripEndsAtTheWholeTransferTimeout) {
    eng::HttpOptions options;
    options.totalTimeoutMs = 1500;
    const auto t0 = Clock::now();
    auto r = fetch(good->url("/drip"), options);
    const auto took = Clock::now() - t0;
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    // The lower bound, 100 ms under the timeout, shows that the transfer was not ended early by
    // some other error. The upper one lies below fetch's 20 seconds, so the client itself must
    // have ended it.
    EXPECT_GE(took, std::chrono::milliseconds(1400));
    EXPECT_LT(took, std::chrono::seconds(10));
    EXPECT_LT(longestPoll, testnet::FRAME_BUDGET);
}

TEST_F(HttpClientTest, OnlyHttpsAndOnlyWhereTheRunMayReach) {
    auto plain = fetch("http://127.0.0.1:" + std::to_string(good->port()) + "/hello.txt");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->ok);

    // Loopback: another machine is refused before any lookup or connection.
    auto away = fetch("https://offers.example.com/offerWallApi.aspx");
    ASSERT_TRUE(away);
    EXPECT_FALSE(away->ok);

    client.setReach(eng::HttpClient::Reach::None);
    // The query marks this request. The log is shared with other tests and may already hold
    // entries, so the check looks for the mark and not for an empty log.
    auto none = fetch(good->url("/hello.txt?unreachable"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->ok);
    EXPECT_EQ(good->requests().find("unreachable"), std::string::npos);
}

TEST_F(HttpClientTest, ACancelledOrDroppedTransferNeverCompletes) {
    int calls = 0;
    auto kept = client.get(good->url("/drip"), {}, [&](eng::HttpResult&) { ++calls; });
    { auto dropped = client.get(good->url("/hello.txt"), {}, [&](eng::HttpResult&) { ++calls; }); }
    EXPECT_TRUE(kept.active());
    kept.cancel();
    EXPECT_FALSE(kept.active());
    // A completion that cancels another transfer that ends in the same poll.
    eng::HttpHandle second;
    // second is declared before this call because the completion refers to it, and is filled in
    // only afterwards. No poll happens in between.
    auto first = client.get(good->url("/hello.txt"), {}, [&](eng::HttpResult&) {
        ++calls;
        second.cancel();
    });
    // Adding 100 keeps the completions apart: 1 means only first ran and 101 means both did. A
    // call from the cancelled or dropped transfer would give 2 or 102.
    second = client.get(good->url("/hello.txt"), {}, [&](eng::HttpResult&) { calls += 100; });
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (client.pending() > 0 && Clock::now() < end) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more poll gives a completion that was wrongly left behind the chance to show up in the
    // count.
    client.poll();
    EXPECT_EQ(client.pending(), 0u);
    // Never the cancelled or dropped ones; the second only when it ended
    // before the first cancelled it.
    EXPECT_TRUE(calls == 1 || calls == 101) << calls;
}

}  // namespace
