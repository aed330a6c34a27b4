// Currency icon views: icons by asset id from the services of the bootstrap object, the style
// fallback, override sprites sized to the default icon, draw-order shifts and the "time" format.
#include "home/currency/art_currency_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/texture2d.h"
#include "home/currency/art_currency_manifest.h"
#include "home/currency/art_currency_view_service.h"
#include "home/currency/currency_ab_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "ui_binding/data/data_format.h"

namespace {

using namespace ArtCurrency::View;
using ArtCurrency::Def::CurrencyInfo;
using Corvane::Assets::Bootstrap;

// The rectangle covers the whole texture, so the sprite's size equals the given width and height,
// which the scale test relies on.
std::shared_ptr<engine::ui::Sprite> SpriteOf(int width, int height) {
    auto texture = std::make_shared<engine::ui::Texture2D>(width, height);
    return engine::ui::Sprite::Create(texture, engine::ui::Rect{0, 0, float(width), float(height)});
}

// An icon template: a manifest over a picture with its own canvas (the draw order) and a
// second canvas 3 orders above it.
ArtCore::ObjectTemplate IconTemplate(int* made) {
    // The counter is captured as a plain pointer, so it must outlive the template and any service
    // that holds a copy of it.
    return ArtCore::ObjectTemplate([made](engine::GameObject* parent, bool) {
        // Counts the icons built, which lets a test tell a kept icon from a rebuilt one.
        ++*made;
        auto* root = engine::GameObject::Create("Icon", parent);
        auto* manifest = root->AddComponent<ArtCurrencyManifest>();
        auto* picture = engine::GameObject::Create("Picture", root);
        manifest->icon = picture->AddComponent<engine::ui::Image>();
        picture->AddComponent<engine::ui::Canvas>()->SetSortingOrder(10);
        auto* glow = engine::GameObject::Create("Glow", root);
        glow->AddComponent<engine::ui::Canvas>()->SetSortingOrder(13);
        manifest->countText = glow->AddComponent<engine::ui::Text>();
        return root;
    });
}

class CurrencyViewTest : public ::testing::Test {
protected:
    // The services are shared state outside the fixture, so they are reset on both sides of a
    // test. Members are built before this body and destroyed after the destructor's body, so the
    // engine exists during both resets.
    CurrencyViewTest() { IArtCurrencyViewService::ResetForTests(); }
    ~CurrencyViewTest() override { IArtCurrencyViewService::ResetForTests(); }

    // The style is given as the object's name. Only ids 100 and 200 have manifests, and both
    // templates raise the same counter.
    ArtCurrencyViewService* AddService(const std::string& style) {
        auto* service = engine::GameObject::Create(style, Bootstrap::RootObject())
                            ->AddComponent<ArtCurrencyViewService>();
        service->_manifests.push_back({100, "coin", "", IconTemplate(&made)});
        service->_manifests.push_back({200, "life", "", IconTemplate(&made)});
        return service;
    }

    ArtCurrencyView* View(const std::string& style = "NormalInfo") {
        auto* object = engine::GameObject::Create("Currency");
        // The object stays inactive while the view is added, so the style is already set when the
        // view first becomes active.
        object->SetActive(false);
        auto* view = object->AddComponent<ArtCurrencyView>();
        view->currencyViewType = style;
        object->SetActive(true);
        return view;
    }

