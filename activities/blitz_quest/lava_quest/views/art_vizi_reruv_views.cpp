/*
 * Draws the screens of the race and opens them from packaged or downloaded art. An opener builds
 * the prefab's path, loads it and finds its view, which then receives its data. On the race
 * screen, PlayJumpAnim places the heads on the current step, Jump moves them to the next, and
 * OnJumpAnimEnd plays the banner before AnimEnd settles how the player goes on. These steps share
 * heads_, which Jump reads with the player in slot 0 and, if the player survives, the fallen at
 * the end. Animations run as routines, so objects they use are checked again after a wait.
 */
#include "activities/blitz_quest/lava_quest/views/art_vizi_reruv_views.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <random>
#include <type_traits>
#include <utility>

#include "activities/blitz_quest/lava_quest/views/auto_safe_scale.h"
#include "activities/blitz_quest/lava_quest/views/number_change_anim.h"
#include "activities/blitz_quest/lava_quest/views/show_close_btn.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/anim/clip_player.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/waits.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_binding/assets/art_assets.h"
#include "ui_binding/assets/art_reference.h"
#include "ui_binding/logic/ui_logic.h"

namespace ArtViziReruv::Art {

namespace {

using Def::HeadList;

// Layout units of the slot offsets, in canvas pixels.
constexpr float SlotUnit = 100;
constexpr float HeadSize = 56;
// Pillar finds nothing beyond this step and HeadPoint clamps to it, so a road with more pillars
// needs this number raised.
constexpr std::int32_t LastPillarStep = 7;
constexpr const char* JumpClip = "ui_anim_rerudiruvoriror_jump_local";
constexpr const char* DieLeftClip = "ui_anim_rerudiruvoriror_jump_die_left_local";
constexpr const char* DieRightClip = "ui_anim_rerudiruvoriror_jump_die_right_local";
constexpr const char* PillarClip = "ui_anim_rerudiruvoriror_pillar";

// Passes on the clip's play time, which Crumble waits for. Without an object or a player it is 0,
// so a missing animation adds no delay.
float PlayClip(engine::GameObject* object, const char* clip) {
    auto* player = object ? object->GetComponent<engine::anim::ClipPlayer>() : nullptr;
    return player ? player->Play(clip) : 0.0f;
}

// Offsets for heads on the start stone, which spread wider than those on a pillar. They are
// multiplied by SlotUnit, so slot 0 stands 21.5 left of the stone's point.
constexpr std::array<std::pair<float, float>, HeadsJumpAnim::Slots> FirstPosShifting{{{-0.215f, -0.019f},
                                                                                      {0.811f, 0.101f},
                                                                                      {-0.706f, 0.34f},
                                                                                      {1.483f, 0.261f},
                                                                                      {0.616f, 0.451f},
                                                                                      {-0.153f, 0.564f},
                                                                                      {1.88f, 0.456f},
                                                                                      {1.027f, 0.702f},
                                                                                      {0.243f, 0.702f},
                                                                                      {1.692f, 0.883f}}};
// Offsets for heads on a pillar, used both when they are placed there and when they land, so a
// landed head and a newly placed one stand at the same spot.
constexpr std::array<std::pair<float, float>, HeadsJumpAnim::Slots> TargetPosShifting{
    {{-0.0513f, -0.0837f},
     {0.189f, 0.01485f},
     {-0.4914f, 0.0108f},
     {0.8883f, 0.13095f},
     {-0.85455f, 0.12555f},
     {0.0027f, 0.10125f},
     {0.33885f, 0.3348f},
     {-0.19305f, 0.2322f},
     {0.0189f, 0.3348f},
     {-0.47925f, 0.32805f}}};
constexpr std::array<float, 11> StartHeadScale{0.72f, 0.576f, 0.56f,  0.56f,  0.56f, 0.544f,
                                               0.56f, 0.552f, 0.552f, 0.552f, 0.552f};
constexpr std::array<std::int32_t, HeadsJumpAnim::Slots> HeadsLayer{400, 399, 398, 398, 397,
                                                                    396, 395, 394, 393, 392};
constexpr std::pair<float, float> LeftDropShifting{-0.94f, 0.093f};
constexpr std::pair<float, float> RightDropShifting{0.94f, 0.097f};

// Every table lookup goes through this clamp: -1 reads slot 0 and 42 reads the last slot, instead
// of memory outside the array.
std::size_t Slot(std::int32_t index) {
    return static_cast<std::size_t>(std::clamp(index, 0, HeadsJumpAnim::Slots - 1));
}

// "#RRGGBB" or "#RRGGBBAA"; anything else leaves `fallback`.
engine::ui::Color ParseColour(const std::string& text, engine::ui::Color fallback) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return fallback;
    // Alpha starts at 255, so the short form without alpha digits is opaque.
    unsigned value[4] = {0, 0, 0, 255};
    // The bound works out as i < size / 2: 7 characters give three pairs and 9 give four, the '#'
    // being lost in the integer division.
    for (std::size_t i = 0; i + 1 < text.size() / 2 + 1 && i < 4; ++i) {
        const std::string part = text.substr(1 + i * 2, 2);
        if (part.size() != 2 || std::sscanf(part.c_str(), "%2x", &value[i]) != 1) return fallback;
    }
    return {value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f};
}

// Up to 86399 seconds it reads as a clock, 23:59:59; from 86400 on it switches to days and hours,
// so 90000 gives "1d 1h" and the minutes are dropped.
std::string TimeText(std::int64_t seconds) {
    if (seconds > 86399)
        return std::to_string(seconds / 86400) + "d " + std::to_string(seconds / 3600 % 24) + "h";
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// Turns remaining seconds into a fixed end in milliseconds, so later redraws depend on the clock
// and not on the frames drawn. A negative count means no countdown. The widening to 64 bits comes
// before the multiplication, which would overflow 32 bits from about 24 days on.
std::optional<std::int64_t> EndOf(std::int32_t seconds) {
    if (seconds < 0) return std::nullopt;
    return QxFramework::DateTimeUtils::GetUtcNowTimeStamp() + std::int64_t{seconds} * 1000;
}

// Without an end the text is cleared; past the end it stays at 00:00:00, because the difference is
// held at zero. Whole seconds are shown, so 1999 ms left reads as one second.
void ShowCountdown(const engine::Ref<engine::ui::Text>& text, const std::optional<std::int64_t>& endMs) {
    if (!text) return;
    if (!endMs) {
        text->SetText("");
        return;
    }
    const std::int64_t left =
        std::max<std::int64_t>(0, *endMs - QxFramework::DateTimeUtils::GetUtcNowTimeStamp());
    text->SetText(TimeText(left / 1000));
}

// Gives null when the value holds no head list; the callers then draw an empty list, which still
// clears the old heads.
const HeadList* HeadsOf(const Logic::Object& value) {
    return value.As<HeadList>();
}

engine::GameObject* ObjectOf(const engine::Ref<engine::ui::Image>& image) {
    return image ? image->GetGameObject() : nullptr;
}

// Null both for a missing object and for one whose transform is not a rectangle, so callers need a
// single check.
engine::ui::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
}

}  // namespace

