#pragma once
// The events' quit-level reminder plug-ins. At the quit tap each works out, from the level so far,
// what the player would lose (the calculation); the retention popup then asks them for a card
// item (first step) and for a view of a task this level would complete (second step). One family:
// the facts kept, the first-step rule and the second-step view differ per member.
//
//   module->AddComponent<ZurActivityGoldenTreasure::ZurActivityGoldenTreasurePlugin>();
//
// Main thread only; every routine but the second step's view load ends in its first step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "modules/app/calculate/zur_game_calculate_interface.h"
#include "shop/retention/remain_types.h"

namespace ZurTile {
class IZurTileTemp;
}

namespace Corvane::Activities::Contests {

// What the last calculation found.
struct RemainFacts {
    std::int32_t levelProgress = 0;
    std::int32_t collectNum = 0;
    std::int32_t progress = 0;  // requirement of the task this level would complete
    std::optional<std::string> rewardStr;
    std::int32_t index = 0;  // the task's place in the pass
    bool isIap = false;
};

class RemainPlugin : public engine::Behaviour,
                     public ZurGameCalculateInterface::Outlet::IZurGameCalculatePlugin {
public:
    engine::Routine Calculate(Zur::ZurDoneCallback cb, std::shared_ptr<Zur::IZurContext> ctx,
                              ZurGameCalculateInterface::ContextPtr inContext) override;
    const RemainFacts& Facts() const { return facts_; }

    // The retention module's switches and progress limit (off and 0 without its config).
    static bool FirstStepSwitch();
    static bool SecondStepSwitch();
    static std::int32_t ProgressLimit();

protected:
    // Fills the cleared facts from the level; `host` is null without the events' host API.
    virtual void Collect(const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase& level,
                         ZurTile::IZurTileTemp* host, RemainFacts& facts) = 0;
    // The event's item and places, from its module's config (all 0 without one).
    struct Currency {
        std::int32_t type = 0, name = 0, step1Priority = 0, step2Priority = 0;
    };
    virtual Currency Values() const = 0;

    // The event's own item when it has collected some in a level far enough along.
    engine::Routine StepFirst(ArtRemain::ItemsCallback cb, bool ignoreLimits) const;
    enum class RewardView { Treasure, BalloonRise, Pass };
    // Opens the event's view of the task this level would complete.
    engine::Routine StepSecond(ArtRemain::ViewsCallback cb, ArtRemain::OpenContextPtr ctx,
                               engine::Transform* parent, const char* address, RewardView kind) const;
    std::int32_t Priority1() const;
    std::int32_t Priority2() const;

    RemainFacts facts_;
};

}  // namespace Corvane::Activities::Contests

namespace ZurActivityGoldenTreasure {
class ZurActivityGoldenTreasurePlugin final : public Corvane::Activities::Contests::RemainPlugin,
                                              public ArtRemain::IArtRemainStepFirstPlugin,
                                              public ArtRemain::IArtRemainStepSecondPlugin {
public:
    engine::Routine ArtRemainStepFirst(ArtRemain::ItemsCallback cb, ArtRemain::OpenContextPtr ctx) override;
    std::int32_t GetStepFirstPriority() const override { return Priority1(); }
    engine::Routine ArtRemainStepSecond(ArtRemain::ViewsCallback cb, ArtRemain::OpenContextPtr ctx,
                                        engine::Transform* parent) override;
    std::int32_t GetStepSecondPriority() const override { return Priority2(); }

protected:
    void Collect(const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase& level,
                 ZurTile::IZurTileTemp* host, Corvane::Activities::Contests::RemainFacts& facts) override;
    Currency Values() const override;
};
}  // namespace ZurActivityGoldenTreasure

namespace ZurActivityBountyTreasure {
class ZurActivityBountyTreasurePlugin final : public Corvane::Activities::Contests::RemainPlugin,
                                              public ArtRemain::IArtRemainStepFirstPlugin,
                                              public ArtRemain::IArtRemainStepSecondPlugin {
public:
    engine::Routine ArtRemainStepFirst(ArtRemain::ItemsCallback cb, ArtRemain::OpenContextPtr ctx) override;
    std::int32_t GetStepFirstPriority() const override { return Priority1(); }
    engine::Routine ArtRemainStepSecond(ArtRemain::ViewsCallback cb, ArtRemain::OpenContextPtr ctx,
                                        engine::Transform* parent) override;
    std::int32_t GetStepSecondPriority() const override { return Priority2(); }

protected:
    void Collect(const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase& level,
                 ZurTile::IZurTileTemp* host, Corvane::Activities::Contests::RemainFacts& facts) override;
    Currency Values() const override;
};
}  // namespace ZurActivityBountyTreasure

