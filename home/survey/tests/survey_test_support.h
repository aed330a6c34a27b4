/*
 * Sets up the state that the survey tests run on and builds the survey content they feed in. The
 * fixture installs in-memory config tables, starts the store and then initialises the
 * infrastructure config, so a derived test begins with its configuration in place. A test then
 * adds survey rows and download addresses through SetSurveys and SetBases, and calls Mgr().Init()
 * itself. The free functions return JSON text that nests: question builders supply the list that
 * SurveyJson wraps.
 */
#pragma once
// A started player state with the game's actions, the survey table, a data folder of its own
// and the survey manager wired to them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "home/survey/user_survey_mgr.h"
#include "home/survey/user_survey_system.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "state/config/csv_table_source.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/store/tests/store_support.h"

namespace surveytest {

using namespace Corvane::UserSurvey;

// Three heading rows: column names, types and a row of dashes. The text ends with a newline, so
// data rows can be appended directly.
inline constexpr const char* kSurveyHead =
    "SurveyId,SurveySwitch,SurveyAssetList,SurveyJsonId,SurveyChance,SurveyChanceParam,StartTime,Duration,"
    "Priority\nint,bool,string,string,enum,int,string,int,int\n-,-,-,-,-,-,-,-,-\n";

// The clock of the store tests is 2026-03-10 12:00, local time equal to UTC.
class SurveyTest : public storetest::StoreTest {
protected:
    // Order matters here: the tables are installed before Start, and the infrastructure config is
    // initialised last, once both exist.
    SurveyTest() {
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        tables = Corvane::Config::CsvTableSource::Install();
        // Headings without data rows, so the game config has no keys of its own.
        tables->SetTableText("config_server_game", "Key,Value\n-,-\n-,-\n");
        // The survey's activity row, switched on from level 1.
        tables->SetTableText(
            "config_server_activity",
            "ActivityType,TemplateId,Name,Classic,Des,StartLevel,Switch,CollectTileIds,"
            "TileReplaceStrategy,UiType,ResLocation\n-,-,-,-,-,-,-,-,-,-,-\n-,-,-,-,-,-,-,-,-,-,-\n"
            "30,30,User Survey,0,,1,T,,0,default,F\n");
        tables->SetTableText(
            "config_server_asset",
            "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
            "-,-,-,-,-,-,-,-\n-,-,-,-,-,-,-,-\n100,ByCount,coin,0,0,0,0,0\n");
        auto config = MakeConfig();
        config.ActionCollectionType = [] {
            return std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        };
        Start(config);
        Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
    }
    // These instances are static and would outlive the test, so they are cleared before the next
    // fixture is built. This body runs before the base class destructor.
    ~SurveyTest() override {
        Corvane::ServerData::Requests::ActivityRelated::IActivityUpdates::SetInstance(nullptr);
        Corvane::ServerData::Requests::ActivityRelated::IActivityQueries::SetInstance(nullptr);
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
    }

    // Replaces the whole table, so a second call drops the earlier rows. Each row needs nine
    // fields and a closing newline: "1,T,100_5,first,LevelFinish,0,,0,0" is survey 1, switched on,
    // with reward 100_5, content file first and an empty start time.
    void SetSurveys(const std::string& rows) {
        tables->SetTableText("config_server_survey", kSurveyHead + rows);
    }
    // Value and the four U columns all hold the same address, so a test does not depend on which
    // column is read.
    void SetBases(const std::string& json, const std::string& image) {
        tables->SetTableText("config_client_game",
                             "Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,string,string\n"
                             "-,-,-,-,-,-\n"
                             "survey_json_release_url," +
                                 json + "," + json + "," + json + "," + json + "," + json +
                                 "\n"
                                 "survey_image_release_url," +
                                 image + "," + image + "," + image + "," + image + "," + image + "\n");
    }
    static bool Run(const std::string& name, const Logic::List& args = {}) {
        return Corvane::ServerData::Actions::ActionCollection::TryDoAction(name, args);
    }
    static UserSurveyStatus Status(std::int32_t id) { return UserSurveyRecord::GetStatus(id); }
    static UserSurveyMgr& Mgr() { return UserSurveyMgr::Instance(); }
    static std::filesystem::path Folder() { return UserSurveyDownloadHelper::DesFileFolder(); }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
};

// A content file with one "default" model.
inline std::string SurveyJson(const std::string& questions, const std::string& language = "default") {
    return R"({"survey_set":[{"language":")" + language +
           R"(","content":{"survey_number":1,"question_list":[)" + questions + "]}}]}";
}

// The title and sort are inserted without escaping, so text with quotes or backslashes must arrive
// already escaped for JSON. The answer ids a1 to a3 follow file order, which lets a test recognise
// a reordering.
inline std::string SingleQuestion(int id, const std::string& title = "Q", const std::string& sort = "") {
    return R"({"question_title":")" + title + R"(","question_id":)" + std::to_string(id) +
           R"(,"question_type":"single","answer_sort":")" + sort +
           R"(","answer_list":[{"a1":"One"},{"a2":"Two"},{"a3":"Three"}]})";
}

// The image name is also inserted as it is: a name holding two backslashes reads as one once the
// JSON is parsed.
inline std::string AttachQuestion(int id, const std::string& image) {
    return R"({"question_title":"Look","question_id":)" + std::to_string(id) +
           R"(,"question_type":"attach_image","attach_image":")" + image +
           R"(","answer_list":[{"y":"Yes"},{"n":"No"}]})";
}

// Answer ids count from i0: {"a.png", "b.png"} becomes [{"i0":"a.png"},{"i1":"b.png"}]. An empty
// vector gives an empty answer list.
inline std::string ImageQuestion(int id, const std::vector<std::string>& images) {
    std::string answers;
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (i) answers += ",";
        answers += R"({"i)" + std::to_string(i) + R"(":")" + images[i] + R"("})";
    }
    return R"({"question_title":"Pick","question_id":)" + std::to_string(id) +
           R"(,"question_type":"image_single","answer_list":[)" + answers + "]}";
}

}  // namespace surveytest