std::string ArtPath::GetArtPrefabPath(const std::string& snapName, const std::string& uiType,
                                      const std::string& assetName) {
    return "Packages/" + snapName + "/" + uiType + "/Art/" + assetName;
}

// Numbers outside the road get a shape too: anything below 3 is Left and anything above 7 is
// Right.
ViziReruvJumpType HeadsJumpAnim::GetJumpType(std::int32_t nextLevel) {
    if (nextLevel < 3 || nextLevel == 7) return ViziReruvJumpType::Left;
    if (nextLevel == 3 || nextLevel == 6) return ViziReruvJumpType::Up;
    return ViziReruvJumpType::Right;
}

ViziReruvJumpType HeadsJumpAnim::GetFailHeadJumpType(ViziReruvJumpType jumpType, bool isLeft) {
    if (jumpType != ViziReruvJumpType::Up) return jumpType;
    return isLeft ? ViziReruvJumpType::UpToLeft : ViziReruvJumpType::UpToRight;
}

// The table is made for baseScale, so the offsets grow with the ratio of the two scales. A base of
// 0 would divide by zero and counts as a ratio of 1.
std::pair<float, float> HeadsJumpAnim::GetShifting(std::int32_t index, float rowScale, float baseScale) {
    const float scale = baseScale != 0 ? rowScale / baseScale : 1;
    const auto [x, y] = TargetPosShifting[Slot(index)];
    return {x * scale, y * scale};
}

std::pair<float, float> HeadsJumpAnim::GetFirstShifting(std::int32_t index) {
    return FirstPosShifting[Slot(index)];
}

float HeadsJumpAnim::GetStartHeadScale(std::int32_t index) {
    return StartHeadScale[Slot(index)];
}

std::int32_t HeadsJumpAnim::GetHeadLayer(std::int32_t index) {
    return HeadsLayer[Slot(index)];
}

// The order of the tests matters: index 0 is left and index 1 right without calling the coin,
// which is tossed from index 2 on. With no coin those later heads drop to the right.
std::pair<std::pair<float, float>, bool> HeadsJumpAnim::GetDropAnimationShifting(
    std::int32_t index, const std::function<bool()>& coin) {
    const bool left = index == 0 || (index >= 2 && coin && coin());
    return {left ? LeftDropShifting : RightDropShifting, left};
}

// Rebuilds the heads of an area from scratch. Old ones are recognised by the prefix "Head", so
// other children must not have names that start with it.
void DrawHeads(engine::GameObject& parent, const HeadList& heads, std::int32_t maxHeads, float size) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (parent.Child(i)->Name().rfind("Head", 0) == 0) engine::Object::Destroy(parent.Child(i));
    // A negative maximum is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const auto shown = std::min<std::size_t>(heads.size(), static_cast<std::size_t>(std::max(maxHeads, 0)));
    const std::size_t perRow = 5;
    for (std::size_t i = 0; i < shown; ++i) {
        // A null entry leaves a gap: name and position come from i, so the heads after it keep
        // their places.
        if (!heads[i]) continue;
        auto* rect = engine::ui::RectTransform::Create("Head" + std::to_string(i), &parent);
        rect->SetSizeDelta({size, size});
        // The five columns are centred on the area. At size 56 they are 89.6 apart, from -179.2 to
        // 179.2, with the first row at 39.2 and the next at -39.2.
        const float x = (static_cast<float>(i % perRow) - 2.0f) * size * 1.6f;
        const float y = (i / perRow == 0 ? 0.5f : -0.5f) * size * 1.4f;
        rect->SetAnchoredPosition({x, y});
        auto* disc = rect->GetGameObject()->AddComponent<engine::ui::Image>();
        disc->SetColor(ParseColour(heads[i]->BgId, engine::ui::Color::White()));
        disc->SetRaycastTarget(false);
        auto* letter = engine::ui::RectTransform::Create("Name", rect->GetGameObject());
        letter->SetSizeDelta({size, size});
        auto* text = letter->GetGameObject()->AddComponent<engine::ui::Text>();
        // Player names are shown as plain text, so markup typed into a name does not style it.
        text->SetSupportRichText(false);
        text->SetFontSize(static_cast<int>(size * 0.55f));
        text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        text->SetText(heads[i]->HeadName);
    }
}

// The fraction index / slots is squared: with 10 slots, index 5 waits a quarter of baseDelay and
// index 9 waits 0.81 of it. Zero slots return early, before the division.
float HeadsShowAnim::Delay(std::int32_t index, std::int32_t slots, float baseDelay) {
    if (slots <= 0) return 0;
    const float t = static_cast<float>(index) * (1.0f / static_cast<float>(slots));
    // An ease-in curve: the first heads follow each other quickly, the last ones slower.
    return t * t * baseDelay;
}

