/*
 * Turns a bubble name into a live bubble: PathOf finds the asset path, the loader makes the object
 * under the parent, and the root is searched for its IBubble. The loader can be replaced, while
 * the path table is filled once in the constructor.
 */
#include "ui_kit/widgets/bubble/default_prefab_bubble_provider.h"

#include <stdexcept>
#include <vector>

#include "engine/game_object.h"
#include "ui_kit/widgets/object_template.h"

namespace Infrastructure::Bubble {

const std::vector<std::string>& DefaultPrefabBubbleProvider::BubbleNames() {
    static const std::vector<std::string> names = {"BubbleViewTeam", "ArtCardBubble", "ArtAssetBubble",
                                                   "ArtTextBubble", "ArtAssetRewardTips"};
    return names;
}

DefaultPrefabBubbleProvider::DefaultPrefabBubbleProvider() : loader_(&LoadFromCatalogs) {
    // Each name first gets the pattern path, for example
    // "Packages/art.bubble/Assets/Prefab/ArtCardBubble.view". The assignments after the loop
    // overwrite two of these entries, so they have to stay behind it.
    for (const auto& name : BubbleNames())
        paths_[name] = "Packages/art.bubble/Assets/Prefab/" + name + ".view";
    // The team card and the text bubble come with the team and tile art packages.
    paths_["BubbleViewTeam"] = "Packages/art.team/Assets/UI/Addressable/Prefab/BubbleViewTeam.prefab";
    paths_["ArtTextBubble"] = "Packages/art.tile/Assets/Prefab/ArtBubble/ArtTextBubble.prefab";
}

const std::string& DefaultPrefabBubbleProvider::PathOf(const std::string& bubbleName) const {
    auto it = paths_.find(bubbleName);
    if (it == paths_.end())
        throw std::out_of_range("no bubble view asset for the bubble name '" + bubbleName + "'");
    return it->second;
}

IBubble* DefaultPrefabBubbleProvider::CreateBubbleByName(const std::string& bubbleName,
                                                         engine::GameObject* parent) {
    const std::string& path = PathOf(bubbleName);
    // An empty loader counts as a failed load and ends in the same exception as a null root.
    engine::GameObject* root = loader_ ? loader_(path, parent) : nullptr;
    if (!root) throw std::runtime_error("the bubble view asset '" + path + "' could not be made");
    // IBubble is no Component, so the cast goes across to the object's other base; the first
    // component that has it wins.
    for (auto* component : root->GetComponents<engine::Component>())
        if (auto* bubble = dynamic_cast<IBubble*>(component)) return bubble;
    // Without this the unusable object would stay behind under the parent.
    engine::Object::Destroy(root);
    throw std::runtime_error("the bubble view asset '" + path + "' has no bubble on its root");
}

engine::GameObject* DefaultPrefabBubbleProvider::LoadFromCatalogs(const std::string& path,
                                                                  engine::GameObject* parent) {
    return ArtCore::ObjectTemplate::InstantiateFromCatalog(path, parent);
}

}  // namespace Infrastructure::Bubble
