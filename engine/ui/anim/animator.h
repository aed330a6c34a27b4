#pragma once
// Plays an animator controller on an object: one current state per layer, advanced in game
// time every frame (or by Step). Play requests and triggers take effect at the next update, as
// the state information read in the same frame still shows the state before. Normalised time
// counts loops (2.5 is half-way through the third pass) and keeps growing past 1 for a clip
// that does not loop. Clip events call the handler registered under their function name with
// their text; clip curves drive the properties bound by name.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/anim/animator_controller.h"
#include "engine/ui/anim/string_hash.h"

namespace engine::anim {

struct AnimatorStateInfo {
    std::int32_t fullPathHash = 0;
    std::int32_t shortNameHash = 0;
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;
    // Matches the state's name or its full path ("Base Layer.Idle").
    bool IsName(std::string_view name) const {
        auto h = StringToHash(name);
        return h == fullPathHash || h == shortNameHash;
    }
};

class Animator : public Behaviour {
public:
    using EventHandler = std::function<void(const std::string&)>;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // `layer` -1 takes the first layer that has the state; `normalizedTime` is where it starts.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = 0);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(std::int32_t hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(std::int32_t hash);
    bool GetTrigger(std::int32_t hash) const;
    // Flags stay as set until set again; all are false at the start and after SetController.
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(std::int32_t hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(std::int32_t hash) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination during a transition; an empty info otherwise.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, std::int32_t stateHash) const;
    int LayerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    // The length of the first clip of the controller named `clipName`; 0 without a controller or
    // such a clip.
    float GetClipDuration(std::string_view clipName) const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    void SetEventHandler(std::string functionName, EventHandler handler);
    void RemoveEventHandler(const std::string& functionName);
    // An event of this animator only, fired with the events of the clip named `clipName` (the
    // controller's clips are shared and read-only, so other animators never see it).
    void AddClipEvent(const std::string& clipName, AnimationEvent event);
    // Removes this animator's added events of that clip with this function name and text;
    // returns how many went.
    int RemoveClipEvents(const std::string& clipName, const std::string& functionName,
                         const std::string& text);
    // Receives the value of the clip curve of that name each update (blended in transitions).
    void BindProperty(std::string property, std::function<void(float)> setter);

    // Advances every layer by `deltaTime` seconds (Update calls it with the frame's delta).
    void Step(float deltaTime);

protected:
    void Update() override;

private:
    struct Playing {
        int state = -1;
        double time = 0;  // seconds into the state, loops included
    };
    struct LayerRun {
        Playing current;
        std::optional<Playing> next;
        const AnimatorTransition* transition = nullptr;
        double transitionTime = 0;
        std::optional<std::pair<int, float>> pendingPlay;
    };

    void Reset();
    const AnimatorState* StateOf(int layer, const Playing& p) const;
    AnimatorStateInfo Info(int layer, const Playing& p) const;
    void Advance(int layer, Playing& p, double dt);
    void Begin(LayerRun& run, const AnimatorTransition& t, int layer);
    bool TryTransitions(int layer, LayerRun& run);
    void ApplyCurves();
    void FireEvents(const AnimatorState& state, double from, double to);
    void FireEvents(const AnimatorState& state, const std::vector<AnimationEvent>& events, double from,
                    double to);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerRun> layers_;
    std::vector<std::int32_t> triggers_;
    std::vector<std::int32_t> setFlags_;
    std::map<std::string, EventHandler, std::less<>> handlers_;
    std::map<std::string, std::vector<AnimationEvent>, std::less<>> addedEvents_;
    std::vector<std::pair<std::string, std::function<void(float)>>> bindings_;
    float speed_ = 1;
    bool unscaled_ = false;
};

}  // namespace engine::anim
