/*
 * Plays keyframed clips on nodes: position, scale, transparency and being active. Read builds the
 * clips from a template and resolves each track's target node, Play or SetTrigger picks one, and
 * Update advances its time and lets Sample write the values to the targets. One clip plays at a
 * time; starting another replaces it, leaving properties the new clip does not touch as they were.
 * Write turns the clips back into the form that Read takes.
 */
#include "platform/ui/Animation.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/Template.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

// A trigger without an entry of its own is tried as a clip name, so triggers need listing only
// where the two names differ. An error is logged when neither leads to a clip.
void Animation::SetTrigger(const std::string& trigger) {
    auto it = triggers_.find(trigger);
    const std::string& clip = it != triggers_.end() ? it->second : trigger;
    if (!Play(clip)) Log::Error(fmt::format("animation on {} has no trigger {}", GetNode()->Path(), trigger));
}

// An unknown clip returns false and leaves the one that is playing untouched. Playing the current
// clip again restarts it from 0.
bool Animation::Play(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return false;
    // Points into clips_, so a clip must not be removed from the map while it plays.
    playing_ = &it->second;
    current_ = clip;
    time_ = 0;
    // The first keys show at once, before the next frame is drawn.
    Sample(*playing_, 0);
    return true;
}

// Targets keep the values last written to them; nothing is put back.
void Animation::Stop() {
    playing_ = nullptr;
    current_.clear();
}

void Animation::Start() {
    // A clip started before Start runs takes precedence over the default one.
    if (!playOnStart_.empty() && !playing_) Play(playOnStart_);
}

void Animation::Update() {
    if (!playing_) return;
    // Outside a scene there is no clock, so the clip stands still.
    time_ += GetNode()->GetScene() ? float(GetNode()->GetScene()->GetTime().deltaTime) : 0.f;
    const Clip& clip = *playing_;
    if (clip.loop && clip.duration > 0) {
        // The time itself keeps growing and is wrapped only for sampling: 2.5 in a clip of 2
        // samples at 0.5.
        Sample(clip, std::fmod(time_, clip.duration));
    } else if (time_ >= clip.duration) {
        // A frame rarely lands exactly on the end, so the end is sampled itself, leaving the
        // targets in the final pose. A looping clip of length 0 also comes here and ends after one
        // sample.
        Sample(clip, clip.duration);
        Stop();
    } else {
        Sample(clip, time_);
    }
}

void Animation::Sample(const Clip& clip, float t) {
    for (const Track& track : clip.tracks) {
        Node* n = track.target.Get();
        // The target may have been destroyed since the clip was read; its track is passed over and
        // the others go on.
        if (!n || track.keys.empty()) continue;
        // The keys around t; before the first or after the last, that key alone.
        auto next = std::upper_bound(track.keys.begin(), track.keys.end(), t,
                                     [](float v, const Key& k) { return v < k.time; });
        // b is the first key later than t and a the one before it. Outside the keys both are the
        // same key, which makes u 1. Of two keys at the same time, the first ends the stretch
        // before it and the second begins the next, giving a sudden step.
        const Key& b = next == track.keys.end() ? track.keys.back() : *next;
        const Key& a = next == track.keys.begin() ? track.keys.front() : *(next - 1);
        float u = b.time > a.time ? std::clamp((t - a.time) / (b.time - a.time), 0.f, 1.f) : 1.f;
        // Smoothstep, slow at both ends. Between values 0 and 10 at a quarter of the way, linear
        // gives 2.5, eased 0.15625 of the way and so about 1.56.
        if (track.eased) u = u * u * (3 - 2 * u);
        float v[3];
        for (int i = 0; i < 3; ++i) v[i] = Lerp(a.value[i], b.value[i], u);
        switch (track.property) {
            case Property::Position:
                // A node with a layout rectangle is placed by its anchored position, which has no
                // use for the third value.
                if (n->HasLayout())
                    n->SetAnchoredPosition({v[0], v[1]});
                else
                    n->SetLocalPosition({v[0], v[1], v[2]});
                break;
            case Property::Scale:
                n->SetLocalScale({v[0], v[1], 1});
                break;
            case Property::Alpha:
                if (CanvasGroup* g = n->GetComponent<CanvasGroup>()) g->SetAlpha(v[0]);
                break;
            case Property::Active:
                // On and off cannot be blended: the earlier key's state holds until the next key
                // is reached, and 0.5 or more means on.
                n->SetActive((u >= 1 ? b : a).value[0] >= 0.5f);
                break;
        }
    }
}

