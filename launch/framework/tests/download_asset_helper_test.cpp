/*
 * Follows an activity's art from its configuration row to a downloaded bundle and checks the
 * analytics events sent on the way. The fixture publishes a remote catalog on a test content
 * server, supplies activity rows from a map and records what reaches the analytics sink. Preload
 * builds an address from the row and starts a download unless the row or an earlier success rules
 * it out; frames must then be pumped until an end event arrives. NewRun stands for a fresh launch:
 * it reloads the catalogs and empties the recorded events, while cached bundles stay on disk.
 */
#include "launch/framework/assets/download_asset_helper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/logic/object.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/platform/connectivity.h"
#include "engine/testing/content_server.h"
#include "launch/framework/analytics_sink.h"
#include "launch/framework/assets/activity_facts.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_catalog_store.h"
#include "launch/framework/tests/asset_layer_fixture.h"

namespace {

namespace fs = std::filesystem;
using Corvane::AnalyticsSink;
using Corvane::Assets::ActivityDataHelper;
using Corvane::Assets::ActivityRow;
using Corvane::Assets::ArtPath;
using Corvane::Assets::DownloadAssetHelper;
using Corvane::Assets::ErrorMessage;
using Corvane::Assets::IActivityRowSource;
using Corvane::Assets::Snap;
using Corvane::Assets::SnapAddressable;
using Corvane::Assets::SnapCatalogStore;
using corvane::testing::ContentServer;
using engine::catalog::AssetType;
using engine::catalog::ContentCatalogs;

constexpr const char* kIcon = R"({"format": 1, "root": {"name": "Icon"}})";
constexpr const char* kSnap = "art.lava.quest";
constexpr const char* kDefaultIcon = "Packages/art.lava.quest/Default/Art/Icon.view";

// Stands in for the activity configuration. An id that is not in the map gives nullopt, which is
// how the tests reach the case of an activity without a row.
class Rows : public IActivityRowSource {
public:
    std::map<std::int32_t, ActivityRow> rows;
    std::optional<ActivityRow> FindRow(std::int32_t activityId) const override {
        auto it = rows.find(activityId);
        if (it == rows.end()) return std::nullopt;
        return it->second;
    }
};

struct Event {
    std::string name;
    std::map<std::string, std::string> params;
};

class DownloadAssetHelperTest : public assettest::AssetLayerTest {
protected:
    // The bundle must be added and published before NewRun, which loads the catalog from the
    // server. Rows and sink are set once here and stay in place when a test calls NewRun again.
    void SetUp() override {
        AssetLayerTest::SetUp();
        rows_ = std::make_shared<Rows>();
        rows_->rows[7] = {1, 0, ""};        // on, fetched here, no UI type
        rows_->rows[8] = {0, 0, "Summer"};  // switched off
        rows_->rows[9] = {1, 1, "Summer"};  // art elsewhere
        rows_->rows[10] = {1, 0, "Local"};  // shipped art
        ActivityDataHelper::SetSource(rows_);
        AnalyticsSink::Set([this](int mask, const std::string& name, const Logic::Dictionary& params) {
            EXPECT_EQ(mask, 2);
            Event event{name, {}};
            // Copies the four known parameters and then compares the count with what was sent, so
            // an unexpected extra parameter fails the test instead of going unseen. The keys must
            // match the sent spelling letter for letter.
            for (const char* key : {"activiy_type", "ui_type", "result", "reason"})
                if (auto* value = params.Find(key)) event.params[key] = *value->As<std::string>();
            EXPECT_EQ(event.params.size(), params.Count());
            events_.push_back(event);
        });
        server_.Add(kDefaultIcon, AssetType::View, kIcon);
        server_.Publish("art");
        NewRun();
    }
    // The sink's lambda captures this fixture, so it is removed before the fixture is gone.
    void TearDown() override {
        AnalyticsSink::Set(nullptr);
        ActivityDataHelper::SetSource(nullptr);
        AssetLayerTest::TearDown();
    }
    // A new launch: the shipped catalog and the package's remote catalog loaded; files stay.
    void NewRun() {
        AssetLayerTest::NewRun();
        Ship({{"Packages/art.lava.quest/Local/Art/Icon.view", AssetType::View, kIcon, ""}});
        // Starts as a text that cannot pass the check below, so a callback that never ran is not
        // mistaken for a load without error.
        std::string error = "not called";
        ASSERT_TRUE(Run(SnapAddressable::LoadContentCatalogAsync(
            server_.CatalogUrl("art"), "Snap",
            [&](std::exception_ptr e, engine::catalog::LocatorPtr) { error = ErrorMessage(e); })));
        ASSERT_EQ(error, "");
        // Tests compare the whole event list, so each launch starts from an empty one.
        events_.clear();
    }
    // Pumps until at least count end events have arrived. Success and failure both send one, so
    // callers still have to check the result.
    bool Ended(std::size_t count = 1) {
        return Pump([&] {
            std::size_t ends = 0;
            for (const Event& e : events_) ends += e.name == DownloadAssetHelper::ActivityResDownloadEnd;
            return ends >= count;
        });
    }
    // The query answers through a callback, and false is a valid answer, so a second flag proves
    // that the callback ran at all.
    bool IsDownloadedNow(const std::string& address) {
        bool answer = false, answered = false;
        EXPECT_TRUE(Run(DownloadAssetHelper::IsDownloaded(address, [&](bool b) {
            answer = b;
            answered = true;
        })));
        EXPECT_TRUE(answered);
        return answer;
    }
    // Asks the narrower question: art that shipped with the game counts as downloaded for
    // IsDownloaded but not here.
    bool IsRemoteDownloadedNow(const std::string& address) {
        bool answer = false, answered = false;
        EXPECT_TRUE(Run(DownloadAssetHelper::IsRemoteDownloaded(address, [&](bool b) {
            answer = b;
            answered = true;
        })));
        EXPECT_TRUE(answered);
        return answer;
    }