// Reveals the heads DrawHeads has made, found by name, so it must start after them. Head0 is never
// hidden and is visible from the start; the others are hidden first and then switched on one at a
// time.
engine::Routine HeadsShowAnim::Show(engine::Ref<engine::GameObject> area, std::function<void()> finish) {
    if (!area) co_return;
    for (std::int32_t i = 1; i <= OtherSlots; ++i)
        if (auto* head = area->FindChild("Head" + std::to_string(i))) head->SetActive(false);
    for (std::int32_t i = 0; i < OtherSlots; ++i) {
        // The area may have been destroyed during the last pause, so it is tested again before
        // each use. In that case finish is not called.
        if (!area) co_return;
        if (auto* head = area->FindChild("Head" + std::to_string(i + 1))) head->SetActive(true);
        engine::WaitSeconds pause(Delay(i, OtherSlots));
        co_yield std::move(pause);
    }
    if (area && finish) finish();
}

// Keeps the end time and draws once right away, so the text is correct before the next Update
// redraws it.
void ArtViziReruvSignUpUIPrefab::PlayCountdown(const std::int32_t& seconds) {
    endMs_ = EndOf(seconds);
    ShowCountdown(countdownText, endMs_);
}

void ArtViziReruvSignUpUIPrefab::Update() {
    ShowCountdown(countdownText, endMs_);
}

void ArtViziReruvStartUIPrefab::InitShowHeads(const Logic::Object& value) {
    const HeadList* heads = HeadsOf(value);
    // The heads are drawn here and revealed at the end of the method, after the counter has
    // started, so both animations run side by side.
    if (auto* area = ObjectOf(headsArea)) DrawHeads(*area, heads ? *heads : HeadList{}, 10, HeadSize);
    // The field counts up to its 100 players.
    if (!countText) return;
    // A counter already on the text is used again, so showing the screen twice does not leave two
    // of them writing the same text.
    auto* counter = countText->GetGameObject()->GetComponent<View::NumberChangeAnim>();
    if (!counter) counter = countText->GetGameObject()->AddComponent<View::NumberChangeAnim>();
    counter->numberText = countText;
    counter->startNumber = 0;
    counter->endNumber = 100;
    counter->animTime = 1.0f;
    counter->Play();
    if (auto* area = ObjectOf(headsArea))
        StartRoutine(HeadsShowAnim::Show(engine::Ref<engine::GameObject>(area), nullptr));
}

// Creates the counter on first use and later returns the same one, so the end number set by
// OnWillSelfRewardSetText is still there when InitShowHeads plays it. It is null when no reward
// text is bound.
View::NumberChangeAnim* ArtViziReruvRewardUIPrefab::Counter() {
    if (selfRewardSetText.empty() || !selfRewardSetText.front()) return nullptr;
    const engine::Ref<engine::ui::Text>& text = selfRewardSetText.front();
    auto* counter = text->GetGameObject()->GetComponent<View::NumberChangeAnim>();
    if (!counter) {
        counter = text->GetGameObject()->AddComponent<View::NumberChangeAnim>();
        counter->numberText = text;
        counter->startNumber = 0;
        counter->animTime = RewardCountTime;
    }
    return counter;
}

bool ArtViziReruvRewardUIPrefab::OnWillSelfRewardSetText(const ArtCore::ContextPtr&,
                                                         const std::string& value) {
    // The share is written before the heads, whose show counts up to it.
    std::int32_t reward = 0;
    // The whole text has to be a number: "1200" sets the end, while "1,200" stops at the comma and
    // leaves the counter's end number as it was.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), reward);
    if (error == std::errc() && end == value.data() + value.size())
        if (auto* counter = Counter()) counter->endNumber = reward;
    return true;
}

void ArtViziReruvRewardUIPrefab::InitShowHeads(const Logic::Object& value) {
    const HeadList* heads = HeadsOf(value);
    // The counter and the heads are independent: a screen without a reward text still shows its
    // heads, and the other way round.
    if (auto* counter = Counter()) counter->Play();
    if (auto* area = ObjectOf(headsArea)) {
        DrawHeads(*area, heads ? *heads : HeadList{}, 10, HeadSize);
        StartRoutine(HeadsShowAnim::Show(engine::Ref<engine::GameObject>(area), nullptr));
    }
}

void ArtViziReruvActivityUIPrefab::Awake() {
    Gen::ViziReruvActivityUIPrefab::Awake();
    // The generator sits behind a shared pointer, so copies of DropCoin continue one sequence
    // instead of each repeating it, and the lambda can advance it without being mutable.
    DropCoin = [engine = std::make_shared<std::mt19937>(std::random_device{}())] {
        return std::bernoulli_distribution(0.5)(*engine);
    };
    // Taps stay off until PlayJumpAnim finds nothing to jump, or until the end of the jump turns
    // them on.
    SetBtnTriggerEnable(false);
    topAnimView = GetGameObject()->GetComponentInChildren<View::ViziReruvTopAnimView>(true);
    // The click handler holds a checked reference, so a click that arrives after the screen is
    // destroyed does nothing.
    engine::Ref<ArtViziReruvActivityUIPrefab> self = this;
    onIntrobtnClick.Add([self](auto&&...) {
        if (self) self->OpenRules();
    });
}

void ArtViziReruvActivityUIPrefab::Update() {
    ShowCountdown(countdownText, endMs_);
    // Once the fade is over the heads are left alone; otherwise the 0.45 alpha given to a fallen
    // head would be overwritten on the next frame.
    if (fadeElapsed_ >= HeadFadeTime) return;
    fadeElapsed_ += static_cast<float>(engine::Time::DeltaTime());
    // The last frame usually overshoots the fade time, and the cap makes it end at exactly 1.
    const float alpha = std::min(1.0f, fadeElapsed_ / HeadFadeTime);
    for (auto& head : heads_)
        if (auto* disc = head ? head->GetComponent<engine::ui::Image>() : nullptr) {
            auto colour = disc->GetColor();
            colour.a = alpha;
            disc->SetColor(colour);
        }
}

void ArtViziReruvActivityUIPrefab::PlayCountdown(const std::int32_t& seconds) {
    endMs_ = EndOf(seconds);
    ShowCountdown(countdownText, endMs_);
}

