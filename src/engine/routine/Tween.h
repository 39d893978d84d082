#pragma once
// Tweens: move an object to a point, or along one axis, over a duration, then call back.
// A tween lives on the object it moves and ends with it.
#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class TweenRunner : public Component {
public:
    enum class Axis { Both, X, Y };
    struct Item {
        Axis axis = Axis::Both;
        Vec2 from{}, to{};
        float duration = 0, elapsed = 0;
        bool started = false;
        std::function<void()> done;
    };
    void Add(Item item) { items_.push_back(std::move(item)); }
    void Update(float dt) override;
    void KillAll() { items_.clear(); }
    size_t Count() const { return items_.size(); }

private:
    std::vector<Item> items_;
};

namespace Tween {
// World-space moves, linear, as the scenes use them.
void MoveTo(GameObject& obj, Vec2 to, float duration, std::function<void()> done = {});
void MoveX(GameObject& obj, float x, float duration, std::function<void()> done = {});
void MoveY(GameObject& obj, float y, float duration, std::function<void()> done = {});
void Kill(GameObject& obj);
}  // namespace Tween

}  // namespace engine
