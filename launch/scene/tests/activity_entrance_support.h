/*
 * Lets tests put stand-alone event plug-ins on the home screen and watch what the entrance does
 * with them. EntrancePlugins installs the activity manager and launches the activity systems when
 * built; its Plugin method then creates an object under the bootstrap root and adds the requested
 * component. Tests steer a plug-in through its public fields and read back what it recorded, such
 * as the number of updates or the delays.
 */
#pragma once
// Feature-module plug-ins for the home entrance's tests: an icon plug-in drawing a plain square of
// its colour, a collect plug-in recording the delays it is played with, and the home scene with
// the activity manager installed as the launch installs it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/core/activity_manager.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/waits.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/rules/request.h"

namespace entrancescene {

using ArtTile::Outlet::ArtTileHomeActivityLocation;

class IconPlugin final : public engine::Behaviour, public ArtTile::Outlet::IArtTileHomeActivityIconPlugin {
public:
    std::int32_t id = 0;
    bool enabled = true;
    engine::ui::Color colour{1, 1, 1, 1};
    std::int32_t ActivityId() const override { return id; }
    std::string Title() const override { return "Plugin" + std::to_string(id); }
    // The entrance table decides the slot, not this answer: a plug-in with id 95 also says Left
    // here and still lands in TopSlot1.
    ArtTileHomeActivityLocation Location() const override { return ArtTileHomeActivityLocation::Left; }
    std::int32_t LocationIndex() const override { return 1; }
    bool ActivityEnabled() const override { return enabled; }
    void CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                          engine::GameObject* parent) override {
        auto* rect = engine::ui::RectTransform::Create("Icon", parent);
        rect->SetSizeDelta({1.8f, 1.8f});
        rect->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor(colour);
        // Reported before this method returns, so the icon is there without any loading time.
        onResult(rect->GetGameObject());
    }
    void UpdateGameObject(engine::GameObject*) override { ++updates; }
    std::function<void()> ActiveChangeHandler() const override { return handler; }
    void SetActiveChangeHandler(std::function<void()> h) override { handler = std::move(h); }
    std::function<void()> handler;
    int updates = 0;
};

class CollectPlugin final : public engine::Behaviour,
                            public ArtTile::Outlet::IArtTileHomeActivityCollectPlugin {
public:
    std::int32_t id = 0;
    ArtTileHomeActivityLocation location = ArtTileHomeActivityLocation::Top;
    std::int32_t pending = 0;
    // Has to point at the test's vector before the first Play, which writes through it without a
    // check. Plug-ins given the same vector record their common play order.
    std::vector<float>* delays = nullptr;
    std::int32_t ActivityId() const override { return id; }
    ArtTileHomeActivityLocation Location() const override { return location; }
    std::int32_t LocationIndex() const override { return 1; }
    float Interval() const override { return 0.5f; }
    engine::Routine Load(std::function<void()> finishCb) override {
        if (finishCb) finishCb();
        co_return;
    }
    engine::Routine Play(float delay, std::function<void()>) override {
        delays->push_back(delay);
        // The count stays up until the flight is over: with a delay of 0.5 it drops to 0 after
        // about 0.7 seconds.
        co_yield engine::WaitSeconds(delay + 0.2);
        pending = 0;
    }
    std::int32_t GetCollectNumber() override { return pending; }
};

// Plug-ins under the bootstrap root, removed again with the fixture.
class EntrancePlugins {
public:
    EntrancePlugins() {
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
    }
    ~EntrancePlugins() {
        // The plug-ins go first, while the manager is still installed; clearing the instances
        // afterwards keeps the next fixture from reaching this one's.
        for (auto* object : objects) engine::Object::Destroy(object);
        Corvane::ServerData::Requests::ActivityRelated::IActivityUpdates::SetInstance(nullptr);
        Corvane::ServerData::Requests::ActivityRelated::IActivityQueries::SetInstance(nullptr);
        Corvane::Activities::ActivityZurHelper::ResetForTests();
    }
    template <class T>
    T* Plugin(std::int32_t id) {
        auto* object =
            engine::GameObject::Create("P" + std::to_string(id), Corvane::Assets::Bootstrap::RootObject());
        objects.push_back(object);
        auto* plugin = object->AddComponent<T>();
        // Set after AddComponent, so id is still 0 while the component is being attached.
        plugin->id = id;
        return plugin;
    }
    // In creation order. A test that destroys one of these itself has to erase it here too, or the
    // destructor would destroy it a second time.
    std::vector<engine::GameObject*> objects;
};

}  // namespace entrancescene
