/*
 * Tests how dictionary data is written into a component's fields through its registered field
 * table. The fixture holds a component with known starting values; good data must change just the
 * named fields, while a bad value must raise an error that names the field and leave the component
 * as it was. Further cases cover data without keys, a null target, the SDK config and a class
 * without a table.
 */
#include "modules/app/zur_config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/logic/fields.h"
#include "core/logic/value.h"
#include "engine/game_object.h"
#include "modules/app/sdkzelt/zur_sdkzelt_interface.h"
#include "modules/app/tests/app_support.h"
#include "modules/app/zur_convert.h"

namespace apptest {

// The members start at 1, so a zero left behind by a wrong conversion would equal neither of them.
enum class Side { Left = 1, Right = 2 };
LOGIC_ENUM(Side, {"Left", Side::Left}, {"Right", Side::Right});
LOGIC_REGISTER(Side);

class ShopConfig : public engine::Component {
public:
    // The tests compare with these starting values to prove a field was left alone; changing one
    // means changing those checks.
    std::int32_t count = 1;
    std::string title = "shop";
    bool enabled = false;
    double scale = 1.0;
    Side side = Side::Left;
    std::vector<std::int32_t> openCounts;
    std::map<std::string, std::int32_t> prices;
    std::int32_t renamed = 0;
};
// Each entry ties a data key to a field. The optional third item replaces the key, so renamed is
// filled from "price_tag" and not from "Renamed".
LOGIC_FIELDS(ShopConfig, {"count", &ShopConfig::count}, {"title", &ShopConfig::title},
             {"enabled", &ShopConfig::enabled}, {"scale", &ShopConfig::scale}, {"side", &ShopConfig::side},
             {"openCounts", &ShopConfig::openCounts}, {"prices", &ShopConfig::prices},
             {"Renamed", &ShopConfig::renamed, "price_tag"});
LOGIC_REGISTER(ShopConfig);

namespace {

using Logic::Object;
using Zur::ZurConfig;

class ZurConfigTest : public AppTest {
protected:
    // Initialized after the AppTest base is constructed, so the engine and the reset globals are
    // already in place.
    ShopConfig* config = engine::GameObject::Create("config")->AddComponent<ShopConfig>();
};

TEST_F(ZurConfigTest, FillsTheMembersNamedInTheDataAndKeepsTheOthers) {
    // Covers the lenient conversions: the text "3" becomes 3, "TRUE" and "right" match despite
    // their case, and 3.0 passes as a whole number. The unknown key is ignored.
    Object data = Logic::Value::FromJson(
        R"({"count": "3", "enabled": "TRUE", "side": "right", "openCounts": [1, "2", 3.0],
            "prices": {"gem": 5}, "price_tag": 9, "unknown": {"x": 1}})");
    EXPECT_EQ(ZurConfig::Set(config, data), config);
    EXPECT_EQ(config->count, 3);
    EXPECT_TRUE(config->enabled);
    EXPECT_EQ(config->side, Side::Right);
    EXPECT_EQ(config->openCounts, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(config->prices, (std::map<std::string, std::int32_t>{{"gem", 5}}));
    EXPECT_EQ(config->renamed, 9) << "read under its JSON name";
    EXPECT_EQ(config->title, "shop");
    EXPECT_EQ(config->scale, 1.0);
}

TEST_F(ZurConfigTest, DataThatIsNoDictionaryChangesNothing) {
    for (const Object& data : {Object(), Object(5), Object("count=3")}) {
        EXPECT_EQ(ZurConfig::Set(config, data), config);
        EXPECT_EQ(config->count, 1);
        EXPECT_EQ(config->title, "shop");
    }
    // The type is spelled out because nullptr gives the template nothing to deduce; a null target
    // comes back as null without an error.
    EXPECT_EQ(ZurConfig::Set<ShopConfig>(nullptr, Logic::Dictionary{{"count", 3}}), nullptr);
}

struct BadValue {
    std::string name;
    std::string json;
    std::string member;  // named in the error
};

// GoogleTest finds this overload by argument lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const BadValue& c, std::ostream* os) {
    *os << c.name;
}

class ZurConfigBadValueTest : public ZurConfigTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(ZurConfigBadValueTest, IsRefusedNamingTheMemberAndNothingChanges) {
    Object data = Logic::Value::FromJson(GetParam().json);
    try {
        ZurConfig::Set(config, data);
        FAIL() << "no error";
    } catch (const Zur::ZurConvertException& ex) {
        EXPECT_NE(std::string(ex.what()).find(GetParam().member), std::string::npos) << ex.what();
    }
    // Some cases put a good value beside the bad one, such as title "new" with count "three";
    // title must still read "shop", so a half-applied dictionary would be caught here.
    EXPECT_EQ(config->count, 1);
    EXPECT_EQ(config->title, "shop");
    EXPECT_TRUE(config->openCounts.empty());
}

// The last text is the path expected in the error: "x" at index 1 of the list gives openCounts.1.
// The range case works because 3000000000 exceeds the 32-bit maximum of 2147483647. The first text
// also becomes part of the test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Members, ZurConfigBadValueTest,
    ::testing::Values(BadValue{"TextForAnInt", R"({"title": "new", "count": "three"})", "count"},
                      BadValue{"FractionForAnInt", R"({"count": 2.5})", "count"},
                      BadValue{"IntOutOfRange", R"({"count": 3000000000})", "count"},
                      BadValue{"ObjectForAText", R"({"count": 2, "title": {"a": 1}})", "title"},
                      BadValue{"WordForABool", R"({"enabled": "yes"})", "enabled"},
                      BadValue{"UnknownEnumMember", R"({"side": "up"})", "side"},
                      BadValue{"BadListElement", R"({"openCounts": [1, "x"]})", "openCounts.1"},
                      BadValue{"TextForAList", R"({"openCounts": "1,2"})", "openCounts"},
                      BadValue{"BadMapValue", R"({"prices": {"gem": true}})", "prices.gem"}),
    [](const ::testing::TestParamInfo<BadValue>& info) { return info.param.name; });

TEST_F(ZurConfigTest, TheSdkConfigIsFilledByItsFieldTable) {
    auto* sdk = Root()->AddComponent<ZurSdkZeltInterface::ZurSdkZeltInterfaceConfig>();
    ZurConfig::Set(sdk, Logic::Dictionary{{"appid", "a1"}, {"roleLevel", "12"}});
    // Reading through the interface shows that its getters return the fields the table filled.
    ZurSdkZeltInterface::Gen::IZurSdkZeltInterfaceConfig& seen = *sdk;
    EXPECT_EQ(seen.Appid(), "a1");
    EXPECT_EQ(seen.RoleLevel(), 12);
    EXPECT_EQ(seen.ServerId(), "");
}

TEST_F(ZurConfigTest, AComponentWithoutAFieldTableIsAnError) {
    class Plain : public engine::Component {};
    auto* plain = Root()->AddComponent<Plain>();
    EXPECT_THROW(ZurConfig::Set(plain, Logic::Dictionary{{"x", 1}}), std::logic_error);
}

}  // namespace
}  // namespace apptest
