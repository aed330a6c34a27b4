#include "home/bubbles/reward_view.h"

#include <type_traits>

#include "core/logic/object.h"
#include "engine/game_object.h"
#include "ui_kit/views/art_list_binding.h"

namespace ArtTile::ArtRewardView {

namespace Gen {

void RewardViewPrefab::Awake() {
    using Ctx = ArtCore::ContextPtr;
    UseStateSetText(
        "{rewardData.propContent}", propContentSetText,
        [this](const Ctx& c, const std::string& v) { return OnWillPropContentSetText(c, v); },
        [this](const Ctx& c, const std::string& v) { OnDidPropContentSetText(c, v); });
    auto setSrc = [](const std::string& v, engine::Ref<ArtCore::ArtImageView>& t) {
        if (t) t->SetSrc(v);
    };
    UseState<std::string, engine::Ref<ArtCore::ArtImageView>>(
        "{rewardData.propPath}", propPathSetSrc, setSrc,
        [this](const Ctx& c, const std::string& v) { return OnWillPropPathSetSrc(c, v); },
        [this](const Ctx& c, const std::string& v) { OnDidPropPathSetSrc(c, v); });
    UseState<std::string, engine::Ref<ArtCore::ArtImageView>>(
        "{rewardData.boxPath}", boxPathSetSrc, setSrc,
        [this](const Ctx& c, const std::string& v) { return OnWillBoxPathSetSrc(c, v); },
        [this](const Ctx& c, const std::string& v) { OnDidBoxPathSetSrc(c, v); });
    UseStateSetActive(
        "{rewardData.showType:in(red)}", redStateSetActive,
        [this](const Ctx& c, const bool& v) { return OnWillRedStateSetActive(c, v); },
        [this](const Ctx& c, const bool& v) { OnDidRedStateSetActive(c, v); });
    UseStateSetActive(
        "{rewardData.showType:in(green)}", greenStateSetActive,
        [this](const Ctx& c, const bool& v) { return OnWillGreenStateSetActive(c, v); },
        [this](const Ctx& c, const bool& v) { OnDidGreenStateSetActive(c, v); });
    ArtPrefab::Awake();
}

void RewardViewPrefab::Apply(ArtCore::ArtPrefab& prefab, const engine::view::ComponentFields& fields) {
    auto& view = dynamic_cast<RewardViewPrefab&>(prefab);
    auto images = [](const engine::view::ComponentFields& entry) {
        std::vector<engine::Ref<ArtCore::ArtImageView>> list;
        for (auto* c : entry.Refs("targets"))
            if (auto* t = dynamic_cast<ArtCore::ArtImageView*>(c)) list.emplace_back(t);
        return list;
    };
    for (const auto& entry : fields.Items("bindings")) {
        const std::string list = entry.String("list");
        if (list == "propContentSetText")
            view.propContentSetText = ArtCore::TextTargets(entry);
        else if (list == "propPathSetSrc")
            view.propPathSetSrc = images(entry);
        else if (list == "boxPathSetSrc")
            view.boxPathSetSrc = images(entry);
        else if (list == "redStateSetActive")
            view.redStateSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "greenStateSetActive")
            view.greenStateSetActive = ArtCore::ObjectTargets(entry);
    }
    if (auto* art = dynamic_cast<Art::ArtRewardViewPrefab*>(&view)) {
        if (auto* i = fields.RefAs<engine::ui::Image>("boxSprite"))
            art->boxSprite = engine::Ref<engine::ui::Image>(i);
        if (auto* i = fields.RefAs<engine::ui::Image>("propSprite"))
            art->propSprite = engine::Ref<engine::ui::Image>(i);
    }
}

}  // namespace Gen

namespace Art {

namespace {

void ShowPicture(const engine::Ref<engine::ui::Image>& picture, const std::string& path) {
    auto* image = picture.Get();
    if (!image) return;
    if (path.empty()) image->SetSprite(nullptr);
    image->GetGameObject()->SetActive(!path.empty());
}

}  // namespace

void ArtRewardViewPrefab::SetRewardData(const Def::RewardData* rewardData) {
    if (!rewardData) return;
    if (auto data = Data())
        Scheme().rewardData.Set(ArtCore::ArtListBinding::NewContext(SetRewardDataContext), *data,
                                Logic::Object::Make<Def::RewardData>(*rewardData));
    ShowPicture(boxSprite, rewardData->BoxPath);
    ShowPicture(propSprite, rewardData->PropPath);
}

}  // namespace Art

void RegisterRewardViewComponents() {
    Gen::RewardViewPrefab::Register<Art::ArtRewardViewPrefab>();
}

}  // namespace ArtTile::ArtRewardView

namespace ArtTile::ArtRewardView::Def {
LOGIC_REGISTER(RewardData);
}  // namespace ArtTile::ArtRewardView::Def
