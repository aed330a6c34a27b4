#pragma once
// Reference counts of loaded view assets (view instances and textures), with actions run when the
// last reference goes, and the rule for destroying an asset then.
//
//   ArtReference::Add(texture, view);       // the view holds the texture until it is destroyed
//   ArtReference::On(texture, dropFromCache);
//   ArtReference::Release(texture);         // the last release runs the actions, then destroys it
//
// An entry holds a shared asset until its last release, so a retained texture stays alive while
// it is counted. Main thread only; the table is not locked.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/delegate.h"
#include "engine/component.h"
#include "ui_binding/assets/art_asset.h"

namespace ArtCore {

// The holder of an asset that a service made, which knows how to give it back (a view instance
// returned to the content catalogs).
class IArtReferenceRelease {
public:
    virtual ~IArtReferenceRelease() = default;
    virtual void DestroyReference() = 0;
};

class ArtReference {
public:
    using DestroyAction = core::Delegate<void()>;

    struct Ref {
        std::int32_t RetainCount = 1;
        std::vector<DestroyAction> Callbacks;
        ArtAsset Asset;
    };

    ArtReference() = delete;

    // Nothing for a null or destroyed asset; else a new entry with count 1, or one more.
    static void Retain(const ArtAsset& asset);
    // Nothing for a null or destroyed asset. One less; at the last, the entry goes, its actions
    // run in order and the asset is destroyed. An asset without entry is destroyed at once. An
    // action that throws stops the rest and the destruction and reaches the caller.
    static void Release(const ArtAsset& asset);
    // Actions of a counted, live asset; nothing for any other.
    static void On(const ArtAsset& asset, DestroyAction onDestroy);
    static void Off(const ArtAsset& asset, const DestroyAction& onDestroy);
    static void Off(const ArtAsset& asset);
    // Ties the asset to the target object: the target's ArtReferencer retains it once, however
    // often it is added, and releases it once when the target is destroyed. Nothing when either
    // is null or destroyed.
    static void Add(const ArtAsset& asset, engine::GameObject* target);
    // An engine object with an IArtReferenceRelease component is handed to it; any other engine
    // object, and a texture, is destroyed; other kinds are left alone.
    static void DestroyReference(const ArtAsset& asset);

    // The asset's count; 0 when it has no entry.
    static std::int32_t RetainCount(const ArtAsset& asset);
    // Entries in the table.
    static std::size_t Count();
    // Tests: forgets every entry without running anything.
    static void ResetForTests();

private:
    // The live entry of a live asset, or null; an entry left by a destroyed object at the same
    // address is dropped.
    static Ref* Find(const ArtAsset& asset);
};

// The set of assets an engine object holds; releases each once when the object is destroyed.
class ArtReferencer final : public engine::Component {
public:
    // True when the asset was not held yet.
    bool Hold(const ArtAsset& asset);
    bool Holds(const ArtAsset& asset) const;
    std::size_t HeldCount() const { return objects_.size(); }

private:
    void HandleDestroy() override;

    std::vector<ArtAsset> objects_;
};

}  // namespace ArtCore
