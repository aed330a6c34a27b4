/*
 * Runs asset service requests to their end inside a test and hands back the answer as a plain
 * value. Get and Load post the call to the boot, tick the engine until the callback has come, then
 * run one more frame so that a second answer would be noticed. A derived fixture calls the base
 * SetUp before its own work and the base TearDown after it, because the boot and the HTTP route
 * exist only between the two.
 */
#pragma once
// The view asset services over a fresh engine and boot: a data folder of the test's own, the HTTP
// route mounted, a loopback server for remote images, and every table of the services (references,
// caches, readiness) forgotten before and after.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/platform/file_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/platform/connectivity.h"
#include "engine/testing/local_http_server.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/texture2d.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_catalog_store.h"
#include "net/http/http_service.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_binding/assets/art_cache.h"
#include "ui_binding/assets/art_reference.h"
#include "ui_binding/assets/i_art_assets_service.h"

namespace assetstest {

using TextureCache = ArtCore::ArtCache<std::string, engine::ui::Texture2D>;
using SpriteCache = ArtCore::ArtCache<std::string, engine::ui::Sprite>;
using AtlasCache = ArtCore::ArtCache<std::string, engine::ui::SpriteAtlas>;

// A 2 x 2 PNG of one colour.
inline std::string Png(std::uint8_t red = 200) {
    // Four pixels of four bytes each, 16 bytes in all. Only red can be chosen, which lets a test
    // tell one picture from another.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {red, 10, 20, 255});
    return engine::ui::EncodePng(2, 2, rgba);
}

// What one request answered, and how often.
template <class T>
struct Answer {
    // Counted rather than flagged, so that a missing answer and a repeated one can both be seen.
    int calls = 0;
    typename ArtCore::ArtAssetResult<T>::Type asset{};
    // Null when the request succeeded; Error() then gives an empty text.
    std::exception_ptr error;
    std::string Error() const { return engine::ExceptionMessage(error); }
};

// Owns the engine, the boot and the HTTP route for one test. The order of the steps in SetUp and
// TearDown is part of what it provides.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the engine and the boot start, so that they already find the test's own
        // folder.
        engine::AppPaths::SetDataPath(temp.Path() / "data");
        // Makes the result independent of whether the machine running the test has a network.
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ResetAll();
        engine_ = std::make_unique<engine::Engine>();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        ASSERT_NE(boot, nullptr);
        http = Logic::Http::HttpService::Mount();
    }
    // Undoes SetUp from the top down. Background catalog work is waited for first, then the route,
    // the boot and the engine go. The tables are cleared only after that, which also covers what
    // the engine's shutdown does to them.
    void TearDown() override {
        Corvane::Assets::SnapCatalogStore::WaitIdleForTests();
        http.reset();
        boot.reset();
        engine_.reset();
        ResetAll();
        engine::Connectivity::ClearOverride();
        engine::catalog::ContentCatalogs::SetShippedCatalogPath({});
        // The path is process-wide and points into this test's temporary folder, so it must not
        // stay set for the next test.
        engine::AppPaths::SetDataPath({});
    }

    // Static because all it clears is process-wide state; it needs no engine and also runs when
    // there is none.
    static void ResetAll() {
        ArtCore::IArtAssetsService::Instance(nullptr);
        ArtCore::ArtReference::ResetForTests();
        TextureCache::Instance().ResetForTests();
        SpriteCache::Instance().ResetForTests();
        AtlasCache::Instance().ResetForTests();
        ArtCore::ArtAddressableAssetsService::ResetForTests();
        Corvane::Assets::Snap::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        engine::ui::SpriteAtlasManager::ResetForTests();
        RuvelCoroutine::ResetForTests();
        Logic::Boot::ResetForTests();
        QxFramework::FileUtils::ResetForTests();
    }

    engine::Engine& Engine() { return *engine_; }
    // Game time moves by a sixtieth of a second while real time moves by far less, so long waits
    // in frames stay short.
    void Frame() {
        engine_->Tick(1 / 60.0);
        // Lets the network threads answer between frames.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // Returns whether the condition came true. The frame limit turns a request that never answers
    // into a failed check instead of a hang.
    bool Pump(const std::function<bool()>& done, int maxFrames = 5000) {
        return corvane::testing::PumpFrames(*engine_, done, maxFrames);
    }

    // A request of the service, run on the boot until it has answered.
    template <class T>
    Answer<T> Get(ArtCore::IArtAssetsService& service, const std::string& address,
                  engine::GameObject* holder) {
        // Shared with the callback instead of living on the stack, since a late answer may come
        // after the wait has given up and this function has returned.
        auto answer = std::make_shared<Answer<T>>();
        boot->Post(service.Get<T>(
            boot->NewContext("AssetsTest"), address,
            [answer](typename ArtCore::ArtAssetResult<T>::Type asset, std::exception_ptr error) {
                ++answer->calls;
                answer->asset = std::move(asset);
                answer->error = std::move(error);
            },
            holder));
        // EXPECT and not ASSERT, because ASSERT can return only from a function without a result.
        EXPECT_TRUE(Pump([&] { return answer->calls > 0; })) << address;
        Frame();
        EXPECT_EQ(answer->calls, 1) << address;
        // The caller gets a copy, so a shared asset in it stays alive until the caller resets it.
        return *answer;
    }
    // The counterpart of Get for Load, whose callback brings only an error. Returns its text,
    // which is empty on success.
    template <class T>
    std::string Load(ArtCore::IArtAssetsService& service, const std::string& address) {
        auto calls = std::make_shared<int>(0);
        auto error = std::make_shared<std::exception_ptr>();
        boot->Post(service.Load<T>(boot->NewContext("AssetsTest"), address, {},
                                   [calls, error](std::exception_ptr e) {
                                       ++*calls;
                                       *error = std::move(e);
                                   }));
        EXPECT_TRUE(Pump([&] { return *calls > 0; })) << address;
        Frame();
        EXPECT_EQ(*calls, 1) << address;
        return engine::ExceptionMessage(*error);
    }

    // Destroys the object and lets the frame end, when destruction happens.
    void DestroyNow(engine::GameObject* object) {
        engine::Object::Destroy(object);
        Frame();
    }

    // Members are destroyed in reverse order after TearDown, so the log declared here goes last.
    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp{"art-assets"};
    corvane::testing::LocalHttpServer server;
    // A pointer, so that SetUp can clear the tables before the engine exists and TearDown can
    // clear them after it is gone.
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<Logic::Pb::IBoot> boot;
    std::shared_ptr<Logic::Http::HttpService> http;
};

}  // namespace assetstest
