#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// Small keyframe clips over nodes of its template, played by named triggers. A clip has a duration,
// may loop, and has tracks; a track moves one property of one node through its keys (linear, or eased):
// "position" (the anchored position of a layout node, else the local position), "scale", "alpha" (the
// node's transparency group, added when missing) and "active" (on from 0.5 up, switched at each key).
// `SetTrigger("Show")` plays the clip the trigger names (by default the clip of the same name) from its
// start; the clip runs on game time while the node is active and leaves its last keys in place.
class Animation : public Component {
public:
    enum class Property { Position, Scale, Alpha, Active };
    struct Key {
        float time = 0;
        float value[3] = {0, 0, 0};
    };
    struct Track {
        Ref<Node> target;
        Property property = Property::Position;
        bool eased = false;
        std::vector<Key> keys;  // by time
    };
    struct Clip {
        float duration = 0;
        bool loop = false;
        std::vector<Track> tracks;
    };

    // Plays the clip of the trigger; an unknown trigger is logged once and changes nothing.
    void SetTrigger(const std::string& trigger);
    // Plays a clip by its name from the start; false when there is none.
    bool Play(const std::string& clip);
    void Stop();
    bool IsPlaying() const { return playing_ != nullptr; }
    bool NeedsTicks() const override { return IsPlaying(); }
    // The clip playing now, or "".
    const std::string& CurrentClip() const { return current_; }
    bool HasClip(const std::string& clip) const { return clips_.count(clip) > 0; }

    void Read(TemplateReader& r) override;
    void Write(TemplateWriter& w) const override;
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void Sample(const Clip& clip, float t);
    std::map<std::string, Clip> clips_;
    std::map<std::string, std::string> triggers_;  // trigger → clip
    std::string playOnStart_;
    const Clip* playing_ = nullptr;
    std::string current_;
    float time_ = 0;
};

}  // namespace platform