// Stops at the first fault it reports. A clip enters clips_ only when it has been read whole, so
// clips before the faulty one stay and that one is left out.
void Animation::Read(TemplateReader& r) {
    using nlohmann::json;
    const json& f = r.Fields();
    r.Get("playOnStart", playOnStart_);
    if (auto it = f.find("triggers"); it != f.end()) {
        if (!it->is_object()) return r.Fail("triggers is an object: trigger → clip");
        for (auto& [trigger, clip] : it->items()) {
            if (!clip.is_string()) return r.Fail(fmt::format("trigger {} does not name a clip", trigger));
            triggers_[trigger] = clip.get<std::string>();
        }
    }
    auto it = f.find("clips");
    if (it == f.end()) return;
    if (!it->is_object()) return r.Fail("clips is an object: name → clip");
    for (auto& [name, cj] : it->items()) {
        if (!cj.is_object()) return r.Fail(fmt::format("clip {} is not an object", name));
        Clip clip;
        if (auto loop = cj.find("loop"); loop != cj.end()) {
            if (!loop->is_boolean()) return r.Fail(fmt::format("loop of clip {} is not true or false", name));
            clip.loop = loop->get<bool>();
        }
        auto tracks = cj.find("tracks");
        if (tracks != cj.end() && !tracks->is_array())
            return r.Fail(fmt::format("tracks of clip {} is not a list", name));
        static const json kNoTracks = json::array();
        for (const json& tj : tracks != cj.end() ? *tracks : kNoTracks) {
            if (!tj.is_object()) return r.Fail(fmt::format("a track of clip {} is not an object", name));
            // A track's texts: absent is the default, anything but a text is a fault.
            auto text = [&tj](const char* key, std::string& out) {
                auto v = tj.find(key);
                if (v == tj.end()) return true;
                if (!v->is_string()) return false;
                out = v->get<std::string>();
                return true;
            };
            Track track;
            std::string path, property, curve = "linear";
            if (!text("target", path) || !text("property", property) || !text("curve", curve))
                return r.Fail(fmt::format("clip {}: a track's target, property and curve are texts", name));
            // Paths are resolved here, once; an empty one means the node that holds the animation.
            Node* target = path.empty() ? &r.Self() : r.Find(path);
            if (!target) return r.Fail(fmt::format("clip {} animates missing node '{}'", name, path));
            track.target = target;
            // The most values a key of this property may have; the key check below relies on it.
            size_t width = 1;
            if (property == "position")
                track.property = Property::Position, width = 3;
            else if (property == "scale")
                track.property = Property::Scale, width = 2;
            else if (property == "alpha")
                track.property = Property::Alpha;
            else if (property == "active")
                track.property = Property::Active;
            else
                return r.Fail(fmt::format("clip {}: property is position, scale, alpha or active", name));
            track.eased = curve == "ease";
            auto keys = tj.find("keys");
            if (keys == tj.end() || !keys->is_array() || keys->empty())
                return r.Fail(fmt::format("clip {}: a track without keys", name));
            for (const json& kj : *keys) {
                // [time, value...]: one value for alpha and active, two for scale, two or three for position.
                bool ok = kj.is_array() && kj.size() >= 2 && kj.size() <= width + 1;
                for (size_t i = 0; ok && i < kj.size(); ++i) ok = kj[i].is_number();
                if (!ok)
                    return r.Fail(fmt::format("clip {}: key {} is not [time, value...]", name, kj.dump()));
                Key key;
                key.time = kj[0].get<float>();
                for (size_t i = 1; i < kj.size(); ++i) key.value[i - 1] = kj[i].get<float>();
                // One number scales both axes: [0.5, 2] means 2 by 2 at time 0.5.
                if (track.property == Property::Scale && kj.size() == 2) key.value[1] = key.value[0];
                track.keys.push_back(key);
            }
            // Sample searches the keys by halving and needs them in time order. The sort is stable
            // so that keys at the same time keep their listed order, on which a sudden step
            // depends.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const Key& a, const Key& b) { return a.time < b.time; });
            // Without a stated duration the clip lasts to its latest key: tracks ending at 0.5 and
            // 1.2 give 1.2.
            clip.duration = std::max(clip.duration, track.keys.back().time);
            // Alpha needs a transparency group on its node.
            if (track.property == Property::Alpha && !target->GetComponent<CanvasGroup>())
                target->AddComponent<CanvasGroup>();
            clip.tracks.push_back(std::move(track));
        }
        if (auto duration = cj.find("duration"); duration != cj.end()) {
            if (!duration->is_number())
                return r.Fail(fmt::format("duration of clip {} is not a number", name));
            // A stated duration overrides the keys. A longer one holds the last values until the
            // end or the next loop; a shorter one cuts off the later keys.
            clip.duration = duration->get<float>();
        }
        clips_[name] = std::move(clip);
    }
}

void Animation::Write(TemplateWriter& w) const {
    using nlohmann::json;
    if (!playOnStart_.empty()) w.Set("playOnStart", playOnStart_);
    // Triggers and clips are written even when empty, unlike playOnStart.
    json& triggers = w.Fields()["triggers"] = json::object();
    for (auto& [trigger, clip] : triggers_) triggers[trigger] = clip;
    json& clips = w.Fields()["clips"] = json::object();
    for (auto& [name, clip] : clips_) {
        json tracks = json::array();
        for (const Track& track : clip.tracks) {
            const Node* target = track.target.Get();
            if (!target) continue;  // its node is gone: nothing left to animate
            // Both tables are indexed by the track's Property value, so their entries must stay in
            // the order of that enum.
            static const char* const properties[] = {"position", "scale", "alpha", "active"};
            const size_t width[] = {3, 2, 1, 1};
            json keys = json::array();
            for (const Key& k : track.keys) {
                json key = json::array({k.time});
                // Writes the full width, so a scale key given as one number comes back as two
                // equal ones.
                for (size_t i = 0; i < width[int(track.property)]; ++i) key.push_back(k.value[i]);
                keys.push_back(std::move(key));
            }
            tracks.push_back({{"target", w.Path(*target)},
                              {"property", properties[int(track.property)]},
                              {"curve", track.eased ? "ease" : "linear"},
                              {"keys", std::move(keys)}});
        }
        // The duration is written out even where it came from the keys, so it no longer follows
        // them if the written keys are edited.
        clips[name] = {{"duration", clip.duration}, {"loop", clip.loop}, {"tracks", std::move(tracks)}};
    }
}

void Animation::Describe(nlohmann::json& out) const {
    if (playing_) out["animation"] = current_;
}

REGISTER_COMPONENT(Animation, Animation) {
    type.Handler("SetTrigger", &Animation::SetTrigger);
}

}  // namespace platform