// Step 0 is the start stone and steps 1 to 7 are the numbered pillars. Any other step, or a
// missing road, gives null.
engine::GameObject* ArtViziReruvActivityUIPrefab::Pillar(std::int32_t step) const {
    auto* row = ObjectOf(road);
    if (!row || step < 0 || step > LastPillarStep) return nullptr;
    return row->FindChild(step == 0 ? std::string("StartStone") : "Pillar" + std::to_string(step));
}

// Unlike Pillar this clamps, so a step beyond the road places heads on the last pillar instead of
// nowhere.
engine::GameObject* ArtViziReruvActivityUIPrefab::HeadPoint(std::int32_t step) const {
    return Pillar(std::clamp(step, 0, LastPillarStep));
}

bool ArtViziReruvActivityUIPrefab::OnWillCurrentLevelSetText(const ArtCore::ContextPtr&,
                                                             const std::string& value) {
    // At step 4 the pillars 1, 2 and 3 are hidden while pillar 4, where the heads stand, remains.
    // Steps 0 and 1 hide none.
    const std::int32_t current = std::stoi(value);
    // The pillars of the steps behind the current one are gone.
    for (std::int32_t step = 1; step <= current - 1; ++step)
        if (auto* pillar = Pillar(step)) pillar->SetActive(false);
    return true;
}

// Reads one number of the screen's data by its key. A destroyed view is recognised before Data is
// asked, and gives 0 just as missing data does, so callers cannot tell either from a real 0.
std::int32_t ArtViziReruvActivityUIPrefab::GetDataToInt(const char* key) const {
    auto data = IsDestroyed() ? nullptr : Data();
    if (!data) return 0;
    return Logic::Value::IntValue(data->Get({key}));
}

// True means the player got through this step. Missing data counts as false, which leads to the
// failure banner.
bool ArtViziReruvActivityUIPrefab::GetState() const {
    auto data = IsDestroyed() ? nullptr : Data();
    return data && Logic::Value::BooleanValue(data->Get({"state"}));
}

void ArtViziReruvActivityUIPrefab::SetBtnTriggerEnable(bool enable) {
    if (auto* area = ObjectOf(tapAreaImage))
        if (auto* button = area->GetComponent<engine::ui::Button>()) button->SetInteractable(enable);
}

bool ArtViziReruvActivityUIPrefab::BtnTriggerEnabled() const {
    auto* area = ObjectOf(tapAreaImage);
    auto* button = area ? area->GetComponent<engine::ui::Button>() : nullptr;
    return button && button->IsInteractable();
}

void ArtViziReruvActivityUIPrefab::ShowTapToContinue() {
    for (auto& target : isShowContinueSetActive)
        if (target) target->SetActive(true);
}

// Puts up to one head per slot on the given step and fills heads_, which Update fades and Jump
// moves. The order of the list matters, because Jump takes slot 0 as the player and counts the
// fallen from the end.
void ArtViziReruvActivityUIPrefab::PlaceHeads(const Def::HeadList& heads, std::int32_t step) {
    for (auto& head : heads_)
        if (head) engine::Object::Destroy(head.Get());
    // Cleared before the early return, so a missing road or pillar leaves an empty list and not
    // references to destroyed heads.
    heads_.clear();
    auto* row = ObjectOf(road);
    auto* point = RectOf(HeadPoint(step));
    if (!row || !point) return;
    const auto base = point->AnchoredPosition();
    const auto shown = std::min<std::size_t>(heads.size(), HeadsJumpAnim::Slots);
    for (std::size_t i = 0; i < shown; ++i) {
        if (!heads[i]) continue;
        const auto index = static_cast<std::int32_t>(i);
        const auto [dx, dy] =
            step == 0 ? HeadsJumpAnim::GetFirstShifting(index) : HeadsJumpAnim::GetShifting(index);
        const float scale =
            step == 0 ? HeadsJumpAnim::GetStartHeadScale(index) : HeadsJumpAnim::PillarHeadScale;
        auto* rect = engine::ui::RectTransform::Create("JumpHead" + std::to_string(i), row);
        // On a pillar the two scales cancel out and a head measures 56 * 0.8 = 44.8. On the start
        // stone the slot's own scale makes it larger or smaller in proportion.
        rect->SetSizeDelta({HeadSize * scale / HeadsJumpAnim::PillarHeadScale * 0.8f,
                            HeadSize * scale / HeadsJumpAnim::PillarHeadScale * 0.8f});
        // The extra 60 lifts the heads above the pillar's point. Slot 0 on a pillar stands 5.13 to
        // the left and 60 - 8.37 = 51.63 up. Jump lands heads with the same sum, so the two must
        // change together.
        rect->SetAnchoredPosition({base.x + dx * SlotUnit, base.y + 60 + dy * SlotUnit});
        auto* disc = rect->GetGameObject()->AddComponent<engine::ui::Image>();
        auto colour = ParseColour(heads[i]->BgId, engine::ui::Color::White());
        // Heads begin invisible; Update raises their alpha once fadeElapsed_ has been set back
        // below.
        colour.a = 0;
        disc->SetColor(colour);
        disc->SetRaycastTarget(false);
        auto* letter = engine::ui::RectTransform::Create("Name", rect->GetGameObject());
        letter->SetSizeDelta(rect->SizeDelta());
        auto* text = letter->GetGameObject()->AddComponent<engine::ui::Text>();
        text->SetSupportRichText(false);
        text->SetFontSize(24);
        text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        text->SetText(heads[i]->HeadName);
        // Each head plays the jump and fall clips the road lists.
        if (auto* clips = row->GetComponent<engine::anim::ClipPlayer>()) {
            // PlayClip looks for a player on the head itself, so the road's clips have to be
            // copied to each head; without them a jump would only change the position.
            auto* player = rect->GetGameObject()->AddComponent<engine::anim::ClipPlayer>();
            for (const auto& [name, length] : clips->Clips()) player->AddClip(name, length);
        }
        heads_.emplace_back(rect->GetGameObject());
    }
    fadeElapsed_ = 0;
}

