#pragma once
// The behaviours that content places to decide when strategy scripts run:
// - ZurStrategyCrontabBehaviour: whenever its six-field schedule matches, with the query
//   pairs of its `url` as input;
// - ZurStrategyOnActBehaviour: whenever the act `actName` is raised with data, with the input
//   {"act": name, "data": data};
// - ZurStrategyPreloadBehaviour: never; it makes its script ready early, and again once the
//   content catalogs have loaded;
// - ZurStrategyRouterBehaviour: for every request under its alias whose rest ends in ".lua",
//   the script `baseUrl` + rest with the request's data, answering the request.
// Fields are read when the behaviour starts (the router's alias when it awakes). Each finds the
// strategy service as the first IStrategyService under the bootstrap root. Main thread only.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/component/i_router.h"
#include "core/component/router_behaviour.h"
#include "core/logic/object.h"
#include "core/schedule/ruvel_crontab_script.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "modules/context/i_zur_context.h"
#include "modules/strategy/zur_strategy_interface.h"

namespace ZurStrategy {

namespace detail {

// The service a behaviour found, kept while it lives.
class KeptStrategyService {
public:
    ZurStrategyInterface::IStrategyService* Get();

private:
    engine::Ref<engine::Component> owner_;
    ZurStrategyInterface::IStrategyService* service_ = nullptr;
};

// The first failure of a behaviour is logged as an exception, later ones as error lines.
void LogRunFailure(bool& hasException, const std::string& who, const std::exception_ptr& failure);

}  // namespace detail

class ZurStrategyCrontabBehaviour : public RuvelCrontabScript {
public:
    std::string url;

protected:
    void Start() override;
    engine::Routine OnExec() override;

private:
    static engine::Routine Run(engine::Ref<ZurStrategyCrontabBehaviour> self);

    std::string _inputName;
    Logic::Object _inputData;
    detail::KeptStrategyService _service;
    bool _hasException = false;
};

class ZurStrategyOnActBehaviour : public engine::Behaviour {
public:
    std::string actName;
    std::string url;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine OnAction(engine::Ref<ZurStrategyOnActBehaviour> self,
                                    std::shared_ptr<Zur::IZurContext> ctx, std::string act,
                                    Logic::Object data);

    std::function<void()> _cancelable;
    std::string _inputName;
    detail::KeptStrategyService _service;
    bool _hasException = false;
};

class ZurStrategyPreloadBehaviour : public engine::Behaviour {
public:
    std::string url;

    // Ready, the catalogs' load, the text's refresh, Ready again; failures are logged.
    static engine::Routine StartUpdate(ZurStrategyInterface::IStrategyService* service,
                                       std::string inputName);

protected:
    void Start() override;
};

class ZurStrategyRouterBehaviour : public RouterCore::RouterBehaviour {
public:
    static constexpr const char* NoServiceMessage = "not found IStrategyService";
    std::string baseUrl;

protected:
    void OnRouter(RouterCore::IRouter& router) override;

private:
    static engine::Routine OnExec(engine::Ref<ZurStrategyRouterBehaviour> self,
                                  std::shared_ptr<Zur::IZurContext> ctx, std::string uri, Logic::Object data,
                                  RouterCore::ResultCallback onResult);

    detail::KeptStrategyService _service;
};

}  // namespace ZurStrategy
