#pragma once
// A named animation of a component's children: keyframes of position, size, alpha, scale,
// rotation and visibility with easing, and labels with hooks. Played once, N times or for ever;
// ticks with the component's Update.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/TransitionItem.h"

namespace engine::ui {

class GComponent;

class Transition {
public:
    Transition(GComponent& owner, std::string name);

    const std::string& Name() const { return name_; }
    GComponent& Owner() const { return owner_; }

    void Setup(const nlohmann::ordered_json& desc);
    void AddItem(TransitionItem item);
    const std::vector<TransitionItem>& Items() const { return items_; }
    float Duration() const;
    // Time of a label, or -1.
    float LabelTime(const std::string& label) const;

    // times <= 0 plays for ever. Playing again restarts. onComplete runs after the last round.
    void Play(std::function<void()> onComplete = {}) { Play(1, 0, std::move(onComplete)); }
    void Play(int times, float delay, std::function<void()> onComplete = {});
    // setToComplete puts every keyframe at its end value; processCallback runs onComplete.
    void Stop(bool setToComplete = true, bool processCallback = false);
    bool Playing() const { return playing_; }
    // Puts every keyframe that names its start value at that value now, as its first frame
    // will: a transition played after a delay shows nothing of its end before it starts.
    void SetToStart();

    // Called each time playback reaches the label.
    void SetHook(const std::string& label, std::function<void()> fn);
    void ClearHooks() { hooks_.clear(); }
    void SetTimeScale(float s) { timeScale_ = s; }

    void Update(float dt);
    void AutoPlay();

private:
    void Step(float advance);
    void Resolve();
    void ApplyItem(TransitionItem& it, float progress);
    void BeginRound();

    GComponent& owner_;
    std::string name_;
    std::vector<TransitionItem> items_;
    std::map<std::string, std::function<void()>> hooks_;
    std::function<void()> onComplete_;
    bool playing_ = false;
    bool autoPlay_ = false;
    int autoTimes_ = 1;
    float autoDelay_ = 0;
    int roundsLeft_ = 0;  // < 0: for ever
    float delay_ = 0;
    float time_ = 0;
    float timeScale_ = 1;
    unsigned generation_ = 0;
};

}  // namespace engine::ui