    // The event names are written out instead of taken from the helper's constants, so a change to
    // the text that analytics receives fails the tests.
    static Event Start(const std::string& type, const std::string& ui) {
        return {"activity_res_download_start", {{"activiy_type", type}, {"ui_type", ui}}};
    }
    static Event End(const std::string& type, const std::string& ui, const std::string& result,
                     const std::string& reason) {
        return {"activity_res_download_end",
                {{"activiy_type", type}, {"ui_type", ui}, {"result", result}, {"reason", reason}}};
    }

    ContentServer server_;
    std::shared_ptr<Rows> rows_;
    std::vector<Event> events_;
};

// Found through the namespace of Event when googletest compares vectors of events.
bool operator==(const Event& a, const Event& b) {
    return a.name == b.name && a.params == b.params;
}
// googletest picks this up by name, so a failed comparison prints readable events instead of raw
// bytes.
void PrintTo(const Event& e, std::ostream* os) {
    *os << e.name;
    for (auto& [k, v] : e.params) *os << " " << k << "=" << v;
}

TEST(ArtPathTest, AddressesAreBuiltFromPackageUiTypeAndName) {
    EXPECT_EQ(ArtPath::GetArtPrefabPath("art.lava.quest", "Default", "Icon.view"),
              "Packages/art.lava.quest/Default/Art/Icon.view");
}

TEST_F(DownloadAssetHelperTest, RowFactsDecideTheAddressAndWhetherAnythingStarts) {
    // Art with a resource location is not fetched here at all.
    EXPECT_EQ(DownloadAssetHelper::Preload(kSnap, 9, "Icon.view"), "");
    EXPECT_EQ(DownloadAssetHelper::GetPrefabName(kSnap, 9, "Icon.view"), "");
    // Switched off (or no row at all): no download, but the address is still known.
    EXPECT_EQ(DownloadAssetHelper::Preload(kSnap, 8, "Icon.view"), "");
    EXPECT_EQ(DownloadAssetHelper::GetPrefabName(kSnap, 8, "Icon.view"),
              "Packages/art.lava.quest/Summer/Art/Icon.view");
    EXPECT_EQ(DownloadAssetHelper::Preload(kSnap, 99, "Icon.view"), "");
    EXPECT_EQ(ActivityDataHelper::GetActivityUiType(99), "");
    EXPECT_EQ(DownloadAssetHelper::GetPrefabName(kSnap, 7, "Icon.view"), kDefaultIcon);
    // Gives any download that was started by mistake a frame to show itself before the lists are
    // checked for being empty.
    Frame();
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(DownloadAssetHelper::downloadStateDic().empty());
}

TEST_F(DownloadAssetHelperTest, ADownloadIsReportedMarkedAndNotRepeated) {
    int changes = 0, actions = 0;
    DownloadAssetHelper::ActiveChangeHandler = [&changes] { ++changes; };
    DownloadAssetHelper::DownloadSuccessActions[kDefaultIcon] = [&actions] { ++actions; };
    EXPECT_FALSE(IsDownloadedNow(kDefaultIcon));
    EXPECT_FALSE(IsRemoteDownloadedNow(kDefaultIcon));

    // An empty UiType downloads from the folder "Default".
    EXPECT_EQ(DownloadAssetHelper::Preload(kSnap, 7, "Icon.view"), kDefaultIcon);
    EXPECT_EQ(events_, std::vector<Event>{Start("7", "Default")});
    // Waits until the download is listed as running, so that the second Preload below meets one in
    // progress and not one still about to start.
    ASSERT_TRUE(Pump([] { return !DownloadAssetHelper::downloadAssetList().empty(); }));
    // The address is already in the dictionary while the transfer runs, with the value false; it
    // turns true on success.
    EXPECT_FALSE(DownloadAssetHelper::downloadStateDic().at(kDefaultIcon));
    // While it runs, another Preload starts nothing.
    EXPECT_EQ(DownloadAssetHelper::Preload(kSnap, 7, "Icon.view"), kDefaultIcon);

    ASSERT_TRUE(Ended());
    EXPECT_EQ(events_, (std::vector<Event>{Start("7", "Default"), End("7", "Default", "success", "null")}));
    EXPECT_TRUE(DownloadAssetHelper::IsDownloaded(kDefaultIcon));
    EXPECT_TRUE(DownloadAssetHelper::downloadAssetList().empty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(actions, 1);
    // Two Preload calls led to one request, so the second one joined nothing and fetched nothing.
    EXPECT_EQ(server_.BundleRequests(kDefaultIcon), 1);
    EXPECT_TRUE(IsDownloadedNow(kDefaultIcon));
    EXPECT_TRUE(IsRemoteDownloadedNow(kDefaultIcon));

    DownloadAssetHelper::Preload(kSnap, 7, "Icon.view");
    Frame();
    EXPECT_EQ(events_.size(), 2u) << "a downloaded address is not downloaded again";

    // The next launch finds it in the cache: a start and a success, and no transfer.
    NewRun();
    // The mark of a finished download lives in memory and is gone after a new launch, although the
    // bundle is still cached.
    EXPECT_FALSE(DownloadAssetHelper::IsDownloaded(kDefaultIcon));
    EXPECT_EQ(DownloadAssetHelper::Preload(kSnap, 7, "Icon.view"), kDefaultIcon);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(events_, (std::vector<Event>{Start("7", "Default"), End("7", "Default", "success", "null")}));
    EXPECT_TRUE(DownloadAssetHelper::IsDownloaded(kDefaultIcon));
    // Still the single request from the first launch, which shows that the second success came
    // from the cache.
    EXPECT_EQ(server_.BundleRequests(kDefaultIcon), 1);
}

TEST_F(DownloadAssetHelperTest, AFailedDownloadIsReportedAndTriedAgainByTheNextPreload) {
    // Keeps the valid bytes so that the server can be repaired later in the test.
    const std::string good = server_.BundleBytes(kDefaultIcon);
    server_.CorruptBundle(kDefaultIcon, "not a zip");
    DownloadAssetHelper::Preload(kSnap, 7, "Icon.view");
    ASSERT_TRUE(Ended());
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[1].params.at("result"), "fail");
    // The reason must say something, and not the word null, which is what a success sends. Its
    // wording is left open.
    EXPECT_FALSE(events_[1].params.at("reason").empty());
    EXPECT_NE(events_[1].params.at("reason"), "null");
    EXPECT_FALSE(DownloadAssetHelper::IsDownloaded(kDefaultIcon));
    // A failure leaves the entry at false and takes the address off the running list. Both matter
    // for the retry: a leftover running entry would make the next Preload start nothing.
    EXPECT_FALSE(DownloadAssetHelper::downloadStateDic().at(kDefaultIcon));
    EXPECT_TRUE(DownloadAssetHelper::downloadAssetList().empty());

    server_.CorruptBundle(kDefaultIcon, good);
    events_.clear();
    DownloadAssetHelper::Preload(kSnap, 7, "Icon.view");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(events_, (std::vector<Event>{Start("7", "Default"), End("7", "Default", "success", "null")}));
    EXPECT_TRUE(DownloadAssetHelper::IsDownloaded(kDefaultIcon));
}

TEST_F(DownloadAssetHelperTest, ShippedArtCountsAsDownloaded) {
    // Nothing to fetch: the download must still end, as a success.
    const std::string address = "Packages/art.lava.quest/Local/Art/Icon.view";
    EXPECT_EQ(DownloadAssetHelper::Preload(kSnap, 10, "Icon.view"), address);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(events_, (std::vector<Event>{Start("10", "Local"), End("10", "Local", "success", "null")}));
    EXPECT_TRUE(DownloadAssetHelper::IsDownloaded(address));
    EXPECT_TRUE(IsDownloadedNow(address));
    EXPECT_FALSE(IsRemoteDownloadedNow(address)) << "a shipped location is not a download";
    // An address that no catalog knows still gets an answer, false, because the helper also checks
    // that the callback ran.
    EXPECT_FALSE(IsRemoteDownloadedNow("Packages/art.lava.quest/Nowhere.view"));
}

}  // namespace
