/*
 * Gives the offer tests a started player state over tables held as text, with helpers to launch
 * the activities, run actions and buy products. The constructor installs the tables, starts the
 * state and sets level 10. Launch is left to the tests, because the activity rows have to be
 * registered before it. The destructor takes back what is shared by the whole process, so that no
 * test sees the rows or activity instances of another.
 */
#pragma once
// A started player state with the game's actions and small tables: the remove-ads and novice
// activity rows, a coin pack and the remove-ads product, and the novice shop row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activities/core/activity_manager.h"
#include "core/platform/qx_preferences.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "state/config/csv_table_source.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/store/tests/store_support.h"

namespace offerstest {

using Corvane::ServerData::Requests::Request;
using Corvane::ServerData::Requests::ActivityRelated::ActivityType;
using Corvane::ServerData::Requests::ActivityRelated::ActivityUpdateSource;

// Three head lines, the column names and two filler rows, as in the other tables here. The rows
// appended to it must keep this column order.
inline constexpr const char* kActivityHead =
    "ActivityType,TemplateId,Name,Classic,Des,StartLevel,Switch,CollectTileIds,TileReplaceStrategy,UiType,"
    "ResLocation\n-,-,-,-,-,-,-,-,-,-,-\n-,-,-,-,-,-,-,-,-,-,-\n";

// The store tests' clock: 2026-03-10 12:00, local time equal to UTC.
class OffersTest : public storetest::StoreTest {
protected:
    OffersTest() {
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        tables = Corvane::Config::CsvTableSource::Install();
        SetGameValues("");
        // Remove-ads starts at level 5 and novice at level 1, so the constructor's level 10 passes
        // both. A novice test at level 2 still passes this row and is stopped only by the shop
        // row's level 3.
        tables->SetTableText("config_server_activity", std::string(kActivityHead) +
                                                           "10,10,Remove Ad,0,,5,T,,0,default,T\n"
                                                           "20,20,Novice,0,,1,T,,0,default,T\n");
        // An asset list entry is an asset id and a count: 100_1000 is 1000 of asset 100, the coin.
        // The list of no_ads_1 is empty, so buying it grants no asset.
        tables->SetTableText("config_server_iap",
                             "ProductId,GroupId,IapType,AssetList,BuyPrice,TagID\n-,-,-,-,-,-\n-,-,-,-,-,-\n"
                             "coin_pack_1,coin_shop,1,100_1000,1.99,0\n"
                             "no_ads_1,no_ads,2,,3.99,0\n"
                             "novice_1,novice,1,100_800,0.99,0\n"
                             "novice_2,novice,1,100_1800,1.99,0\n");
        // Ties a group to the product it sells: RemoveAdSystem asks for the group "no_ads" and
        // this table leads it to no_ads_1.
        tables->SetTableText(
            "config_server_shop",
            "GroupId,Switch,StartLevel,LtCount,StartTime,Duration,DurationCount,ResetCD,IapUiType,"
            "ProductIdPickRules\n-,-,-,-,-,-,-,-,-,-\n-,-,-,-,-,-,-,-,-,-\n"
            "coin_shop,T,1,0,20240101,0,0,0,shop,coin_pack_1\n"
            "no_ads,T,1,0,20240101,0,0,0,popup,no_ads_1\n"
            "newbie_special_offer,T,3,0,20240101,0,0,0,popup,novice_1\n");
        tables->SetTableText(
            "config_server_asset",
            "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
            "-,-,-,-,-,-,-,-\n-,-,-,-,-,-,-,-\n100,ByCount,coin,0,0,0,0,0\n");
        auto config = MakeConfig();
        // Buy and Run go through named actions, so the game's collection has to be in the config
        // before Start.
        config.ActionCollectionType = [] {
            return std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        };
        Start(config);
        Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
        SetLevel(10);
    }
    // Runs before the base fixture's destructor. Both rows are unregistered whichever of them the
    // test filled; row 1 is the one that RegisterRemoveAdActivity fills.
    ~OffersTest() override {
        Corvane::ServerData::Requests::ActivityRelated::IActivityUpdates::SetInstance(nullptr);
        Corvane::ServerData::Requests::ActivityRelated::IActivityQueries::SetInstance(nullptr);
        Corvane::ServerData::Requests::ActivityRelated::Config::ActivityTable::Unregister(1);
        Corvane::ServerData::Requests::ActivityRelated::Config::ActivityTable::Unregister(7);
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
    }

    // Each call hands over the whole table, so a key from an earlier call must be repeated to be
    // kept. The rows bring their own line breaks.
    void SetGameValues(const std::string& rows) {
        tables->SetTableText("config_server_game", "Key,Value\n-,-\n-,-\n" + rows);
    }
    static void SetLevel(int level) { storetest::Root().mutable_level()->set_current_level(level); }
    // The activities as the launch builds them.
    static void Launch() {
        // The manager is installed first, then the systems are launched. A row registered after
        // this call gets no system from it.
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
        Request::LaunchActivitySystems(nullptr, {});
    }
    static bool Run(const std::string& name, const Logic::List& args = {}) {
        return Corvane::ServerData::Actions::ActionCollection::TryDoAction(name, args);
    }
    // Buys through the purchase action instead of calling a system directly, so the activity
    // systems hear of the product in the same way as in the game.
    static bool Buy(const std::string& productId) {
        return Run("product_iap_purchased", {Logic::Object(productId), Logic::Object(std::string())});
    }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
};

}  // namespace offerstest
