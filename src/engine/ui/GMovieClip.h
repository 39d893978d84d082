#pragma once
// Frames of a package movie clip, shown in turn. Loops by default; PlayOnce runs from the first
// frame to the last, stays there and calls back.
#include <functional>

#include "engine/ui/GObject.h"

namespace engine::ui {

struct PackageItem;

class GMovieClip : public GObject {
public:
    ObjectKind Kind() const override { return ObjectKind::MovieClip; }

    void SetClip(const PackageItem* clip);
    const PackageItem* Clip() const { return clip_; }
    int FrameCount() const;
    int Frame() const { return frame_; }
    void SetFrame(int f);
    bool Playing() const { return playing_; }
    void Play(bool loop = true);
    void PlayOnce(std::function<void()> onEnd = {});
    void Stop() { playing_ = false; }
    void SetTimeScale(float s) { timeScale_ = s; }
    Color GetColor() const override { return color_; }
    void SetColor(Color c) override;

    void Update(float dt) override;
    void Setup(const Json& e, const BuildContext& ctx) override;

protected:
    void Draw(DrawList& dl, const Affine& world, float alpha) override;

private:
    const PackageItem* FrameSprite(int f) const;
    const PackageItem* clip_ = nullptr;
    int frame_ = 0;
    float elapsed_ = 0;
    float timeScale_ = 1;
    bool playing_ = true;
    bool loop_ = true;
    std::function<void()> onEnd_;
    Color color_{1, 1, 1, 1};
};

}  // namespace engine::ui
