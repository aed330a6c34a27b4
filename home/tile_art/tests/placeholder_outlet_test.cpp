// The placeholder outlet: the first plug-in that offers a view fills the slot, a new batch of
// plug-ins releases the view first, and an outlet that goes shows nothing that arrives later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logic/value.h"
#include "core/platform/coroutine_util.h"
#include "engine/object.h"
#include "home/tile_art/art_tile_placeholder_outlet.h"
#include "home/tile_art/tests/tile_art_fixture.h"
#include "launch/framework/bootstrap/bootstrap.h"

namespace ArtTile::Outlet {
namespace {

using Corvane::Assets::Bootstrap;

// Puts fake plug-ins under the bootstrap's root object and follows how the outlet asks them,
// places a view and displays it. Waking the outlet starts the asking, so plug-ins meant for the
// first batch are added before MakeOutlet. Plug-ins, views and the outlet write to one shared
// trace, in which the order of the entries is the order of events. A plug-in answers through its
// result callback, either with a view object and its IPluginView or with two nulls.
struct SlotView : engine::Behaviour, IPluginView {
    std::vector<std::string>* trace = nullptr;
    std::string name;
    void Display() override { trace->push_back(name + " displayed"); }
    void Close() override {}
};

// Offers a view after `frames` frames, or nothing.
struct Plugin : engine::Behaviour, IArtTilePlaceholderPlugin {
    std::vector<std::string>* trace = nullptr;
    bool offers = false;
    int frames = 0;
    // Stays at -1 until the plug-in is asked, so an unasked plug-in cannot be mistaken for one
    // asked with a real type.
    std::int32_t askedType = -1;
    std::int32_t askedAsset = -1;

    // Not a coroutine itself: it wraps this and the parent in references first, so that Build
    // keeps those across its waits instead of raw pointers that could dangle.
    engine::Routine GetZurTilePlaceholder(PlaceholderResult result, std::shared_ptr<Zur::IZurContext>,
                                          std::int32_t placeholderType, engine::GameObject* parent,
                                          Logic::Dictionary env) override {
        return Build(engine::Ref<Plugin>(this), std::move(result), placeholderType,
                     engine::Ref<engine::GameObject>(parent), std::move(env));
    }
    // The slot may go while the plug-in waits: it holds its parent by reference.
    static engine::Routine Build(engine::Ref<Plugin> self, PlaceholderResult result, std::int32_t type,
                                 engine::Ref<engine::GameObject> parent, Logic::Dictionary env) {
        self->askedType = type;
        if (env.ContainsKey(EnvKeyAssetId)) self->askedAsset = Logic::Value::IntValue(env[EnvKeyAssetId]);
        self->trace->push_back(self->GetGameObject()->Name() + " asked");
        for (int i = 0; i < self->frames; ++i) co_yield engine::NextFrame;
        // The parent is checked after the wait, since it may have been destroyed meanwhile. The
        // callback is still called, with nulls, so that each request gets an answer.
        if (!self->offers || !parent) {
            result(nullptr, nullptr);
            co_return;
        }
        auto* view = engine::GameObject::Create(self->GetGameObject()->Name() + "View", parent.Get())
                         ->AddComponent<SlotView>();
        view->trace = self->trace;
        view->name = self->GetGameObject()->Name();
        result(view->GetGameObject(), view);
    }
};

// Uses the outlet's two hooks: one records the view once it has been placed, the other puts asset
// id 12 into the env that the plug-ins receive.
struct OutOfSpaceOutlet : ArtTilePlaceholderOutlet {
    std::vector<std::string>* trace = nullptr;
    void OnPluginLoaded(engine::GameObject* view) override { trace->push_back(view->Name() + " loaded"); }
    void BuildEnv(Logic::Dictionary& env) override { env.Set(IArtTilePlaceholderPlugin::EnvKeyAssetId, 12); }
};

class OutletTest : public tileart_testing::TileArtTest {
protected:
    // The plug-ins hang under the bootstrap's static root object; without this reset the next
    // test's outlet would find them too.
    ~OutletTest() override { Bootstrap::ResetForTests(); }

