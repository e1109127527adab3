// The offer-list client: the exact request, the reading of good and hostile
// replies, and the states of the client with its notification.

#include <gtest/gtest.h>

#include <chrono>

#include "ad/AdReply.h"
#include "AdFixture.h"

namespace {

// Works from the inside out: first the functions that build the request address and check a
// placement id, then parseAdReply() on literal bodies, then the Ad client on a FakeTransport. In
// the client tests init() records a GET, and net.reply() runs its completion before returning, so
// the offers, the flags and the notifications can be checked on the next line. The flags isLoading
// and isLoaded decide whether a later init() sends another request, and much of the second half
// follows them through the possible replies.
const char* const kId = "0F8E7D6C-5B4A-4392-8170-6E5D4C3B2A19";

// Turns %XX back into one byte and copies the rest, including a plus sign, as it stands. The bound
// lets an escape at the very end through: in "%2C" i is 0 and 2 < 3. A cut-off "%2" is copied
// unchanged. A percent sign followed by something that is not hex makes std::stoi throw, which
// fails the test.
std::string percentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

TEST(AdRequest, TheExactAddress) {
    const std::string url = adRequestURL("offers.example.com", kId, 6, Ad::DEFAULT_CATEGORY);
    // Inside the category list a blank must become %20, a comma %2C and an ampersand %26. A bare
    // ampersand would end the cat parameter early and turn the remainder into a parameter of its
    // own.
    EXPECT_EQ(url,
              "https://offers.example.com/offerWallApi.aspx?pimg=1&id=0F8E7D6C-5B4A-4392-8170-6E5D4C3B2A19&cnt=6"
              "&cat=Action%2CArcade%2CArcade%20%26%20Action%2CBoard%2CBrain%20%26%20Puzzle%2CLive%20Wallpaper"
              "%2CPhotography%2CPuzzle&type=xml");
    // The 5 skips "&cat=" itself. The escaped value holds no bare ampersand, so the next "&type="
    // marks its end.
    const auto cat = url.find("&cat=") + 5;
    EXPECT_EQ(percentDecoded(url.substr(cat, url.find("&type=") - cat)), Ad::DEFAULT_CATEGORY);
}

TEST(AdRequest, PlacementIdIsAUuid) {
    // Both letter cases are accepted, and the last id has 6 as its version digit, so ids are not
    // limited to version 4.
    for (const char* good : {kId, "00000000-0000-4000-8000-000000000000", "abcdef01-2345-6789-abcd-ef0123456789"})
        EXPECT_TRUE(isPlacementId(good)) << good;
    // The bad ids include one a digit short, one a digit long, one of the right length with its
    // hyphens moved, and one with a G that is not hex. The last would bring a cnt parameter of its
    // own into the query if it were pasted in.
    for (const char* bad : {"", "0", "0F8E7D6C-5B4A-4392-8170-6E5D4C3B2A1", "0F8E7D6C-5B4A-4392-8170-6E5D4C3B2A190",
                            "0F8E7D6C5B4A-4392-8170-6E5D4C3B2A19-", "0F8E7D6C-5B4A-4392-8170-6E5D4C3B2A1G",
                            "0F8E7D6C-5B4A-4392-8170&cnt=99&x=12"})
        EXPECT_FALSE(isPlacementId(bad)) << bad;
}

// Titles, icon and offer addresses of the offers of a reply; "-" for a body
// that is not read at all.
struct ParseCase {
    const char* what;
    std::string body;
    std::vector<std::array<std::string, 3>> offers;  // title, imageURL, URL
    // False expects no value at all from parseAdReply(), which differs from an empty list: the
    // client goes idle after an empty list but keeps waiting after an unreadable reply, as
    // StateTable shows.
    bool readable = true;
};

TEST(AdReply, ParseTable) {
    // 3018 characters in total, past the length that is accepted for an address. The row that uses
    // it expects both addresses to be dropped while the offer and its title stay.
    const std::string longURL = "https://x.example/" + std::string(3000, 'a');
    // The root may have any name, but a banner counts only as its direct child and with its name
    // in lower case. A body that is not one complete document is refused as a whole, even when it
    // holds a good banner, as in the row with trailing text.
    const ParseCase cases[] = {
        {"three banners in order",
         "<r><banner><title>A</title><urlImg>https://i/a.png</urlImg><urlApp>https://a</urlApp></banner>"
         "<banner><title>B</title></banner><banner><title>C</title><urlApp>https://c</urlApp></banner></r>",
         {{"A", "https://i/a.png", "https://a"}, {"B", "", ""}, {"C", "", "https://c"}}},
        {"blanks around a title go; a blank title is empty",
         "<list><banner><title>\n  Frog Jump \t</title></banner><banner><title>   </title></banner></list>",
         {{"Frog Jump", "", ""}, {"", "", ""}}},
        {"no title", "<x><banner><urlApp>https://a</urlApp></banner></x>", {{"", "", "https://a"}}},
        {"other elements and nested banners are ignored",
         "<r><ad><banner><title>no</title></banner></ad><banner><title>yes</title><extra>z</extra></banner>"
         "<Banner><title>no</title></Banner></r>",
         {{"yes", "", ""}}},
        {"CDATA is text; the first of two same-named fields counts",
         "<r><banner><title><![CDATA[A & <B>]]></title><title>second</title></banner></r>", {{"A & <B>", "", ""}}},
        {"escapes", "<r><banner><title>Tom &amp; Jerry &#x263A;</title></banner></r>",
         {{"Tom & Jerry \xE2\x98\xBA", "", ""}}},
        {"an overlong address reads as empty",
         "<r><banner><title>L</title><urlImg>" + longURL + "</urlImg><urlApp>" + longURL + "</urlApp></banner></r>",
         {{"L", "", ""}}},
        {"a well-formed reply without offers", "<?xml version=\"1.0\"?><offers/>", {}},
        {"not XML", "<html><body>Service Unavailable", {}, false},
        {"plain text", "Service Unavailable", {}, false},
        {"empty", "", {}, false},
        {"only a declaration", "<?xml version=\"1.0\"?>", {}, false},
        {"two roots", "<a/><b/>", {}, false},
        {"text after the root", "<r><banner><title>A</title></banner></r>trailing", {}, false},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto items = parseAdReply(c.body);
        ASSERT_EQ(items.has_value(), c.readable);
        if (!items) continue;
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // expected count.
        ASSERT_EQ(items->size(), c.offers.size());
        for (std::size_t i = 0; i < c.offers.size(); ++i) {
            EXPECT_EQ((*items)[i].title, c.offers[i][0]);
            EXPECT_EQ((*items)[i].imageURL, c.offers[i][1]);
            EXPECT_EQ((*items)[i].URL, c.offers[i][2]);
        }
    }
}

TEST(AdReply, EveryFieldHasItsElement) {
    const auto items = parseAdReply(
        "<r><banner><title>t</title><desc>d</desc><urlImg>i</urlImg><urlApp>u</urlApp><categories>c</categories>"
        "<revenueType>rt</revenueType><revenueRate>rr</revenueRate><androidPackage>p</androidPackage></banner></r>");
    ASSERT_TRUE(items && items->size() == 1);
    const AdItem& a = items->front();
    // Each element holds a different text, so joining the fields in a fixed order exposes a
    // missing or swapped one. Exchanging the two revenue fields, for instance, would give "rrrt"
    // in place of "rtrr".
    EXPECT_EQ(a.title + a.description + a.imageURL + a.URL + a.categories + a.revenueType + a.revenueRate +
                  a.androidPackage,
              "tdiucrtrrp");
}

TEST(AdReply, HostileDocumentsStaySmallAndLocal) {
    // Entities of a document type are never expanded, not even from a file.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY lol \"lol\">";
    // Each entity names the one before it ten times, so lol9 stands for 10^9 copies of "lol",
    // about 3 GB if it were expanded.
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"" + [&] {
            std::string s;
            // The base entity is called "lol" without a number, so the first level has to refer to
            // "&lol;" and not to "&lol0;".
            for (int k = 0; k < 10; ++k) s += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
            return s;
        }() + "\">";
    laughs += "]><r><banner><title>&lol9;</title></banner></r>";
    const std::string external =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<r><banner><title>&x;</title><urlApp>&x;</urlApp></banner></r>";
    // A reader that calls itself for each nested element could run out of stack at 20000 levels.
    // The document is well formed and has no banner, so the expected answer is an empty list and
    // not a refusal.
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "<d>";
    for (int i = 0; i < 20000; ++i) deep += "</d>";
    std::string many = "<r>";
    for (int i = 0; i < 2000; ++i) many += "<banner><title>n" + std::to_string(i) + "</title></banner>";
    many += "</r>";

    const auto t0 = std::chrono::steady_clock::now();
    for (const std::string& body : {laughs, external}) {
        const auto items = parseAdReply(body);
        if (!items) continue;  // refusing the document is as good
        for (const AdItem& a : *items) {
            // Leaves room for an empty title or for the reference kept as text, which is 6
            // characters in "&lol9;", but not for an expansion.
            EXPECT_LT(a.title.size(), 16u);
            // An account file normally has a line beginning with "root:", so finding that text
            // would mean the external entity had been read.
            EXPECT_EQ(a.title.find("root:"), std::string::npos);
            EXPECT_EQ(a.URL.find("root:"), std::string::npos);
        }
    }
    const auto d = parseAdReply(deep);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->empty());
    const auto m = parseAdReply(many);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->size(), 2000u);  // every banner is taken
    EXPECT_EQ(m->back().title, "n1999");
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));  // linear, not quadratic
}

