/*
 * Maps each anchor name to the objects registered under it, oldest first, so that a lookup can
 * take the newest from the back. A view enters its object when it wakes and takes it out when it
 * is destroyed; a change of key in between moves the entry. The map is shared by all views.
 */
#include "ui_kit/views/art_anchor_view.h"

#include <algorithm>

namespace ArtCore {

namespace {
// Null both for a type without a name and for an empty name, so callers need one test.
const std::string* NameOf(ArtConst::ArtAnchorType type) {
    const std::string* name = ArtConst::ArtAnchorTypeName::Get(type);
    return name && !name->empty() ? name : nullptr;
}
}  // namespace

std::map<std::string, std::vector<engine::Ref<engine::GameObject>>>&
ArtAnchorViewLocateSystem::anchorGameObjects() {
    static std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> objects;
    return objects;
}

void ArtAnchorViewLocateSystem::ResetForTests() {
    anchorGameObjects().clear();
}

void ArtAnchorViewLocateSystem::RegisterAnchorView(ArtAnchorView& view) {
    const std::string* name = NameOf(view._anchorType);
    engine::GameObject* object = view.GetGameObject();
    if (!name || !object) return;
    auto& list = anchorGameObjects()[*name];
    // Objects destroyed without unregistering (a whole scene going at once) drop out here.
    std::erase_if(list, [](const engine::Ref<engine::GameObject>& ref) { return !ref; });
    // Registering again neither duplicates an object nor moves it to the back: after A, B, A the
    // list is A, B and B is the one found.
    if (std::find(list.begin(), list.end(), engine::Ref<engine::GameObject>(object)) == list.end())
        list.emplace_back(object);
}

void ArtAnchorViewLocateSystem::UnRegisterAnchorView(ArtAnchorView& view) {
    const std::string* name = NameOf(view._anchorType);
    engine::GameObject* object = view.GetGameObject();
    if (!name || !object) return;
    auto it = anchorGameObjects().find(*name);
    if (it == anchorGameObjects().end()) return;
    auto& list = it->second;
    std::erase_if(
        list, [object](const engine::Ref<engine::GameObject>& ref) { return !ref || ref.Get() == object; });
}

engine::GameObject* ArtAnchorViewLocateSystem::LocateGameObject(ArtConst::ArtAnchorType type) {
    const std::string* name = NameOf(type);
    if (!name) return nullptr;
    auto it = anchorGameObjects().find(*name);
    if (it == anchorGameObjects().end()) return nullptr;
    // With A alive and the later B and C destroyed, C and B are popped and A is returned.
    auto& list = it->second;
    while (!list.empty() && !list.back()) list.pop_back();
    return list.empty() ? nullptr : list.back().Get();
}

void ArtAnchorView::SetAnchorKey(int anchorKey) {
    // Must come before _anchorType changes, since the old name is derived from it.
    if (registered_) ArtAnchorViewLocateSystem::UnRegisterAnchorView(*this);
    _anchorType = static_cast<ArtConst::ArtAnchorType>(anchorKey);
    if (registered_) ArtAnchorViewLocateSystem::RegisterAnchorView(*this);
}

void ArtAnchorView::Awake() {
    ArtView::Awake();
    registered_ = true;
    ArtAnchorViewLocateSystem::RegisterAnchorView(*this);
}

void ArtAnchorView::OnDestroy() {
    ArtAnchorViewLocateSystem::UnRegisterAnchorView(*this);
    // Cleared so that a later SetAnchorKey cannot register the object again.
    registered_ = false;
    ArtView::OnDestroy();
}

}  // namespace ArtCore