// Starts a step: it writes the two counters, shows the banner, places the heads where they stand
// now and then decides whether they jump. The numbers come from the screen's data and only the
// heads from the value.
void ArtViziReruvActivityUIPrefab::PlayJumpAnim(const Logic::Object& value) {
    const auto* info = value.As<Def::ViziReruvJumpAnimInfo>();
    const std::int32_t current = GetDataToInt("currentLevel");
    const std::int32_t next = GetDataToInt("nextLevel");
    const std::int32_t currentCount = GetDataToInt("currentCount");
    const std::int32_t maxLevel = GetDataToInt("maxLevel");
    const std::int32_t totalCount = GetDataToInt("totalCount");
    if (levelText) levelText->SetText(std::to_string(current) + "/" + std::to_string(maxLevel));
    if (countText) countText->SetText(std::to_string(currentCount) + "/" + std::to_string(totalCount));
    if (topAnimView) topAnimView->Show();
    PlaceHeads(info ? info->Heads : Def::HeadList{}, current);
    // Nothing moves when both steps are the same, so taps are allowed at once and no banner ending
    // is played.
    if (current == next) {
        SetBtnTriggerEnable(true);
        return;
    }
    // An empty step has nothing to jump and reports no end.
    if (!info || info->Heads.empty()) return;
    // Jump takes the info by value, so the routine keeps its own copy and does not depend on the
    // incoming value during its waits.
    StartRoutine(Jump(*info, current, next));
}

// Moves the heads of heads_ to the next step in one of two orders, depending on whether the player
// is among the fallen. With 10 heads of which 3 fall, slots 0 to 6 land and slots 7 to 9 drop, as
// the first to the left, the second to the right and the third by toss.
engine::Routine ArtViziReruvActivityUIPrefab::Jump(Def::ViziReruvJumpAnimInfo info, std::int32_t current,
                                                   std::int32_t next) {
    // The screen can be destroyed during any pause. Each wait is therefore followed by a test of
    // this reference, before a member or one of the lambdas using this is touched.
    engine::Ref<ArtViziReruvActivityUIPrefab> self = this;
    jumping_ = true;
    engine::WaitSeconds start(JumpDelay);
    co_yield std::move(start);
    if (!self) co_return;
    const bool selfFalls = std::any_of(info.FailHeads.begin(), info.FailHeads.end(),
                                       [](const Def::Head& head) { return head && head->IsSelf; });
    const std::size_t count = heads_.size();
    // Capping at count keeps the unsigned subtraction below from wrapping around. If the player
    // falls, this stays 0, since that branch moves everyone else onto the pillar.
    const std::size_t fallen = selfFalls ? 0 : std::min(info.FailHeads.size(), count);
    const std::size_t standing = count - fallen;
    auto* target = RectOf(HeadPoint(next));
    const auto base = target ? target->AnchoredPosition() : engine::ui::Vector2{0, 0};
    // Slot i lands on the next pillar.
    auto land = [this, base](std::size_t i) {
        auto* rect = i < heads_.size() ? RectOf(heads_[i].Get()) : nullptr;
        if (!rect) return;
        PlayClip(rect->GetGameObject(), JumpClip);
        const auto [dx, dy] = HeadsJumpAnim::GetShifting(static_cast<std::int32_t>(i));
        rect->SetAnchoredPosition({base.x + dx * SlotUnit, base.y + 60 + dy * SlotUnit});
    };
    // Slot i jumps beside the pillar, the k-th to fall, and drops into the lava below it.
    auto drop = [this, base](std::size_t i, std::int32_t k) {
        auto* rect = i < heads_.size() ? RectOf(heads_[i].Get()) : nullptr;
        if (!rect) return;
        // The index k counts the fallen, not the slots, and decides the side; the same side is
        // handed to Fall so that the clip matches the direction.
        const auto [offset, left] = HeadsJumpAnim::GetDropAnimationShifting(k, DropCoin);
        PlayClip(rect->GetGameObject(), JumpClip);
        // The head goes 120 below the pillar's point, while a landing one goes 60 above it. The
        // first to fall ends 94 to the left and 110.7 below.
        rect->SetAnchoredPosition(
            {base.x + offset.first * SlotUnit, base.y - 120 + offset.second * SlotUnit});
        rect->GetGameObject()->SetName("FallenHead" + std::to_string(i));
        if (auto* disc = rect->GetGameObject()->GetComponent<engine::ui::Image>()) {
            auto colour = disc->GetColor();
            colour.a = 0.45f;
            disc->SetColor(colour);
        }
        // The fall runs as a routine of its own, so several heads can fall at the same time and
        // Jump does not wait for each.
        StartRoutine(Fall(engine::Ref<engine::GameObject>(rect->GetGameObject()), left));
    };
    if (!selfFalls) {
        // The player first, then the other winners one by one, then the fallen together.
        land(0);
        engine::WaitSeconds afterSelf(SelfToSuccessDelay);
        co_yield std::move(afterSelf);
        if (!self) co_return;
        for (std::size_t i = 1; i < standing; ++i) {
            // The pause after the player's landing already precedes the first winner, so the
            // shorter one applies only between winners.
            if (i > 1) {
                engine::WaitSeconds between(SuccessDelay);
                co_yield std::move(between);
                if (!self) co_return;
            }
            land(i);
        }
        // If the player stands alone there was no winner to wait for, and the fall follows the
        // first pause directly.
        if (standing > 1) {
            engine::WaitSeconds beforeFall(SuccessToFailDelay);
            co_yield std::move(beforeFall);
            if (!self) co_return;
        }
        // No wait inside this loop, so these heads drop in the same frame. The index passed on
        // starts at 0 for the first of them.
        for (std::size_t i = standing; i < count; ++i) drop(i, static_cast<std::int32_t>(i - standing));
    } else {
        // Everyone else reaches the pillar; the player falls last, to the left.
        for (std::size_t i = 1; i < count; ++i) {
            if (i > 1) {
                engine::WaitSeconds between(SuccessDelay);
                co_yield std::move(between);
                if (!self) co_return;
            }
            land(i);
        }
        if (count >= 2) {
            engine::WaitSeconds beforeFall(SelfFailDelay);
            co_yield std::move(beforeFall);
            if (!self) co_return;
        }
        // As the first to fall, index 0 goes left without a toss.
        drop(0, 0);
    }
    engine::WaitSeconds landed(PillarDestroyDelay);
    co_yield std::move(landed);
    if (!self) co_return;
    // Cleared before the end is handled, since that can finish the screen at once when there is no
    // banner.
    jumping_ = false;
    OnJumpAnimEnd(current, next);
}

