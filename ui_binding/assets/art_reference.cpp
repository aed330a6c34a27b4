/*
 * Counts the holders of each asset in one table keyed by the asset's identity, and destroys an
 * asset when its last holder lets go. Lookups go through Find, which drops a dead object's entry
 * before Retain, Release, On or Off can act on it. Add joins the two classes: a view's
 * ArtReferencer lists the asset, the table counts that view once, and the view's destruction leads
 * through HandleDestroy back to Release.
 */
#include "ui_binding/assets/art_reference.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "engine/log.h"
#include "engine/object.h"

namespace ArtCore {
namespace {

std::unordered_map<const void*, ArtReference::Ref>& ReferenceCounts() {
    static std::unordered_map<const void*, ArtReference::Ref> counts;
    return counts;
}

}  // namespace

// The pointer stays good while other entries are added, since an unordered_map does not move its
// elements, but not once this entry is erased.
ArtReference::Ref* ArtReference::Find(const ArtAsset& asset) {
    auto& counts = ReferenceCounts();
    auto it = counts.find(asset.Identity());
    if (it == counts.end()) return nullptr;
    // Entries of shared assets keep them alive; an engine object can die under its entry, and
    // another can later take its address.
    if (!it->second.Asset.Alive()) {
        counts.erase(it);
        return nullptr;
    }
    return &it->second;
}

void ArtReference::Retain(const ArtAsset& asset) {
    if (!asset.Alive()) return;
    if (Ref* entry = Find(asset)) {
        ++entry->RetainCount;
        return;
    }
    // Find has dropped any stale entry under this identity, so the key is free and emplace really
    // inserts, with the default count of 1.
    Ref entry;
    entry.Asset = asset;
    ReferenceCounts().emplace(asset.Identity(), std::move(entry));
}

void ArtReference::Release(const ArtAsset& asset) {
    if (!asset.Alive()) return;
    Ref* entry = Find(asset);
    if (!entry) {
        DestroyReference(asset);
        return;
    }
    if (entry->RetainCount > 1) {
        --entry->RetainCount;
        return;
    }
    // From a count of 2 the first release only lowers it to 1; the second comes here. Actions and
    // asset move out before the erase, so an action that changes the table cannot disturb the
    // loop, and `held` keeps a shared asset alive meanwhile.
    std::vector<DestroyAction> callbacks = std::move(entry->Callbacks);
    ArtAsset held = std::move(entry->Asset);
    ReferenceCounts().erase(asset.Identity());
    for (const auto& callback : callbacks) callback();
    DestroyReference(held);
}

void ArtReference::On(const ArtAsset& asset, DestroyAction onDestroy) {
    if (!asset.Alive() || !onDestroy) return;
    if (Ref* entry = Find(asset)) entry->Callbacks.push_back(std::move(onDestroy));
}

void ArtReference::Off(const ArtAsset& asset, const DestroyAction& onDestroy) {
    Ref* entry = Find(asset);
    if (!entry) return;
    auto& callbacks = entry->Callbacks;
    // Drops every equal action, so one registered twice goes with a single call.
    callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), onDestroy), callbacks.end());
}

void ArtReference::Off(const ArtAsset& asset) {
    if (Ref* entry = Find(asset)) entry->Callbacks.clear();
}

void ArtReference::Add(const ArtAsset& asset, engine::GameObject* target) {
    engine::Ref<engine::GameObject> holder(target);
    if (!asset.Alive() || !holder) return;
    auto* referencer = target->GetComponent<ArtReferencer>();
    if (!referencer) referencer = target->AddComponent<ArtReferencer>();
    // Hold refuses a repeat, so adding one asset three times still counts 1 for this target,
    // matching its single release.
    if (referencer->Hold(asset)) Retain(asset);
}

void ArtReference::DestroyReference(const ArtAsset& asset) {
    switch (asset.Kind()) {
        case ArtAssetKind::GameObject: {
            engine::GameObject* object = asset.GameObject();
            if (!object) return;
            if (auto* release = object->GetComponent<IArtReferenceRelease>()) {
                release->DestroyReference();
                return;
            }
            engine::Object::Destroy(object);
            return;
        }
        case ArtAssetKind::Texture:
            // Pictures are shared by pointer: destroying one is dropping the hold of the
            // references, which the caller's entry was; the pixels go with the last holder.
            return;
        default:
            return;
    }
}

std::int32_t ArtReference::RetainCount(const ArtAsset& asset) {
    if (!asset.Alive()) return 0;
    Ref* entry = Find(asset);
    return entry ? entry->RetainCount : 0;
}

std::size_t ArtReference::Count() {
    // May include entries of destroyed objects that no lookup has met since.
    return ReferenceCounts().size();
}

void ArtReference::ResetForTests() {
    ReferenceCounts().clear();
}

bool ArtReferencer::Hold(const ArtAsset& asset) {
    if (Holds(asset)) return false;
    objects_.push_back(asset);
    return true;
}

bool ArtReferencer::Holds(const ArtAsset& asset) const {
    return std::find(objects_.begin(), objects_.end(), asset) != objects_.end();
}

void ArtReferencer::HandleDestroy() {
    // Walks a local list, so actions that reach this component cannot change it midway.
    std::vector<ArtAsset> held = std::move(objects_);
    objects_.clear();
    // Every asset gets its release, whatever another one's actions throw.
    for (const auto& asset : held) {
        try {
            ArtReference::Release(asset);
        } catch (...) {
            engine::Debug::LogException(std::current_exception(), "ArtReferencer of " + Name());
        }
    }
}

}  // namespace ArtCore
