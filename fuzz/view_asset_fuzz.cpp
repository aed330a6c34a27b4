// Feeds arbitrary text to the view asset reader and makes what it reads in a headless engine. A file
// that does not read, or that does not instantiate, must end in ViewAssetError, and a failed
// instantiation leaves nothing in the scene. A view that is made has one object per node, lives
// through a frame and goes without a trace. Anything else, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/screen.h"
#include "engine/ui/view/view_asset.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

std::size_t CountObjects(const engine::GameObject& go) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < go.ChildCount(); ++i) n += CountObjects(*go.Child(i));
    return n;
}

engine::Engine* running = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Component faults are logged by the frame loop; the log is not what is tested.
    engine::Debug::SetConsoleOutput(false);
    running = new engine::Engine();  // lives as long as the process
    engine::ui::Screen::SetSize(800, 600);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::view::ViewAsset;
    using engine::view::ViewAssetError;
    std::shared_ptr<const ViewAsset> asset;
    try {
        asset = ViewAsset::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.view");
    } catch (const ViewAssetError&) {
        return 0;
    }
    Check(asset != nullptr && asset->NodeCount() <= ViewAsset::kMaxNodes);
    Check(asset->IsScene() || asset->NodeCount() >= 1);

    engine::Scene* scene = running->Scenes().ActiveScene();
    const std::size_t before = scene->RootCount();
    std::vector<engine::GameObject*> made;
    try {
        if (asset->IsScene())
            made = asset->InstantiateInto(*scene);
        else
            made.push_back(asset->Instantiate(nullptr));
    } catch (const ViewAssetError&) {
        Check(scene->RootCount() == before);
        return 0;
    }
    std::size_t objects = 0;
    for (auto* go : made) {
        Check(go != nullptr && go->Parent() == nullptr && go->GetScene() == scene);
        objects += CountObjects(*go);
    }
    Check(objects == asset->NodeCount());
    Check(scene->RootCount() == before + made.size());

    running->RunFrames(1);
    for (auto* go : made) engine::Object::Destroy(go);
    running->RunFrames(1);
    Check(scene->RootCount() == before);
    return 0;
}
