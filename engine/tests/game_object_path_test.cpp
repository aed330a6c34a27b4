/*
 * Checks that FindByPath follows slash-separated names from the given object down through its
 * children, and gives nullptr for a missing name or a null root.
 */
#include "engine/game_object_path.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace {

TEST(FindByPathTest, WalksTheNamedChildrenAndSkipsEmptyParts) {
    engine::Engine e;
    auto* root = engine::GameObject::Create("Root");
    auto* top = engine::GameObject::Create("topbar");
    top->SetParent(root);
    auto* title = engine::GameObject::Create("title");
    title->SetParent(top);
    EXPECT_EQ(engine::FindByPath(root, "topbar/title"), title);
    // Split at the slashes this is topbar, nothing, title, nothing.
    EXPECT_EQ(engine::FindByPath(root, "topbar//title/"), title);
    EXPECT_EQ(engine::FindByPath(root, ""), root);
    EXPECT_EQ(engine::FindByPath(root, "topbar/missing"), nullptr);
    EXPECT_EQ(engine::FindByPath(nullptr, "topbar"), nullptr);
    engine::Object::Destroy(root);
}

}  // namespace
