#pragma once
// A portrait screen with the bubbles' canvas, the tile bubbles' components and the shipped
// bubble view assets read from their files; anchors are placed in the bubble canvas's units.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/view/view_asset.h"
#include "home/bubbles/text_bubble.h"
#include "home/bubbles/tile_bubble_provider.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace tilebubble_testing {

using engine::ui::Vector2;
using Infrastructure::Bubble::BubbleManager;

inline constexpr const char* kTextBubblePath =
    "Packages/art.tile/Assets/Prefab/ArtBubble/ArtTextBubble.prefab";
inline constexpr const char* kTeamBubblePath =
    "Packages/art.team/Assets/UI/Addressable/Prefab/BubbleViewTeam.prefab";

// The shipped view asset at a catalog path, read from its file.
inline engine::GameObject* LoadShipped(const std::string& path, engine::GameObject* parent) {
    return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path)
        ->Instantiate(parent);
}

// The bubbles' canvas, where the provider makes bubbles, and its rectangle.
inline engine::GameObject* Frame() {
    return BubbleManager::Instance().Controller().GetGameObject();
}
inline const engine::ui::RectTransform* FrameRectTransform() {
    return dynamic_cast<const engine::ui::RectTransform*>(Frame()->GetTransform());
}
inline float HalfWidth() {
    return FrameRectTransform()->GetRect().width / 2;
}

// An anchor at a point of the bubbles' canvas.
inline engine::ui::RectTransform* AnchorAt(Vector2 at) {
    auto* anchor = engine::ui::RectTransform::Create("anchor", Frame());
    anchor->SetSizeDelta({0.5f, 0.5f});
    anchor->SetLocalPosition(at);
    return anchor;
}

// A point of the bubbles' canvas in the world (screen pixels) and back.
inline Vector2 ToWorld(Vector2 local) {
    return FrameRectTransform()->TransformPoint(local);
}
inline Vector2 ToFrame(Vector2 world) {
    return FrameRectTransform()->InverseTransformPoint(world);
}

// An object's world rectangle in the bubbles' canvas's units.
inline engine::ui::Rect FrameRect(const engine::Component* c) {
    auto* rect = dynamic_cast<const engine::ui::RectTransform*>(c->GetTransform());
    const auto world = rect->WorldRect();
    const Vector2 min = ToFrame({world.x, world.y});
    const Vector2 max = ToFrame({world.x + world.width, world.y + world.height});
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// The tile bubbles' provider, reading the shipped view assets from their files.
inline std::shared_ptr<ArtTile::ArtBubble::Bubble::BubblePrefabProvider> FileProvider() {
    auto provider = std::make_shared<ArtTile::ArtBubble::Bubble::BubblePrefabProvider>();
    provider->SetLoader(&LoadShipped);
    return provider;
}

class TileBubbleTest : public ::testing::Test {
protected:
    TileBubbleTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::ui::Screen::SetSize(1080, 1920);
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        ArtCore::RegisterArtViewComponents();
        ArtTile::ArtBubble::Bubble::RegisterTileBubbleComponents();
    }
    ~TileBubbleTest() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    int Fatals(const std::string& text) const {
        int n = 0;
        for (const auto& line : logged)
            n += line.fatal && line.module == std::string("Bubble") && line.level == "P2" &&
                 line.msg.find(text) != std::string::npos;
        return n;
    }

    engine::Engine engine;
    std::vector<corvane::testing::LoggedLine> logged;
};

}  // namespace tilebubble_testing
