/*
 * Checks how a context finds components by type, lists and removes them, casts itself and carries
 * keyed data along its parent chain. The small types at the top supply the inheritance shapes that
 * the lookups are tried on. Lookups start at the asked context and go outward through its parents,
 * while adding and removing change just the context they are called on. Making a child, setting
 * data and casting a context to itself need the context to be held by a shared pointer, which the
 * last test shows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/component/context.h"
#include "core/component/router_context.h"
#include "core/data/data_observer.h"

namespace {

using ContextCore::Context;
using ContextCore::IContext;

struct Service {
    explicit Service(std::string n) : name(std::move(n)) {}
    virtual ~Service() = default;
    std::string name;
};
struct Billing : Service {
    using Service::Service;
};
struct Logger {
    int lines = 0;
};
struct IPlayable {
    virtual ~IPlayable() = default;
};
// Service is the second base, so its part of the object normally lies at another address than the
// Game itself. A lookup by base must therefore convert the pointer, not just relabel it.
struct Game : IPlayable, Service {
    Game() : Service("game") {}
};

// The boxed int32, or -1.
int Int(const Logic::Object& value) {
    // A missing value and a value boxed as another type both give -1, so a test that expects 3
    // also checks that the box holds an int32.
    auto* held = value.As<std::int32_t>();
    return held ? *held : -1;
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<Service>>& list) {
    std::vector<std::string> out;
    // Order and repeats are kept, because the callers compare both.
    for (auto& s : list) out.push_back(s->name);
    return out;
}

TEST(ComponentContext, LookupsFallBackToAncestorsAndNearerComponentsHideFartherOnes) {
    auto root = std::make_shared<Context>();
    auto child = root->NewContext();
    auto grandchild = child->NewContext();
    EXPECT_EQ(child->Parent(), root);
    EXPECT_EQ(grandchild->Parent(), child);

    // AddComponent hands back a pointer to the added object, so later lookups can be compared by
    // identity and not just by name.
    auto far = root->AddComponent(std::make_shared<Service>("root"));
    EXPECT_EQ(grandchild->GetComponent<Service>(), far);
    EXPECT_EQ(grandchild->GetComponent<Logger>(), nullptr);

    // Added after grandchild has already resolved Service to the root's, so a lookup result
    // remembered from before would fail the next check.
    auto near = grandchild->AddComponent(std::make_shared<Service>("grandchild"));
    EXPECT_EQ(grandchild->GetComponent<Service>(), near);
    EXPECT_EQ(child->GetComponent<Service>(), far);  // the child still sees only its ancestors
}

TEST(ComponentContext, GetComponentsListsNearerFirstInAddedOrder) {
    auto parent = std::make_shared<Context>();
    auto child = parent->NewContext();
    parent->AddComponent(std::make_shared<Service>("p1"));
    // The logger stands between the two services to show that another type is skipped without
    // disturbing their order.
    parent->AddComponent(std::make_shared<Logger>());
    parent->AddComponent(std::make_shared<Service>("p2"));
    child->AddComponent(std::make_shared<Service>("c1"));

    EXPECT_EQ(Names(child->GetComponents<Service>()), (std::vector<std::string>{"c1", "p1", "p2"}));

    // The filling form appends to what the list already holds.
    std::vector<std::shared_ptr<Service>> list{std::make_shared<Service>("mine")};
    child->GetComponents<Service>(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"mine", "c1", "p1", "p2"}));
}

TEST(ComponentContext, ComponentIsFoundAsItsAddedTypeAndItsPublicBases) {
    auto ctx = std::make_shared<Context>();
    auto game = ctx->AddComponent(std::make_shared<Game>());
    auto billing = ctx->AddComponent(std::make_shared<Billing>("billing"));

    EXPECT_EQ(ctx->GetComponent<Game>(), game);
    // Compared as raw pointers: the static_cast moves to the IPlayable part of the game, and the
    // lookup must arrive at the same address.
    EXPECT_EQ(ctx->GetComponent<IPlayable>().get(), static_cast<IPlayable*>(game.get()));
    EXPECT_EQ(Names(ctx->GetComponents<Service>()), (std::vector<std::string>{"game", "billing"}));
    EXPECT_EQ(ctx->GetComponent<Billing>(), billing);
    EXPECT_EQ(ctx->GetComponent<const Billing>(), billing);

    // Added as a base, it is that base only: the added type is what a lookup knows.
    auto other = std::make_shared<Context>();
    // The explicit template argument makes Service the added type although the object is a
    // Billing. The lookup goes by that type and does not examine the object itself, so asking for
    // Billing below gives null.
    other->AddComponent<Service>(std::make_shared<Billing>("as service"));
    EXPECT_NE(other->GetComponent<Service>(), nullptr);
    EXPECT_EQ(other->GetComponent<Billing>(), nullptr);

    // A found component shares ownership: it outlives its removal from the context.
    std::weak_ptr<Billing> watch = billing;
    auto held = ctx->GetComponent<Billing>();
    // The test gives up its own pointer first, so that after the removal held is the one owner
    // left.
    billing.reset();
    ctx->RemoveComponents<Billing>();
    EXPECT_FALSE(watch.expired());
    // The object dies with this pointer, which also proves that the removal left no copy behind in
    // the context.
    held.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(ComponentContext, RemovingTakesOneEntryOrEveryOwnEntryOfAType) {
    auto parent = std::make_shared<Context>();
    auto child = parent->NewContext();
    auto inParent = parent->AddComponent(std::make_shared<Service>("parent"));
    auto twice = std::make_shared<Service>("twice");
    child->AddComponent(twice);
    auto logger = child->AddComponent(std::make_shared<Logger>());
    // The same object is added a second time and makes a second entry, with the logger between the
    // two.
    child->AddComponent(twice);
    auto game = child->AddComponent(std::make_shared<Game>());

    // One of the two equal entries goes. The expected list reads the same whichever it was, since
    // just the logger stood between them.
    child->RemoveComponent(twice);
    EXPECT_EQ(Names(child->GetComponents<Service>()), (std::vector<std::string>{"twice", "game", "parent"}));

    // Removed through a base pointer to the same object.
    child->RemoveComponent(std::shared_ptr<Service>(game));
    EXPECT_EQ(Names(child->GetComponents<Service>()), (std::vector<std::string>{"twice", "parent"}));

    // Nothing equal: nothing removed.
    child->RemoveComponent(std::make_shared<Service>("twice"));
    // Removal compares objects, not contents: the new service above is also called "twice" yet
    // matches nothing, and a null pointer matches nothing either.
    child->RemoveComponent(std::shared_ptr<Service>());
    EXPECT_EQ(Names(child->GetComponents<Service>()), (std::vector<std::string>{"twice", "parent"}));

    child->AddComponent(std::make_shared<Service>("again"));
    // Takes both of the child's remaining services, "twice" and "again", in one call.
    child->RemoveComponents<Service>();
    EXPECT_EQ(child->GetComponent<Service>(), inParent);  // the parent's stay
    EXPECT_EQ(child->GetComponent<Logger>(), logger);     // other types stay
    EXPECT_EQ(parent->GetComponents<Service>().size(), 1u);
}

TEST(ComponentContext, AsIsTheContextItselfElseAComponent) {
    auto root = std::make_shared<Context>();
    auto routed = std::make_shared<RouterCore::RouterContext>(root);
    auto service = root->AddComponent(std::make_shared<Service>("root"));

    EXPECT_EQ(routed->As<RouterCore::RouterContext>(), routed);
    EXPECT_EQ(routed->As<IContext>(), routed);
    // The routed context has no component of its own, so this one is found through its parent,
    // root.
    EXPECT_EQ(routed->As<Service>(), service);
    EXPECT_EQ(routed->As<Logger>(), nullptr);
    // The search goes toward parents and not toward children: routed hangs below root, but root
    // does not find it.
    EXPECT_EQ(root->As<RouterCore::RouterContext>(), nullptr);

    // A context registered as a component of another is found as that type.
    auto inner = root->AddComponent(std::make_shared<RouterCore::RouterContext>());
    EXPECT_EQ(root->As<RouterCore::RouterContext>(), inner);
}

TEST(ComponentContext, DataFollowsTheParentChain) {
    auto parent = std::make_shared<Context>();
    auto child = parent->NewContext();
    EXPECT_EQ(child->Data()->Parent(), parent->Data());

    parent->Set({"player", "hp"}, 3);
    EXPECT_EQ(Int(child->Get({"player", "hp"})), 3);

    child->Set({"player", "hp"}, 5);  // the child's own value hides the parent's
    EXPECT_EQ(Int(child->Get({"player", "hp"})), 5);
    EXPECT_EQ(Int(parent->Get({"player", "hp"})), 3);

    // A change reports the context that made it; a parent's change reaches the child's
    // subscribers through the chain.
    std::vector<RuvelData::DataContextPtr> seen;
    RuvelData::OnDataObserver onHp = [&](const RuvelData::DataContextPtr& context, RuvelData::IDataObserver&,
                                         const RuvelData::KeyPath&) { seen.push_back(context); };
    // Subscribed after values were already set. The two entries expected below are the two later
    // changes, so subscribing reports nothing by itself.
    child->Data()->On({"player", "hp"}, onHp);
    child->Set({"player", "hp"}, 6);
    // The child's own 6 hides this value from the child's readers, yet the change is still
    // reported to the child's subscriber.
    parent->Set({"player", "hp"}, 4);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], child);
    EXPECT_EQ(seen[1], parent);
}

TEST(ComponentContext, ContextOutsideASharedPtrCannotNameItself) {
    Context onStack;
    onStack.AddComponent(std::make_shared<Logger>());
    EXPECT_NE(onStack.As<Logger>(), nullptr);
    // These three calls have to give out a shared pointer to the context: as the parent of the new
    // child, as the context reported with a change, and as the result of the cast. A component
    // lookup needs none, so it works on the stack.
    EXPECT_THROW(onStack.NewContext(), std::logic_error);
    EXPECT_THROW(onStack.Set({"a"}, 1), std::logic_error);
    EXPECT_THROW(onStack.As<Context>(), std::logic_error);
}

}  // namespace
