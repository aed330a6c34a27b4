/*
 * Points the process-wide services that theme code reads at objects owned by the test, and puts
 * them back afterwards. ThemeTest shares `assets` with the asset service, so a test can add views
 * and fonts after construction. The usual order is to set the day and the table, add the themes,
 * start the code under test and then run frames, since FakeAssets::Get answers a frame late. The
 * members must outlive the destructor's resets, which they do because they are destroyed after its
 * body.
 */
#pragma once
// A theme test's world: an engine on the manual clock, the device clock fixed, the client
// tables in memory, the engine preferences in a fresh folder and an asset service that makes
// registers in code.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture2d.h"
#include "state/config/csv_table_source.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_kit/theme/theme_manager.h"
#include "ui_kit/theme/theme_register.h"

namespace theme_test {

// Serves view objects made by code and fonts, a frame after they are asked for, and nothing else.
class FakeAssets final : public ArtCore::IArtAssetsService {
public:
    using Make = std::function<engine::GameObject*(engine::GameObject* parent)>;
    std::map<std::string, Make> views;
    std::map<std::string, std::shared_ptr<engine::ui::Font>> fonts;
    // The keys in the order of the requests, including those that fail.
    std::vector<std::string> asked;
    // Counts the view objects built; fonts and failed requests leave it unchanged.
    int made = 0;

    bool IsSupport(const ArtCore::ArtAssetType&, const std::string&) override { return true; }
    // Looks at the views only: a font's key gives false here although Get serves it.
    bool Has(const ArtCore::ArtAssetType&, const std::string& key) override { return views.contains(key); }
    engine::Routine Get(const ArtCore::ArtAssetType&, Context, std::string key, Progress, AssetResult result,
                        engine::GameObject* owner) override {
        // The owner is kept as a Ref, because a frame passes before it is used as the parent.
        return Serve(this, std::move(key), std::move(result), engine::Ref<engine::GameObject>(owner));
    }
    engine::Routine Load(const ArtCore::ArtAssetType&, Context, std::string, Progress,
                         LoadResult result) override {
        return Loaded(std::move(result));
    }

private:
    static engine::Routine Loaded(LoadResult result) {
        // Answers at once with null and loads nothing.
        if (result) result(nullptr);
        co_return;
    }
    static engine::Routine Serve(FakeAssets* self, std::string key, AssetResult result,
                                 engine::Ref<engine::GameObject> owner) {
        self->asked.push_back(key);
        co_yield engine::NextFrame;
        // Looked up after the frame has passed, so entries changed in the meantime count. A key
        // present in both maps gives the font.
        if (auto font = self->fonts.find(key); font != self->fonts.end()) {
            result(ArtCore::ArtAsset(font->second), nullptr);
            co_return;
        }
        auto found = self->views.find(key);
        if (found == self->views.end()) {
            // The failure reaches the caller as an empty asset with an exception in the callback;
            // nothing is thrown out of the routine.
            result(ArtCore::ArtAsset(), std::make_exception_ptr(std::runtime_error("no asset " + key)));
            co_return;
        }
        ++self->made;
        result(ArtCore::ArtAsset(found->second(owner.Get())), nullptr);
    }
};

class ThemeTest : public ::testing::Test {
protected:
    ThemeTest() {
        // The path is changed before the preferences are reset, so what is read afterwards comes
        // from this test's own folder.
        engine::AppPaths::SetDataPath(dir.Path());
        engine::Preferences::ResetForTests();
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
        // With no offset local time equals UTC, which lets Today() set a UTC time and mean local
        // midnight.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        ArtCore::IArtAssetsService::Instance(assets);
    }
    ~ThemeTest() override {
        ArtCore::IArtAssetsService::Instance(nullptr);
        Corvane::Config::ConfigTableSource::Set(nullptr);
        QxFramework::DateTimeUtils::ResetClockForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }

    // Local midnight of the day.
    static void Today(int year, int month, int day) {
        // The clock takes milliseconds since 1970, so the difference in ticks is divided down: 2
        // January 1970 gives 86400000.
        const QxFramework::DateTime day0(year, month, day);
        const QxFramework::DateTime epoch(1970, 1, 1);
        QxFramework::DateTimeUtils::SetUtcNowForTests((day0.Ticks() - epoch.Ticks()) /
                                                      QxFramework::DateTime::TicksPerMillisecond);
    }

    // Puts the three heading lines of column names, types and dashes before the rows. Each row
    // must bring its own line end.
    void Table(const std::string& rows) {
        tables->SetTableText("config_client_theme",
                             "Key,ThemeName,ThemeSwitch,ThemeStartTime,ThemeEndTime,ThemeLocal\n"
                             "int,string,bool,string,string,bool\n"
                             "-,-,-,-,-,-\n" +
                                 rows);
    }

    static std::shared_ptr<engine::ui::Sprite> SpriteNamed(const std::string& name) {
        return engine::ui::Sprite::Create(std::make_shared<engine::ui::Texture2D>(2, 2), name);
    }

    // A theme whose register holds a sprite named after the theme under each key.
    void Theme(const std::string& name, std::vector<std::string> spriteKeys,
               std::map<std::string, Infrastructure::Theme::ThemeObjectPtr> objects = {}) {
        // The maker runs at each load, long after this call has returned, so it holds copies of
        // its arguments. Each run builds a new register, which lets a test notice a theme that was
        // loaded twice.
        assets->views[Infrastructure::Theme::ThemeManager::RegisterPath(name)] =
            [name, spriteKeys, objects](engine::GameObject* parent) {
                auto* root = engine::GameObject::Create("register", parent);
                auto* r = root->AddComponent<Infrastructure::Theme::ThemeRegister>();
                for (const auto& key : spriteKeys) r->Regist(key, SpriteNamed(name));
                for (const auto& [key, object] : objects) r->Regist(key, object);
                return root;
            };
    }

    // A missing key and a stored empty string look the same here.
    static std::string Pref(const char* key) { return engine::Preferences::EngineStore().GetString(key, ""); }

    // Declared first and so destroyed last: the folder is still there while the engine and the
    // other members go.
    corvane::testing::TempDir dir;
    engine::Engine engine;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables = Corvane::Config::CsvTableSource::Install();
    std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
    std::vector<corvane::testing::LoggedLine> lines;
};

}  // namespace theme_test
