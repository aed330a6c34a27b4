/*
 * Integers come from one shared state: an injected source answers while set, otherwise a Mersenne
 * Twister does.
 */
#include "engine/random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

struct State {
    std::mt19937 generator{
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    Random::Source source;
};

State& GetState() {
    // Built on the first call, which is when the clock seed is taken.
    static State state;
    return state;
}

}  // namespace

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    auto& state = GetState();
    if (state.source) {
        const std::int32_t value = state.source(min, max);
        // A source that strays out of range must not index past a caller's list.
        return value < min || value >= max ? min : value;
    }
    // The distribution includes both ends, hence max - 1: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<std::int64_t> pick(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<std::int32_t>(pick(state.generator));
}

void Random::InitState(std::uint32_t seed) {
    auto& state = GetState();
    state.generator.seed(seed);
    // A source left in place would keep answering instead of the reseeded generator.
    state.source = nullptr;
}

// Leaves the generator's position alone, so null resumes its sequence, not restarts it.
void Random::SetSource(Source source) {
    GetState().source = std::move(source);
}

}  // namespace engine
