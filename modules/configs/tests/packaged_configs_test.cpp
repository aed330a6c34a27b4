// Every game module config read from the packaged tables, for a player at level 30: one table
// of config, member and the value it answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/configs/ball_blitz_config.h"
#include "modules/configs/bot_config.h"
#include "modules/configs/event_configs.h"
#include "modules/configs/loop_config.h"
#include "modules/configs/offer_configs.h"
#include "modules/configs/pass_event_configs.h"
#include "modules/configs/report_config.h"
#include "modules/configs/tests/configs_support.h"
#include "testing/log/log_recorder.h"

namespace configstest {
namespace {

using namespace Corvane::AppBootstrap;

// Each reader is a callable, not a stored value, so nothing is asked of a config until the loop at
// the end of the test. The callables capture the test's locals by reference and may therefore run
// only inside that test.
struct Case {
    std::string member;  // "config.member"
    std::function<std::string()> read;
    // Compared as exact text, so a change in how Text renders a type breaks cases whose packaged
    // data is unchanged. Lists are joined with |, booleans read true or false, and an absent value
    // reads null.
    std::string expected;
};

// Adds nothing to ConfigsTest; it gives this suite its own name while the set-up stays the shared
// one.
class PackagedConfigsTest : public ConfigsTest {};

TEST_F(PackagedConfigsTest, EveryConfigAnswersThePackagedValues) {
    // Every key a config asks for has its row: no missing-key line on the way.
    std::vector<corvane::testing::LoggedLine> lines;
    // Added before the first config is made, so that lines logged while a config is being built
    // are caught as well as those logged while it answers. The recorder writes through a pointer
    // to the vector, which is why the vector is declared first.
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    // The name of each local below is the prefix used in the member texts of the table, so a
    // failing "flower.Currency" leads straight to the object that answered. All configs are made
    // before the first reader runs, so they exist side by side.
    auto& flower = Make<TileZurActivityFlowerFestivalInterfaceConfig>();
    auto& cup = Make<TileZurActivityGoldenCupInterfaceConfig>();
    auto& treasure = Make<TileZurActivityGoldenTreasureInterfaceConfig>();
    auto& lava = Make<TileZurActivityViziReruvInterfaceConfig>();
    auto& pass = Make<TileZurActivityDuzeVezuInterfaceConfig>();
    auto& riches = Make<TileZurActivityEndlessRichesInterfaceConfig>();
    auto& flight = Make<TileZurActivityDivozAdudozInterfaceConfig>();
    auto& carnival = Make<TileZurActivityZodidAzodadevInterfaceConfig>();
    auto& piggy = Make<TileZurActivityPiggyBankInterfaceConfig>();
    auto& blitz = Make<TileZurActivityDivoVaruvInterfaceConfig>();
    auto& race = Make<TileZurActivityShoppingRaceInterfaceConfig>();
    auto& bots = Make<TileZurActivityBotInterfaceConfig>();
    auto& report = Make<TileZurActivityReportConfig>();
    auto& loops = Make<TileZurActivityLoopInterfaceConfig>();

    // A packaged loop by its id.
    auto loop = [&](int id) {
        // Searches by LoopId because the list is not ordered by id. The lambda has no declared
        // return type, so it returns a copy of the loop rather than a reference into the list.
        for (const auto& l : loops.Loops())
            if (l.LoopId == id) return l;
        // ADD_FAILURE records the failure and carries on, so a value still has to be returned. The
        // first loop stands in, and the case that asked will usually report a mismatch as well.
        ADD_FAILURE() << "no loop " << id;
        return loops.Loops().at(0);
    };
    // The range is a member of the temporary loop that the call returns. Naming that member
    // directly in the for statement keeps the whole temporary alive until the loop ends.
    auto taskIds = [&](int id) {
        std::vector<int> ids;
        for (const auto& task : loop(id).Tasks) ids.push_back(task->Id);
        return ids;
    };
    // Joins name and rank so that one list checks both, along with the order of the items: a name
    // of first and a rank of 1 become first@1. The last packaged item has rank 0, so ranks do not
    // simply rise with position.
    auto pvpNames = [&] {
        std::vector<std::string> names;
        for (const auto& item : blitz.PvpItems()) names.push_back(item.Name + "@" + Text(item.Rank));
        return names;
    };

    // One row per question. Where a row gathers several getters, the order inside the braces must
    // match the order in the expected text, because the text carries no labels. A new getter goes
    // at the same place in both.
    const std::vector<Case> cases = {
        {"flower.ActivityId", [&] { return Text(flower.ActivityId()); }, "3"},
        {"flower.Enabled", [&] { return Text(flower.Enabled()); }, "true"},
        {"flower.IconLocation", [&] { return Text(flower.IconLocation()); }, "2"},
        {"flower.UiType", [&] { return Text(flower.UiType()); }, "default"},
        {"flower.ResLocation", [&] { return Text(flower.ResLocation()); }, "false"},
        {"flower.Currency",
         [&] {
             // Type, id and name in that order: 400003, 0 and 100136 give 400003|0|100136.
             return Text(std::vector<int>{flower.CurrencyType(), flower.CurrencyId(), flower.CurrencyName()});
         },
         "400003|0|100136"},
        {"flower.RemainSteps",
         [&] {
             // Both priorities are 50 here, so this row cannot tell the two getters apart;
             // lava.Currency and carnival.Currency can, since their two values differ.
             return Text(std::vector<int>{flower.RemainStep1Priority(), flower.RemainStep2Priority()});
         },
         "50|50"},
        // Location 0 keeps the default place.
        {"cup.IconLocation", [&] { return Text(cup.IconLocation()); }, "3"},
        {"cup.Enabled", [&] { return Text(cup.Enabled()); }, "true"},
        {"cup.Currency",
         [&] {
             // All five answers are 0 while cup.Enabled is true, so an event can be enabled
             // without a currency or step priorities.
             return Text(std::vector<int>{cup.CurrencyType(), cup.CurrencyId(), cup.CurrencyName(),
                                          cup.RemainStep1Priority(), cup.RemainStep2Priority()});
         },
         "0|0|0|0|0"},
        {"treasure.ActivityId", [&] { return Text(treasure.ActivityId()); }, "70"},
        {"treasure.Currency",
         [&] {
             // The currency id is left out of this row, so the second number is the name, not the
             // id as in flower.Currency.
             return Text(std::vector<int>{treasure.CurrencyType(), treasure.CurrencyName(),
                                          treasure.RemainStep1Priority(), treasure.RemainStep2Priority()});
         },
         "400007|100144|80|80"},
        // Starts at level 45.
        {"lava.Enabled", [&] { return Text(lava.Enabled()); }, "false"},
        {"lava.UiType", [&] { return Text(lava.UiType()); }, "lava_night"},
        {"lava.Currency",
         [&] {
             // The step priorities differ, 2 and then 0, so swapping the two getters would fail
             // here.
             return Text(std::vector<int>{lava.CurrencyType(), lava.CurrencyName(),
                                          lava.RemainStep1Priority(), lava.RemainStep2Priority()});
         },
         "400012|153115|2|0"},
        {"pass.ActivityId", [&] { return Text(pass.ActivityId()); }, "2"},
        {"pass.Enabled", [&] { return Text(pass.Enabled()); }, "true"},
        {"pass.Currency",
         [&] {
             // Five values in the order type, id, name, step 1, step 2, the same order as in
             // cup.Currency and race.Currency.
             return Text(std::vector<int>{pass.CurrencyType(), pass.CurrencyId(), pass.CurrencyName(),
                                          pass.RemainStep1Priority(), pass.RemainStep2Priority()});
         },
         "400001|0|100140|90|90"},
        {"riches.PopupSwitch", [&] { return Text(riches.PopupSwitch()); }, "true"},
        {"riches.IconLocation", [&] { return Text(riches.IconLocation()); }, "3"},
        {"riches.Enabled", [&] { return Text(riches.Enabled()); }, "true"},
        {"riches.ProductIds", [&] { return Text(riches.ProductIds()); }, "endless_step_1|endless_step_2"},
        {"flight.Name", [&] { return Text(flight.Name()); }, "Sweet Flight"},
        {"flight.FailStrategy", [&] { return Text(flight.FailStrategy()); }, "2"},
        {"flight.Popups",
         [&] {
             return Text(
                 std::vector<bool>{flight.ProgressChangedPopupSwitch(), flight.FinishedPopupSwitch()});
         },
         "true|true"},
        {"flight.IconPriority", [&] { return Text(flight.IconPriority()); }, "8"},
        {"flight.Items", [&] { return Text(flight.Items().has_value()); }, "false"},
        {"flight.Currency",
         [&] {
             return Text(std::vector<int>{flight.CurrencyType(), flight.CurrencyId(), flight.CurrencyName()});
         },
         "400014|0|152408"},
        {"carnival.Name", [&] { return Text(carnival.Name()); }, "Props Carnival"},
        {"carnival.Enabled", [&] { return Text(carnival.Enabled()); }, "true"},
        {"carnival.TargetLevel", [&] { return Text(carnival.TargetLevel()); }, "5"},
        {"carnival.RewardStr", [&] { return Text(carnival.RewardStr()); }, "530_1"},
        {"carnival.Icon",
         [&] {
             // The location is cast to int so that it can share one integer list with the
             // priority: 3 and 13 read as 3|13.
             return Text(
                 std::vector<int>{static_cast<int>(carnival.IconLocation()), carnival.IconPriority()});
         },
         "3|13"},
        {"carnival.Currency",
         [&] {
             // The type, 530, is the number before the underscore in the 530_1 that
             // carnival.RewardStr answers. No id is listed.
             return Text(std::vector<int>{carnival.CurrencyType(), carnival.CurrencyName(),
                                          carnival.RemainStep1Priority(), carnival.RemainStep2Priority()});
         },
         "530|152122|1|0"},
        {"piggy.LoopSwitch", [&] { return Text(piggy.LoopSwitch()); }, "false"},
        {"piggy.Enabled", [&] { return Text(piggy.Enabled()); }, "true"},
        {"piggy.IconLocation", [&] { return Text(piggy.IconLocation()); }, "3"},
        {"piggy.IconPriority", [&] { return Text(piggy.IconPriority()); }, "1"},
        {"piggy.OpenCounts", [&] { return Text(piggy.OpenCounts()); }, "300|600|900"},
        {"piggy.FullCounts", [&] { return Text(piggy.FullCounts()); }, "1000|2000|3000"},
        {"piggy.LevelCountCollects", [&] { return Text(piggy.LevelCountCollects()); }, "100|150|200|100|50"},
        {"piggy.Old",
         [&] {
             return Text(std::vector<int>{piggy.OldNowCoinCount(), piggy.OldBuyCount()});
         },
         "0|0"},
        // The shop offers no product yet.
        {"piggy.Product",
         [&] { return Text(piggy.ProductId()) + "/" + Text(piggy.TagId()) + "/" + Text(piggy.Price()); },
         "null/0/null"},
        {"blitz.ActivityName", [&] { return blitz.ActivityName(); }, "Ball Blitz"},
        {"blitz.StartLevel", [&] { return Text(blitz.StartLevel()); }, "50"},
        {"blitz.Switch",
         [&] {
             // The switch by itself does not make the event enabled: the first answer is true and
             // the second false, with a start level of 50 and a player at level 30.
             return Text(std::vector<bool>{blitz.ActivitySwitch(), blitz.Enabled()});
         },
         "true|false"},
        {"blitz.Icon",
         [&] {
             return Text(std::vector<int>{static_cast<int>(blitz.IconLocation()), blitz.IconPriority()});
         },
         "3|9"},
        {"blitz.PvpRatioConfig", [&] { return Text(blitz.PvpRatioConfig()); }, "1|2|3|4|5"},
        {"blitz.PvpItems", [&] { return Text(pvpNames()); }, "first@1|second@2|third@3|join@0"},
        {"blitz.LevelCountCollects", [&] { return Text(blitz.LevelCountCollects()); }, "1|2|3"},
        {"blitz.PvpEffectSwitch", [&] { return Text(blitz.PvpEffectSwitch()); }, "true"},
        {"race.Currency",
         [&] {
             return Text(std::vector<int>{race.CurrencyType(), race.CurrencyId(), race.CurrencyName(),
                                          race.RemainStep1Priority(), race.RemainStep2Priority()});
         },
         "400009|0|152009|20|20"},
        {"bots.Bots",
         [&] {
             // Samples two different bots besides the count: the parameters come from entry 3, the
             // speed from entry 1. A missing entry makes at() throw, which ends the test there, so
             // later rows are not checked.
             return Text(static_cast<int>(bots.Bots().size())) + "/" + bots.Bots().at(3).CustomParameters +
                    "/" + Text(bots.Bots().at(1).QuickV);
         },
         "38/calm/1.5"},
        {"bots.Groups", [&] { return Text(static_cast<int>(bots.BotGroupInfos().size())); }, "7"},
        {"bots.Cup",
         [&] {
             // Slashes separate fields and | separates the entries within one field, so 0.5|0.8 is
             // the whole of DifficultyFirstn and 0.2|0.4 the whole of DifficultyRandom.
             const auto g = bots.BotGroupInfos().at(4);
             return g.ActivityName + "/" + g.BotModel + "/" + Text(g.TimeInterval) + "/" +
                    Text(g.DifficultyFirstn) + "/" + Text(g.DifficultyRandom);
         },
         "Golden Cup//30/0.5|0.8/0.2|0.4"},
        {"bots.Contest",
         [&] {
             // The 8 is a key and not a position: there are only 7 groups, and the same 8 comes
             // back as the ActivityId.
             const auto g = bots.BotGroupInfos().at(8);
             return g.ActivityName + "/" + Text(g.ActivityId) + "/" + g.BotModel;
         },
         "Weekly Contest/8/"},
        {"report.Count", [&] { return Text(static_cast<int>(report.BasicInfo().size())); }, "24"},
        {"report.Cup", [&] { return Text(report.BasicInfo().at(4).BotConfig); }, "null"},
        {"report.Blitz",
         [&] {
             // Looked up by key as well, since 41 lies beyond the 24 entries that report.Count
             // expects.
             const auto r = report.BasicInfo().at(41);
             return r.Name + "/" + Text(r.Classic) + "/" + Text(r.BotConfig);
         },
         "Ball Blitz/3/null"},
        // The packaged models are empty (the built-in bots), and a type without opponents.
        {"report.Race", [&] { return Text(report.BasicInfo().at(11).BotConfig); }, "null"},
        {"report.Pass", [&] { return Text(report.BasicInfo().at(2).BotConfig); }, "null"},
        {"report.CurLevel", [&] { return Text(report.CurLevel()); }, "30"},
        {"report.CurUserCost", [&] { return Text(report.CurUserCost()); }, "0"},
        {"loops.Ids",
         [&] {
             // Keeps the order in which Loops() returns them, without sorting: 514 is followed by
             // 140, and 2403 by 1200. Moving a loop within the packaged data therefore fails this
             // row even when no id changes.
             std::vector<int> ids;
             for (const auto& l : loops.Loops()) ids.push_back(l.LoopId);
             return Text(ids);
         },
         "1|2|3|4|5|10|11|12|13|20|21|22|23|30|31|32|33|40|41|42|43|401|402|403|404|511|512|513|514|140|141|"
         "142|143|1400|1401|1402|1403|1404|1405|1406|1407|1408|1410|1411|1412|1413|1414|1415|1416|1417|1418|"
         "1420|1421|1422|1423|2200|2201|2202|2203|2204|2205|2206|2400|2401|2402|2403|1200|1201|1202|1203|"
         "1000|1001|1002|1003|3000|3001|3002|3003"},
        {"loops.First",
         [&] {
             const auto l = loop(1);
             // The loop's ActivityId, 3, is the one flower.ActivityId answers, so loop 1 belongs
             // to that event. It starts on day 1 at time 0 with a duration of 72.
             return Text(std::vector<int>{l.ActivityId, l.StartDay, l.StartTime, l.Duration});
         },
         "3|1|0|72"},
        {"loops.GardenTasks", [&] { return Text(taskIds(1)); }, "1|2|3"},
        // "harvest" names no group of its activity: the activity's first group.
        {"loops.HarvestTasks", [&] { return Text(taskIds(2)); }, "1|2|3"},
        {"loops.CupTasks", [&] { return Text(static_cast<int>(loop(3).Tasks.size())); }, "0"},
        {"loops.CarnivalTask",
         [&] {
             // The loop copy is gone after this statement. The tasks are held through pointers, so
             // t refers to the task itself and stays usable as long as the config keeps it.
             const auto& t = *loop(5).Tasks.at(0);
             return Text(std::vector<int>{t.Id, t.Requirement, static_cast<int>(t.TaskRewards.size())});
         },
         "1|5|1"},
    };
    // EXPECT_EQ does not stop at a mismatch, so one run lists every differing row, each labelled
    // with its member text.
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.member;
    // Scanned after the readers have run, so a key that is looked up only when a getter is called
    // counts too. Other log lines are allowed; only those containing this text fail.
    for (const auto& line : lines) EXPECT_EQ(line.msg.find("config key 404"), std::string::npos) << line.msg;
}

}  // namespace
}  // namespace configstest
