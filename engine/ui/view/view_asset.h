#pragma once
// View assets: object trees kept as data files ({"format": 1, "root": NODE}, or "roots" for a
// scene asset) and made into the scene graph on demand. A parsed asset is an immutable template
// that any number of callers share.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/catalog_types.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::view {

class ViewAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ViewAsset {
public:
    // Limits that keep hostile files from exhausting the stack or the memory.
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxNodes = 10000;

    // Checks the structure only; component type names are checked when instantiated.
    static std::shared_ptr<const ViewAsset> Parse(std::string_view json, std::string name);
    // The asset's name is the file's path.
    static std::shared_ptr<const ViewAsset> Load(const std::filesystem::path& file);
    // A view asset of one node tree already read as JSON (a template written inline in a field
    // of another asset), checked as Parse checks its root.
    static std::shared_ptr<const ViewAsset> ParseRoot(const nlohmann::json& root, std::string name);

    const std::string& Name() const { return name_; }
    bool IsScene() const { return scene_; }
    std::size_t NodeCount() const;

    // Makes the tree under `parent` (null: a root of the active scene) and returns its root;
    // a scene asset throws. With `worldPositionStays` the root keeps its authored position as
    // a world position rather than relative to the parent.
    GameObject* Instantiate(GameObject* parent, bool worldPositionStays = false) const;
    // Makes a scene asset's roots in `scene`; a view asset gives its one root there.
    std::vector<GameObject*> InstantiateInto(Scene& scene) const;

    struct Node;
    struct Token {};  // keeps construction to Parse
    ViewAsset(Token, std::string name, bool scene, std::vector<std::unique_ptr<Node>> roots);
    ~ViewAsset();
    ViewAsset(const ViewAsset&) = delete;
    ViewAsset& operator=(const ViewAsset&) = delete;

private:
    std::vector<GameObject*> Make(Scene* scene, GameObject* parent, bool worldPositionStays) const;

    std::string name_;
    bool scene_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
    // Set once the types and refs have passed: the refs are the asset's own, and a registered
    // type stays registered, so a pool warming a hundred copies checks them once.
    mutable std::atomic<bool> checked_ = false;
};

}  // namespace engine::view

// Loaded through the content catalogs as view assets.
namespace engine::catalog {
template <>
constexpr AssetType AssetTypeOf<view::ViewAsset>() {
    return AssetType::View;
}
}  // namespace engine::catalog
