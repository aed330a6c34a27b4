#pragma once
// A logic component and a logic script that record what the page does to them.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "ui_binding/data/data_observer.h"
#include "ui_binding/page_members.h"
#include "ui_binding/ui_page.h"

namespace ui_binding_testing {

class LogicStub : public engine::Component, public Logic::Ui::IUiLogic {
public:
    explicit LogicStub(int id) : id_(id) {}

    int Id() const override { return id_; }
    std::string Name() const override { return GetGameObject()->Name(); }
    std::shared_ptr<Logic::Data::IDataObserver> Data() const override { return tree_; }
    std::shared_ptr<Logic::Ui::IUiPage> Page() const override { return nullptr; }
    void OnSceneActive() override { shown.push_back(true); }
    void OnSceneUnActive() override { shown.push_back(false); }

    std::vector<bool> shown;

private:
    int id_;
    std::shared_ptr<Logic::Data::DataObserver> tree_ = std::make_shared<Logic::Data::DataObserver>();
};

class ScriptStub : public Logic::Ui::IUiLogicScript {
public:
    ScriptStub(int id, std::string name) : id_(id), name_(std::move(name)) {}

    int Id() const override { return id_; }
    std::string Name() const override { return name_; }
    // Ends a frame after it starts, so a caller is seen to wait for it.
    engine::Routine Call(std::shared_ptr<Logic::Pb::IContext>, std::string callText) override {
        calls.push_back(callText);
        co_yield engine::NextFrame;
        ended.push_back(callText);
    }

    std::vector<std::string> calls;
    std::vector<std::string> ended;

private:
    int id_;
    std::string name_;
};

}  // namespace ui_binding_testing
