/*
 * Turns the JSON text of an animator controller into a checked, read-only object that Animator
 * runs. Load and LoadContent find and read the file, and Parse does the building: parameters
 * first, then layer by layer the states with their clips, the default state and last the
 * transitions. That order matters, because a transition is checked against the triggers, flags and
 * states already read. The first fault found here ends the parse with an AnimationDataError naming
 * the place, so no half-built controller is returned.
 */
#include "engine/ui/anim/animator_controller.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app_paths.h"
#include "engine/ui/anim/string_hash.h"

namespace engine::anim {

namespace {

using nlohmann::json;

// Looks up one key and checks its type. The result points into j and lives only as long as it. An
// absent optional key gives null, while a key present with the wrong type, JSON null included,
// throws even when it is optional.
const json* Field(const json& j, const char* key, json::value_t type, const std::string& where,
                  bool required) {
    if (!j.contains(key)) {
        if (required) throw AnimationDataError(where + ": \"" + key + "\" is missing");
        return nullptr;
    }
    const json& v = j.at(key);
    // Asking for a float accepts whole numbers too, since the parser gives 1 and 1.0 different
    // types.
    bool ok = type == json::value_t::number_float ? v.is_number() : v.type() == type;
    if (!ok) throw AnimationDataError(where + ": \"" + key + "\" has the wrong type");
    if (v.is_number() && !std::isfinite(v.get<double>()))
        throw AnimationDataError(where + ": \"" + key + "\" must be finite");
    return &v;
}

// An absent optional text and an empty one both come back empty, which callers read as not given.
std::string Str(const json& j, const char* key, const std::string& where, bool required) {
    auto* v = Field(j, key, json::value_t::string, where, required);
    return v ? v->get<std::string>() : std::string();
}

float Num(const json& j, const char* key, float fallback, const std::string& where) {
    auto* v = Field(j, key, json::value_t::number_float, where, false);
    return v ? static_cast<float>(v->get<double>()) : fallback;
}

// The layer must already hold all its states and c its triggers and flags, as names are resolved
// here and the destination is kept as an index.
AnimatorTransition ParseTransition(const json& t, const AnimatorLayer& layer, const AnimatorController& c,
                                   const std::string& where) {
    if (!t.is_object()) throw AnimationDataError(where + ": a transition must be an object");
    AnimatorTransition tr;
    std::string to = Str(t, "to", where, true);
    tr.destination = layer.FindState(StringToHash(to));
    if (tr.destination < 0) throw AnimationDataError(where + ": transition to unknown state \"" + to + "\"");
    tr.trigger = Str(t, "trigger", where, false);
    // The hash is taken for an empty name too, so users test the name for emptiness first.
    tr.triggerHash = StringToHash(tr.trigger);
    if (!tr.trigger.empty() && !c.HasTrigger(tr.triggerHash)) {
        throw AnimationDataError(where + ": unknown trigger \"" + tr.trigger + "\"");
    }
    tr.flag = Str(t, "flag", where, false);
    tr.flagHash = StringToHash(tr.flag);
    if (!tr.flag.empty() && !c.HasFlag(tr.flagHash))
        throw AnimationDataError(where + ": unknown flag \"" + tr.flag + "\"");
    if (auto* v = Field(t, "flagValue", json::value_t::boolean, where, false)) tr.flagValue = v->get<bool>();
    if (auto* v = Field(t, "hasExitTime", json::value_t::boolean, where, false))
        tr.hasExitTime = v->get<bool>();
    tr.exitTime = Num(t, "exitTime", 1, where);
    tr.duration = Num(t, "duration", 0, where);
    tr.offset = Num(t, "offset", 0, where);
    if (tr.duration < 0 || tr.exitTime < 0) throw AnimationDataError(where + ": negative transition time");
    // Without a trigger, a flag or an exit time a transition would fire every frame.
    if (tr.trigger.empty() && tr.flag.empty() && !tr.hasExitTime) {
        throw AnimationDataError(where + ": transition to \"" + to +
                                 "\" needs a trigger or an exit time, or a flag");
    }
    return tr;
}

}  // namespace

// Returns the first match by position. Transitions and running animators keep this index, so the
// order of states must not change after transitions are parsed.
int AnimatorLayer::FindState(std::int32_t hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    }
    return -1;
}

bool AnimatorController::HasTrigger(std::int32_t hash) const {
    for (const auto& t : triggers) {
        if (StringToHash(t) == hash) return true;
    }
    return false;
}

