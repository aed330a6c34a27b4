#pragma once
// What the module config tests share: the attribute store started on a fresh data folder, the
// packaged tables as the table source, a fresh bootstrap root, and a way to make a config as the
// bootstrap does (a component on an object under the root), gone again at the end of the test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "shop/iap_manager.h"
#include "state/config/csv_table_source.h"
#include "state/store/tests/store_support.h"
#include "story/story_data_manager.h"
#include "story/tile_activity_story.h"

namespace configstest {

class ConfigsTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        Corvane::Assets::Bootstrap::ResetForTests();
        RuvelCoroutine::ResetForTests();
        tables = Corvane::Config::CsvTableSource::Install();
        ASSERT_EQ(tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables"),
                  tables->Tables().size());
        Start();
        SetLevel(30);
    }
    void TearDown() override {
        // The configs go before the store's managers do: some observe the store.
        engine::Object::Destroy(Corvane::Assets::Bootstrap::RootObject());
        engine.RunFrames(1);
        Corvane::Assets::Bootstrap::ResetForTests();
        RuvelCoroutine::ResetForTests();
        TileStory::StoryDataManager::SetInstance(nullptr);
        TileStory::TileActivityStory::SetInstance(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Activities::ActivityZurHelper::ResetForTests();
    }

    // A config made as the bootstrap makes it: on a new object under the bootstrap root.
    template <class T, class... Args>
    T& Make(Args&&... args) {
        auto* object = engine::GameObject::Create("config", Corvane::Assets::Bootstrap::RootObject());
        return *object->AddComponent<T>(std::forward<Args>(args)...);
    }

    static void SetLevel(int level) {
        Corvane::ServerData::Durnel::DoAction("set_level", Logic::List{Logic::Object(level)});
    }
    static void SetGroup(int tag) {
        Corvane::ServerData::Durnel::DoAction("set_group", Logic::List{Logic::Object(tag)});
    }
    // Replaces one table, as a remote update does.
    void Replace(const std::string& table, const std::string& csv) { tables->SetTableText(table, csv); }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
};

// Values as texts, so that one table of cases holds every kind.
inline std::string Text(int value) {
    return std::to_string(value);
}
inline std::string Text(bool value) {
    return value ? "true" : "false";
}
inline std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
template <class E>
requires std::is_enum_v<E> std::string Text(E value) {
    return std::to_string(static_cast<int>(value));
}
inline std::string Text(const std::string& value) {
    return value;
}
inline std::string Text(const std::optional<std::string>& value) {
    return value ? *value : "null";
}
template <class T>
std::string Text(const std::vector<T>& values) {
    std::string text;
    for (const auto& value : values) text += (text.empty() ? "" : "|") + Text(value);
    return text;
}
template <class T>
std::string Text(const std::optional<std::vector<T>>& values) {
    return values ? Text(*values) : "null";
}

}  // namespace configstest
