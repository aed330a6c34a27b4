/*
 * Checks when the card tab carries its unread mark. One table of cases adds cards, clears the new
 * marks of some books, sets the blue star balance and compares IsTabUnread with the expected
 * answer. The cases share one fixture and its world, so each starts by clearing what the one
 * before may have left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cards/card_unread_controller.h"
#include "cards/logic/card_unread_controller.h"
#include "cards/logic/tests/card_support.h"

namespace {

using cardtest::CardTest;
using ZurCard::LogicSystem::Controllers::CardUnreadController;

class CardUnreadTest : public CardTest {
public:
    CardUnreadTest() {
        // Reached through a static call, the observers outlive a single test, so they are reset
        // before the world is built and again in the destructor.
        Corvane::Cards::CardUnreadObservers::ResetForTests();
        Book(1, 1);
        Book(2, 1);
        Book(3, 90);  // locked books count too
        for (std::int32_t card : {11, 12, 13}) Card(card, 1);
        Card(21, 2);
        Card(31, 3);
        // The threshold for the star cases: with nothing new, 49 stars give no mark and 50 give
        // one.
        world.exchangeCount = 50;
        Open();
    }
    ~CardUnreadTest() override { Corvane::Cards::CardUnreadObservers::ResetForTests(); }
};

TEST_F(CardUnreadTest, TheMarkFollowsNewCardsAndEnoughBlueStars) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> cards;        // added, each new
        std::vector<std::int32_t> booksOpened;  // their new marks cleared afterwards
        std::int32_t blueStars;
        bool unread;
    };
    const Case cases[] = {
        {"nothing", {}, {}, 0, false},
        {"three new cards of one book", {11, 12, 13}, {}, 0, true},
        {"that book opened once", {11, 12, 13}, {1}, 0, false},
        {"another book still has a new card", {11, 21}, {1}, 0, true},
        {"a new card of a locked book", {31}, {}, 0, true},
        {"49 blue stars", {11}, {1}, 49, false},
        {"50 blue stars, nothing new", {11}, {1}, 50, true},
        {"more than enough", {}, {}, 70, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& book : world.books) Manage().MarkCardBookUnread(book->CardBookId);
        world.assets.clear();
        for (std::int32_t card : c.cards) Manage().AddCard(card, "test");
        for (std::int32_t book : c.booksOpened) Manage().MarkCardBookUnread(book);
        // Set after the cards are added, so the check reads exactly the case's balance.
        world.assets[1000] = c.blueStars;
        EXPECT_EQ(CardUnreadController(*entry).IsTabUnread(), c.unread);
    }
}

}  // namespace
