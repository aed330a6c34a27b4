/*
 * Checks how systems and bodies find the mapping that is the root of their part of the object
 * tree, and how the mapping finds them in turn. A system may sit on the root's own object, while a
 * body looks only above its own. A root once found is kept, but a failed search is repeated, and a
 * typed system accepts only its own type of root.
 */
#include "ui_binding/views/art_mapping.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/logic/fields.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui_binding/views/art_currency_type.h"

namespace {

using ArtCore::ArtBody;
using ArtCore::ArtMapping;
using ArtCore::ArtSystem;
using ArtCore::IArtMapping;

// Two root types that differ in type alone, so that a typed system can be given the wrong one.
class SceneMapping : public ArtMapping {};
class OtherMapping : public ArtMapping {};
class DialogueSystem : public ArtSystem<SceneMapping> {};
class Tile : public ArtBody {};

class ArtMappingTest : public ::testing::Test {
protected:
    // Each test gets a fresh engine, which is there before the test creates its first object.
    engine::Engine engine;
};

TEST_F(ArtMappingTest, SystemsAndBodiesFindTheirRoot) {
    auto* root = engine::GameObject::Create("Scene");
    auto* mapping = root->AddComponent<SceneMapping>();
    auto* system = root->AddComponent<DialogueSystem>();
    auto* row = engine::GameObject::Create("Row", root);
    auto* hidden = engine::GameObject::Create("Hidden", row);
    // Inactive on purpose: the lookups must work from and reach switched-off objects too.
    hidden->SetActive(false);
    auto* first = row->AddComponent<Tile>();
    auto* second = hidden->AddComponent<Tile>();

    EXPECT_EQ(system->GetMapping(), mapping);
    EXPECT_EQ(first->GetMapping(), mapping);
    EXPECT_EQ(second->GetMapping(), mapping);
    EXPECT_EQ(mapping->GetBodies<Tile>(), (std::vector<Tile*>{first, second}));
    EXPECT_EQ(mapping->GetSystem<DialogueSystem>(), system);
    EXPECT_EQ(mapping->GetSystems<DialogueSystem>(), (std::vector<DialogueSystem*>{system}));
    // Row was never moved, yet its location is 1 and 1, not 0 and 0.
    EXPECT_EQ(mapping->GetMapLocation(*first).x, 1);
    EXPECT_EQ(mapping->GetMapLocation(*first).z, 1);
}

TEST_F(ArtMappingTest, ABodyLooksAboveItsOwnObjectAndKeepsTheRootItFound) {
    auto* lone = engine::GameObject::Create("Lone");
    lone->AddComponent<SceneMapping>();
    auto* own = lone->AddComponent<Tile>();
    EXPECT_EQ(own->GetMapping(), nullptr);

    auto* a = engine::GameObject::Create("A");
    auto* first = a->AddComponent<SceneMapping>();
    auto* b = engine::GameObject::Create("B");
    b->AddComponent<SceneMapping>();
    auto* piece = engine::GameObject::Create("Piece", a);
    auto* body = piece->AddComponent<Tile>();
    EXPECT_EQ(body->GetMapping(), first);
    // Moving the piece below another root does not renew the lookup; the body still answers with
    // the first one.
    piece->SetParent(b);
    EXPECT_EQ(body->GetMapping(), first);
}

TEST_F(ArtMappingTest, ATypedSystemRefusesARootOfAnotherType) {
    auto* plain = engine::GameObject::Create("Plain");
    auto* system = plain->AddComponent<DialogueSystem>();
    EXPECT_EQ(system->GetMapping(), nullptr);  // looked up again once a root comes
    auto* root = plain->AddComponent<SceneMapping>();
    EXPECT_EQ(system->GetMapping(), root);

    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<OtherMapping>();
    auto* wrong = other->AddComponent<DialogueSystem>();
    // A root of the wrong type throws, while a missing root, as above, gives null.
    EXPECT_THROW(wrong->GetMapping(), Logic::InvalidCastException);
    // The qualified call picks the untyped base lookup, which returns the same root without the
    // type check.
    IArtMapping* untyped = static_cast<ArtSystem<>*>(wrong)->ArtSystem<>::GetMapping();
    EXPECT_NE(untyped, nullptr);
}

// The digits after the K are the enumerator's value.
TEST(ArtCurrencyTypeTest, NamesEachIdAfterItself) {
    EXPECT_EQ(static_cast<int>(ArtConst::ArtCurrencyType::K100), 100);
    EXPECT_EQ(static_cast<int>(ArtConst::ArtCurrencyType::K400018), 400018);
    EXPECT_EQ(static_cast<int>(ArtConst::ArtCurrencyType::None), 0);
}

}  // namespace