bool AnimatorController::HasFlag(std::int32_t hash) const {
    for (const auto& f : flags) {
        if (StringToHash(f) == hash) return true;
    }
    return false;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    const std::string& source,
                                                                    const std::filesystem::path& clipRoot) {
    // The false argument makes the parser return a discarded value in place of throwing, so the
    // error can name the source.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) throw AnimationDataError(source + ": not valid JSON");
    if (!j.is_object()) throw AnimationDataError(source + ": a controller must be a JSON object");
    auto c = std::make_shared<AnimatorController>();
    c->name = Str(j, "name", source, true);
    if (auto* ps = Field(j, "triggers", json::value_t::array, source, false)) {
        for (const json& p : *ps) {
            if (!p.is_string()) throw AnimationDataError(source + ": a trigger must be a text");
            c->triggers.push_back(p.get<std::string>());
        }
    }
    if (auto* fs = Field(j, "flags", json::value_t::array, source, false)) {
        for (const json& f : *fs) {
            if (!f.is_string()) throw AnimationDataError(source + ": a flag must be a text");
            c->flags.push_back(f.get<std::string>());
        }
    }
    // States that name the same clip share one loaded object within this call.
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    const json* layers = Field(j, "layers", json::value_t::array, source, true);
    if (layers->empty()) throw AnimationDataError(source + ": a controller needs a layer");
    for (const json& l : *layers) {
        if (!l.is_object()) throw AnimationDataError(source + ": a layer must be an object");
        AnimatorLayer layer;
        layer.name = Str(l, "name", source, true);
        layer.nameHash = StringToHash(layer.name);
        std::string where = source + " (layer \"" + layer.name + "\")";
        const json* states = Field(l, "states", json::value_t::array, where, true);
        if (states->empty()) throw AnimationDataError(where + ": a layer needs a state");
        for (const json& s : *states) {
            if (!s.is_object()) throw AnimationDataError(where + ": a state must be an object");
            AnimatorState st;
            st.name = Str(s, "name", where, true);
            st.nameHash = StringToHash(st.name);
            st.fullPathHash = StringToHash(layer.name + "." + st.name);
            // Tested before the state is added, so it cannot match itself. Lookups go by hash, so
            // a second state with the same hash could never be found.
            if (layer.FindState(st.nameHash) >= 0)
                throw AnimationDataError(where + ": state \"" + st.name + "\" twice");
            st.speed = Num(s, "speed", 1, where);
            std::string clipName = Str(s, "clip", where, false);
            if (!clipName.empty()) {
                // The lookup inserts an empty pointer for a new name, and the reference lets the
                // load fill that same entry.
                auto& clip = clips[clipName];
                if (!clip) clip = AnimationClip::Load(ResolveContentFile(clipRoot, clipName, where));
                st.clip = clip;
            }
            layer.states.push_back(std::move(st));
        }
        // Without a default the layer starts in its first state, index 0.
        std::string def = Str(l, "defaultState", where, false);
        if (!def.empty()) {
            layer.defaultState = layer.FindState(StringToHash(def));
            if (layer.defaultState < 0)
                throw AnimationDataError(where + ": unknown default state \"" + def + "\"");
        }
        // A second pass, because a transition may name a state further down: the first state can
        // lead to the third only once all are in the layer. Index i fits both lists since the loop
        // above adds exactly one state per entry.
        for (std::size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            if (auto* ts = Field(s, "transitions", json::value_t::array, where, false)) {
                std::string from = where + " (state \"" + layer.states[i].name + "\")";
                for (const json& t : *ts)
                    layer.states[i].transitions.push_back(ParseTransition(t, layer, *c, from));
            }
        }
        if (auto* ts = Field(l, "anyState", json::value_t::array, where, false)) {
            for (const json& t : *ts)
                layer.anyStateTransitions.push_back(ParseTransition(t, layer, *c, where + " (any state)"));
        }
        c->layers.push_back(std::move(layer));
    }
    return c;
}

// Clips are looked for beside the controller: for ui/popup.json the clip root is ui.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AnimationDataError(file.string() + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string(), file.parent_path());
}

// Clip names still resolve against the folder of the file found, not against the content root.
std::shared_ptr<const AnimatorController> AnimatorController::LoadContent(std::string_view relative) {
    return Load(ResolveContentFile(AppPaths::ContentPath(), relative, "content"));
}

}  // namespace engine::anim
