// The UI joins the layers below it when the program starts: it adds its part of the frame to
// every engine and the loaders of its asset types to the content catalogs. The layers below
// name none of its types, so nothing there calls into it.
//
// Nothing else in the program refers to this file; the library's link options keep it in every
// program that links the UI (see CMakeLists.txt).
#include <memory>
#include <string>
#include <utility>

#include "engine/content/asset_loaders.h"
#include "engine/engine.h"
#include "engine/ui/audio/audio_clip.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/view/view_asset.h"

namespace engine::ui {
namespace {

void SetUpEngine(Engine& engine) {
    Canvas::ResetForNewEngine();
    EventSystem::SetMultiTouchEnabled(true);
    // Atlases name textures of the engine that loaded them.
    SpriteResources::Clear();
    engine.AddFrameStep(FrameStage::Input, [] { EventSystem::ProcessQueuedInput(); });
    engine.AddFrameStep(FrameStage::BeforeDraw, [] { Canvas::ForceUpdateCanvases(); });
}

const view::ViewAsset* AsView(const void* asset) {
    return static_cast<const view::ViewAsset*>(asset);
}

void AddAssetLoaders() {
    using catalog::AssetFile;
    using catalog::AssetLoader;
    using catalog::AssetLoaders;
    using catalog::AssetType;
    // The atlas reads its page images beside its index file. Pictures, atlases and views are
    // plain data until drawn or made, so they decode off the main thread.
    AssetLoaders::Register(AssetType::SpriteAtlas,
                           AssetLoader::OfFileOnAnyThread([](const AssetFile& in) -> std::shared_ptr<void> {
                               return SpriteAtlas::Load(in.file);
                           }));
    AssetLoaders::Register(
        AssetType::Sprite,
        AssetLoader::OfBytesOnAnyThread([](const AssetFile& in, std::string bytes) -> std::shared_ptr<void> {
            return Sprite::Create(Texture2D::FromPng(bytes, in.name), in.name);
        }));
    AssetLoaders::Register(
        AssetType::Audio,
        AssetLoader::OfBytes([](const AssetFile& in, std::string bytes) -> std::shared_ptr<void> {
            return audio::AudioClip::FromWav(bytes, in.name);
        }));
    AssetLoaders::Register(
        AssetType::Font,
        AssetLoader::OfBytes([](const AssetFile& in, std::string bytes) -> std::shared_ptr<void> {
            return Font::FromBytes(std::move(bytes), in.name);
        }));
    AssetLoaders::Register(
        AssetType::View,
        AssetLoader::OfBytesOnAnyThread([](const AssetFile& in, std::string bytes) -> std::shared_ptr<void> {
            auto asset = view::ViewAsset::Parse(bytes, in.key);
            if (asset->IsScene()) throw catalog::CatalogError("a scene asset, not a view asset");
            return std::const_pointer_cast<view::ViewAsset>(asset);
        }));
    AssetLoaders::Register(
        AssetType::Scene,
        AssetLoader::OfBytesOnAnyThread([](const AssetFile& in, std::string bytes) -> std::shared_ptr<void> {
            auto scene = std::make_shared<catalog::SceneAsset>();
            scene->asset = view::ViewAsset::Parse(bytes, in.key);
            return scene;
        }));
    AssetLoaders::RegisterViewInstancing(catalog::ViewInstancing{
        .name = [](const void* view) { return AsView(view)->Name(); },
        .instantiate = [](const void* view, GameObject* parent,
                          bool worldSpace) { return AsView(view)->Instantiate(parent, worldSpace); },
        .instantiateInto = [](const void* view, Scene& scene) { AsView(view)->InstantiateInto(scene); },
    });
}

}  // namespace
}  // namespace engine::ui

// The symbol the link options name.
extern "C" const int corvane_ui_startup = [] {
    engine::Engine::AddEngineSetup(&engine::ui::SetUpEngine);
    engine::ui::AddAssetLoaders();
    return 1;
}();
