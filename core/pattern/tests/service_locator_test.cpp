/*
 * Checks a locator that maps an interface type to one shared service object. TrayService
 * implements two interfaces, so the tests can register the same object under either type and
 * compare the pointers that come back. Beyond plain lookup they fix the rules callers build on: a
 * later registration replaces the earlier one, a registered null differs from a missing entry, and
 * the revision number tells whether a locator has changed. Each test builds its own locators, so
 * no registrations pass between them.
 */
#include "core/pattern/service_locator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace service_locator_test {

using QxLib::Basic::Pattern::ServiceLocator;
using QxLib::Basic::Pattern::ServiceNotRegistered;

struct ITrayData {
    virtual ~ITrayData() = default;
    virtual int Slots() const = 0;
};
struct ITrayView {
    virtual ~ITrayView() = default;
    virtual std::string Describe() const = 0;
};
struct IMissing {
    virtual ~IMissing() = default;
};

// One service object serving both a data and a view interface, as the board's services do.
struct TrayService : ITrayData, ITrayView {
    explicit TrayService(int slots) : slots(slots) {}
    int Slots() const override { return slots; }
    std::string Describe() const override { return "tray of " + std::to_string(slots); }
    int slots;
};

TEST(PatternServiceLocator, LocatesWhatWasRegisteredUnderEachInterface) {
    ServiceLocator data, view;
    auto tray = std::make_shared<TrayService>(7);
    data.RegisterService<ITrayData>(tray);
    view.RegisterService<ITrayView>(tray);

    EXPECT_EQ(data.LocateService<ITrayData>()->Slots(), 7);
    EXPECT_EQ(view.LocateService<ITrayView>()->Describe(), "tray of 7");
    // TrayService has two bases, so its ITrayData and ITrayView parts are separate subobjects. The
    // cast names the one the locator has to return.
    EXPECT_EQ(data.LocateService<ITrayData>(), static_cast<ITrayData*>(tray.get()));
    EXPECT_THROW(data.LocateService<ITrayView>(), ServiceNotRegistered);  // locators are separate
}

TEST(PatternServiceLocator, RegisteringATypeAgainKeepsTheSecond) {
    ServiceLocator locator;
    locator.RegisterService<ITrayData>(std::make_shared<TrayService>(7));
    locator.RegisterService<ITrayData>(std::make_shared<TrayService>(8));
    EXPECT_EQ(locator.LocateService<ITrayData>()->Slots(), 8);
}

TEST(PatternServiceLocator, TheRegistrationKeepsItsServiceAlive) {
    ServiceLocator locator;
    // Watches the service without owning it, so expired() shows whether any shared_ptr is left.
    std::weak_ptr<TrayService> watch;
    {
        // The inner block ends this local ownership, after which the locator's registration alone
        // can keep the service alive.
        auto tray = std::make_shared<TrayService>(7);
        watch = tray;
        locator.RegisterService<ITrayData>(tray);
    }
    EXPECT_FALSE(watch.expired());
    // Replacing the entry with null releases the old service, which is how a registration can be
    // let go without destroying the locator.
    locator.RegisterService<ITrayData>(nullptr);
    EXPECT_TRUE(watch.expired());
}

TEST(PatternServiceLocator, ARegisteredNullGivesNull) {
    ServiceLocator locator;
    locator.RegisterService<ITrayData>(nullptr);
    // Null counts as registered, so LocateService returns it instead of throwing
    // ServiceNotRegistered.
    EXPECT_TRUE(locator.IsRegistered<ITrayData>());
    EXPECT_EQ(locator.LocateService<ITrayData>(), nullptr);
}

