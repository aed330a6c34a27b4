// The reader of outside JSON texts: nesting up to the limit reads, deeper is refused while it is
// read, whatever the depth, and a text that is not JSON is refused the same way.
#include "core/json/json_read.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nested(3) gives [[[]]]: the empty innermost array counts as a level, so depth is exactly what
// the limit is compared with.
std::string Nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonReadTest, NestingUpToTheLimitReadsAndDeeperIsRefused) {
    struct Case {
        const char* name;
        std::string text;
        bool reads;
    };
    // Built by hand because each object level needs a key and the innermost one a value, which
    // Nested cannot supply.
    const std::string deepObject = [] {
        std::string text;
        for (int i = 0; i < 12000; ++i) text += "{\"a\":";
        text += "1";
        text += std::string(12000, '}');
        return text;
    }();
    const Case cases[] = {
        {"flat", R"({"a":1,"b":[1,2]})", true},
        {"at the limit", Nested(core::kJsonMaxDepth), true},
        {"one beyond", Nested(core::kJsonMaxDepth + 1), false},
        {"arrays 12,000 deep", Nested(12000), false},
        {"objects 12,000 deep", deepObject, false},
        {"brackets in a text do not nest", "[\"" + std::string(5000, '[') + "\"]", true},
        {"not JSON", "{\"a\":", false},
        {"empty", "", false},
    };
    // Each text goes through both readers, which must agree: TryReadJson answers with a discarded
    // value and an error text, ReadJson by throwing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const nlohmann::json read = core::TryReadJson(c.text, &error);
        EXPECT_EQ(!read.is_discarded(), c.reads) << error;
        if (c.reads) {
            EXPECT_NO_THROW(core::ReadJson(c.text));
        } else {
            EXPECT_THROW(core::ReadJson(c.text), core::JsonReadError);
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_THROW(core::ReadJson(Nested(12000)), core::JsonTooDeep);
    // JsonTooDeep is also a JsonReadError, so expecting the wider type would accept either. The
    // handlers are written out, narrower type first, to tell a broken text from a deep one.
    try {
        core::ReadJson("[1,");
        ADD_FAILURE() << "not JSON was read";
    } catch (const core::JsonTooDeep&) {
        ADD_FAILURE() << "not JSON is not too deep";
    } catch (const core::JsonReadError&) {
    }
    std::string error;
    core::TryReadJson(Nested(12000), &error);
    EXPECT_EQ(error, "JSON text nested deeper than 64 levels");
    // The error pointer may be null, and the third argument replaces the default limit: with 2,
    // three levels are refused and two are read.
    EXPECT_TRUE(core::TryReadJson(Nested(3), nullptr, 2).is_discarded());
    EXPECT_FALSE(core::TryReadJson(Nested(2), nullptr, 2).is_discarded());
}

}  // namespace