const char* const kThree =
    "<r><banner><title>A</title></banner><banner><title>B</title></banner><banner><title>C</title></banner></r>";

TEST_F(AdTest, InitSendsTheRequestOnce) {
    ad->host = "offers.example.com";
    ad->id = kId;
    EXPECT_EQ(ad->getAdCount(), 0u);
    ad->init();
    ASSERT_EQ(net.calls.size(), 1u);
    // Count and categories are not set in this test, so the client must supply 6 and
    // DEFAULT_CATEGORY by itself.
    EXPECT_EQ(net.calls[0].url, adRequestURL("offers.example.com", kId, 6, Ad::DEFAULT_CATEGORY));
    EXPECT_EQ(net.calls[0].options.maxBytes, Ad::MAX_LIST_BYTES);
    EXPECT_TRUE(ad->isLoading);
    ad->init();
    EXPECT_EQ(net.calls.size(), 1u);  // one request at a time
}

TEST_F(AdTest, StateTable) {
    struct Case {
        const char* what;
        std::string body;
        bool ok;
        bool notified, loading, loaded;
        bool initSendsAgain;
    };
    // An empty list still notifies and clears isLoading, so the next init() may ask again. An
    // unreadable or failed reply does neither: isLoading stays set and holds back each later
    // init().
    const Case cases[] = {
        {"offers", kThree, true, true, false, true, false},
        {"no offers", "<r/>", true, true, false, false, true},
        {"not XML", "<r><banner>", true, false, true, false, false},
        {"request failed", "", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new transport and client for each case keep call 0 and the call count from carrying
        // over. The transport is declared first so that it outlives the client, which holds a
        // pointer to it.
        FakeTransport fake;
        Ad client(&fake);
        int notified = 0;
        client.addEventListener(Ad::AD_EVENT_COMPLETE, [&] {
            ++notified;
            EXPECT_TRUE(client.isLoading);  // still set while listeners run
        });
        client.init();
        ASSERT_TRUE(fake.reply(0, c.body, c.ok));
        EXPECT_EQ(notified > 0, c.notified);
        EXPECT_EQ(client.isLoading, c.loading);
        EXPECT_EQ(client.isLoaded, c.loaded);
        client.init();
        EXPECT_EQ(fake.calls.size(), c.initSendsAgain ? 2u : 1u);
    }
}

TEST_F(AdTest, OffersAppendAndGetAdPastTheEndIsEmpty) {
    // The empty first reply leaves the client idle, so the second init() can send call 1. The
    // three offers come from that one.
    ad->init();
    net.reply(0, "<r/>");
    ad->init();
    net.reply(1, kThree);
    ASSERT_EQ(ad->getAdCount(), 3u);
    EXPECT_EQ(ad->getAd(0)->title, "A");
    EXPECT_EQ(ad->getAd(2)->title, "C");
    // Getting the same record each time matters because a downloaded icon is stored in it, and a
    // box made later from the same offer finds it there.
    EXPECT_EQ(ad->getAd(0), ad->getAd(0));  // the list's own record
    // Index 3 is the first one past the end. The answer is a blank record and not a null pointer,
    // so a caller can read its fields without a check.
    for (std::size_t i : {std::size_t{3}, std::size_t{4}, std::size_t{1000}}) {
        const AdItemPtr empty = ad->getAd(i);
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->title.empty() && empty->URL.empty() && !empty->bitmapData);
    }
    EXPECT_EQ(ad->getAdCount(), 3u);  // not added
    ad->init();
    EXPECT_EQ(net.calls.size(), 2u);  // loaded is final
}