TEST(PatternServiceLocator, TheRevisionChangesWithEveryRegistrationAndIsNeverShared) {
    ServiceLocator first;
    const auto empty = first.Revision();
    first.RegisterService<ITrayData>(std::make_shared<TrayService>(7));
    const auto one = first.Revision();
    EXPECT_NE(one, empty);
    EXPECT_EQ(first.LocateService<ITrayData>()->Slots(), 7);
    EXPECT_EQ(first.Revision(), one);  // looking up changes nothing
    first.RegisterService<ITrayData>(std::make_shared<TrayService>(8));
    EXPECT_NE(first.Revision(), one);

    // A locator made where another stood does not look like it.
    std::optional<ServiceLocator> slot;
    slot.emplace().RegisterService<ITrayData>(nullptr);
    const auto last = slot->Revision();
    // The optional holds its value inside itself, so the new locator stands at the same address as
    // the old one. Something that remembers only the address could not tell them apart; the
    // revision can.
    slot.emplace();
    EXPECT_NE(slot->Revision(), last);
    EXPECT_NE(slot->Revision(), first.Revision());
}

// Lookups go by a number per type: locators that hold different sets of types, a type first
// named after others were registered, a const-qualified name of the same type and a copy all
// find exactly what was registered under that type.
TEST(PatternServiceLocator, EachLocatorFindsOnlyItsOwnTypesWhateverOrderTheyCameIn) {
    // Local types cannot be named by another test, so their first use is certain to happen here,
    // in the order written below.
    struct IFirst {
        virtual ~IFirst() = default;
    };
    struct ILater {
        virtual ~ILater() = default;
    };
    ServiceLocator few, many;
    auto tray = std::make_shared<TrayService>(7);
    many.RegisterService<ITrayData>(tray);
    many.RegisterService<ITrayView>(tray);
    many.RegisterService<ILater>(nullptr);
    // IFirst is registered after ILater and in the other locator, so a lookup that mixed up types
    // or locators would show in the checks below.
    few.RegisterService<IFirst>(nullptr);

    EXPECT_TRUE(few.IsRegistered<IFirst>());
    EXPECT_FALSE(few.IsRegistered<ILater>());
    EXPECT_FALSE(few.IsRegistered<ITrayData>());
    EXPECT_THROW(few.LocateService<ITrayView>(), ServiceNotRegistered);
    EXPECT_FALSE(many.IsRegistered<IFirst>());
    EXPECT_TRUE(many.IsRegistered<ILater>());
    EXPECT_EQ(many.LocateService<ITrayData>(), static_cast<ITrayData*>(tray.get()));
    EXPECT_EQ(many.LocateService<const ITrayData>(), static_cast<const ITrayData*>(tray.get()));
    EXPECT_EQ(many.LocateService<ITrayView>(), static_cast<ITrayView*>(tray.get()));

    const ServiceLocator copy = many;
    EXPECT_EQ(copy.LocateService<ITrayView>(), many.LocateService<ITrayView>());
    // A copy holds the same registrations and so keeps the same revision; the two part only when
    // one of them registers again.
    EXPECT_EQ(copy.Revision(), many.Revision());
    many.RegisterService<ITrayView>(std::make_shared<TrayService>(8));
    EXPECT_EQ(copy.LocateService<ITrayView>()->Describe(), "tray of 7")
        << "a copy keeps its own registrations";
    EXPECT_EQ(many.LocateService<ITrayView>()->Describe(), "tray of 8");
}

TEST(PatternServiceLocator, AnUnregisteredTypeThrowsNamingIt) {
    ServiceLocator locator;
    EXPECT_FALSE(locator.IsRegistered<IMissing>());
    try {
        locator.LocateService<IMissing>();
        // FAIL records the failure and returns from the test, so a lookup that does not throw
        // cannot pass unnoticed.
        FAIL() << "located an unregistered service";
    } catch (const ServiceNotRegistered& e) {
        // The message carries the type's full name with its namespace, so moving or renaming
        // IMissing changes the expected text.
        EXPECT_STREQ(e.what(), "service_locator_test::IMissing 未注册！");
    }
}

}  // namespace service_locator_test
