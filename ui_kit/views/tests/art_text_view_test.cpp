// Text, language, image and state views, the marquee and the loading dots.
#include "ui_kit/views/art_text_view.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/texture2d.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/views/art_app.h"
#include "ui_binding/views/art_prefab.h"
#include "ui_binding/views/i_art_language_service.h"
#include "ui_kit/views/art_image_view.h"
#include "ui_kit/views/text_scroll.h"

namespace {

using namespace ArtCore;
using engine::ui::RectTransform;
using engine::ui::Text;

// Exercises the text, language, image and state views, the marquee and the loading dots on a bare
// engine, stepping frames by hand and reading the labels and images that result. Fake language and
// asset services stand in for the real ones: texts come from a map, and a sprite load ends when
// the test puts an entry for its key into another map, which lets a test choose the order in which
// loads finish. Views are mostly built on inactive objects and then activated, because several
// cases depend on what was set before the first show. Services are held globally or by a package's
// app, so tests that install them also withdraw them.
class Texts final : public IArtLanguageService {
public:
    // An id missing from the map gives back the caller's default, as opposed to an empty text.
    std::string Get(std::int32_t key, const std::string& defaultValue) override {
        auto it = texts.find(key);
        return it == texts.end() ? defaultValue : it->second;
    }
    std::map<std::int32_t, std::string> texts;
};

class TextViewsTest : public ::testing::Test {
protected:
    // The reset comes before the logger is added, so it cannot remove that logger. The recorder
    // writes into `logged`, which already exists because members are built before this body runs.
    TextViewsTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        IArtLanguageService::SetInstance(texts);
    }
    // Runs before the members are destroyed, so the service and the singletons are let go while
    // `logged` still exists.
    ~TextViewsTest() override {
        IArtLanguageService::SetInstance(nullptr);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    // A view on an inactive object, set up by `prepare` and then shown (as a view asset is).
    template <class T, class F>
    T* Make(const std::string& labelText, F prepare) {
        auto* object = RectTransform::Create("view")->GetGameObject();
        object->SetActive(false);
        object->AddComponent<Text>()->SetText(labelText);
        auto* view = object->AddComponent<T>();
        // Runs after the component exists but before activation, so fields set here are in place
        // when the view is first shown.
        prepare(*view);
        object->SetActive(true);
        return view;
    }
    // Reads the label on the view's own object; a null view or an object without a Text would be
    // dereferenced.
    static const std::string& Shown(engine::Component* view) { return view->GetComponent<Text>()->GetText(); }

    engine::Engine engine;
    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
    std::vector<corvane::testing::LoggedLine> logged;
};

// One row of the render table: `text` holds the comma-separated arguments for `format`, and
// `shown` is the expected label. `name` becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct RenderCase {
    const char* name;
    const char* format;
    const char* text;
    const char* shown;
};

class TextViewRenderTest : public TextViewsTest, public ::testing::WithParamInterface<RenderCase> {};

