#pragma once
// What the requests facade asks of the activities (and, through their team hook, of teams).
// The activity framework comes later and installs its own; until then no activity limits a
// purchase and the player has no team name.
//
//   IActivityQueries::SetInstance(std::make_shared<MyActivityManager>());
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace Corvane::ServerData::Requests::ActivityRelated {

class IActivityQueries {
public:
    virtual ~IActivityQueries() = default;

    // An activity's condition for selling a product.
    virtual void RegisterActivityCanBuyCheck(const std::string& /*productId*/,
                                             std::function<bool()> /*check*/) {}
    // Whether the activities let the product be bought now.
    virtual bool CanBuy(const std::string& /*productId*/) { return true; }
    // The player's name in the team user service; empty when there is none.
    virtual std::string GetSelfName() { return {}; }

    static IActivityQueries& Instance();
    // Null puts the silent one back.
    static void SetInstance(std::shared_ptr<IActivityQueries> queries);
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated
