#pragma once
// The booster pass and the family of booster handlers: the pass checks and spends a use and
// appends its booster model; the booster's own handler appends the models of the effect.
#include <cstdint>
#include <map>
#include <memory>

#include "board/boosters/prop_service.h"
#include "board/core/abstract_handler.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::Handlers {

class PropAbstractClickHandler;

// One handler per booster id. A handler holds the use being run, so each booster pass owner has a
// table of its own: games on different threads never share one.
class PropClickHandlerFactory {
public:
    PropClickHandlerFactory();
    ~PropClickHandlerFactory();
    PropClickHandlerFactory(const PropClickHandlerFactory&) = delete;
    PropClickHandlerFactory& operator=(const PropClickHandlerFactory&) = delete;

    // Null for an id without a handler.
    PropAbstractClickHandler* GetHandler(ServerData::Actions::AssetEnum propType) const;

private:
    std::map<ServerData::Actions::AssetEnum, std::unique_ptr<PropAbstractClickHandler>> handlers_;
};

class PropClickHandler : public AbstractHandler, public IPropClickHandler {
public:
    using AbstractHandler::DoHandle;
    void OnPropClick(ServerData::Actions::AssetEnum propType, ServiceLocator& locator,
                     PropClickResult& result) override;

protected:
    void DoHandle() override;
    virtual bool _canHandle();
    virtual void _propConsume();

    ServerData::Actions::AssetEnum _propType = ServerData::Actions::AssetEnum::none;
    PropClickHandlerFactory handlers_;
};

// The base of every booster handler; its fields are set only while one use runs.
class PropAbstractClickHandler : public AbstractHandler {
public:
    void DoHandlePropClick(ActionModels::TileActionList& actions, ServiceLocator& locator,
                           ServerData::Actions::AssetEnum propType);

protected:
    // The asset table's TargetCount of the booster; 0 without a row.
    std::int32_t GetTargetCount() const;
    std::int32_t Factor() const;

    ServerData::Actions::AssetEnum _propType = ServerData::Actions::AssetEnum::none;
};

namespace Prop {

class PropAddSkillClickHandler final : public PropAbstractClickHandler {
protected:
    void DoHandle() override;
};

class PropUndoClickHandler final : public PropAbstractClickHandler {
public:
    Corvane::Data::TileDataList GetUndoTiles();

protected:
    void DoHandle() override;
};

class PropMagnetoClickHandler final : public PropAbstractClickHandler {
protected:
    void DoHandle() override;
};

// Raises a new tower on an empty place and moves surface tiles into it.
class PropStormClickHandler final : public PropAbstractClickHandler {
protected:
    void DoHandle() override;
};

// Tray tiles to the staging columns, the last tile first.
class PropSpringClickHandler : public PropAbstractClickHandler {
protected:
    void DoHandle() override;
    void MoveFromEnd(std::int32_t count);
};

class PropBagSpringClickHandler final : public PropSpringClickHandler {};

class PropPropellerClickHandler final : public PropAbstractClickHandler {
protected:
    void DoHandle() override;
};

class PropBagExpansionOneClickHandler final : public PropAbstractClickHandler {
public:
    explicit PropBagExpansionOneClickHandler(ServerData::Actions::AssetEnum asset) : useAsset(asset) {}
    ServerData::Actions::AssetEnum useAsset;

protected:
    void DoHandle() override;
};

// The new undo and the new crane: from the tray's front when "spring_from_the_front_switch" is on.
class PropPowerBagSpringClickHandler final : public PropSpringClickHandler {
protected:
    void DoHandle() override;
};

class PropBagMagnetoClickHandler final : public PropAbstractClickHandler {
protected:
    void DoHandle() override;
};

}  // namespace Prop
}  // namespace Corvane::GamePlayer::Data::Handlers