// The raw text is split at commas and {n} takes the n-th part: "{0}/{1}" with "3,10" gives "3/10".
// An index past the last part, such as {2} here, becomes empty. Without a format the raw text is
// shown as it is, braces included, and malformed placeholders such as {x}, {} or an unclosed {0
// stay literal.
TEST_P(TextViewRenderTest, TheFormatsPlaceholdersTakeTheRawTextsArguments) {
    const RenderCase& c = GetParam();
    Text* child = nullptr;
    auto* view = Make<ArtTextView>("", [&](ArtTextView& v) {
        v.format = c.format;
        // A second label below the view shows the same.
        child = RectTransform::Create("child", v.GetGameObject())->GetGameObject()->AddComponent<Text>();
    });
    // One added after the first render is not reached.
    auto* late = RectTransform::Create("late", view->GetGameObject())->GetGameObject()->AddComponent<Text>();
    view->SetText(c.text);
    EXPECT_EQ(Shown(view), c.shown);
    EXPECT_EQ(child->GetText(), c.shown);
    EXPECT_EQ(late->GetText(), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, TextViewRenderTest,
                         ::testing::Values(RenderCase{"Level", "Level {0}", "12", "Level 12"},
                                           RenderCase{"Ratio", "{0}/{1}", "3,10", "3/10"},
                                           RenderCase{"Missing", "{2}", "3,10", ""},
                                           RenderCase{"NoFormat", "", "plain {0}", "plain {0}"},
                                           RenderCase{"Braces", "{x}{}{0", "7", "{x}{}{0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers three sources for the first text: language ids, the label's own text when nothing is
// configured, and a SetText made before activation.
TEST_F(TextViewsTest, ATextViewStartsFromItsTextIdsOrKeepsTheLabelsText) {
    // Id 5 supplies the format and id 6 the argument, which together give "Coins: 40".
    texts->texts = {{5, "Coins: {0}"}, {6, "40"}};
    auto* fromIds = Make<ArtTextView>("", [](ArtTextView& v) {
        v.formatLanguageKey = 5;
        v.textLanguageKey = 6;
    });
    EXPECT_EQ(Shown(fromIds), "Coins: 40");
    auto* kept = Make<ArtTextView>("as designed", [](ArtTextView&) {});
    EXPECT_EQ(Shown(kept), "as designed");
    auto* early = Make<ArtTextView>("", [](ArtTextView& v) {
        v.format = "x{0}";
        // The design-time text must lose to the explicit SetText below; otherwise the label would
        // read "xdesign".
        v.text = "design";
        v.SetText("7");  // before the view is created: it survives
    });
    EXPECT_EQ(Shown(early), "x7");
    // Setting the same text again must leave the rendered result in place, not the bare "7".
    early->SetText("7");
    EXPECT_EQ(Shown(early), "x7");
}

TEST_F(TextViewsTest, ALanguageViewFillsItsPlaceholdersAndKeepsItsTextOnBadParameters) {
    texts->texts = {{100, "Reach {0} stars"}, {101, "No values"}, {102, "Need {1}"}};
    auto* view = Make<ArtLanguageView>("", [](ArtLanguageView& v) { v._languageKey = 100; });
    // The placeholder is filled with an empty value when no parameters were given, which leaves
    // two spaces in a row.
    EXPECT_EQ(Shown(view), "Reach  stars");
    EXPECT_TRUE(view->HasParamsValue());
    // The text has one placeholder, so the list is cut to one value and "extra" is dropped.
    view->SetParamsValue({"12", "extra"});
    EXPECT_EQ(Shown(view), "Reach 12 stars");
    EXPECT_EQ(view->ParamValues(), (std::vector<std::string>{"12"})) << "resized to the placeholders";

    // Writing the id alone does not render; a text without placeholders ignores parameters.
    view->LanguageKey(101);
    EXPECT_EQ(Shown(view), "Reach 12 stars");
    // Unlike the plain write above, this one renders. The new text has no placeholders, so the "9"
    // that follows is cut away and the list ends up empty.
    view->SetLanguageKey(101);
    view->SetParamsValue({"9"});
    EXPECT_EQ(Shown(view), "No values");
    EXPECT_TRUE(view->ParamValues().empty());

    // A placeholder number without a value: logged, the label keeps what it showed.
    logged.clear();
    // "Need {1}" has one placeholder, so there is one value, at index 0, and number 1 has nothing
    // to take.
    auto* bad = Make<ArtLanguageView>("before", [](ArtLanguageView& v) { v._languageKey = 102; });
    EXPECT_EQ(Shown(bad), "before");
    // An assertion rather than an expectation, because the next lines index into the list.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].msg, "ArtLanguage - 多语言传入参数数量错误");
    EXPECT_EQ(logged[0].level, "P1");

    // Without any language service the label keeps its text.
    IArtLanguageService::SetInstance(nullptr);
    view->SetLanguageKey(100);
    EXPECT_EQ(Shown(view), "No values");
}

TEST_F(TextViewsTest, TypographyComesFromTheLanguagesConfigurationInDesignSizes) {
    auto* fixed = Make<ArtLanguageView>("", [](ArtLanguageView& v) {
        // The entry for language 1 comes first on purpose: picking by position instead of by
        // language would give a line spacing of 2.
        v.languageConfigs.push_back({nullptr, 1, 100, 200, 0, 2});
        v.languageConfigs.push_back({nullptr, 0, 300, 300, 0, 1.5f});
    });
    fixed->SaveToText();
    auto* label = fixed->GetComponent<Text>();
    EXPECT_FALSE(label->ResizeTextForBestFit());
    // Configured sizes are ten times the label's, so 300 becomes 30.
    EXPECT_EQ(label->FontSize(), 30);
    EXPECT_EQ(label->LineSpacing(), 1.5f) << "the configuration of language 0";

    // Without configurations one is made from the label: applying it changes nothing.
    auto* derived = Make<ArtLanguageView>("", [](ArtLanguageView& v) {
        auto* l = v.GetComponent<Text>();
        l->SetResizeTextForBestFit(true);
        l->SetResizeTextMinSize(12);
        l->SetResizeTextMaxSize(40);
    });
    derived->SaveToText();
    EXPECT_TRUE(derived->GetComponent<Text>()->ResizeTextForBestFit());
    EXPECT_EQ(derived->GetComponent<Text>()->ResizeTextMaxSize(), 40);
    // The label's minimum of 12 is stored as 120; applying it divides by ten again, which is why
    // the round trip leaves the label as it was.
    EXPECT_EQ(derived->languageConfigs.at(0).minSize, 120);

    // A zero factor leaves the sizes alone rather than dividing by it.
    derived->_psToLabelOffset = 0;
    // A value unlike the current one, so the unchanged 40 below proves that no size was written.
    derived->languageConfigs[0].maxSize = 999;
    derived->SaveToText();
    EXPECT_EQ(derived->GetComponent<Text>()->ResizeTextMaxSize(), 40);
}

// Sprites by address, each load finished by the test.
class Sprites final : public IArtAssetsService {
public:
    bool IsSupport(const ArtAssetType&, const std::string&) override { return true; }
    bool Has(const ArtAssetType&, const std::string&) override { return false; }
    // Not a coroutine itself: the request is recorded at the moment of the call, before the
    // returned routine runs.
    engine::Routine Get(const ArtAssetType&, Context, std::string key, Progress, AssetResult result,
                        engine::GameObject*) override {
        requests.push_back(key);
        return Wait(this, std::move(key), std::move(result));
    }
    // Ends at once without calling its result.
    engine::Routine Load(const ArtAssetType&, Context, std::string, Progress, LoadResult) override {
        co_return;
    }
    // Static, with the key and callback taken by value, so both live in the coroutine's own frame
    // across the yields. `self` is a plain pointer, so the fake must outlive a load that is still
    // waiting. The key is looked up again each frame, and the callback runs once, with either a
    // sprite or an exception.
    static engine::Routine Wait(Sprites* self, std::string key, AssetResult result) {
        while (!self->done.contains(key)) co_yield engine::NextFrame;
        auto sprite = self->done[key];
        if (sprite)
            result(ArtAsset(sprite), nullptr);
        else
            result(nullptr, std::make_exception_ptr(std::runtime_error("missing " + key)));
    }
    std::vector<std::string> requests;
    // Three states per key: absent means still loading, a null sprite means the load failed, and a
    // sprite means it succeeded.
    std::map<std::string, std::shared_ptr<engine::ui::Sprite>> done;
};

// Each call makes a new sprite, and the tests compare pointers, so two sprites of the same name
// are not equal.
std::shared_ptr<engine::ui::Sprite> Sprite(const std::string& name) {
    return engine::ui::Sprite::Create(std::make_shared<engine::ui::Texture2D>(2, 2, name), name);
}

TEST_F(TextViewsTest, AnImageShowsOnlyItsNewestAddressAndLoadsAHiddenOneWhenShown) {
    auto sprites = std::make_shared<Sprites>();
    IArtAssetsService::Instance(sprites);
    auto* object = RectTransform::Create("icon")->GetGameObject();
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* view = object->AddComponent<ArtImageView>();
    view->placeholderSprite = Sprite("placeholder");
    view->errorSprite = Sprite("error");
    const auto a = Sprite("a"), b = Sprite("b");

    // A loads slowly; b, set meanwhile, wins even though a completes later.
    view->SetSrc("a");
    // The placeholder appears as soon as an address is set, before a frame has run.
    EXPECT_EQ(image->GetSprite(), view->placeholderSprite);
    view->SetSrc("b");
    sprites->done["b"] = b;
    engine.RunFrames(2);
    // The load of the replaced address may finish now, but its sprite must not replace b.
    sprites->done["a"] = a;
    engine.RunFrames(2);
    EXPECT_EQ(image->GetSprite(), b);

    // Hidden: the address waits for the next show. A failed load shows the error sprite.
    object->SetActive(false);
    view->SetSrc("gone");
    // The failure is ready before the view is shown again, yet the image keeps b while hidden.
    sprites->done["gone"] = nullptr;
    engine.RunFrames(2);
    EXPECT_EQ(image->GetSprite(), b);
    object->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(image->GetSprite(), view->errorSprite);
    EXPECT_EQ(sprites->requests.back(), "gone");
    // The service is global and would otherwise stay installed after this test.
    IArtAssetsService::Instance(nullptr);
}

// A view of a package whose app carries its own services.
std::shared_ptr<ArtApp>& PackageApp() {
    // Returned by reference so that a test can put another app in its place. It is static, so
    // whatever a test leaves in it lasts beyond that test.
    static auto app = std::make_shared<ArtApp>();
    return app;
}
class PackageView final : public ArtPrefab {
public:
    // The app is read when the view is constructed; replacing PackageApp() later does not change
    // what was passed to this view.
    PackageView() : ArtPrefab(PackageApp()) {}
};

TEST_F(TextViewsTest, AViewOfAPackageWithItsOwnAssetServiceLoadsItsImagesThere) {
    auto global = std::make_shared<Sprites>();
    auto own = std::make_shared<Sprites>();
    IArtAssetsService::Instance(global);
    // Must come before PackageView is added below, since the view takes the current app in its
    // constructor.
    PackageApp() = std::make_shared<ArtApp>();
    PackageApp()->SetService<IArtAssetsService>(own);
    auto* root = RectTransform::Create("package")->GetGameObject();
    root->AddComponent<Logic::Ui::UiLogic>();
    root->AddComponent<PackageView>();
    // The icon belongs to the package by being a child of the object that carries PackageView;
    // "loose" has no such parent.
    auto* object = RectTransform::Create("icon", root)->GetGameObject();
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* view = object->AddComponent<ArtImageView>();
    auto* loose = RectTransform::Create("loose")->GetGameObject();
    loose->AddComponent<engine::ui::Image>();
    auto* looseView = loose->AddComponent<ArtImageView>();

    view->SetSrc("coin");
    looseView->SetSrc("star");
    own->done["coin"] = Sprite("coin");
    global->done["star"] = Sprite("star");
    engine.RunFrames(2);
    EXPECT_EQ(own->requests, std::vector<std::string>{"coin"});
    EXPECT_EQ(global->requests, std::vector<std::string>{"star"})
        << "a view of no package asks the global one";
    EXPECT_EQ(image->GetSprite(), own->done["coin"]);
    EXPECT_EQ(IArtAssetsService::Get(object), own);
    // An app that carries no asset service falls back to the global one.
    EXPECT_EQ(IArtAssetsService::Get(std::shared_ptr<IArtApp>(std::make_shared<ArtApp>())), global);

    // The language service: the package's when its app carries one.
    auto texts = std::make_shared<Texts>();
    // The package's app has no language service yet, so the lookup gives the global instance.
    EXPECT_EQ(IArtLanguageService::Get(object), IArtLanguageService::Instance());
    // Added after the view was built and still found, so the lookup asks the app at the time of
    // the call.
    PackageApp()->SetService<IArtLanguageService>(texts);
    EXPECT_EQ(IArtLanguageService::Get(object), texts.get());
    EXPECT_EQ(IArtLanguageService::Get(loose), IArtLanguageService::Instance());
    IArtAssetsService::Instance(nullptr);
    // Leaves a fresh app behind, without the services that this test installed.
    PackageApp() = std::make_shared<ArtApp>();
}

TEST_F(TextViewsTest, AStateShowsExactlyTheChildOfItsName) {
    auto* object = engine::GameObject::Create("states");
    // "locked" and "Locked" differ in case alone, which shows that the match is case-sensitive.
    for (const char* name : {"locked", "Locked", "open"}) engine::GameObject::Create(name, object);
    object->AddComponent<ArtStateView>()->SetState("locked");
    EXPECT_TRUE(object->Child(0)->ActiveSelf());
    EXPECT_FALSE(object->Child(1)->ActiveSelf());
    EXPECT_FALSE(object->Child(2)->ActiveSelf());
}

TEST_F(TextViewsTest, AMarqueeMovesOnlyAWideTextBackAndForth) {
    auto* box = RectTransform::Create("marquee");
    box->SetSizeDelta({200, 50});
    box->GetGameObject()->AddComponent<engine::ui::CanvasGroup>();
    auto* labelRect = RectTransform::Create("label", box->GetGameObject());
    auto* label = labelRect->GetGameObject()->AddComponent<Text>();
    label->SetColor({1, 1, 1, 1});
    auto* marquee = box->GetGameObject()->AddComponent<TextScroll>();
    // Gives the new component a frame before its first content.
    engine.RunFrames(1);

    labelRect->SetSizeDelta({150, 50});
    // Starts off centre, so that the 0 expected below must have been set by the marquee.
    labelRect->SetAnchoredPosition({30, 0});
    marquee->ShowContent("short");
    // The label is transparent while its position is being reset, and opaque again once placed.
    EXPECT_EQ(label->GetColor().a, 0);
    engine.RunFrames(300, 0.02);
    EXPECT_EQ(labelRect->AnchoredPosition().x, 0) << "a narrow text sits centred";
    EXPECT_FALSE(marquee->Moving());
    EXPECT_EQ(label->GetColor().a, 1);

    labelRect->SetSizeDelta({400, 50});
    marquee->ShowContent("a much longer text");
    engine.RunFrames(11, 0.02);  // past the 0.2 s reset
    // The label is 400 wide in a box of 200, so its start lines up with the box's at (400 - 200) /
    // 2 = 100 and its end at -100.
    EXPECT_FLOAT_EQ(labelRect->AnchoredPosition().x, 100) << "its start shown first";
    engine.RunFrames(110, 0.02);  // past the 2 s pause
    EXPECT_TRUE(marquee->Moving());
    // Starts from the resting position and records the furthest point reached in 300 * 0.02 = 6 s.
    float lowest = 100;
    for (int i = 0; i < 300; ++i) {
        engine.RunFrames(1, 0.02);
        lowest = std::min(lowest, labelRect->AnchoredPosition().x);
    }
    EXPECT_LT(lowest, -100);
    // A frame may carry the text a little past -100 before it turns, hence a tolerance of 10
    // rather than an exact value.
    EXPECT_GT(lowest, -110) << "it turns at the end";

    marquee->HideContent();
    EXPECT_FALSE(marquee->Moving());
    // Hiding goes through the group on the box, not through the label's colour.
    EXPECT_EQ(box->GetGameObject()->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0);
}

// The text advances each time half a second has built up. With frames of 0.25 s the changes fall
// on frames 2, 4, 6 and 8, and the last of them wraps from three dots back to none.
TEST_F(TextViewsTest, TheLoadingDotsCycleEveryHalfSecond) {
    auto* label = RectTransform::Create("loading")->GetGameObject()->AddComponent<Text>();
    auto* dots = label->GetGameObject()->AddComponent<LoadingTextAnim>();
    dots->loadingText = label;
    std::vector<std::string> seen;
    for (int i = 0; i < 9; ++i) {
        engine.RunFrames(1, 0.25);
        seen.push_back(label->GetText());
    }
    // The first frame's update already counts its delta.
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading.", "Loading..", "Loading..",
                                              "Loading...", "Loading...", "Loading", "Loading"}));
    dots->_textStrList.clear();  // nothing to cycle: nothing happens
    // One second is long enough for two changes, so the unchanged label shows that an empty list
    // is skipped.
    engine.RunFrames(4, 0.25);
    EXPECT_EQ(label->GetText(), "Loading");
}

}  // namespace
