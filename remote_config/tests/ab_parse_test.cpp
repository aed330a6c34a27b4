/*
 * Feeds AB records to AbParse over a small in-memory level table and checks that a record either
 * applies in full or leaves the table as it was. Master serves the tables and their header
 * columns, and the fixture fills it with two rows before each case. A case then parses one record
 * and compares three results: the return value, the rows printed as text, and the start of each
 * fatal log line. The last test parses two records through one AbParse, so that undoing the second
 * is seen to stop at the state the first one left.
 */
#include "remote_config/ab/ab_parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote_config/tests/brindex_support.h"

namespace ab_parse_test {

using namespace brindextest;
using B::AbParse;
using B::AbRecordInfo;
using Corvane::Config::RawMeta;
using Corvane::Config::RawMetaTypeOf;

struct LevelRow : RawMeta<LevelRow> {
    std::int32_t Id = 0;
    std::int32_t Coins = 0;
    std::int32_t Lives = 0;
};
RAW_META_COLUMNS(LevelRow, RawMetaKey("Id", &Row::Id), {"Coins", &Row::Coins}, {"Lives", &Row::Lives});
LOGIC_REGISTER(LevelRow);

// AbParse is told of this type, but no test puts its table into a Master. That gives the case of a
// known table with no rows loaded.
struct TextRow : RawMeta<TextRow> {
    std::string TextId;
    std::string En;
};
RAW_META_COLUMNS(TextRow, RawMetaKey("TextId", &Row::TextId), {"En", &Row::En});
LOGIC_REGISTER(TextRow);

class Master : public B::IMaster {
public:
    const B::DataListMap& DataListDic() const override { return tables; }
    const B::CsvKeyMap& CsvKeys() const override { return keys; }
    B::DataListMap tables;
    B::CsvKeyMap keys;
};

// `rows` lists Id:Coins:Lives for each row, joined by commas, so 3:10:1 is row 3 with 10 coins and
// 1 life. `reasons` holds how each fatal message begins, without the log prefix.
struct Case {
    std::string name;
    std::vector<std::string> records;
    bool applied;
    std::string rows;                  // the level table afterwards
    std::vector<std::string> reasons;  // fatal records expected, in order
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// Must match the two rows SetUp builds, since failing cases expect exactly this text back.
const std::string kRowsBefore = "3:10:1,4:20:2";

// The two forms settle repeats differently. In a text the last pair wins: Coins:1 then Coins:7
// gives 7. JSON entries apply last to first, so the first listed is written last: Coins 2 under
// level.csv, then Coins 1 under level, leaves 1.
std::vector<Case> Cases() {
    // Moves row 3 from 10:1 to 50:2. Failing cases put it ahead of the bad text, so a missing
    // rollback would show in the rows.
    const std::string modify3 = "csvname:level.csv@Id:3@@Coins:50@Lives:2";
    // The mark has 12 characters, so the padded texts are 40 and 100 long. The shorter is skipped
    // and its record still counts as applied; the longer goes to the parser and fails.
    const std::string timeoutMark = "x_ab_timeout";
    return {
        {"TextFormChangesTheKeyedRow", {modify3}, true, "3:50:2,4:20:2", {}},
        {"UpperCaseExtensionAndRepeatedPairLastWins",
         {"csvname:level.CSV@Id:4@@Coins:1@Coins:7"},
         true,
         "3:10:1,4:7:2",
         {}},
        {"NewKeyWithEveryMemberAddsARow",
         {"csvname:level@Id:9@@Coins:5@Lives:6"},
         true,
         "3:10:1,4:20:2,9:5:6",
         {}},
        {"NewKeyMissingAMemberAddsNothing",
         {"csvname:level@Id:9@@Coins:5"},
         false,
         kRowsBefore,
         {"parseAbError add_fail:Lives 字段未下发 type:LevelRow ab:Id:9, Coins:5,  feature:Name - f1 case:c1",
          "parseAbError ParseJson_1"}},
        {"SecondTextFailingUndoesTheFirst",
         {modify3, "csvname:level@Id:4@@Gems:1"},
         false,
         kRowsBefore,
         {"parseAbError modify_fail:Gems 代码中无对应字段", "parseAbError ParseJson_1"}},
        {"HeaderOnlyColumnIsIgnored", {"csvname:level@Id:3@@Note:x@Coins:11"}, true, "3:11:1,4:20:2", {}},
        {"JsonEntriesApplyLastToFirst",
         {R"({"level": {"3": {"Coins": 30}, "4": {"Coins": "40"}}})"},
         true,
         "3:30:1,4:40:2",
         {}},
        {"JsonSameCellTwiceKeepsTheFirstListed",
         {R"({"level": {"3": {"Coins": 1}, "4": {"Lives": 9}}, "level.csv": {"3": {"Coins": 2}}})"},
         true,
         "3:1:1,4:20:9",
         {}},
        {"ShortTimeoutMarkIsSkipped", {std::string(28, ' ') + timeoutMark}, true, kRowsBefore, {}},
        {"LongTimeoutMarkIsParsed",
         {std::string(88, ' ') + timeoutMark},
         false,
         kRowsBefore,
         {"parseAbError ParseJson_1"}},
        {"TextWithoutDoubleAtFails",
         {modify3, "csvname:level@Id:3@Coins:1"},
         false,
         kRowsBefore,
         {"parseAbError ParseString_1", "parseAbError ParseJson_1"}},
        {"UnknownTableFails",
         {"csvname:nothing@Id:3@@Coins:1"},
         false,
         kRowsBefore,
         {"parseAbError ParseType invalid csv:nothing", "parseAbError ParseJson_1"}},
        {"KnownButUnloadedTableFails",
         {R"({"cms_text": {"a": {"En": "x"}}})"},
         false,
         kRowsBefore,
         {"parseAbError unrecognized type: TextRow"}},
        {"ValueThatDoesNotConvertRollsBack",
         {modify3, "csvname:level@Id:4@@Coins:many"},
         false,
         kRowsBefore,
         {"parseAbError apply_exception"}},
        {"JsonNullFails", {"null"}, false, kRowsBefore, {"parseAbError ParseJson_2"}},
        // 12,000 levels in one cell: refused as it is read, before anything writes it back.
        {"CellNestedTooDeepFails",
         {R"({"level": {"3": {"Coins": )" + std::string(12000, '[') + std::string(12000, ']') + "}}}"},
         false,
         kRowsBefore,
         {"parseAbError ParseJson_1"}},
        {"EmptyTextsAreSkipped", {"", modify3}, true, "3:50:2,4:20:2", {}},
    };
}

class AbParseTest : public BrindexTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        BrindexTest::SetUp();
        auto rows = RawMetaTypeOf<LevelRow>().Make(2);
        auto& three = static_cast<LevelRow&>(*rows[0]);
        three.Id = 3, three.Coins = 10, three.Lives = 1;
        auto& four = static_cast<LevelRow&>(*rows[1]);
        four.Id = 4, four.Coins = 20, four.Lives = 2;
        master.tables["level"] = std::make_shared<B::DataList>(rows);
        // Note is a header column without a LevelRow member, so a value for it is dropped without
        // an error. Gems is in neither place and fails the record.
        master.keys["level"] = {"Id", "Coins", "Lives", "Note"};
    }

