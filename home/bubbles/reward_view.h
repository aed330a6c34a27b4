#pragma once
// ArtTile.ArtRewardView: the view of one reward slot. Its data is one RewardData under
// "rewardData": the picture and count text of a single item, tinted by a colour state ("red",
// "green"), or the picture of a box. The slot's owner passes the record to SetRewardData; the
// package has no opener, its view sits inside other views.
#include <string>
#include <vector>

#include "core/logic/fields.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/tile_art/env_app.h"
#include "ui_binding/views/art_key.h"
#include "ui_binding/views/art_prefab.h"
#include "ui_binding/views/art_view.h"
#include "ui_kit/views/art_image_view.h"

namespace ArtTile::ArtRewardView {

namespace Def {

using AppScheme = ArtTile::EnvAppScheme;
using IApp = ArtTile::IEnvApp;

struct RewardData {
    static constexpr const char* ShowTypeRed = "red";
    static constexpr const char* ShowTypeGreen = "green";

    // Empty when the slot shows a box.
    std::string PropPath;
    // Empty when the slot shows an item.
    std::string BoxPath;
    // The text under the item: a count such as x5, or a duration.
    std::string PropContent;
    std::string ShowType;

    class Scheme : public ArtCore::ArtKey<RewardData> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<RewardData>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;

        const ArtCore::ArtKey<std::string> propPath{"propPath", this};
        const ArtCore::ArtKey<std::string> boxPath{"boxPath", this};
        const ArtCore::ArtKey<std::string> propContent{"propContent", this};
        const ArtCore::ArtKey<std::string> showType{"showType", this};
    };
};

LOGIC_FIELDS(RewardData, {"propPath", &RewardData::PropPath}, {"boxPath", &RewardData::BoxPath},
             {"propContent", &RewardData::PropContent}, {"showType", &RewardData::ShowType});

class RewardViewPrefabScheme final : public ArtCore::ArtKey<>, public ArtCore::IArtScheme {
public:
    RewardViewPrefabScheme() = default;
    RewardViewPrefabScheme(const RewardViewPrefabScheme&) = delete;
    RewardViewPrefabScheme& operator=(const RewardViewPrefabScheme&) = delete;

    const RewardData::Scheme rewardData{"rewardData", this};
};

class IRewardViewPrefab : public virtual ArtCore::IArtPrefab,
                          public virtual ArtCore::IArtTarget<RewardViewPrefabScheme> {
public:
    RewardData GetRewardData() const { return ArtCore::ReadKey(Scheme().rewardData, Data()); }
};

}  // namespace Def

namespace Gen {

inline constexpr char AppEnvKey[] = "env";
using App = ArtTile::EnvApp<AppEnvKey>;

class RewardViewPrefab : public ArtCore::ArtPrefab, public virtual Def::IRewardViewPrefab {
public:
    static constexpr const char* ViewName = "RewardViewPrefab";

    RewardViewPrefab() : ArtPrefab(App::Instance()) {}

    // Makes T, this view or a subclass, for the view asset's "ArtView" of this name.
    template <class T = RewardViewPrefab>
    static void Register() {
        ArtCore::ArtViewClasses::Register(
            ViewName,
            [](engine::GameObject& object) -> ArtCore::ArtPrefab* { return object.AddComponent<T>(); },
            &Apply);
    }

    const Def::RewardViewPrefabScheme& Scheme() const override { return scheme_; }

    std::vector<engine::Ref<engine::ui::Text>> propContentSetText;
    std::vector<engine::Ref<ArtCore::ArtImageView>> propPathSetSrc;
    std::vector<engine::Ref<ArtCore::ArtImageView>> boxPathSetSrc;
    std::vector<engine::Ref<engine::GameObject>> redStateSetActive;
    std::vector<engine::Ref<engine::GameObject>> greenStateSetActive;

protected:
#define CORVANE_REWARD_VIEW_HOOKS(Binding, Value)                            \
    virtual bool OnWill##Binding(const ArtCore::ContextPtr&, const Value&) { \
        return true;                                                         \
    }                                                                        \
    virtual void OnDid##Binding(const ArtCore::ContextPtr&, const Value&) {}
    CORVANE_REWARD_VIEW_HOOKS(PropContentSetText, std::string)
    CORVANE_REWARD_VIEW_HOOKS(PropPathSetSrc, std::string)
    CORVANE_REWARD_VIEW_HOOKS(BoxPathSetSrc, std::string)
    CORVANE_REWARD_VIEW_HOOKS(RedStateSetActive, bool)
    CORVANE_REWARD_VIEW_HOOKS(GreenStateSetActive, bool)
#undef CORVANE_REWARD_VIEW_HOOKS

    void Awake() override;

private:
    static void Apply(ArtCore::ArtPrefab& prefab, const engine::view::ComponentFields& fields);

    Def::RewardViewPrefabScheme scheme_;
};

}  // namespace Gen

namespace Art {

class ArtRewardViewPrefab : public Gen::RewardViewPrefab {
public:
    static constexpr const char* SetRewardDataContext = "ArtRewardViewPrefab.SetRewardData";

    engine::Ref<engine::ui::Image> boxSprite;
    engine::Ref<engine::ui::Image> propSprite;

    // Nothing without a record; otherwise writes it at "rewardData" and shows only the
    // picture whose path is set.
    void SetRewardData(const Def::RewardData* rewardData);
};

}  // namespace Art

void RegisterRewardViewComponents();

}  // namespace ArtTile::ArtRewardView