namespace ZurActivityFlowerFestival {
class ZurActivityFlowerFestivalPlugin final : public Corvane::Activities::Contests::RemainPlugin,
                                              public ArtRemain::IArtRemainStepFirstPlugin {
public:
    engine::Routine ArtRemainStepFirst(ArtRemain::ItemsCallback cb, ArtRemain::OpenContextPtr ctx) override;
    std::int32_t GetStepFirstPriority() const override { return Priority1(); }

protected:
    void Collect(const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase& level,
                 ZurTile::IZurTileTemp* host, Corvane::Activities::Contests::RemainFacts& facts) override;
    Currency Values() const override;
};
}  // namespace ZurActivityFlowerFestival

namespace ZurActivityBalloonRise {
// The event's name and its step-two place, set on the module object.
class ZurActivityBalloonRiseInterfaceConfig final : public engine::Component {
public:
    std::int32_t currencyName = 151701;
    std::int32_t remainStep2Priority = 85;
};

class ZurActivityBalloonRisePlugin final : public Corvane::Activities::Contests::RemainPlugin,
                                           public ArtRemain::IArtRemainStepSecondPlugin {
public:
    engine::Routine ArtRemainStepSecond(ArtRemain::ViewsCallback cb, ArtRemain::OpenContextPtr ctx,
                                        engine::Transform* parent) override;
    std::int32_t GetStepSecondPriority() const override;

protected:
    void Collect(const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase& level,
                 ZurTile::IZurTileTemp* host, Corvane::Activities::Contests::RemainFacts& facts) override;
    Currency Values() const override;
};
}  // namespace ZurActivityBalloonRise

namespace ZurActivityDuzeVezu {
class ZurActivityDuzeVezuPlugin final : public Corvane::Activities::Contests::RemainPlugin,
                                        public ArtRemain::IArtRemainStepSecondPlugin {
public:
    engine::Routine ArtRemainStepSecond(ArtRemain::ViewsCallback cb, ArtRemain::OpenContextPtr ctx,
                                        engine::Transform* parent) override;
    std::int32_t GetStepSecondPriority() const override { return 90; }

protected:
    void Collect(const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase& level,
                 ZurTile::IZurTileTemp* host, Corvane::Activities::Contests::RemainFacts& facts) override;
    Currency Values() const override;
};
}  // namespace ZurActivityDuzeVezu

namespace ZurActivityZodidAzodadev {
class ZodidAzodadevRemainPlugin final : public Corvane::Activities::Contests::RemainPlugin,
                                        public ArtRemain::IArtRemainStepFirstPlugin {
public:
    engine::Routine ArtRemainStepFirst(ArtRemain::ItemsCallback cb, ArtRemain::OpenContextPtr ctx) override;
    std::int32_t GetStepFirstPriority() const override { return 1; }

protected:
    void Collect(const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase& level,
                 ZurTile::IZurTileTemp* host, Corvane::Activities::Contests::RemainFacts& facts) override;
    Currency Values() const override;
};
}  // namespace ZurActivityZodidAzodadev

namespace ZurActivityDivozAdudoz {
class DivozAdudozRemainPlugin final : public Corvane::Activities::Contests::RemainPlugin,
                                      public ArtRemain::IArtRemainStepFirstPlugin {
public:
    engine::Routine ArtRemainStepFirst(ArtRemain::ItemsCallback cb, ArtRemain::OpenContextPtr ctx) override;
    std::int32_t GetStepFirstPriority() const override;

protected:
    void Collect(const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase& level,
                 ZurTile::IZurTileTemp* host, Corvane::Activities::Contests::RemainFacts& facts) override;
    Currency Values() const override;
};
}  // namespace ZurActivityDivozAdudoz
