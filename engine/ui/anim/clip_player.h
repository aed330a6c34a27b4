#pragma once
// Plays one named clip at a time on its object, by name: a clip is a name and a length in
// seconds, as the view asset lists them. Play restarts the clip from 0 and answers its length, so
// a caller can wait for it; a name the player does not hold plays nothing and answers 0. The
// clip runs in game time with the object's updates (or by Step).
#include <map>
#include <string>

#include "engine/behaviour.h"

namespace engine::anim {

class ClipPlayer : public Behaviour {
public:
    void AddClip(std::string name, float length);
    float ClipLength(const std::string& name) const;
    const std::map<std::string, float>& Clips() const { return clips_; }

    float Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return playing_; }
    // The clip playing or last played; empty before any.
    const std::string& Current() const { return current_; }
    // Seconds into the current clip, at most its length.
    float Time() const { return time_; }
    int PlayCount() const { return plays_; }
    void Step(float seconds);

protected:
    void Update() override;

private:
    std::map<std::string, float> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace engine::anim
