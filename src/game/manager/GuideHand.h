#pragma once
// The guide's pointing hand: a layer above every view that points at the next step's target
// (or at the way there), with one line of text and a skip button beside it. It takes no touch
// but the skip button's, follows its target every frame and hides when no target is in reach.
// The back key on the bare main frame ends the guide too.
#include <string>

#include "engine/scene/GameObject.h"

namespace engine::ui {
class Root;
class GComponent;
class GObject;
class GTextField;
}  // namespace engine::ui

class GuideHand : public engine::Component {
public:
    void Update(float dt) override;
    void OnDestroy() override;

    // The path of what the hand points at now; empty when it is hidden.
    static const std::string& TargetPath();

private:
    void Build();
    void Hide();
    // Places the hand at `target`'s edge, pointing at it, and the banner beyond the hand.
    void Place(const engine::ui::GObject& target, float dt);
    void PlaceSkip(engine::ui::Root& root);

    engine::ui::GComponent* layer_ = nullptr;
    engine::ui::GComponent* hand_ = nullptr;
    engine::ui::GComponent* banner_ = nullptr;
    engine::ui::GTextField* text_ = nullptr;
    engine::ui::GComponent* skip_ = nullptr;
    engine::ui::GTextField* skipText_ = nullptr;
    std::string language_;
    float time_ = 0;
    float foundY_ = -1;  // the banner's height found clear for the skip button, -1 for none
    int searchWait_ = 0;  // frames before the next search for a clear place
    bool pointsDown_ = false;
};
