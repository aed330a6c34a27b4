/*
 * Declares what each timed-event module can ask of its configuration and gives every question a
 * neutral answer. A config overrides the questions it can answer, and the rest fall through to
 * zero, false, an empty list or no value, with Top as the icon place. The paired default component
 * adds nothing of its own, and App joins interface, default component and module name into one
 * type. Shared currency and event values are inherited virtually, so a class that reaches such a
 * base by several paths holds it once.
 */
#pragma once
// The config interfaces of the timed-event modules, as their interface packages declare them,
// each with the package's default config component and App. A default config answers zeros
// and nothing: its values are set outside the program, and the game's own configs (the
// TileZur... components under the bootstrap root) stand in front of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "modules/app/interface_app.h"
#include "modules/configs/interfaces/activity_icon_location.h"

namespace Zur {

// The token an event collects, as its views show it.
class IActivityCurrencyConfig {
public:
    // Virtual, so that deleting a config through this interface also runs the derived destructor,
    // which may have shared rows to release.
    virtual ~IActivityCurrencyConfig() = default;
    // Not pure: a config that leaves this out still compiles and answers 0, so a forgotten
    // override shows only at run time.
    virtual std::int32_t CurrencyType() const { return 0; }
    virtual std::int32_t CurrencyId() const { return 0; }
    // The name is handed over as a number, such as the flower festival's 100136, not as text.
    virtual std::int32_t CurrencyName() const { return 0; }
    // Panel order in the two steps of the remain view, lower first.
    virtual std::int32_t RemainStep1Priority() const { return 0; }
    // Asked separately from step 1, so a panel can change its place between the steps: the
    // ViziReruv config gives 2 there and 0 here.
    virtual std::int32_t RemainStep2Priority() const { return 0; }
};

// The ten values of the cup, treasure, pass and quest modules.
class IActivityEventConfig : public virtual IActivityCurrencyConfig {
public:
    // ActivityEventConfig answers with the activity type it was constructed with, so id and type
    // are the same number there.
    virtual std::int32_t ActivityId() const { return 0; }
    // The enum has no member for 0, so the default is Top, which is 1. A caller cannot tell an
    // unset place from a chosen Top.
    virtual ActivityIconLocation IconLocation() const { return ActivityIconLocation::Top; }
    // Null without an activity row.
    virtual std::optional<std::string> UiType() const { return std::nullopt; }
    // An event whose config does not override this reads as not enabled.
    virtual bool Enabled() const { return false; }
    // ActivityEventConfig returns the row's flag, and false when the row is missing, so false can
    // have either cause.
    virtual bool ResLocation() const { return false; }
};

}  // namespace Zur

namespace ZurActivityFlowerFestivalInterface {
namespace Gen {
// Empty, but a type of its own rather than an alias, so one event's config cannot be passed where
// another's is expected although both answer the same ten questions.
class IZurActivityFlowerFestivalInterfaceConfig : public virtual Zur::IActivityEventConfig {};
}  // namespace Gen
// The interface leaves no function pure, so this class can be created as it stands.
class ZurActivityFlowerFestivalInterfaceConfig : public engine::Component,
                                                 public Gen::IZurActivityFlowerFestivalInterfaceConfig {};
// A named array because a string literal cannot be a template argument. Being inline, it has one
// address in the whole program, so App is the same type in each file that includes this header.
inline constexpr char ModuleName[] = "zur.activity.flower.festival.interface";
using App = Zur::InterfaceApp<Gen::IZurActivityFlowerFestivalInterfaceConfig,
                              ZurActivityFlowerFestivalInterfaceConfig, ModuleName>;
}  // namespace ZurActivityFlowerFestivalInterface