    engine::Engine engine;
    int made = 0;
};

TEST_F(CurrencyViewTest, ShowsTheIconOfTheAssetIdOnceAndReleasesItForNone) {
    AddService("NormalInfo");
    auto* view = View();
    view->SetCurrencyType(100);
    // Asking again for the id already shown must keep the icon, so the counter stays at 1.
    view->SetCurrencyType(100);
    EXPECT_EQ(made, 1);
    ASSERT_NE(view->ContentView(), nullptr);
    // The template never sets an id, so the 100 must have been filled in when the icon was made.
    EXPECT_EQ(view->ContentView()->GetComponent<ArtCurrencyManifest>()->id, 100);

    view->SetCurrencyType(0);
    // Id 0 means no icon. The frame gives the released icon time to leave the hierarchy before the
    // children are counted.
    engine.RunFrames(1);
    EXPECT_EQ(view->ContentView(), nullptr);
    EXPECT_EQ(view->GetGameObject()->ChildCount(), 0u);

    // No manifest has id 7, yet the view must still hold an object, named after the id.
    view->SetCurrencyType(7);
    ASSERT_NE(view->ContentView(), nullptr);
    EXPECT_EQ(view->ContentView()->Name(), "CurrencyType(7)");
}

TEST_F(CurrencyViewTest, TheStyleFallsBackToTheFirstServiceAndTheCountIsBound) {
    auto* first = AddService("NormalInfo");
    auto* other = AddService("Shop");
    EXPECT_EQ(IArtCurrencyViewService::Get("Shop"), other);
    EXPECT_EQ(IArtCurrencyViewService::Get("Missing"), first);

    auto* view = View("Shop");
    // The values are Count 25, Progress 1 and MaxProgress 2. They are set before the icon exists,
    // so the count text must pick up 25 when the icon arrives.
    view->SetInfo(std::make_shared<CurrencyInfo>(CurrencyInfo{25, 1, 2}));
    view->SetCurrencyType(200);
    ASSERT_NE(view->ContentView(), nullptr);
    EXPECT_EQ(view->ContentView()->GetComponent<ArtCurrencyManifest>()->countText->GetText(), "25");
    EXPECT_EQ(Logic::Value::IntValue(view->Get({"maxProgress"})), 2);
}

TEST_F(CurrencyViewTest, AViewMadeBeforeAnyServiceShowsItsIconOnceOneExists) {
    auto* view = View();
    view->SetCurrencyType(100);
    engine.RunFrames(2);
    EXPECT_EQ(view->ContentView(), nullptr);
    AddService("NormalInfo");
    // SetCurrencyType is not called again: the view has to find the new service by itself, and
    // build the icon just once.
    engine.RunFrames(2);
    ASSERT_NE(view->ContentView(), nullptr);
    EXPECT_EQ(made, 1);
}

TEST_F(CurrencyViewTest, AnOverrideIsDrawnAtTheSizeOfTheDefaultIcon) {
    struct Case {
        int width, height;
        engine::Vector3 scale;
    };
    // The scales follow from a default icon of 256 by 256: 128x64 needs 256/128 = 2 and 256/64 =
    // 4, while 512x128 needs 0.5 and 2. Depth stays at 1.
    for (const Case& c :
         std::vector<Case>{{128, 64, {2, 4, 1}}, {256, 256, {1, 1, 1}}, {512, 128, {0.5f, 2, 1}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto* service = AddService("NormalInfo");
        // Apply writes into the services that exist, so the service has to be added first. The
        // override is keyed by the text "100", while the view is asked for by the number 100.
        CurrencyAbManager::Apply("100", SpriteOf(c.width, c.height));
        engine::GameObject* icon = service->GetCurrencyView(100, nullptr);
        auto* manifest = icon->GetComponent<ArtCurrencyManifest>();
        EXPECT_EQ(manifest->icon->GetSprite(), service->CurrencyDic().at("100"));
        const auto scale = manifest->icon->GetTransform()->localScale;
        EXPECT_FLOAT_EQ(scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(scale.y, c.scale.y);
        // The icon was made without a parent, so destroying the service would not remove it. Both
        // go before the next case, which then starts with only its own service.
        engine::Object::Destroy(service->GetGameObject());
        engine::Object::Destroy(icon);
        engine.RunFrames(1);
    }
}

TEST_F(CurrencyViewTest, AnOrderSetBeforeTheIconArrivesShiftsItsDrawOrdersWhenItDoes) {
    auto* view = View();
    view->SortingLayer("UI");
    // There is neither a service nor an icon yet, so the layer and order have to be remembered
    // until one arrives.
    view->SortingOrder(5);
    view->SetCurrencyType(100);
    AddService("NormalInfo");
    engine.RunFrames(2);
    ASSERT_NE(view->ContentView(), nullptr);
    const auto canvases = view->ContentView()->GetComponentsInChildren<engine::ui::Canvas>(true);
    ASSERT_EQ(canvases.size(), 2u);
    // The picture's canvas moves from 10 to the requested 5, a shift of -5, and the same shift
    // takes the glow from 13 to 8.
    EXPECT_EQ(canvases[0]->SortingOrder(), 5);
    EXPECT_EQ(canvases[1]->SortingOrder(), 8);
    EXPECT_EQ(canvases[0]->SortingLayerName(), "UI");

    // The order is absolute and does not add to the earlier one: the picture goes to 20 and the
    // glow keeps its distance of 3.
    view->SortingOrder(20);
    EXPECT_EQ(canvases[0]->SortingOrder(), 20);
    EXPECT_EQ(canvases[1]->SortingOrder(), 23);
}

TEST(CurrencyTimeFormat, MinutesUnderAnHourElseHoursAndMinutes) {
    struct Case {
        long long minutes;
        const char* text;
    };
    // Hours and minutes are the quotient and remainder by 60: 90 gives 1 and 30, and a zero
    // remainder is dropped, so 60 is "1h". Hours do not roll into days. Division truncates towards
    // zero, so -90 gives -1 and -30, and both parts carry the sign.
    for (const Case& c : std::vector<Case>{{0, "0min"},
                                           {59, "59min"},
                                           {-59, "-59min"},
                                           {60, "1h"},
                                           {90, "1h30m"},
                                           {1440, "24h"},
                                           {-90, "-1h-30m"}})
        EXPECT_EQ(FormatCurrencyTime(c.minutes), c.text) << c.minutes;
    // This test has no fixture, so it starts the services itself before it asks for the "time"
    // format.
    IArtCurrencyViewService::EnsureStarted();
    EXPECT_EQ(Logic::Data::DataFormat::Convert("time", Logic::Object(125), {}).As<std::string>() != nullptr,
              true);
    // 125 minutes are 2 * 60 + 5; the minutes are not padded to two digits.
    EXPECT_EQ(*Logic::Data::DataFormat::Convert("time", Logic::Object(125), {}).As<std::string>(), "2h5m");
}

}  // namespace