    Plugin* AddPlugin(const std::string& name, bool offers, int frames = 0) {
        auto* plugin = engine::GameObject::Create(name, Bootstrap::RootObject())->AddComponent<Plugin>();
        plugin->trace = &trace;
        plugin->offers = offers;
        plugin->frames = frames;
        return plugin;
    }
    // The object is inactive until the trace and the type are set, because activating it starts
    // the loading, which reads the type and writes to the trace.
    OutOfSpaceOutlet* MakeOutlet() {
        auto* object = engine::GameObject::Create("slot");
        object->SetActive(false);
        auto* outlet = object->AddComponent<OutOfSpaceOutlet>();
        outlet->trace = &trace;
        outlet->placeholderType = ArtTilePlaceholderType::OutOfSpace;
        object->SetActive(true);
        return outlet;
    }

    std::vector<std::string> trace;
};

TEST_F(OutletTest, TheFirstPluginThatOffersAViewFillsTheSlotAndDisplaysItAFrameLater) {
    // The first plug-in takes two frames to answer with nothing and the second one frame to offer
    // a view, which makes the three frames run below. The third could answer at once but must
    // never be asked.
    auto* empty = AddPlugin("first", false, 2);
    auto* offering = AddPlugin("second", true, 1);
    AddPlugin("third", true);
    auto* outlet = MakeOutlet();
    EXPECT_EQ(outlet->GetSize().x, 1);
    EXPECT_EQ(outlet->GetSize().y, 1);
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"first asked", "second asked", "secondView loaded"}));
    // Placing and displaying are two steps: the view is already loaded, and Display follows on the
    // next frame.
    Frames(1);
    EXPECT_EQ(trace.back(), "second displayed");
    ASSERT_TRUE(outlet->PlaceholderView());
    EXPECT_EQ(outlet->PlaceholderView()->Parent(), outlet->GetGameObject());
    EXPECT_EQ(empty->askedType, 1);
    EXPECT_EQ(offering->askedAsset, 12) << "the derived outlet's env reaches the plug-in";
    Frames(3);
    EXPECT_EQ(trace.size(), 4u) << "later plug-ins are not asked";
}

TEST_F(OutletTest, ANewBatchReleasesThePlacedViewBeforeAskingAgain) {
    AddPlugin("only", true);
    auto* outlet = MakeOutlet();
    Frames(2);
    // The reference turns empty when its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> first(outlet->PlaceholderView());
    ASSERT_TRUE(first);
    auto* later = AddPlugin("later", false, 1);
    // Hands over a batch of its own holding only "later", so "only" is not asked again and nothing
    // can refill the slot.
    QxFramework::CoroutineUtil::StartCoroutine(outlet->OnLoad({later}));
    Frames(3);
    EXPECT_FALSE(first) << "released";
    EXPECT_EQ(outlet->PlaceholderView(), nullptr) << "the new batch had nothing";
}

TEST_F(OutletTest, AViewArrivingAfterTheOutletWentIsNotDisplayed) {
    AddPlugin("slow", true, 3);
    auto* outlet = MakeOutlet();
    Frames(1);
    // The outlet goes while the plug-in is still in its three-frame wait. The six frames after it
    // let that wait run out, so a late answer has had its chance to arrive.
    engine::Object::Destroy(outlet->GetGameObject());
    Frames(6);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "slow displayed"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "slowView loaded"), 0);
}

TEST_F(OutletTest, WithoutPluginsTheSlotStaysEmpty) {
    auto* outlet = MakeOutlet();
    Frames(2);
    EXPECT_EQ(outlet->PlaceholderView(), nullptr);
    EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace ArtTile::Outlet
