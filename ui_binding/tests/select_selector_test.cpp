/*
 * Checks how objects are picked from a set of roots by name or component type, and how values are
 * written by member name to the components picked. The fixture builds a small tree of objects and
 * hands its roots to a UiSelector; tests narrow that to a new selector or a component selector and
 * compare names, with "<gone>" for a destroyed entry. Writes go through the field table declared
 * for Badge, and the captured log shows which of them failed. Tests that destroy an object run one
 * frame before they look at the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/logic/fields.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "testing/log_capture.h"
#include "ui_binding/select/ui_selector.h"

namespace select_testing {

// Offers one member of each kind a write can meet: a getter and setter pair, a getter alone, and
// two plain fields of different types.
class Badge : public engine::Component {
public:
    std::string Title;
    std::int32_t Count = 0;
    std::string Label() const { return label_; }
    // The brackets prove that a write went through the setter: "new" reads back as "[new]".
    void SetLabel(std::string label) { label_ = "[" + label + "]"; }
    std::string Fixed() const { return "fixed"; }

private:
    std::string label_;
};
// Names are matched against this table. Fixed has no setter listed, which makes it read only,
// while Title and Count are reached directly as data members.
LOGIC_FIELDS(Badge, {"Label", &Badge::Label, &Badge::SetLabel}, {"Fixed", &Badge::Fixed},
             {"Title", &Badge::Title}, {"Count", &Badge::Count});
LOGIC_REGISTER(Badge);

// Has no field table of its own, yet is found as a Badge and can be written through Badge's table.
class ShinyBadge : public Badge {};

// A component without a field table: nothing can be set on it.
class Plain : public engine::Component {};

}  // namespace select_testing

namespace {

using Logic::Ui::IUiSelector;
using Logic::Ui::UiSelector;
using Logic::Ui::UiSelectorNotImplementedException;
using select_testing::Badge;
using select_testing::Plain;
using select_testing::ShinyBadge;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A destroyed object keeps its place in the set as null, so it is given a text here instead of
// being read.
std::vector<std::string> Names(const IUiSelector& selector) {
    std::vector<std::string> names;
    for (const auto& object : selector.Elements()) names.push_back(object ? object->Name() : "<gone>");
    return names;
}

// Same idea for components: the name is that of the owning object, since a component is told apart
// only by where it sits.
template <class T>
std::vector<std::string> OwnerNames(const Logic::Ui::UiComponentSelector<T>& selector) {
    std::vector<std::string> names;
    for (const auto& component : selector.Components())
        names.push_back(component ? component->GetGameObject()->Name() : "<gone>");
    return names;
}

// Roots A (badge; child A1 with a badge, inactive grandchild A1x with a badge), B (child Inner
// with a badge), C (a derived badge) and a second A without one.
class SelectorTest : public ::testing::Test {
protected:
    SelectorTest() {
        a = engine::GameObject::Create("A");
        a->AddComponent<Badge>();
        auto* a1 = engine::GameObject::Create("A1", a);
        a1->AddComponent<Badge>();
        auto* a1x = engine::GameObject::Create("A1x", a1);
        a1x->AddComponent<Badge>();
        // Switched off to show that a walk through the children does not pass over inactive
        // objects.
        a1x->SetActive(false);
        b = engine::GameObject::Create("B");
        engine::GameObject::Create("Inner", b)->AddComponent<Badge>();
        c = engine::GameObject::Create("C");
        c->AddComponent<ShinyBadge>();
        secondA = engine::GameObject::Create("A");
        // Only the four top objects go in, in this order. A1, A1x and Inner can be reached only by
        // a search that includes children.
        roots = std::make_unique<UiSelector>(std::vector<engine::GameObject*>{a, b, c, secondA});
    }

    corvane::testing::LogCapture log;
    // Declared before the object pointers and created ahead of the constructor's body, which
    // already needs it to create objects.
    engine::Engine engine;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    engine::GameObject* c = nullptr;
    engine::GameObject* secondA = nullptr;
    std::unique_ptr<UiSelector> roots;
};

enum class Op { Get, Query };

struct SelectCase {
    const char* name;
    Op op;
    const char* text;
    std::vector<std::string> expected;  // the objects found, in set order
    // Set only by the Query cases; the others leave it out and expect a result.
    bool fails = false;
};

std::ostream& operator<<(std::ostream& out, const SelectCase& c) {
    return out << c.name;
}

// SelectorTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class SelectorCases : public SelectorTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectorCases, SelectsOrFailsClearly) {
    const SelectCase& c = GetParam();
    if (c.fails) {
        try {
            c.op == Op::Get ? roots->Get(c.text) : roots->Query(c.text);
            FAIL() << "expected a not-implemented error";
        } catch (const UiSelectorNotImplementedException& e) {
            // The message has to quote the text that was asked for, even when it is empty, where
            // it shows as two quote marks.
            EXPECT_THAT(e.what(), ::testing::HasSubstr("\"" + std::string(c.text) + "\""));
        }
        EXPECT_THAT(Names(*roots), ElementsAre("A", "B", "C", "A"));  // the set is unchanged
        return;
    }
    // The result is a selector of its own, compared by the names of its objects in order.
    auto found = c.op == Op::Get ? roots->Get(c.text) : roots->Query(c.text);
    EXPECT_EQ(Names(*found), c.expected);
}

// Get compares the whole name exactly and looks at the roots alone: "A" finds both roots of that
// name, while "Inner", "b" and " B" find none, and finding none is no error. Query fails for any
// text listed here, well formed or not.
INSTANTIATE_TEST_SUITE_P(Selectors, SelectorCases,
                         ::testing::Values(SelectCase{"OneName", Op::Get, "B", {"B"}},
                                           SelectCase{"EveryObjectOfTheName", Op::Get, "A", {"A", "A"}},
                                           SelectCase{"ChildrenAreNotSearched", Op::Get, "Inner", {}},
                                           SelectCase{"NameIsCaseSensitive", Op::Get, "b", {}},
                                           SelectCase{"NameIsNotTrimmed", Op::Get, " B", {}},
                                           SelectCase{"EmptyName", Op::Get, "", {}},
                                           SelectCase{"QueryOfAName", Op::Query, "A", {}, true},
                                           SelectCase{"QueryOfAPath", Op::Query, "A > A1", {}, true},
                                           SelectCase{"QueryMalformed", Op::Query, "[[#", {}, true},
                                           SelectCase{"QueryEmpty", Op::Query, "", {}, true}),
                         [](const ::testing::TestParamInfo<SelectCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SelectorTest, GetComponentOwnOnlyTakesRootComponentsInRootOrder) {
    // B and the second A have no badge of their own and add nothing, even though B's child has
    // one. C counts because its ShinyBadge is a Badge.
    EXPECT_THAT(OwnerNames(roots->GetComponent<Badge>(false)), ElementsAre("A", "C"));
    EXPECT_THAT(OwnerNames(roots->GetComponent<ShinyBadge>(false)), ElementsAre("C"));
    EXPECT_THAT(roots->GetComponent<Plain>(true).Components(), IsEmpty());
}

TEST_F(SelectorTest, GetComponentWithChildrenWalksDepthFirstIncludingInactive) {
    // A's branch is finished, down to the inactive A1x, before B's child and then C.
    EXPECT_THAT(OwnerNames(roots->GetComponent<Badge>(true)), ElementsAre("A", "A1", "A1x", "Inner", "C"));
}

TEST_F(SelectorTest, EmptySelectorStillRunsItsAction) {
    int calls = 0;
    // The action gets the selector itself and runs once for the whole set, not once per object, so
    // an empty set still gives one call.
    roots->Get("Nobody")->With([&](IUiSelector* selector) {
        ++calls;
        EXPECT_THAT(selector->Elements(), IsEmpty());
    });
    EXPECT_EQ(calls, 1);
}

TEST_F(SelectorTest, DestroyedObjectsAndComponentsStayAsGone) {
    // Taken before the destroy, so this selector keeps a slot for A's badge; the lookups made
    // afterwards start from what is left.
    auto badges = roots->GetComponent<Badge>(false);
    engine::Object::Destroy(a);
    engine.RunFrames(1);

    EXPECT_THAT(Names(*roots), ElementsAre("<gone>", "B", "C", "A"));
    EXPECT_THAT(Names(*roots->Get("A")), ElementsAre("A"));
    // A1 and A1x are gone together with their parent, leaving only Inner and C.
    EXPECT_THAT(OwnerNames(roots->GetComponent<Badge>(true)), ElementsAre("Inner", "C"));
    std::vector<Badge*> seen;
    // Here With runs once per component and passes null for a destroyed one, so an action must
    // check its pointer.
    badges.With([&](Badge* badge) { seen.push_back(badge); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], nullptr);
    EXPECT_EQ(seen[1], c->GetComponent<Badge>());
}

TEST_F(SelectorTest, SetWritesPropertyThenFieldOnEveryComponent) {
    // Five badges are picked, C's derived one among them, and each has to show all three writes.
    auto badges = roots->GetComponent<Badge>(true);
    badges.Set<std::string>("Label", "new");
    badges.Set<std::string>("Title", "Level 3");
    badges.Set<std::int32_t>("Count", 7);
    badges.With([](Badge* badge) {
        EXPECT_EQ(badge->Label(), "[new]");
        EXPECT_EQ(badge->Title, "Level 3");
        EXPECT_EQ(badge->Count, 7);
    });
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

// A name missing from the table is passed over silently, unlike a write that fails on a known
// member. Plain is on none of the objects, so its write has no target at all.
TEST_F(SelectorTest, SetOfAnUnknownMemberChangesNothingAndLogsNothing) {
    auto badges = roots->GetComponent<Badge>(true);
    badges.Set<std::string>("Missing", "x");
    roots->GetComponent<Plain>(true).Set<std::string>("Title", "x");
    badges.With([](Badge* badge) { EXPECT_EQ(badge->Title, ""); });
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SelectorTest, FailedWritesAreLoggedPerComponentAndTheRestStillSet) {
    auto badges = roots->GetComponent<Badge>(false);  // A, C
    engine::Object::Destroy(a);
    engine.RunFrames(1);
    // The slot of A's badge comes first and fails, which must not keep C from being written.
    badges.Set<std::string>("Title", "kept");
    EXPECT_EQ(c->GetComponent<Badge>()->Title, "kept");

    // Both remaining components fail this write, and both fail the next: 1 + 2 + 2 errors make the
    // 5 expected below.
    badges.Set<std::string>("Count", "7");  // a member of another type
    badges.Set<std::string>("Fixed", "x");  // read only
    std::vector<std::string> errors;
    for (const auto& entry : log.Entries())
        if (entry.type == engine::LogType::Error) errors.push_back(entry.message);
    ASSERT_EQ(errors.size(), 5u);  // the gone one three times, C twice
    for (const auto& error : errors)
        EXPECT_THAT(error, ::testing::StartsWith("[Logic] [UiComponentSelector] "));
    // The text "7" is not converted to a number; the old value stays.
    EXPECT_EQ(c->GetComponent<Badge>()->Count, 0);
}

}  // namespace
