/*
 * Reads the level tuning from a JSON file over the built-in defaults. Parse is strict and throws
 * on a bad value, while Load catches that, logs it and returns plain defaults, so a caller of Load
 * gets a usable set even when the file is missing or malformed.
 */
#include "pull_pins/runtime/pull_pins_game_params.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/app_paths.h"
#include "engine/log.h"

namespace ArtPullPins::Raw {

namespace {

using engine::tween::Ease;

// Names are matched exactly, case included, so "outquad" is refused. An ease missing from this
// table cannot be used in the file.
const std::pair<const char*, Ease> kEases[] = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},   {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
};

}  // namespace

PullPinsGameParams PullPinsGameParams::Parse(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so
    // broken JSON and a top-level array end in the same throw.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) throw std::invalid_argument("PullPinsGameParams: not a JSON object");
    PullPinsGameParams p;
    auto number = [&](const char* name, float& out) {
        auto it = doc.find(name);
        // An absent key keeps its default, but a key that is present must hold a number: null or
        // "0.5" in quotes throws.
        if (it == doc.end()) return;
        if (!it->is_number())
            throw std::invalid_argument(std::string("PullPinsGameParams: ") + name + " is not a number");
        out = it->get<float>();
    };
    auto ease = [&](const char* name, Ease& out) {
        auto it = doc.find(name);
        if (it == doc.end()) return;
        // A value that is not a string skips the search and falls to the same throw as an unknown
        // name.
        if (it->is_string())
            for (auto& [easeName, value] : kEases)
                if (it->get<std::string>() == easeName) {
                    out = value;
                    return;
                }
        throw std::invalid_argument(std::string("PullPinsGameParams: ") + name + " is not a known ease");
    };
    number("generateTime", p.generateTime);
    number("woodBoardMoveTime", p.woodBoardMoveTime);
    ease("woodBoardMoveEase", p.woodBoardMoveEase);
    number("woodBoardFloatAmplitude", p.woodBoardFloatAmplitude);
    number("woodBoardFloatTime", p.woodBoardFloatTime);
    number("pinMoveTime", p.pinMoveTime);
    number("pinMoveLength", p.pinMoveLength);
    ease("pinMoveEase", p.pinMoveEase);
    number("pinShakeLength", p.pinShakeLength);
    number("pinShakeTime", p.pinShakeTime);
    number("highlightGuideTime", p.highlightGuideTime);
    number("highlightGuidePlayCount", p.highlightGuidePlayCount);
    number("arrowGuideDelay", p.arrowGuideDelay);
    return p;
}

PullPinsGameParams PullPinsGameParams::Load() {
    const auto file = engine::AppPaths::ContentPath() / "PullPins" / (std::string(AssetName) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("PullPinsGameParams: no asset at " + file.string() + ", using the defaults");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // All or nothing: a file with a good pinMoveTime and an unknown pinMoveEase loses both,
        // because the half-filled set is dropped with the exception.
        return Parse(text.str());
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(e.what()) + ", using the defaults");
        return {};
    }
}

}  // namespace ArtPullPins::Raw