TEST_F(AdTest, ListenersRunInOrderAndMayChangeTheList) {
    std::string order;
    int second = 0;
    EXPECT_FALSE(ad->hasEventListener(Ad::AD_EVENT_COMPLETE));
    ad->addEventListener(Ad::AD_EVENT_COMPLETE, [&] {
        order += "1";
        // The lambda captures second by reference. It is still 0 here and gets its real number
        // when the next listener is added, before the reply runs this code.
        ad->removeEventListener(Ad::AD_EVENT_COMPLETE, second);  // a later one, gone before it runs
        ad->init();                                            // sends nothing while loading
        ad->addEventListener(Ad::AD_EVENT_COMPLETE, [&] { order += "new"; });
    });
    second = ad->addEventListener(Ad::AD_EVENT_COMPLETE, [&] { order += "2"; });
    ad->addEventListener(Ad::AD_EVENT_COMPLETE, [&] { order += "3"; });
    ad->addEventListener("other", [&] { order += "x"; });
    EXPECT_TRUE(ad->hasEventListener(Ad::AD_EVENT_COMPLETE));
    ad->init();
    net.reply(0, "<r/>");
    // Listener 2 was removed before its turn, the one added during the round waits for a later
    // round, and "other" belongs to a different event, which leaves 1 and 3.
    EXPECT_EQ(order, "13");
    // The reply was an empty list, after which init() may send again. One call therefore shows
    // that isLoading was still set while the listeners ran.
    EXPECT_EQ(net.calls.size(), 1u);
}

TEST_F(AdTest, AClientThatGoesAwayEndsItsRequest) {
    auto client = std::make_unique<Ad>(&net);
    client->init();
    // Destroying the client drops its request handle. Without that, the completion would run on a
    // client that no longer exists.
    client.reset();
    EXPECT_TRUE(net.cancelled(0));
    EXPECT_FALSE(net.reply(0, kThree));
}

}  // namespace
