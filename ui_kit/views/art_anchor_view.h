#pragma once
// Anchors: views that fly-in animations aim at register their object under the anchor's name;
// LocateGameObject finds the newest living one. Registration follows creation and destruction,
// not enabling: an inactive anchor can still be found.
//
//   if (auto* target = ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::HomeTopCoinView))
//       flyTo = target->GetTransform()->Position();
//
// Main thread only; the registry outlives scenes.
#include <map>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "ui_binding/views/act_type.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

class ArtAnchorView;

class ArtAnchorViewLocateSystem {
public:
    // The last registered object of the type's name; null when there is none.
    static engine::GameObject* LocateGameObject(ArtConst::ArtAnchorType type);

    // Tests only: forgets every registration.
    static void ResetForTests();

private:
    friend class ArtAnchorView;
    static void RegisterAnchorView(ArtAnchorView& view);
    static void UnRegisterAnchorView(ArtAnchorView& view);
    static std::map<std::string, std::vector<engine::Ref<engine::GameObject>>>& anchorGameObjects();
};

class ArtAnchorView : public ArtView {
public:
    int AnchorKey() const { return static_cast<int>(_anchorType); }
    // Moves the registration to the new type.
    void SetAnchorKey(int anchorKey);
    // Set by the view asset before the view wakes.
    ArtConst::ArtAnchorType _anchorType = ArtConst::ArtAnchorType::None;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ArtAnchorViewLocateSystem;
    bool registered_ = false;
};

}  // namespace ArtCore
