#include "platform/core/signal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace manja {
namespace {

// What a listener does when it is called, once, during the first firing.
enum class During { Nothing, SubscribeNewcomer, UnsubscribeLater, UnsubscribeItself, Refire };

struct Case {
    const char* name;
    During action;
    // Listener names called by the first firing, then by the second.
    std::vector<std::string> first, second;
};

class SignalRules : public testing::TestWithParam<Case> {};

// Listeners "a" and "b"; "a" acts during the first firing.
TEST_P(SignalRules, ChangesDuringAFiringTakeEffectAfterIt) {
    const Case& c = GetParam();
    Signal<int> signal;
    std::vector<std::string> calls;
    SubscriptionId b = 0;
    SubscriptionId a = 0;
    bool acted = false;
    a = signal.subscribe([&](int depth) {
        calls.push_back(depth == 0 ? "a" : "a'");
        if (acted) return;
        acted = true;
        switch (c.action) {
            case During::Nothing:
                break;
            case During::SubscribeNewcomer:
                signal.subscribe([&](int) { calls.push_back("new"); });
                break;
            case During::UnsubscribeLater:
                signal.unsubscribe(b);
                break;
            case During::UnsubscribeItself:
                signal.unsubscribe(a);
                break;
            case During::Refire:
                signal.unsubscribe(b);
                signal.emit(1);  // a nested firing that starts after "b" left skips it
                break;
        }
    });
    b = signal.subscribe([&](int depth) { calls.push_back(depth == 0 ? "b" : "b'"); });

    signal.emit(0);
    EXPECT_EQ(calls, c.first) << c.name;
    calls.clear();
    signal.emit(0);
    EXPECT_EQ(calls, c.second) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Firing, SignalRules,
    testing::Values(Case{"nothing", During::Nothing, {"a", "b"}, {"a", "b"}},
                    Case{
                        "newcomer waits", During::SubscribeNewcomer, {"a", "b"}, {"a", "b", "new"}},
                    Case{"leaver still called", During::UnsubscribeLater, {"a", "b"}, {"a"}},
                    Case{"leaving itself", During::UnsubscribeItself, {"a", "b"}, {"b"}},
                    Case{"nested firing", During::Refire, {"a", "a'", "b"}, {"a"}}),
    [](const testing::TestParamInfo<Case>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Signal, CountsAndClears) {
    Signal<> signal;
    const SubscriptionId first = signal.subscribe([] {});
    signal.subscribe([] {});
    EXPECT_EQ(signal.size(), 2u);
    signal.unsubscribe(first);
    signal.unsubscribe(first);  // twice is harmless
    EXPECT_EQ(signal.size(), 1u);
    int calls = 0;
    signal.subscribe([&] {
        ++calls;
        signal.clear();  // cleared from inside: nobody is called again
    });
    signal.emit();
    signal.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(signal.empty());
}

}  // namespace
}  // namespace manja