// Waits for the jump to play before the fall clip starts. The head may be gone by then, and after
// the wait nothing but the head and the chosen side is used.
engine::Routine ArtViziReruvActivityUIPrefab::Fall(engine::Ref<engine::GameObject> head, bool left) {
    engine::WaitSeconds jumping(FailToDropDelay);
    co_yield std::move(jumping);
    if (head) PlayClip(head.Get(), left ? DieLeftClip : DieRightClip);
}

void ArtViziReruvActivityUIPrefab::OnJumpAnimEnd(std::int32_t current, std::int32_t next) {
    // The pillar left behind crumbles, then goes.
    if (current >= 1)
        if (auto* pillar = Pillar(current)) StartRoutine(Crumble(engine::Ref<engine::GameObject>(pillar)));
    // State and last step are read again now, after the waits, so data changed during the jump
    // counts.
    const bool success = GetState();
    const std::int32_t maxLevel = GetDataToInt("maxLevel");
    // After a won step that is not the last, the player may tap on while the banner still plays. A
    // failure or a win of the last step has to wait for AnimEnd.
    if (success && next != maxLevel) {
        ShowTapToContinue();
        SetBtnTriggerEnable(true);
    }
    engine::Ref<ArtViziReruvActivityUIPrefab> self = this;
    auto end = [self] {
        if (self) self->AnimEnd();
    };
    // Without a banner the end is called directly; otherwise taps would stay off after a failure
    // or the last win.
    if (!topAnimView) {
        end();
    } else if (success) {
        topAnimView->SuccessEndAnim(
            {current, next, maxLevel},
            {GetDataToInt("currentCount"), GetDataToInt("leftCount"), GetDataToInt("totalCount")}, end);
    } else {
        topAnimView->FailEndAnim(end);
    }
}

// The pillar is hidden only after its clip has played. With no clip player the wait is 0 and it
// goes without an animation.
engine::Routine ArtViziReruvActivityUIPrefab::Crumble(engine::Ref<engine::GameObject> pillar) {
    engine::WaitSeconds crumbling(PlayClip(pillar.Get(), PillarClip));
    co_yield std::move(crumbling);
    if (pillar) pillar->SetActive(false);
}

engine::anim::Animator* ArtViziReruvActivityUIPrefab::BannerAnimator() const {
    return topAnimView ? topAnimView->animator.Get() : nullptr;
}

void ArtViziReruvActivityUIPrefab::AnimEnd() {
    SetBtnTriggerEnable(true);
    // Winning the last step sends the same action as a tap would and closes the screen, without
    // showing the prompt to continue.
    if (GetState() && GetDataToInt("maxLevel") == GetDataToInt("nextLevel")) {
        // The last step is won: the screen hands over to the reward by itself.
        OnAction("actionOnTapToContinueClick");
        OnClose();
        return;
    }
    ShowTapToContinue();
}

// Opens the rules above the race with the intro texts from its own data. UiType was set by
// OpenView, so they come from the same theme folder as this screen.
void ArtViziReruvActivityUIPrefab::OpenRules() {
    auto data = IsDestroyed() ? nullptr : Data();
    if (!data) return;
    const Logic::Object intro = data->Get({"introData"});
    StartRoutine(ArtCore::IArtPrefab::Open<ArtViziReruvRuleUIPrefab>(
        OpenContext(), ArtPath::GetArtPrefabPath(SnapName, UiType, Open::RuleAsset), intro,
        [](ArtViziReruvRuleUIPrefab*, std::exception_ptr) {}, nullptr, {}, true));
}

// Reads left to right and takes an escape as a unit: two backslashes followed by n give one
// backslash and an n, not a line break.
std::string ArtViziReruvRuleUIPrefab::Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test comes before the look ahead, so a backslash at the very end is copied as
        // it is.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 'n' || next == 't' || next == '\\' || next == '"') {
                out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void ArtViziReruvRuleUIPrefab::Awake() {
    Gen::ViziReruvRuleUIPrefab::Awake();
    engine::Ref<ArtViziReruvRuleUIPrefab> self = this;
    // The rules can be closed by a tap or by the close button, and both end in OnClose. The button
    // is optional, the tap handler is added either way.
    onTapToClaim.Add([self](auto&&...) {
        if (self) self->OnClose();
    });
    closeBtn = GetGameObject()->FindChild(CloseButtonName);
    if (!closeBtn) return;
    if (auto* button = closeBtn->GetComponent<engine::ui::Button>())
        button->onClick.Add([self] {
            if (self) self->OnClose();
        });
}

void ArtViziReruvRuleUIPrefab::Start() {
    Gen::ViziReruvRuleUIPrefab::Start();
    auto data = Data();
    if (!data) return;
    // The intro arrives as one object under "data". If it is missing or of another type, the texts
    // are left untouched and the close button's action is not set.
    const Def::IntroData* intro = data->Get({"data"}).As<Def::IntroData>();
    if (!intro) return;
    // The single fields are written to the keys the texts are bound to, and setting the third rule
    // leads to OnDidRule_3SetText.
    const auto& keys = Scheme().introData;
    const ArtCore::ContextPtr c = ContextOr("ViziReruvIntro.SetIntroData");
    keys.title.Set(c, *data, Logic::Object(intro->Title));
    keys.rule_1.Set(c, *data, Logic::Object(intro->Rule1));
    keys.rule_2.Set(c, *data, Logic::Object(intro->Rule2));
    keys.rule_3.Set(c, *data, Logic::Object(intro->Rule3));
    keys.desc.Set(c, *data, Logic::Object(intro->Desc));
    keys.tapToContinue.Set(c, *data, Logic::Object(intro->TapToContinue));
    // The close button waits for the show animation's word.
    if (auto* show = GetGameObject()->GetComponent<View::ShowCloseBtn>()) {
        // The action keeps a reference to the button alone, so it does not need the view and does
        // nothing once the button is destroyed.
        engine::Ref<engine::GameObject> button = closeBtn;
        show->ShowAction = [button] {
            if (button) button->SetActive(true);
        };
    }
}