    std::string Rows() const {
        std::string text;
        for (const auto& row : *master.tables.at("level")) {
            const auto& level = static_cast<const LevelRow&>(*row);
            if (!text.empty()) text += ",";
            text += std::to_string(level.Id) + ":" + std::to_string(level.Coins) + ":" +
                    std::to_string(level.Lives);
        }
        return text;
    }

    std::vector<std::string> FatalTexts() const {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.fatal) found.push_back(line.msg);
        return found;
    }

    Master master;
};

TEST_P(AbParseTest, AppliesWholeRecordsOrNothing) {
    const Case& c = GetParam();
    AbParse parse({{"level", &RawMetaTypeOf<LevelRow>()}}, {{"cms_text", &RawMetaTypeOf<TextRow>()}}, master);
    EXPECT_EQ(parse.ParseAbRecord(AbRecordInfo{"f1", "Name", "c1", c.records}), c.applied);
    EXPECT_EQ(Rows(), c.rows);
    std::vector<std::string> fatals = FatalTexts();
    // Stops here on a count mismatch, because the loop below indexes `reasons` by the position in
    // `fatals`.
    ASSERT_EQ(fatals.size(), c.reasons.size()) << AllFatals();
    // rfind with position 0 matches at the start alone, so this is a prefix test and any text
    // after the expected reason is ignored.
    for (std::size_t i = 0; i < fatals.size(); ++i)
        EXPECT_EQ(fatals[i].rfind("Brindex - " + c.reasons[i], 0), 0u) << fatals[i];
}

INSTANTIATE_TEST_SUITE_P(Records, AbParseTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// A failed record leaves the rows of an earlier record as that record left them.
TEST_F(BrindexTest, AbParseFailedRecordKeepsEarlierRecords) {
    Master master;
    auto rows = RawMetaTypeOf<LevelRow>().Make(1);
    // Coins stays 0 here, which keeps the three possible outcomes apart: 0 before any record, 5
    // after the first, 6 if the second were not undone.
    static_cast<LevelRow&>(*rows[0]).Id = 3;
    master.tables["level"] = std::make_shared<B::DataList>(rows);
    AbParse parse({{"level", &RawMetaTypeOf<LevelRow>()}}, {}, master);
    ASSERT_TRUE(parse.ParseAbRecord({"a", "", "", {"csvname:level@Id:3@@Coins:5"}}));
    // The first text sets Coins to 6, then the second fails because the new key 8 has no Lives.
    // Undoing must return to 5 and add no row.
    ASSERT_FALSE(
        parse.ParseAbRecord({"b", "", "", {"csvname:level@Id:3@@Coins:6", "csvname:level@Id:8@@Coins:1"}}));
    EXPECT_EQ(master.tables["level"]->size(), 1u);
    EXPECT_EQ(static_cast<const LevelRow&>(*rows[0]).Coins, 5);
}

}  // namespace ab_parse_test