namespace ZurActivityGoldenCupInterface {
namespace Gen {
class IZurActivityGoldenCupInterfaceConfig : public virtual Zur::IActivityEventConfig {};
}  // namespace Gen
class ZurActivityGoldenCupInterfaceConfig : public engine::Component,
                                            public Gen::IZurActivityGoldenCupInterfaceConfig {};
// The identifier ModuleName recurs in each module's namespace, so an App has to be declared inside
// its own namespace to pick up the right text.
inline constexpr char ModuleName[] = "zur.activity.golden.cup.interface";
using App = Zur::InterfaceApp<Gen::IZurActivityGoldenCupInterfaceConfig, ZurActivityGoldenCupInterfaceConfig,
                              ModuleName>;
}  // namespace ZurActivityGoldenCupInterface

namespace ZurActivityGoldenTreasureInterface {
namespace Gen {
// ActivityEventConfig is instantiated over this interface and marks its functions override, so
// changing a signature in the shared base breaks the build there rather than silently leaving the
// default in force.
class IZurActivityGoldenTreasureInterfaceConfig : public virtual Zur::IActivityEventConfig {};
}  // namespace Gen
// The package's component and app are the contests' own (activities/contests/treasure).
inline constexpr char ModuleName[] = "zur.activity.golden.treasure.interface";
}  // namespace ZurActivityGoldenTreasureInterface

namespace ZurActivityViziReruvInterface {
namespace Gen {
class IZurActivityViziReruvInterfaceConfig : public virtual Zur::IActivityEventConfig {};
}  // namespace Gen
class ZurActivityViziReruvInterfaceConfig : public engine::Component,
                                            public Gen::IZurActivityViziReruvInterfaceConfig {};
// The text does not follow the namespace's name, so search for both when tracing this module.
inline constexpr char ModuleName[] = "zur.activity.lava.quest.interface";
using App = Zur::InterfaceApp<Gen::IZurActivityViziReruvInterfaceConfig, ZurActivityViziReruvInterfaceConfig,
                              ModuleName>;
}  // namespace ZurActivityViziReruvInterface

namespace ZurActivityDuzeVezuInterface {
namespace Gen {
class IZurActivityDuzeVezuInterfaceConfig : public virtual Zur::IActivityEventConfig {};
}  // namespace Gen
class ZurActivityDuzeVezuInterfaceConfig : public engine::Component,
                                           public Gen::IZurActivityDuzeVezuInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.activity.tile.pass.interface";
using App = Zur::InterfaceApp<Gen::IZurActivityDuzeVezuInterfaceConfig, ZurActivityDuzeVezuInterfaceConfig,
                              ModuleName>;
}  // namespace ZurActivityDuzeVezuInterface

namespace ZurActivitySpaceRaceInterface {
namespace Gen {
// Carries currency values only. A config for it cannot build on ActivityEventConfig, whose
// overrides of ActivityId, Enabled and the like would find nothing to override.
class IZurActivitySpaceRaceInterfaceConfig : public virtual Zur::IActivityCurrencyConfig {};
}  // namespace Gen
class ZurActivitySpaceRaceInterfaceConfig : public engine::Component,
                                            public Gen::IZurActivitySpaceRaceInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.activity.space.race.interface";
using App = Zur::InterfaceApp<Gen::IZurActivitySpaceRaceInterfaceConfig, ZurActivitySpaceRaceInterfaceConfig,
                              ModuleName>;
}  // namespace ZurActivitySpaceRaceInterface

namespace ZurActivityEndlessRichesInterface {
namespace Gen {
// Derives from neither shared interface and declares its event values itself, so code that takes
// an IActivityEventConfig does not accept it.
class IZurActivityEndlessRichesInterfaceConfig {
public:
    // Needed here because no base supplies a virtual destructor.
    virtual ~IZurActivityEndlessRichesInterfaceConfig() = default;
    virtual bool PopupSwitch() const { return false; }
    virtual std::int32_t ActivityId() const { return 0; }
    virtual bool Enabled() const { return false; }
    virtual Zur::ActivityIconLocation IconLocation() const { return Zur::ActivityIconLocation::Top; }
    // No value differs from an empty string; test the optional before reading it.
    virtual std::optional<std::string> UiType() const { return std::nullopt; }
    // Returned by value: the caller owns the list, and each call makes a new one, so keep the
    // result when looping over it.
    virtual std::vector<std::string> ProductIds() const { return {}; }
};
}  // namespace Gen
class ZurActivityEndlessRichesInterfaceConfig : public engine::Component,
                                                public Gen::IZurActivityEndlessRichesInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.activity.endless.riches.interface";
using App = Zur::InterfaceApp<Gen::IZurActivityEndlessRichesInterfaceConfig,
                              ZurActivityEndlessRichesInterfaceConfig, ModuleName>;
}  // namespace ZurActivityEndlessRichesInterface