// Writes the bound texts a second time with the escapes resolved; the stored value keeps its raw
// form.
void ArtViziReruvRuleUIPrefab::OnDidRule_3SetText(const ArtCore::ContextPtr&, const std::string& value) {
    for (auto& target : rule_3SetText)
        if (target) target->SetText(Unescape(value));
}

// Ties the generated views to the classes here and registers the helper components, so a new
// screen of this package needs its own line.
void RegisterViziReruvViews() {
    View::RegisterAutoSafeScale();
    View::RegisterShowCloseBtn();
    View::RegisterViziReruvTopAnimView();
    Gen::ViziReruvSignUpUIPrefab::Register<ArtViziReruvSignUpUIPrefab>();
    Gen::ViziReruvStartUIPrefab::Register<ArtViziReruvStartUIPrefab>();
    Gen::ViziReruvActivityUIPrefab::Register<ArtViziReruvActivityUIPrefab>();
    Gen::ViziReruvRewardUIPrefab::Register<ArtViziReruvRewardUIPrefab>();
    Gen::ViziReruvRuleUIPrefab::Register<ArtViziReruvRuleUIPrefab>();
}

}  // namespace ArtViziReruv::Art

namespace ArtViziReruv::Open {

// Stands in as parent when the caller of GetPrefab names none.
engine::GameObject* GetRootGameObject() {
    return ArtCore::ArtAddressableAssetsService::HiddenHolder();
}

// Looks the asset up, checks where it lies and makes an instance under the parent. Each way out
// reports once through result, with either an object or an error, and result may be empty.
engine::Routine GetPrefab(bool isRemote, std::string url,
                          std::function<void(engine::GameObject*, std::exception_ptr)> result,
                          engine::GameObject* parentObject) {
    auto answer = [&result](engine::GameObject* object, std::exception_ptr error) {
        if (result) result(object, std::move(error));
    };
    std::string key;
    std::optional<std::string> name;
    std::string uri;
    ArtCore::ArtAssets::GetKey(url, key, name, uri);
    engine::GameObject* parent = parentObject ? parentObject : GetRootGameObject();
    using Info = Corvane::Assets::SnapAssetInfo<engine::view::ViewAsset>;
    struct Found {
        std::shared_ptr<Info> info;
        std::exception_ptr error;
    };
    // The callbacks share ownership of the result, so writing it does not depend on this routine's
    // frame.
    auto found = std::make_shared<Found>();
    auto keep = [found](std::shared_ptr<Info> info, std::exception_ptr error) {
        found->info = std::move(info);
        found->error = std::move(error);
    };
    engine::Routine lookup =
        Corvane::Assets::SnapAddressable::GetAssetInfo<engine::view::ViewAsset>(uri, keep);
    co_yield std::move(lookup);
    if (found->error) {
        // A downloaded asset may be known by its cache key only.
        engine::Routine loaded = Corvane::Assets::SnapAddressable::WaitForLoadContentCatalog();
        co_yield std::move(loaded);
        *found = {};
        // The result was emptied just before, so the first lookup's error cannot be mistaken for
        // one of the retry.
        engine::Routine retry =
            Corvane::Assets::SnapAddressable::GetAssetInfo<engine::view::ViewAsset>(key, keep);
        co_yield std::move(retry);
    }
    if (found->error) {
        answer(nullptr, found->error);
        co_return;
    }
    // A lookup can end with neither an error nor an asset, and that gets an error of its own here.
    if (!found->info) {
        answer(nullptr, std::make_exception_ptr(std::runtime_error("AssetInfo is Null: " + uri)));
        co_return;
    }
    const auto location = isRemote ? found->info->RemoteLocation() : found->info->Location();
    const auto locator = isRemote ? found->info->RemoteLocator() : found->info->Locator();
    if (!isRemote && !location) {
        answer(nullptr, std::make_exception_ptr(std::runtime_error("AssetInfo.Location is Null: " + uri)));
        co_return;
    }
    if (!locator) {
        answer(nullptr, std::make_exception_ptr(std::runtime_error(
                            isRemote ? "ViziReruv RemoteLocator Is Null" : "ViziReruv Locator Is Null")));
        co_return;
    }
    if (isRemote) {
        // The atlases of downloaded art are loaded before the instance is made, so its sprites can
        // find them.
        engine::Routine atlases = Corvane::Assets::SnapAddressable::LoadSpriteAtlasByLocator(locator);
        co_yield std::move(atlases);
    }
    auto made = std::make_shared<std::pair<engine::Ref<engine::GameObject>, std::exception_ptr>>();
    engine::Routine making = Corvane::Assets::SnapAddressable::InstantiateAsync(
        location, parent,
        [made](std::exception_ptr error, engine::GameObject* object) {
            if (object) object->AddComponent<ArtCore::ArtAddressableAssetsServiceGameObject>();
            *made = {engine::Ref<engine::GameObject>(object), std::move(error)};
        },
        {}, true);
    co_yield std::move(making);
    answer(made->first.Get(), made->second);
}

// Loads a prefab, finds its view, gives it the context and then the data, and reports the view.
// The find function decides which component counts as the view, so this routine knows no screen
// type.
engine::Routine OpenPrefab(std::shared_ptr<ArtCore::IArtOpenContext> ctx, bool isRemote, std::string uri,
                           Logic::Object data, OpenResult<ArtCore::IArtPrefab> callback,
                           std::function<ArtCore::IArtPrefab*(engine::GameObject&)> find,
                           engine::GameObject* parentObject) {
    auto answer = [&callback](ArtCore::IArtPrefab* view, std::exception_ptr error) {
        if (callback) callback(view, std::move(error));
    };
    // Stays empty when there is no root or mask. Otherwise the mask covers the screen during
    // loading and goes away by itself after 3 seconds if loading takes longer.
    std::function<void()> hide;
    if (auto* root = Corvane::Assets::Bootstrap::RootObject())
        if (auto* mask = root->GetComponentInChildren<ArtCore::IArtScreenClickMask>(false))
            hide = mask->ShowAutoHideMask(3.0);
    auto got = std::make_shared<std::pair<engine::Ref<engine::GameObject>, std::exception_ptr>>();
    engine::Routine getting = GetPrefab(
        isRemote, uri,
        [got](engine::GameObject* object, std::exception_ptr error) {
            *got = {engine::Ref<engine::GameObject>(object), std::move(error)};
        },
        parentObject);
    co_yield std::move(getting);
    // Taken away before the result is looked at, so a failed load does not leave the mask up.
    if (hide) hide();
    if (got->second || !got->first) {
        // The loader's own error is passed on when there is one; the general text is for an object
        // that is missing without a reason.
        answer(nullptr, got->second
                            ? got->second
                            : std::make_exception_ptr(std::runtime_error("AssetInfo is Null: " + uri)));
        co_return;
    }
    engine::GameObject* object = got->first.Get();
    ArtCore::IArtPrefab* view = find ? find(*object) : nullptr;
    if (!view) {
        // No caller receives an object without a view, so it is released here and does not stay
        // behind under its parent.
        ArtCore::ArtReference::Release(object);
        answer(nullptr,
               std::make_exception_ptr(std::runtime_error("prefab not implement IArtPrefab: " + uri)));
        co_return;
    }
    // Filling in the data can close the view, and this reference notices that. The caller then
    // gets a null view without an error and has to cope with it.
    engine::Ref<engine::Component> alive(dynamic_cast<engine::Component*>(view));
    view->OpenContext(ctx);
    auto boot = Logic::Pb::IBoot::GetInstance();
    // Without a host the data is not handed over, yet the view is still reported. The logic
    // component is added on first use and found again afterwards.
    if (engine::GameObject* host = boot ? boot->HostObject() : nullptr) {
        auto* logic = host->GetComponent<Logic::Ui::UiLogic>();
        if (!logic) logic = host->AddComponent<Logic::Ui::UiLogic>();
        logic->OpenPrefab(std::dynamic_pointer_cast<Logic::Pb::IContext>(ctx), *object, std::move(data));
    }
    answer(alive ? view : nullptr, nullptr);
}

namespace {

// Packaged art opens through the package's own loader, downloaded art through the binding
// layer's asset service.
template <class Interface, class View>
engine::Routine OpenView(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string uiType, bool resLocation,
                         const char* asset, Logic::Object data, OpenResult<Interface> callback) {
    // For example, uiType "lava_night" and an asset "A.prefab" give a path ending in
    // "/lava_night/Art/A.prefab". Both ways of loading use this same path.
    const std::string uri = Art::ArtPath::GetArtPrefabPath(Art::SnapName, uiType, asset);
    auto done = [callback = std::move(callback), uiType](View* view, std::exception_ptr error) {
        // Only the race screen opens another prefab of its theme, so only it is told the type, and
        // before the callback can use the view.
        if constexpr (std::is_same_v<View, Art::ArtViziReruvActivityUIPrefab>)
            if (view) view->UiType = uiType;
        if (callback) callback(view, std::move(error));
    };
    if (resLocation) {
        engine::Routine open = OpenPrefab(
            std::move(ctx), false, uri, std::move(data),
            [done](ArtCore::IArtPrefab* view, std::exception_ptr error) {
                // The cast leaves a null view null, so a failure reaches the caller with its error
                // unchanged.
                done(dynamic_cast<View*>(view), std::move(error));
            },
            [](engine::GameObject& object) -> ArtCore::IArtPrefab* { return object.GetComponent<View>(); });
        co_yield std::move(open);
        co_return;
    }
    engine::Routine open =
        ArtCore::IArtPrefab::Open<View>(std::move(ctx), uri, std::move(data), done, nullptr, {}, true);
    co_yield std::move(open);
}

}  // namespace

// The four openers differ only in asset and view type. Each returns the routine made by OpenView
// and is no coroutine itself, so the caller has to run what it gets.
engine::Routine ViziReruvSignUpUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string uiType,
                                  bool resLocation, Logic::Object data,
                                  OpenResult<Def::IViziReruvSignUpUIPrefab> callback) {
    return OpenView<Def::IViziReruvSignUpUIPrefab, Art::ArtViziReruvSignUpUIPrefab>(
        std::move(ctx), uiType, resLocation, SignUpAsset, std::move(data), std::move(callback));
}

