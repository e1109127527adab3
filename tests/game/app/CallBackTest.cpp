// The per-frame registry's walk: duplicates, marking, and changes during a walk.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "util/CallBack.h"

namespace {

// Drives the static CallBack registry through its public calls and judges it by one shared string:
// the registered steps append letters to log, so it shows which steps ran, how often and in what
// order. There are two lists, a normal one walked by doFunction and a non-stop one walked by
// doNonStopFunction. The registry outlives a test, so the fixture clears it on both sides of each
// one.
class CallBackTest : public ::testing::Test {
public:
    void SetUp() override { CallBack::clear(); }
    // The steps capture the fixture by reference, so one left registered would dangle once the
    // fixture is destroyed.
    void TearDown() override { CallBack::clear(); }
    std::string log;
    // The tests use only the addresses of these, as three distinct identities; their values play
    // no part.
    int a = 0, b = 0, c = 0;  // owners
};

TEST_F(CallBackTest, DuplicatesRunTwiceAndOneRemovalMarksBoth) {
    CallBack::addCallBack(&a, [&] { log += "A"; });
    CallBack::addCallBack(&a, [&] { log += "A"; });
    CallBack::doFunction();
    EXPECT_EQ(log, "AA");
    CallBack::removeCallBack(&a);
    CallBack::doFunction();
    EXPECT_EQ(log, "AA");
    // The count is read after another walk, so this does not settle whether the removal or the
    // walk drops the marked entries.
    EXPECT_EQ(CallBack::getCallbackCount(), 0u);
}

TEST_F(CallBackTest, RemovalOnlySearchesItsOwnList) {
    CallBack::addNonStopCallBack(&a, [&] { log += "N"; });
    CallBack::addCallBack(&b, [&] { log += "B"; });
    CallBack::removeCallBack(&a);        // only on the non-stop list: nothing changes
    CallBack::removeNonStopCallBack(&b); // only on the normal list: nothing changes
    CallBack::removeCallBack(&c);        // never registered
    CallBack::doNonStopFunction();
    CallBack::doFunction();
    EXPECT_EQ(log, "NB");
}

TEST_F(CallBackTest, IdentityIsOwnerAndKey) {
    CallBack::addCallBack(&a, [&] { log += "0"; }, 0);
    CallBack::addCallBack(&a, [&] { log += "1"; }, 1);
    CallBack::removeCallBack(&a, 1);
    CallBack::doFunction();
    EXPECT_EQ(log, "0");
}

TEST_F(CallBackTest, ChangesDuringAWalk) {
    struct Case {
        const char* name;
        std::function<void(CallBackTest&)> setup;
        const char* firstWalk;
        const char* secondWalk;
    };
    const Case cases[] = {
        {"A removes C before it is reached",
         [](CallBackTest& t) {
             CallBack::addCallBack(&t.a, [&t] { t.log += "A"; CallBack::removeCallBack(&t.c); });
             CallBack::addCallBack(&t.b, [&t] { t.log += "B"; });
             CallBack::addCallBack(&t.c, [&t] { t.log += "C"; });
         },
         "AB", "AB"},
        {"C removes A after A ran",
         [](CallBackTest& t) {
             CallBack::addCallBack(&t.a, [&t] { t.log += "A"; });
             // In the second walk C asks again to remove A, which is already gone; that must
             // change nothing.
             CallBack::addCallBack(&t.c, [&t] { t.log += "C"; CallBack::removeCallBack(&t.a); });
         },
         "AC", "C"},
        {"a step removes itself",
         [](CallBackTest& t) {
             CallBack::addCallBack(&t.a, [&t] { t.log += "A"; CallBack::removeCallBack(&t.a); });
             CallBack::addCallBack(&t.b, [&t] { t.log += "B"; });
         },
         "AB", "B"},
        {"a step removes itself, then still uses what it holds",
         [](CallBackTest& t) {
             auto held = std::make_shared<std::string>("H");
             // Once setup returns, this step's capture is the last owner of the string, so the
             // step must stay alive until its call returns, even after its own removal.
             CallBack::addCallBack(&t.a, [&t, held] {
                 CallBack::removeCallBack(&t.a);
                 t.log += *held;
             });
         },
         "H", ""},
        {"a step registers another: it first runs next walk",
         [](CallBackTest& t) {
             CallBack::addCallBack(&t.a, [&t] {
                 t.log += "A";
                 // The log is emptied between walks, so its size is 1 again in the second walk and
                 // another B is registered there. That one waits for a third walk, hence "AB" and
                 // not "ABB".
                 if (t.log.size() == 1) CallBack::addCallBack(&t.b, [&t] { t.log += "B"; });
             });
         },
         "A", "AB"},
        {"clear inside a walk ends it",
         [](CallBackTest& t) {
             CallBack::addCallBack(&t.a, [&t] { t.log += "A"; CallBack::clear(); });
             CallBack::addCallBack(&t.b, [&t] { t.log += "B"; });
         },
         "A", ""},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        CallBack::clear();
        log.clear();
        tc.setup(*this);
        CallBack::doFunction();
        EXPECT_EQ(log, tc.firstWalk);
        log.clear();
        CallBack::doFunction();
        EXPECT_EQ(log, tc.secondWalk);
    }
}

TEST_F(CallBackTest, ClearEmptiesBothLists) {
    CallBack::addCallBack(&a, [&] { log += "A"; });
    CallBack::addNonStopCallBack(&b, [&] { log += "N"; });
    CallBack::clear();
    CallBack::doFunction();
    CallBack::doNonStopFunction();
    EXPECT_EQ(log, "");
}

TEST_F(CallBackTest, AnEmptyFunctionIsRefusedWhenItIsRegistered) {
    CallBack::addCallBack(&a, nullptr);
    CallBack::addNonStopCallBack(&a, CallBackItem::Func{});
    EXPECT_EQ(CallBack::getCallbackCount(), 0u);
    EXPECT_EQ(CallBack::getNonStopCallbackCount(), 0u);
    CallBack::addCallBack(&b, [&] { log += "B"; });
    // Calling an empty std::function throws, so an empty entry that had been kept would show up
    // here.
    EXPECT_NO_THROW(CallBack::doFunction());
    EXPECT_NO_THROW(CallBack::doNonStopFunction());
    EXPECT_EQ(log, "B");
}

}  // namespace
