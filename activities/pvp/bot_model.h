#pragma once
// The simulated opponents' score model, shared by the client races' bots, the ranking bots of
// the on-device events and the bot data module: a bot's score grows at one of four speeds,
// picked from whether the bot is ahead of the player and whether the player's level cost has
// reached the bot's target; the target and speed are tuned by the host's dynamic parameters
// (n, target factor, speed factor), read once per update, and by the race's difficulty.
//
//   BotScoreModel model(row.Speeds(), difficulty, TileProvider::GetDynamicParam(activityId));
//   score = model.Advance(score, minutes, botAhead, model.UserReachedTarget(userCost));
//
// Time is counted in whole steps of the update interval plus one rest, each picking its speed
// from the score reached so far. The display users of the bots come from one pool of three
// groups (fresh named users, fresh unnamed ones, users given out before), each shuffled.
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ActivityCore::PVP::Bot {

struct BotSpeeds {
    std::int32_t targetCost = 0;
    float normalV = 0;
    float quickV = 0;
    float verySlowV = 0;
    float slowV = 0;
};

struct DynamicParam {
    std::int32_t n = 0;
    float targetFactor = 1;
    float speedFactor = 1;
    static DynamicParam Of(const std::tuple<std::int32_t, float, float>& triple) {
        return {std::get<0>(triple), std::get<1>(triple), std::get<2>(triple)};
    }
};

// The speed table: ahead below target normalV, ahead at or above verySlowV, not ahead below
// target quickV, not ahead at or above slowV.
float OriginalSpeed(const BotSpeeds& speeds, bool botAhead, bool userReachedTarget);

// `value` multiplied `n` times by `factor` (unchanged for n <= 0).
float ApplyTimes(float value, float factor, std::int32_t n);

class BotScoreModel {
public:
    BotScoreModel(const BotSpeeds& speeds, float difficulty, const DynamicParam& tuning);

    float TargetCost() const { return _targetCost; }
    bool UserReachedTarget(std::int32_t userCost) const {
        return static_cast<float>(userCost) >= _targetCost;
    }
    // The tuned speed per time unit.
    float Speed(bool botAhead, bool userReachedTarget) const;
    // The score after `time` units at the speed the table gives, in double precision.
    float Advance(float score, double time, bool botAhead, bool userReachedTarget) const;

private:
    BotSpeeds _speeds;
    DynamicParam _tuning;
    float _targetCost;
};

// Whole steps of `interval` in `elapsed`, and what is left; no step and no rest for an interval
// of 0 or less.
struct StepPlan {
    std::int64_t steps = 0;
    double rest = 0;
};
StepPlan PlanSteps(double elapsed, double interval);

// The difficulty for the `join`-th race: the first list's entry while join is within it, then
// the second list in a cycle. 1 without a first list, without (or with an empty) second list
// once past the first, and for a join count below 1.
float DifficultyFromLists(const std::vector<float>* firstN, const std::vector<float>* random,
                          std::int32_t join);

// The shared shuffle: while n > 1, pick p in [0, n), decrease n, swap p and n.
template <class T, class Generator>
void Shuffle(std::vector<T>& list, Generator& random) {
    std::size_t n = list.size();
    while (n > 1) {
        std::uniform_int_distribution<std::size_t> pick(0, n - 1);
        const std::size_t p = pick(random);
        --n;
        std::swap(list[p], list[n]);
    }
}

// The candidates for display users, in the order they are handed out.
template <class User, class Generator>
std::vector<User> DisplayUserPool(const std::vector<User>& users, const std::set<std::string>& oldIds,
                                  const std::function<std::string(const User&)>& idOf,
                                  const std::function<std::string(const User&)>& nameOf, Generator& random) {
    std::vector<User> named, unnamed, used;
    for (const User& user : users) {
        if (oldIds.count(idOf(user))) {
            used.push_back(user);
            continue;
        }
        const std::string name = nameOf(user);
        if (name.empty() || name.rfind("Player_", 0) == 0)
            unnamed.push_back(user);
        else
            named.push_back(user);
    }
    Shuffle(named, random);
    Shuffle(unnamed, random);
    Shuffle(used, random);
    named.insert(named.end(), unnamed.begin(), unnamed.end());
    named.insert(named.end(), used.begin(), used.end());
    return named;
}

// Names drawn without repeats from a copy of the host's names; an exhausted copy starts over
// (names may then repeat), an empty list gives the fallback.
class NamePool {
public:
    explicit NamePool(std::vector<std::string> names) : _all(std::move(names)), _left(_all) {}
    std::string Draw(const std::string& fallback);

private:
    std::vector<std::string> _all;
    std::vector<std::string> _left;
};

// The process-wide generator of the shuffles (default seed).
std::mt19937& SharedRandom();

}  // namespace ActivityCore::PVP::Bot