namespace ZurActivityPiggyBankInterface {
namespace Gen {
// Another stand-alone interface: a change to the shared event values does not reach the functions
// of the same name here.
class IZurActivityPiggyBankInterfaceConfig {
public:
    virtual ~IZurActivityPiggyBankInterfaceConfig() = default;
    virtual bool LoopSwitch() const { return false; }
    virtual std::int32_t ActivityId() const { return 0; }
    virtual bool Enabled() const { return false; }
    virtual Zur::ActivityIconLocation IconLocation() const { return Zur::ActivityIconLocation::Top; }
    virtual std::int32_t IconPriority() const { return 0; }
    virtual std::optional<std::string> UiType() const { return std::nullopt; }
    // This and the next two lists are each empty by default, and nothing here ties their lengths
    // together, so check each one's size before indexing.
    virtual std::vector<std::int32_t> OpenCounts() const { return {}; }
    virtual std::vector<std::int32_t> FullCounts() const { return {}; }
    virtual std::vector<std::int32_t> LevelCountCollects() const { return {}; }
    // A 0 can be a real count or an unanswered question; the type does not tell them apart, as the
    // optional of ProductId does.
    virtual std::int32_t OldNowCoinCount() const { return 0; }
    virtual std::int32_t OldBuyCount() const { return 0; }
    virtual std::optional<std::string> ProductId() const { return std::nullopt; }
    virtual std::int32_t TagId() const { return 0; }
    // Text, not an amount to calculate with, and no value is not the same as a price of zero.
    virtual std::optional<std::string> Price() const { return std::nullopt; }
};
}  // namespace Gen
class ZurActivityPiggyBankInterfaceConfig : public engine::Component,
                                            public Gen::IZurActivityPiggyBankInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.activity.piggy.bank.interface";
using App = Zur::InterfaceApp<Gen::IZurActivityPiggyBankInterfaceConfig, ZurActivityPiggyBankInterfaceConfig,
                              ModuleName>;
}  // namespace ZurActivityPiggyBankInterface

namespace ZurActivityZodidAzodadevInterface {
namespace Gen {
// Takes the currency values from the shared base but declares the event values again, as it does
// not derive from IActivityEventConfig.
class IZurActivityZodidAzodadevInterfaceConfig : public virtual Zur::IActivityCurrencyConfig {
public:
    virtual std::int32_t ActivityId() const { return 0; }
    virtual std::optional<std::string> Name() const { return std::nullopt; }
    virtual bool Enabled() const { return false; }
    // The return type is an alias of ActivityIconLocation, so an override written with either name
    // matches.
    virtual Zur::ArtTileHomeActivityLocation IconLocation() const {
        return Zur::ArtTileHomeActivityLocation::Top;
    }
    virtual std::int32_t IconPriority() const { return 0; }
    virtual std::optional<std::string> UiType() const { return std::nullopt; }
    virtual std::int32_t TargetLevel() const { return 0; }
    // Handed over as text rather than as a Reward record, with no value kept apart from an empty
    // text.
    virtual std::optional<std::string> RewardStr() const { return std::nullopt; }
};
}  // namespace Gen
class ZurActivityZodidAzodadevInterfaceConfig : public engine::Component,
                                                public Gen::IZurActivityZodidAzodadevInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.activity.props.carnival.interface";
using App = Zur::InterfaceApp<Gen::IZurActivityZodidAzodadevInterfaceConfig,
                              ZurActivityZodidAzodadevInterfaceConfig, ModuleName>;
}  // namespace ZurActivityZodidAzodadevInterface

namespace ZurActivityDivozAdudozInterface {
// The numbers have initial values, so a record filled only in part holds zeros and not
// indeterminate values.
struct ItemData {
    std::string AssetList;
    std::string Name;
    std::int32_t Requirement = 0;
    std::int32_t TaskIndex = 0;
    std::int32_t Id = 0;
};
namespace Gen {
class IZurActivityDivozAdudozInterfaceConfig : public virtual Zur::IActivityCurrencyConfig {
public:
    virtual std::int32_t ActivityId() const { return 0; }
    virtual bool Enabled() const { return false; }
    virtual Zur::ArtTileHomeActivityLocation IconLocation() const {
        return Zur::ArtTileHomeActivityLocation::Top;
    }
    virtual std::int32_t IconPriority() const { return 0; }
    // No list unless one was given.
    virtual std::optional<std::vector<ItemData>> Items() const { return std::nullopt; }
    virtual std::optional<std::string> Name() const { return std::nullopt; }
    virtual std::int32_t FailStrategy() const { return 0; }
    // Separate from FinishedPopupSwitch: both are off by default, and overriding one leaves the
    // other off.
    virtual bool ProgressChangedPopupSwitch() const { return false; }
    virtual bool FinishedPopupSwitch() const { return false; }
};
}  // namespace Gen
class ZurActivityDivozAdudozInterfaceConfig : public engine::Component,
                                              public Gen::IZurActivityDivozAdudozInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.activity.vivud.oredaz.interface";
using App = Zur::InterfaceApp<Gen::IZurActivityDivozAdudozInterfaceConfig,
                              ZurActivityDivozAdudozInterfaceConfig, ModuleName>;
}  // namespace ZurActivityDivozAdudozInterface

namespace ZurActivityDivoVaruvInterface {
// The strings run Name, then AssetList, while ItemData has AssetList first. Swapped strings still
// compile in a positional initialiser, so mind the order when moving code between the two.
struct PvpRewardData {
    std::int32_t Id = 0;
    std::string Name;
    std::string AssetList;
    std::int32_t ActivityType = 0;
    std::int32_t TaskIndex = 0;
    std::int32_t Rank = 0;
};
namespace Gen {
// Has no currency values and no ActivityId; the activity's number is asked for as ActivityType.
class IZurActivityDivoVaruvInterfaceConfig {
public:
    virtual ~IZurActivityDivoVaruvInterfaceConfig() = default;
    // A plain string, so a missing name and an empty one look alike. UiType below behaves the same
    // way, unlike the optional UiType of the other interfaces.
    virtual std::string ActivityName() const { return {}; }
    virtual std::int32_t ActivityType() const { return 0; }
    virtual std::int32_t StartLevel() const { return 0; }
    // Independent of Enabled: each is false until overridden, and neither default looks at the
    // other.
    virtual bool ActivitySwitch() const { return false; }
    virtual bool Enabled() const { return false; }
    virtual Zur::ArtTileHomeActivityLocation IconLocation() const {
        return Zur::ArtTileHomeActivityLocation::Top;
    }
    virtual std::int32_t IconPriority() const { return 0; }
    virtual std::string UiType() const { return {}; }
    // Null when not configured.
    virtual std::optional<std::vector<std::int32_t>> PvpRatioConfig() const { return std::nullopt; }
    // An empty list is the only sign of no items here, while PvpRatioConfig can tell an absent
    // list from an empty one.
    virtual std::vector<PvpRewardData> PvpItems() const { return {}; }
    virtual std::vector<std::int32_t> LevelCountCollects() const { return {}; }
    virtual bool PvpEffectSwitch() const { return false; }
};
}  // namespace Gen
class ZurActivityDivoVaruvInterfaceConfig : public engine::Component,
                                            public Gen::IZurActivityDivoVaruvInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.activity.ball.blitz.interface";
using App = Zur::InterfaceApp<Gen::IZurActivityDivoVaruvInterfaceConfig, ZurActivityDivoVaruvInterfaceConfig,
                              ModuleName>;
}  // namespace ZurActivityDivoVaruvInterface
