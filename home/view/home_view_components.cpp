/*
 * Ties type names to functions that copy the fields of an asset onto a component of that type.
 * References are looked up by type or as objects, numbers are narrowed to float, and click
 * handlers and the looping burst are set up on the way. The home view, its bottom bar, the play
 * and story buttons and their parts get their members here, so the code that uses them can start
 * from filled references. A field name in quotes has to match the asset's spelling, not the
 * member's.
 */
#include "home/view/home_view_components.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/view/bottom_bar_animations.h"
#include "home/view/bottom_view_type2.h"
#include "home/view/home_icon_slot.h"
#include "home/view/home_view_home_show.h"
#include "home/view/tile_core_play_controller.h"
#include "play/effects/tile_view_particle.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::View {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

engine::Ref<engine::ui::Text> TextOf(const ComponentFields& fields, const char* name) {
    return fields.RefAs<engine::ui::Text>(name);
}

}  // namespace

// Has to run before the home view starts: the view looks its level-entry controller up by name in
// this registry, and goes on without one when the name is not there.
void RegisterHomeViewComponents() {
    ComponentRegistry::Register<HomeIconSlot>("HomeIconSlot",
                                              [](engine::Component& c, const ComponentFields& f) {
                                                  // The static_cast holds because the function is
                                                  // registered for the same type as in the template
                                                  // argument. Change the two together; nothing checks
                                                  // the type at run time.
                                                  static_cast<HomeIconSlot&>(c).path = f.String("path");
                                              });
    ComponentRegistry::Register<HomeView_HomeShow>(
        "HomeView_HomeShow", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<HomeView_HomeShow&>(c);
            view.topView = f.Ref("topView");
            view.splash = f.RefObject("splash");
            view.activityEntrance = f.Ref("activityEntrance");
            // Asked for as the base type, so another kind of bottom bar fits this field too. The
            // home view casts to BottomViewType2_HomeShow where it needs the story button.
            view.bottomViewType2 = f.RefAs<BottomViewType2_HomeShow_Base>("bottomViewType2");
            view.textBubblePopup = ArtCore::ObjectTemplate::FromField(f, "textBubblePopup");
            // The member's present value goes in as the fallback, so the default of the class
            // stands when the asset gives no number. The offset below works the same way.
            view.buttonMoveTime = static_cast<float>(f.Number("buttonMoveTime", view.buttonMoveTime));
            view.tabBarMoveOffset = static_cast<float>(f.Number("tabBarMoveOffset", view.tabBarMoveOffset));
            // Only the click is wired here; the button is not stored on the view. A scene without
            // a settings button skips this block.
            if (auto* setting = f.RefAs<engine::ui::Button>("settingButton")) {
                // The handler holds a Ref and tests it, so a click that comes after the view is
                // gone does nothing.
                engine::Ref<HomeView_HomeShow> self = &view;
                setting->onClick.Add([self] {
                    if (self) self->OnSettingButtonClick();
                });
            }
        });
    ComponentRegistry::Register<BottomViewType2_HomeShow>(
        "BottomViewType2_HomeShow", [](engine::Component& c, const ComponentFields& f) {
            auto& bar = static_cast<BottomViewType2_HomeShow&>(c);
            bar.playButton = f.RefAs<engine::ui::Button>("playButton");
            // The asset writes this field as moveOffset while the member is MoveOffset, so
            // renaming one does not rename the other.
            bar.MoveOffset = static_cast<float>(f.Number("moveOffset", bar.MoveOffset));
            bar.playButtonViewType2 = f.RefAs<PlayButtonViewType2_SmallTown>("playButtonViewType2");
            bar.storyButtonView = f.RefAs<StoryButtonView_HomeShow>("storyButtonView");
            bar.storyButtonCopy = ArtCore::ObjectTemplate::FromField(f, "storyButtonCopy");
        });
    ComponentRegistry::Register<PlayButtonViewType2_SmallTown>(
        "PlayButtonViewType2_SmallTown", [](engine::Component& c, const ComponentFields& f) {
            auto& play = static_cast<PlayButtonViewType2_SmallTown&>(c);
            // Emptied first, since the loop appends: applying the fields a second time would
            // otherwise list each text twice.
            play.levelTexts.clear();
            // References that are not texts are dropped, so the list can be shorter than the
            // asset's and later entries move up. Three references with an image in the middle give
            // two entries, and the third text lands at index 1.
            for (engine::Component* text : f.Refs("levelTexts"))
                if (auto* t = dynamic_cast<engine::ui::Text*>(text)) play.levelTexts.emplace_back(t);
            play.hardText = TextOf(f, "hardText");
            play.superHardText = TextOf(f, "superHardText");
            play.coinText = TextOf(f, "coinText");
            play.miniGameText1 = TextOf(f, "miniGameText1");
            play.normalLevelGo = f.RefObject("normalLevelGo");
            play.hardLevelGo = f.RefObject("hardLevelGo");
            play.superHardLevelGo = f.RefObject("superHardLevelGo");
            play.coinLevelGo = f.RefObject("coinLevelGo");
            play.miniGameGo = f.RefObject("miniGameGo");
            play.levelButtonLabel = f.RefAs<LevelButtonLabel>("levelButtonLabel");
            play.doubleBuff = f.RefObject("doubleBuff");
        });
    ComponentRegistry::Register<LevelButtonLabel>(
        "LevelButtonLabel", [](engine::Component& c, const ComponentFields& f) {
            static_cast<LevelButtonLabel&>(c).overlapText =
                f.RefAs<Infrastructure::Component::OverlapText>("overlapText");
        });
    ComponentRegistry::Register<StoryButtonView_HomeShow>(
        "StoryButtonView_HomeShow", [](engine::Component& c, const ComponentFields& f) {
            auto& story = static_cast<StoryButtonView_HomeShow&>(c);
            story.redPointGo = f.RefObject("redPointGo");
            story.redPointText = TextOf(f, "redPointText");
            story.redPointTextShader = TextOf(f, "redPointTextShader");
            story.newGo = f.RefObject("newGo");
            story.finishedGo = f.RefObject("finishedGo");
            story.unfinishedGo = f.RefObject("unfinishedGo");
            story.newText1 = TextOf(f, "newText1");
            story.newText2 = TextOf(f, "newText2");
            story.newText3 = TextOf(f, "newText3");
            story.progressView =
                f.RefAs<AnimationScript::ProgressBar::AnimationScriptSpriteProgress>("progressView");
            story.areaText = TextOf(f, "areaText");
            story.areaText2 = TextOf(f, "areaText2");
            story.areaTextShadow = TextOf(f, "areaTextShadow");
            story.areaText2Shadow = TextOf(f, "areaText2Shadow");
            story.comingSoonText = TextOf(f, "comingSoonText");
            story.comingSoonTextShadow = TextOf(f, "comingSoonTextShadow");
            story.animator = f.RefAs<engine::anim::Animator>("animator");
            // The button's burst, made with the burst's own settings (applied before this view);
            // it keeps bursting for as long as the button calls.
            if (auto* burst = f.RefAs<GamePlayer::View::CorePlay::Dori::TileParticleBurst>("particle")) {
                // Without a burst in the field, `particle` stays as it was. This line needs the
                // burst's system to exist already, which is why the inner components have to be
                // applied first.
                story.particle = burst->System();
                story.particle->Main().loop = true;
            }
            story.storyEntranceIcon = f.RefAs<StoryEntranceIcon_SmallTown>("storyEntranceIcon");
        });
    // After the burst and the other parts of the button have their settings.
    ComponentRegistry::ApplyInnermostFirst("StoryButtonView_HomeShow");
    ComponentRegistry::Register<PlayButtonAni>(
        "PlayButtonAni", [](engine::Component& c, const ComponentFields& f) {
            static_cast<PlayButtonAni&>(c).scriptGroup =
                f.RefAs<AnimationScript::Base::AnimationScriptGroup>("scriptGroup");
        });
    ComponentRegistry::Register<SpinePlayer>(
        "SpinePlayer", [](engine::Component& c, const ComponentFields& f) {
            auto& player = static_cast<SpinePlayer&>(c);
            // The skeleton and the asset name are just stored here; applying the fields starts no
            // animation.
            player.spineAnimation = f.RefAs<engine::fx::SkeletonAnimation>("spineAnimation");
            player.animationAsset = f.String("animationAsset");
        });
    ComponentRegistry::Register<StoryEntranceIcon_SmallTown>(
        "StoryEntranceIcon_SmallTown", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<StoryEntranceIcon_SmallTown&>(c);
            icon.outdoor = f.RefObject("outdoor");
            icon.indoor1 = f.RefAs<SpinePlayer>("indoor1");
            icon.indoor2 = f.RefAs<SpinePlayer>("indoor2");
        });
    // There are no fields to copy, but the entry is still needed: the home view finds this type by
    // its configured name and creates it on its own object.
    ComponentRegistry::Register<TileCorePlayController>(TileCorePlayController::TypeName,
                                                        [](engine::Component&, const ComponentFields&) {});
}

}  // namespace Corvane::Home::View
