/*
 * Reads animation clips from JSON and samples their curves. Load reads a file and passes its text
 * to Parse, which checks each field through the small readers Number, Tangent and Text and builds
 * the curves with ParseCurve. Errors found on the way are thrown as AnimationDataError, with
 * `source` put in front to tell which file is at fault. A parsed clip is handed out as shared
 * const data, and sampling only reads it. ResolveContentFile stands apart and checks a relative
 * path before joining it to a root.
 */
#include "engine/ui/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine::anim {

namespace {

using nlohmann::json;

// Only a missing key gives the fallback; a key that is present with another type, null included,
// throws.
float Number(const json& j, const char* key, float fallback, const std::string& source) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number()) throw AnimationDataError(source + ": \"" + key + "\" must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) throw AnimationDataError(source + ": \"" + key + "\" must be finite");
    return static_cast<float>(d);
}

// Tangents may be infinite (a stepped key), written as the strings "inf" or "-inf".
float Tangent(const json& j, const char* key, const std::string& source) {
    if (!j.contains(key)) return 0;
    const json& v = j.at(key);
    if (v.is_string()) {
        auto s = v.get<std::string>();
        if (s == "inf") return INFINITY;
        if (s == "-inf") return -INFINITY;
    }
    // Any other text ends up here too and is refused as not a number.
    return Number(j, key, 0, source);
}

// A missing optional text gives an empty string, but one of the wrong type throws even when it is
// optional.
std::string Text(const json& j, const char* key, const std::string& source, bool required) {
    if (!j.contains(key)) {
        if (required) throw AnimationDataError(source + ": \"" + key + "\" is missing");
        return {};
    }
    if (!j.at(key).is_string()) throw AnimationDataError(source + ": \"" + key + "\" must be a text");
    return j.at(key).get<std::string>();
}

AnimationCurve ParseCurve(const json& j, const std::string& where) {
    if (!j.is_array()) throw AnimationDataError(where + ": \"keys\" must be a list");
    std::vector<Keyframe> keys;
    for (const json& k : j) {
        if (!k.is_object()) throw AnimationDataError(where + ": a key must be an object");
        Keyframe key;
        key.time = Number(k, "time", 0, where);
        key.value = Number(k, "value", 0, where);
        key.inTangent = Tangent(k, "inTangent", where);
        key.outTangent = Tangent(k, "outTangent", where);
        // A weight left out becomes one third.
        key.inWeight = Number(k, "inWeight", 1.0f / 3.0f, where);
        key.outWeight = Number(k, "outWeight", 1.0f / 3.0f, where);
        // Checked before it becomes an int: a number far outside would not convert.
        const float modeNumber = Number(k, "weightedMode", 0, where);
        if (!(modeNumber > -1 && modeNumber < 4))
            throw AnimationDataError(where + ": \"weightedMode\" must be 0 to 3");
        const int mode = static_cast<int>(modeNumber);
        key.weightedMode = static_cast<WeightedMode>(mode);
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

}  // namespace

std::filesystem::path ResolveContentFile(const std::filesystem::path& root, std::string_view relative,
                                         const std::string& source) {
    std::filesystem::path rel{std::string(relative)};
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) {
        throw AnimationDataError(source + ": \"" + std::string(relative) +
                                 "\" is not a relative content path");
    }
    // Compared part by part, so a name such as "a..b" passes, while "a/../b" is refused even
    // though it would end up inside. The check looks at the text alone and does not ask whether
    // the file exists.
    for (const auto& part : rel) {
        if (part == "..")
            throw AnimationDataError(source + ": \"" + std::string(relative) +
                                     "\" leaves the content folder");
    }
    return root / rel;
}

std::shared_ptr<const AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& source) {
    // With exceptions switched off, bad JSON comes back as a discarded value, which lets the error
    // below name the source.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) throw AnimationDataError(source + ": not valid JSON");
    if (!j.is_object()) throw AnimationDataError(source + ": a clip must be a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = Text(j, "name", source, true);
    clip->length = Number(j, "length", 0, source);
    // Read and checked before the events, whose times are measured against it. A length above 0
    // also keeps the division in the sampling methods valid.
    if (!(clip->length > 0)) throw AnimationDataError(source + ": \"length\" must be above 0");
    if (j.contains("loop")) {
        if (!j.at("loop").is_boolean()) throw AnimationDataError(source + ": \"loop\" must be true or false");
        clip->loop = j.at("loop").get<bool>();
    }
    if (j.contains("events")) {
        if (!j.at("events").is_array()) throw AnimationDataError(source + ": \"events\" must be a list");
        for (const json& e : j.at("events")) {
            if (!e.is_object()) throw AnimationDataError(source + ": an event must be an object");
            AnimationEvent ev;
            ev.time = Number(e, "time", 0, source);
            ev.functionName = Text(e, "function", source, true);
            ev.stringParameter = Text(e, "string", source, false);
            // Both ends are allowed: in a clip of 2 seconds an event may sit at 0 or at exactly 2.
            if (ev.time < 0 || ev.time > clip->length) {
                throw AnimationDataError(source + ": event \"" + ev.functionName +
                                         "\" lies outside the clip");
            }
            clip->events.push_back(std::move(ev));
        }
        // Stable, so events at the same time keep the order they have in the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (j.contains("curves")) {
        if (!j.at("curves").is_array()) throw AnimationDataError(source + ": \"curves\" must be a list");
        for (const json& c : j.at("curves")) {
            if (!c.is_object()) throw AnimationDataError(source + ": a curve must be an object");
            PropertyCurve pc;
            pc.property = Text(c, "property", source, true);
            // A curve without "keys" is accepted and gets an empty key list. The property name is
            // added to the source, so an error in a key tells which curve it belongs to.
            pc.curve = ParseCurve(c.contains("keys") ? c.at("keys") : json::array(),
                                  source + " (" + pc.property + ")");
            clip->curves.push_back(std::move(pc));
        }
    }
    return clip;
}

// The path itself becomes the source named in Parse's errors.
std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AnimationDataError(file.string() + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string());
}

void AnimationClip::SampleAnimation(float time,
                                    const std::function<void(const std::string&, float)>& apply) const {
    // Floor wraps negative times forward as well: with a length of 2, time 5 becomes 1 and -0.5
    // becomes 1.5, while exactly 2 becomes 0. The length is tested again because the fields are
    // public and a clip need not come from Parse. Without looping the time goes to the curves
    // unchanged.
    if (loop && length > 0) time -= length * std::floor(time / length);
    for (const auto& c : curves) apply(c.property, c.curve.Evaluate(time));
}

float AnimationClip::Sample(std::string_view property, float time, float fallback) const {
    // Must wrap exactly as SampleAnimation does, or the two would disagree on the same clip and
    // time.
    if (loop && length > 0) time -= length * std::floor(time / length);
    for (const auto& c : curves) {
        // The first curve with the name wins, whereas SampleAnimation reports each curve in turn,
        // duplicates included.
        if (c.property == property) return c.curve.Evaluate(time);
    }
    return fallback;
}

}  // namespace engine::anim
