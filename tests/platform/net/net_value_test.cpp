#include "platform/net/net_value.hpp"

#include <gtest/gtest.h>

#include <string>

namespace manja::net {
namespace {

TEST(NetValue, WhatCallersWriteKeepsItsKind) {
    // Text must never turn into a bool, nor a double be refused.
    EXPECT_EQ(type_of(to_net_value("Dhil")), NetType::String);
    EXPECT_EQ(type_of(to_net_value(std::string("Khech"))), NetType::String);
    EXPECT_EQ(type_of(to_net_value(100.0)), NetType::Float);
    EXPECT_EQ(type_of(to_net_value(3)), NetType::Int);
    EXPECT_EQ(type_of(to_net_value(true)), NetType::Bool);
    EXPECT_EQ(type_of(to_net_value(PlayerRef{2})), NetType::Player);
    const NetValue direct = "fb";
    EXPECT_EQ(type_of(direct), NetType::String);
}

TEST(NetValue, ConvertsToAndFromEngineValues) {
    struct Case {
        NetValue net;
        Value engine;
    };
    const Case cases[] = {
        {7, 7}, {2.5f, 2.5f}, {std::string("abc"), std::string("abc")}, {false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(to_value(c.net), c.engine) << describe(c.net);
        EXPECT_EQ(from_value(c.engine), c.net) << describe(c.net);
    }
    // A player reads as its actor number and comes back as a plain int.
    EXPECT_EQ(to_value(PlayerRef{4}), Value(4));
    EXPECT_EQ(from_value(to_value(PlayerRef{4})), NetValue(4));
}

TEST(NetValue, DescribesForLogLines) {
    EXPECT_EQ(describe(NetValue(1.5f)), "1.5");
    EXPECT_EQ(describe(NetValue(std::string("a\"b"))), "\"a\\\"b\"");
    EXPECT_EQ(describe(NetValue(PlayerRef{3})), "player 3");
}

}  // namespace
}  // namespace manja::net