engine::Routine ViziReruvStartUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string uiType,
                                 bool resLocation, Logic::Object data,
                                 OpenResult<Def::IViziReruvStartUIPrefab> callback) {
    return OpenView<Def::IViziReruvStartUIPrefab, Art::ArtViziReruvStartUIPrefab>(
        std::move(ctx), uiType, resLocation, StartAsset, std::move(data), std::move(callback));
}

// The one opener whose view also receives its uiType, which it needs later to open the rules.
engine::Routine ViziReruvActivityUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string uiType,
                                    bool resLocation, Logic::Object data,
                                    OpenResult<Def::IViziReruvActivityUIPrefab> callback) {
    return OpenView<Def::IViziReruvActivityUIPrefab, Art::ArtViziReruvActivityUIPrefab>(
        std::move(ctx), uiType, resLocation, ActivityAsset, std::move(data), std::move(callback));
}

engine::Routine ViziReruvRewardUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string uiType,
                                  bool resLocation, Logic::Object data,
                                  OpenResult<Def::IViziReruvRewardUIPrefab> callback) {
    return OpenView<Def::IViziReruvRewardUIPrefab, Art::ArtViziReruvRewardUIPrefab>(
        std::move(ctx), uiType, resLocation, RewardAsset, std::move(data), std::move(callback));
}

}  // namespace ArtViziReruv::Open
