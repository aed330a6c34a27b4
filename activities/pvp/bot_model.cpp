/*
 * Computes bot scores from tuned speeds and elapsed time, with helpers for step planning,
 * difficulty choice and name drawing. The constructor fixes the tuned target once, while the speed
 * is tuned afresh on each Advance. The model stores no score: the caller passes the current one in
 * and keeps the result for the next step.
 */
#include "activities/pvp/bot_model.h"

#include <chrono>
#include <cmath>

namespace ActivityCore::PVP::Bot {

float OriginalSpeed(const BotSpeeds& speeds, bool botAhead, bool userReachedTarget) {
    if (botAhead) return userReachedTarget ? speeds.verySlowV : speeds.normalV;
    return userReachedTarget ? speeds.slowV : speeds.quickV;
}

float ApplyTimes(float value, float factor, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) value *= factor;
    return value;
}

// Tuning compounds before difficulty scales it: cost 100, factor 1.5, n 2 and difficulty 2 give
// 100 * 1.5 * 1.5 * 2 = 450.
BotScoreModel::BotScoreModel(const BotSpeeds& speeds, float difficulty, const DynamicParam& tuning)
    : _speeds(speeds),
      _tuning(tuning),
      _targetCost(ApplyTimes(static_cast<float>(speeds.targetCost), tuning.targetFactor, tuning.n) *
                  difficulty) {}

float BotScoreModel::Speed(bool botAhead, bool userReachedTarget) const {
    return ApplyTimes(OriginalSpeed(_speeds, botAhead, userReachedTarget), _tuning.speedFactor, _tuning.n);
}

float BotScoreModel::Advance(float score, double time, bool botAhead, bool userReachedTarget) const {
    return static_cast<float>(static_cast<double>(score) +
                              static_cast<double>(Speed(botAhead, userReachedTarget)) * time);
}

StepPlan PlanSteps(double elapsed, double interval) {
    // Written as negations so that NaN is turned away too; it would slip past a plain "<= 0" test.
    if (!(interval > 0) || !(elapsed > 0)) return {};
    const double steps = std::floor(elapsed / interval);
    return {static_cast<std::int64_t>(steps), std::fmod(elapsed, interval)};
}

float DifficultyFromLists(const std::vector<float>* firstN, const std::vector<float>* random,
                          std::int32_t join) {
    if (!firstN || join < 1) return 1;
    const auto first = static_cast<std::int64_t>(firstN->size());
    if (join <= first) return (*firstN)[static_cast<std::size_t>(join - 1)];
    if (!random || random->empty()) return 1;
    const auto count = static_cast<std::int64_t>(random->size());
    // With 3 first entries and 2 random ones, join 4 reads index 0, join 5 index 1 and join 6
    // index 0 again.
    return (*random)[static_cast<std::size_t>((join - first - 1) % count)];
}

std::string NamePool::Draw(const std::string& fallback) {
    if (_all.empty()) return fallback;
    if (_left.empty()) _left = _all;
    // A fresh time-seeded generator per draw.
    std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The bounds are inclusive, and the checks above leave at least one name, so size - 1 cannot
    // wrap.
    std::uniform_int_distribution<std::size_t> pick(0, _left.size() - 1);
    const std::size_t at = pick(random);
    std::string name = std::move(_left[at]);
    _left.erase(_left.begin() + static_cast<std::ptrdiff_t>(at));
    return name;
}

std::mt19937& SharedRandom() {
    static std::mt19937 random;
    return random;
}

}  // namespace ActivityCore::PVP::Bot
