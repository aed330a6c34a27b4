/*
 * Drives the bottom bar of the home screen: its place and slide, the play button and the story
 * button. InitView must run before the slides, because it remembers the shown place they are
 * measured from. UpdateState then refreshes both buttons from the level, asset and story managers,
 * while the story house is refreshed apart, through UpdateIcon. The play button also refreshes
 * itself, in part on the back-home event and in full when the double buff runs out.
 */
#include "home/view/bottom_view_type2.h"

#include <memory>
#include <optional>
#include <string>

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "home/animations/home_fly_animations.h"
#include "launch/language/language_manager.h"
#include "level/progress/level_info.h"
#include "level/session/level_manager.h"
#include "pull_pins/i_mini_game_manager.h"
#include "state/config/client_config.h"
#include "state/store/user_asset.h"
#include "story/star_data_control.h"
#include "story/story_data_manager.h"
#include "story/story_view_service.h"
#include "ui_kit/layout/auto_layout.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Home::View {

namespace {

using Level::LevelType;

std::string Text(std::int32_t id, const std::string& fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

constexpr const char* DoubleBuffRoute = "PlayButtonViewType2_SmallTown.UpdatePlayButton";

// Without a router (a bare test engine) the write goes without a context.
std::shared_ptr<Logic::Pb::IContext> NewRoute(const std::string& name) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    return boot ? boot->NewContext(name) : nullptr;
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Replaces the first {0} only: "Level {0}" with 12 gives "Level 12". A format without the marker
// comes back unchanged, so an empty one stays empty.
std::string Formatted(std::string format, const std::string& value) {
    const auto at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}

}  // namespace

void BottomViewType2_HomeShow_Base::InitView() {
    // The bar keeps its place from the bottom on screens taller or shorter than the standard one.
    auto* t = GetTransform();
    engine::Vector3 position = ArtCore::WorldSpace::LocalPosition(t);
    // A bar with its own AutoLayout is adjusted by it; the others take the shared rule for y.
    if (auto* layout = GetComponent<Infrastructure::Layout::AutoLayout>())
        position = layout->GetAdJustYPosition(position);
    else
        position.y = Infrastructure::Layout::LayoutControl::GetLayoutY(position.y);
    ArtCore::WorldSpace::SetLocalPosition(t, position);
    // Must follow the placement above: the slide reads the anchored position now, and reading it
    // earlier would bring the bar back to the unadjusted place.
    slide_.Remember(dynamic_cast<engine::ui::RectTransform*>(t));
}

void BottomViewType2_HomeShow_Base::ShowAnimation(float time, engine::tween::Ease ease) {
    slide_.SlideTo(0, time, ease);
}

// The hidden place is the shown one less MoveOffset on y, so repeated calls do not move the bar
// further.
void BottomViewType2_HomeShow_Base::HideAnimation(float time, engine::tween::Ease ease, float delay) {
    slide_.SlideTo(-MoveOffset, time, ease, delay);
}

// ResetAnimation and EndAnimation jump to the two ends of the slide, shown and hidden, and stop a
// slide under way.
void BottomViewType2_HomeShow_Base::ResetAnimation() {
    slide_.PutAt(0);
}

void BottomViewType2_HomeShow_Base::EndAnimation() {
    slide_.PutAt(-MoveOffset);
}

void BottomViewType2_HomeShow::InitView() {
    BottomViewType2_HomeShow_Base::InitView();
    if (storyButtonView)
        storyButtonView->GetGameObject()->SetActive(TileStory::StoryViewService::StoryIsOpen());
}

void BottomViewType2_HomeShow::UpdateState() {
    if (playButtonViewType2) playButtonViewType2->UpdatePlayButton();
    if (storyButtonView) storyButtonView->UpdateState();
}

void BottomViewType2_HomeShow::UpdateIcon() {
    if (storyButtonView) storyButtonView->UpdateIcon();
}

// Returns null when the button, its parent or the copy's prefab is missing, so callers must check.
engine::GameObject* BottomViewType2_HomeShow::CopyStoryButtonTransform() {
    auto* button = storyButtonView ? storyButtonView->GetGameObject() : nullptr;
    auto* parent = button ? button->Parent() : nullptr;
    if (!parent || !storyButtonCopy) return nullptr;
    engine::GameObject* copy = storyButtonCopy.Instantiate(parent);
    if (!copy) return nullptr;
    // Over the button, in its place and size, so the guide points at what the player sees.
    auto* from = dynamic_cast<engine::ui::RectTransform*>(button->GetTransform());
    auto* to = engine::ui::RectTransform::Ensure(copy);
    if (from && to) {
        // Anchors and pivot come first, since size delta and anchored position are measured
        // against them.
        to->SetAnchorMin(from->AnchorMin());
        to->SetAnchorMax(from->AnchorMax());
        to->SetPivot(from->Pivot());
        to->SetSizeDelta(from->SizeDelta());
        to->SetAnchoredPosition(from->AnchoredPosition());
    }
    // A tap on the copy is a tap on the story button.
    if (auto* tap = copy->GetComponent<engine::ui::Button>())
        if (auto* real = button->GetComponent<engine::ui::Button>()) {
            // Held as a Ref because the copy may outlive the story button; a tap then does
            // nothing.
            engine::Ref<engine::ui::Button> target = real;
            tap->onClick.Add([target] {
                if (target) target->onClick();
            });
        }
    // Shown last, once it is in place and wired.
    copy->SetActive(true);
    return copy;
}

void PlayButtonViewType2_SmallTown::Awake() {
    Basic::EventBus::EventBus::AddListener(BackHomeEvent, {this, &PlayButtonViewType2_SmallTown::OnBackHome});
}

void PlayButtonViewType2_SmallTown::OnDestroy() {
    Basic::EventBus::EventBus::RemoveListener(BackHomeEvent,
                                              {this, &PlayButtonViewType2_SmallTown::OnBackHome});
    // A refresh may still be waiting for the buff's end; left in place it would call into a
    // destroyed button.
    QxFramework::CoroutineUtil::CancelDispatch({this, &PlayButtonViewType2_SmallTown::UpdatePlayButton});
}

// Looks again at the double buff alone; the level name and the level groups wait for
// UpdatePlayButton.
void PlayButtonViewType2_SmallTown::OnBackHome(Basic::EventBus::EventParam*) {
    DoubleBuffState(TilePullPins::IMiniGameManager::Instance().ShouldShowMiniGameLevel());
}

// Gathers the level's name and type, shows the one group that fits, tells listeners, then settles
// the double buff. It can be called again at will and is also its own callback at the buff's end.
void PlayButtonViewType2_SmallTown::UpdatePlayButton() {
    SetText(hardText, Text(100003, "Hard Level"));
    SetText(superHardText, Text(100004, "Super Hard"));
    SetText(coinText, Text(100005, "Bonus Level"));
    auto& levels = Level::LevelManager::Instance();
    const std::int32_t index = levels.GetCurrentLevelIndex();
    // Past the last level of the list there is no level to name: the button says so instead
    // of naming one that does not exist (a tap then shows the matching tip).
    const bool noMoreLevels = !levels.HasNextLevel();
    const std::string name = noMoreLevels ? Text(NoMoreLevelsTextId, NoMoreLevelsText)
                                          : Formatted(Text(103014, ""), std::to_string(index));
    for (const auto& text : levelTexts) SetText(text, name);
    SetText(miniGameText1, Text(161008, "Mini Game"));

    // The type is looked up by the index from zero, unlike the index put in the name. Past the
    // last level there is nothing to look up, so the button takes its normal look.
    const LevelType levelType =
        noMoreLevels ? LevelType::Normal : levels.GetLevelTypeByIndex(levels.GetCurrentLevelIndexFromZero());
    const bool isMini = TilePullPins::IMiniGameManager::Instance().ShouldShowMiniGameLevel();
    // A mini game outranks the level type: on a Hard level with a mini game due, miniGameGo shows
    // and the four level groups are hidden.
    SetActive(miniGameGo, isMini);
    SetActive(normalLevelGo, !isMini && levelType == LevelType::Normal);
    SetActive(hardLevelGo, !isMini && levelType == LevelType::Hard);
    SetActive(superHardLevelGo, !isMini && levelType == LevelType::SuperHard);
    SetActive(coinLevelGo, !isMini && levelType == LevelType::Coin);
    if (levelButtonLabel) levelButtonLabel->UpdateStarInfo(isMini, levelType);
    Basic::EventBus::GenericEventParam<int, int, bool> param(index, static_cast<int>(levelType), isMini);
    Basic::EventBus::EventBus::Trigger(UpdatePlayButtonEvent, param);
    DoubleBuffState(isMini);
}

// With 90 seconds left the badge shows and a refresh is set for 90 seconds later; if the buff has
// run out by then, the badge goes and no further refresh is set. A mini game hides the badge but
// does not stop the timing.
void PlayButtonViewType2_SmallTown::DoubleBuffState(bool shouldShowMiniGameLevel) {
    const std::int32_t seconds =
        ServerData::UserAsset::GetUnlimitedAssetRemainingTime(ServerData::Actions::AssetEnum::double_buff);
    SetActive(doubleBuff, !shouldShowMiniGameLevel && seconds > 0);
    // The countdown runs to the buff's end on its own; the button looks again at that end.
    if (seconds > 0 && doubleBuff)
        if (auto* countdown = doubleBuff->GetComponent<Animations::Gen::PlayIconDoublePrefab>())
            if (auto data = countdown->Data())
                countdown->Scheme().endTimeStamp.Set(NewRoute(DoubleBuffRoute), *data,
                                                     Logic::Object(seconds));
    // Calls the whole UpdatePlayButton, not just this method, because the star label is hidden
    // while the buff runs and has to be judged again afterwards.
    if (seconds > 0)
        QxFramework::CoroutineUtil::DispatchAfter(static_cast<float>(seconds),
                                                  {this, &PlayButtonViewType2_SmallTown::UpdatePlayButton});
}

// Both 1 and 2 turn the label on, for Hard and SuperHard levels alone; a missing setting reads as
// 0 and keeps it off.
bool LevelButtonLabel::CanShowLevelStarLabel(LevelType levelType) {
    const std::int32_t opportunity = Config::ClientConfig::GameIntValue(StarLabelKey, 0);
    return (opportunity == 1 || opportunity == 2) &&
           (levelType == LevelType::Hard || levelType == LevelType::SuperHard);
}

// The double buff and the mini game each hide the label whatever the level type. Otherwise a level
// worth 3 stars shows x3.
void LevelButtonLabel::UpdateStarInfo(bool isMiniGameShow, LevelType levelType) {
    const bool doubleRuns = ServerData::UserAsset::GetUnlimitedAssetRemainingTime(
                                ServerData::Actions::AssetEnum::double_buff) > 0;
    if (doubleRuns || isMiniGameShow || !CanShowLevelStarLabel(levelType)) {
        Hide();
        return;
    }
    if (overlapText)
        overlapText->SetText("x" + std::to_string(Level::LevelInfo::GetLevelStarByLevelType(levelType)));
    Show();
}

void LevelButtonLabel::Show() {
    GetGameObject()->SetActive(true);
}

void LevelButtonLabel::Hide() {
    GetGameObject()->SetActive(false);
}

void StoryButtonView_HomeShow::Start() {
    // The "Play" clip's pulse scales the button.
    if (auto* a = animator.Get()) {
        // The callback holds a Ref, so a scale arriving after the button is destroyed is ignored.
        // It is bound before UpdateState, which may trigger the clip.
        engine::Ref<engine::Transform> button(GetTransform());
        a->BindProperty("scale", [button](float scale) {
            if (button) button->localScale = engine::Vector3{scale, scale, 1};
        });
    }
    UpdateState();
    UpdateIcon();
}

// The number of build actions the player's stars can pay for now, as the current scene counts
// them; 0 without a scene.
std::int32_t StoryButtonView_HomeShow::CanFinishCount() const {
    auto scene = TileStory::StoryDataManager::Instance().currentSceneData();
    return scene ? scene->GetCanFinishCount(TileStory::StarDataControl::GetStarCount()) : 0;
}

bool StoryButtonView_HomeShow::HasEnoughStarsToFinish() const {
    return CanFinishCount() >= 1;
}

bool StoryButtonView_HomeShow::ShouldShowNewButtonToNextScene() const {
    return TileStory::StoryDataManager::Instance().NextSceneNeedUnlock();
}

// Does nothing while the story is closed, so the button's parts keep their last look. The number
// of affordable actions and the need to unlock a scene are read once and decide everything below.
void StoryButtonView_HomeShow::UpdateState() {
    if (!TileStory::StoryViewService::StoryIsOpen()) return;
    auto& story = TileStory::StoryDataManager::Instance();
    const std::int32_t canFinish = CanFinishCount();
    const bool needUnlock = ShouldShowNewButtonToNextScene();

    // A scene to unlock outranks the build points: the red point waits for the new scene.
    SetActive(redPointGo, canFinish >= 1 && !needUnlock);
    SetText(redPointText, std::to_string(canFinish));
    SetText(redPointTextShader, std::to_string(canFinish));

    const bool allDone = story.IsAllSceneFinished();
    // Exactly one of the three states is on: new before finished, finished before unfinished. A
    // scene to unlock therefore shows as new even when all known scenes are done.
    SetActive(newGo, needUnlock);
    SetActive(finishedGo, !needUnlock && allDone);
    SetActive(unfinishedGo, !needUnlock && !allDone);
    if (storyEntranceIcon) storyEntranceIcon->GetGameObject()->SetActive(!allDone);

    const std::string newText = Text(130011, "New Story");
    for (const auto* text : {&newText1, &newText2, &newText3}) SetText(*text, newText);
    const std::string area = Text(600002, "Help");
    for (const auto* text : {&areaText, &areaText2, &areaTextShadow, &areaText2Shadow}) SetText(*text, area);
    const std::string comingSoon = Text(130022, "Coming Soon");
    SetText(comingSoonText, comingSoon);
    SetText(comingSoonTextShadow, comingSoon);

    // Without a current scene the progress bar keeps its last values. With 2 of 5 actions finished
    // it is given 2, 2 and 5.
    if (auto scene = story.currentSceneData(); scene && progressView) {
        const auto done = static_cast<float>(scene->FinishedActionCount());
        progressView->SetProgressInfo(done, done, static_cast<float>(scene->ActionCount()), std::nullopt);
        progressView->ForcedUpdateAll();
    }

    // The pulse has a wider condition than the red point: it also plays for a scene to unlock,
    // when the point is hidden.
    RedPointAnimation(canFinish >= 1 || needUnlock);
    SetParticleVisible(needUnlock);
}

void StoryButtonView_HomeShow::RedPointAnimation(bool isShow) {
    if (auto* a = animator.Get()) {
        const char* trigger = isShow ? Play : Stop;
        a->ResetTrigger(trigger);
        a->SetTrigger(trigger);
    }
    if (auto* p = particle.Get()) {
        if (isShow)
            p->Play();
        else
            p->Stop();
    }
}

// The override can only force the particle on. With false the config switch decides, and a missing
// switch counts as on.
void StoryButtonView_HomeShow::SetParticleVisible(bool overrideValue) {
    if (auto* p = particle.Get())
        p->GetGameObject()->SetActive(overrideValue ||
                                      Config::ClientConfig::GameBoolValue(ParticleSwitchKey, true));
}

// The house plays from one affordable action up, the same threshold as the red point, but a scene
// to unlock does not stop it. UpdateState does not call this, so a change in stars needs both
// calls.
void StoryButtonView_HomeShow::UpdateIcon() {
    if (!TileStory::StoryViewService::StoryIsOpen() || !storyEntranceIcon) return;
    storyEntranceIcon->UpdateIcon(HasEnoughStarsToFinish());
}

}  // namespace Corvane::Home::View
