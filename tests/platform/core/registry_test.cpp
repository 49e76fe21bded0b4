/*
 * Exercises the registry that reaches component methods and fields through names such as
 * "Reel.Turn". The suite registers Reel's members once in the global registry; each fixture test
 * then creates its own objects in a fresh World and calls, reads or writes by name. Arguments
 * travel as Value variants, and failures come back in the result with a message. The last test
 * checks the conversions between Value, JSON and text on their own.
 */
#include "platform/core/registry.hpp"

#include <gtest/gtest.h>

namespace manja {
namespace {

class Reel : public Component {
  public:
    // Static, so a value written here outlasts the World of the test that wrote it.
    static inline float distance = 0;
    int turns = 0;
    std::string label = "reel";
    void Turn(int n, float scale) { turns += static_cast<int>(static_cast<float>(n) * scale); }
    void Reset() { turns = 0; }
};

class RegistryTest : public testing::Test {
  protected:
    // Runs once for the suite, not once per test, because the registry is global and its entries
    // outlive each fixture.
    static void SetUpTestSuite() {
        Registry& r = Registry::global();
        r.operation("Reel.Turn", &Reel::Turn);
        r.operation("Reel.Reset", &Reel::Reset);
        r.field("Reel.turns", &Reel::turns);
        r.field("Reel.label", &Reel::label);
        r.static_field("Reel.distance", &Reel::distance);
    }
    World world;
    Registry& reg = Registry::global();
};

TEST_F(RegistryTest, CallsReachTheFirstActiveInstanceOrTheNamedObject) {
    GameObject& a = world.create("A");
    Reel& ra = a.add_component<Reel>();
    GameObject& b = world.create("B");
    Reel& rb = b.add_component<Reel>();

    // The text "3" becomes the int 3, so each Turn adds 3 * 2.0 = 6.
    const std::vector<Value> args{std::string("3"), 2.0f};  // text is parsed, as from the driver
    EXPECT_TRUE(reg.call(world, "Reel.Turn", args).ok);
    EXPECT_EQ(ra.turns, 6);
    EXPECT_TRUE(reg.call(world, "Reel.Turn", args, &b).ok);
    EXPECT_EQ(rb.turns, 6);

    // With A inactive, a call that names no object passes on to B, whose turns drop from 6 to 0.
    a.set_active(false);
    EXPECT_TRUE(reg.call(world, "Reel.Reset", {}).ok);
    EXPECT_EQ(rb.turns, 0) << "inactive instances are skipped";
    ASSERT_TRUE(reg.list(world, "Reel"));
    EXPECT_EQ(reg.list(world, "Reel")->size(), 1u);
}

TEST_F(RegistryTest, FieldsReadAndWriteWithTheirTypes) {
    Reel& r = world.create("A").add_component<Reel>();
    r.turns = 4;
    EXPECT_EQ(std::get<int>(reg.get(world, "Reel.turns").value), 4);
    EXPECT_TRUE(reg.set(world, "Reel.label", std::string("Firki")).ok);
    EXPECT_EQ(r.label, "Firki");
    EXPECT_TRUE(reg.set(world, "Reel.distance", std::string("12.5")).ok);
    EXPECT_FLOAT_EQ(Reel::distance, 12.5f);
    EXPECT_EQ(value_to_json(reg.get(world, "Reel.distance").value), "12.5");
}

TEST_F(RegistryTest, ErrorsAreReportedNotThrown) {
    world.create("A").add_component<Reel>();
    struct Case {
        const char* name;
        std::vector<Value> args;
        const char* error_part;
    };
    // In order: a name that was not registered, one argument where Turn takes two, and text that
    // does not parse as an int.
    const Case cases[] = {
        {"Reel.Spin", {}, "unknown operation"},
        {"Reel.Turn", {1}, "expects 2"},
        {"Reel.Turn", {std::string("x"), 1.0f}, "wrong type"},
    };
    for (const auto& c : cases) {
        const auto r = reg.call(world, c.name, c.args);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.error_part), std::string::npos) << r.error;
    }
    EXPECT_FALSE(reg.set(world, "Reel.turns", std::string("lots")).ok);
    // An object named by the caller is the only one tried: A has a Reel, yet the lookup reports an
    // error instead of falling back to it.
    GameObject& empty = world.create("Empty");
    EXPECT_NE(reg.get(world, "Reel.turns", &empty).error.find("no Reel on Empty"),
              std::string::npos);
    EXPECT_FALSE(reg.get(world, "Nope.x").ok);
}

// Floats print in short form, so 0.1f gives 0.1 and 31.0f has no decimal point. Reading an int
// needs the whole text to parse: "-7" works, "7x" gives nothing.
TEST(Values, JsonFormsAreExact) {
    EXPECT_EQ(value_to_json(Value(0.1f)), "0.1");
    EXPECT_EQ(value_to_json(Value(31.0f)), "31");
    EXPECT_EQ(value_to_json(Value(std::string("a\"b\n"))), "\"a\\\"b\\n\"");
    EXPECT_EQ(value_to_json(Value(true)), "true");
    EXPECT_EQ(*value_as<int>(Value(std::string("-7"))), -7);
    EXPECT_FALSE(value_as<int>(Value(std::string("7x"))));
}

}  // namespace
}  // namespace manja
