#pragma once
// The names of the card module's screen events.
namespace ZurCard::LogicSystem {

struct LogicConst {
    static constexpr const char* EventShowCardListPopup = "EventShowCardListPopup";
    static constexpr const char* EventKeyCardBookId = "cardBookId";
    static constexpr const char* EventKeyOpenFinish = "openFinish";
    static constexpr const char* EventKeyCloseFinish = "closeFinish";
};

}  // namespace ZurCard::LogicSystem
