/*
 * Pins the saved form of the player's card record and the moment it is written. The first test
 * changes the record, runs a frame so that the bytes reach the shared world, compares them in hex,
 * then destroys the module and opens a second one on the same bytes. The second counts saves
 * around a single lookup.
 */
#include <gtest/gtest.h>

#include <string>

#include "cards/logic/tests/card_support.h"
#include "cards/logic/user_meta.h"

namespace {

using cardtest::CardTest;

// Reading through unsigned char keeps both shifts in 0 to 15: byte 0xe9 gives "e9", where a signed
// char could index before the table.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST_F(CardTest, TheRecordWritesEveryMemberAndEachMapAsKeyOneValueTwoEntries) {
    Open();
    // A book with one card held at 0, not new, flags false; a pack opened 0 times.
    Record().CardBook(1).Card(5);
    // 1001 is 0x3e9, so its varint is "e9 07" in the expected bytes, low seven bits first.
    Record().IncreaseOpenCardPackCount(1001);
    engine.RunFrames(1);
    // UserMeta: 1 = entry {1: 1, 2: book {1: 1, 2: entry {1: 5, 2: card {1: 5, 2: 0, 3: 0}}, 3: 0,
    // 4: 0}}, 2 = entry {1: 1001, 2: 1}, 3: 0.
    EXPECT_EQ(Hex(world.bytes["ZurKey_CardUserData"]),
              "0a 16 08 01 12 12 08 01 12 0a 08 05 12 06 08 05 10 00 18 00 18 00 20 00 "
              "12 05 08 e9 07 10 01 18 00");

    // Read back by a new module, as at the next start.
    auto& book = Record().CardBook(2);
    book.Card(7).SetCount(3);
    book.Card(7).SetIsNew(true);
    book.SetIsCompleted();
    book.SetIsRewardClaimed();
    Record().SetPreBlueStarProgress(40);
    // This frame must run before the destroy, since changes are saved at a frame's end; the new
    // module has only the stored bytes to read.
    engine.RunFrames(1);
    engine::Object::Destroy(module);
    engine.RunFrames(1);
    Open();
    const auto& again = Record().GetCardBook(2);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_TRUE(again.IsRewardClaimed());
    EXPECT_EQ(Record().CardBook(2).Card(7).Count(), 3);
    EXPECT_TRUE(Record().CardBook(2).Card(7).IsNew());
    EXPECT_EQ(Record().CardBook(1).Card(5).Count(), 0);
    EXPECT_EQ(Record().GetOpenCardPackCount(1001), 1);
    EXPECT_EQ(Record().GetPreBlueStarProgress(), 40);
}

TEST_F(CardTest, ANewPlayerSavesNothingUntilALookupMakesARecordThenSavesItTheNextFrame) {
    Card(1, 1);
    Book(1, 1);
    Open();
    engine.RunFrames(3);
    EXPECT_TRUE(world.saves.empty()) << "no bytes: an empty record, and the repair makes none";
    EXPECT_EQ(Record().CardBookIds(), std::vector<std::int32_t>{});

    // The card tab shows book 1: its lookup makes the record.
    EXPECT_EQ(Query().GetCardBook(1).Cards().size(), 0u);
    EXPECT_TRUE(world.saves.empty()) << "saved at the frame's end, not at once";
    engine.RunFrames(1);
    EXPECT_EQ(world.saves, std::vector<std::string>{"ZurKey_CardUserData"});
    engine.RunFrames(2);
    EXPECT_EQ(world.saves.size(), 1u) << "once, not every frame";
}

}  // namespace
