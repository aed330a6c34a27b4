#pragma once
// The controller of the card tab's page, made by the card module's logic entry: it opens the book
// list inside the page and runs it while the page lives.
namespace engine {
class GameObject;
}

namespace ZurCard::LogicSystem {

class ICardTabController {
public:
    virtual ~ICardTabController() = default;
    virtual void InitCardTabView(engine::GameObject* parent) = 0;
    virtual void WillAppear() = 0;
    virtual void DidAppear() = 0;
    virtual void WillDisappear() = 0;
    virtual void DidDisappear() = 0;
    virtual void Close() = 0;
};

}  // namespace ZurCard::LogicSystem
