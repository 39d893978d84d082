/*
 * Holds one address and what was loaded for it: an image or package sprite it only points at, or
 * an object it owns and hosts. Drawing, hit tests, child transforms and path lookups are
 * overridden so that hosted content takes part in the tree although no component is its parent.
 * The content's size, rectangle and scale are kept apart from the loader's own size.
 */
#pragma once
// Shows what an address names: a picture under the resources ("Icons/Things/1001"), or a package
// item ("ui://common/star") - a sprite, a movie clip or a whole component - fitted into its box.
#include <memory>
#include <string>

#include "engine/ui/GObject.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/TextFormat.h"

namespace engine::ui {

struct ImageData;
struct PackageItem;
class GComponent;
class GMovieClip;

enum class FitMode { None, Scale, ScaleMatchHeight, ScaleMatchWidth, ScaleFree, ScaleNoBorder };

class GLoader : public GObject {
public:
    GLoader();
    ~GLoader() override;
    ObjectKind Kind() const override { return ObjectKind::Loader; }

    const std::string& URL() const { return url_; }
    void SetURL(std::string_view url);
    // The generic icon is the address itself, so code that knows only GObject can read or change
    // what is loaded.
    std::string Icon() const override { return url_; }
    void SetIcon(std::string_view url) override { SetURL(url); }
    Color GetColor() const override { return color_; }
    void SetColor(Color c) override;

    void SetFit(FitMode f);
    void SetAlign(AlignH h, AlignV v);
    void SetShrinkOnly(bool s);
    void SetAutoSize(bool a);
    void SetFill(FillMethod m, int origin = 0, bool clockwise = true);
    // Stores the amount as given: it is not clamped and no gear is told.
    void SetFillAmount(float a) { fillAmount_ = a; }
    float FillAmount() const { return fillAmount_; }

    // What is shown: nothing, a picture, or hosted content.
    bool Loaded() const;
    Vec2 ContentSize() const { return contentSize_; }
    Rect ContentRect() const { return contentRect_; }  // in the loader's coordinates
    GComponent* Component() const;
    GMovieClip* MovieClip() const;

    void Update(float dt) override;
    GObject* HitTest(const Affine& parentSpace, Vec2 p) override;
    // WorldMatrix of the hosted content multiplies by this, so it has to agree with the transform
    // the content is drawn with.
    Affine ChildSpace(const Affine& world) const override;
    GComponent* PathContainer() override { return Component(); }
    void Setup(const Json& e, const BuildContext& ctx) override;

protected:
    void Draw(DrawList& dl, const Affine& world, float alpha) override;
    void OnSizeChanged(Vec2 old) override;
    // RefreshStage reaches the hosted content through this hook, which is how it learns that the
    // loader came on or went off the stage.
    void ForEachChild(const std::function<void(GObject&)>& fn) override;

private:
    void Load();
    void Clear();
    void Fit();
    std::string url_;
    const ImageData* image_ = nullptr;
    const PackageItem* sprite_ = nullptr;
    std::unique_ptr<GObject> content_;  // component or movie clip
    Vec2 contentSize_{};
    Rect contentRect_{};
    Vec2 contentScale_{1, 1};
    Color color_{1, 1, 1, 1};
    FitMode fit_ = FitMode::None;
    AlignH align_ = AlignH::Left;
    AlignV valign_ = AlignV::Top;
    bool shrinkOnly_ = false;
    bool autoSize_ = false;
    bool fitting_ = false;
    FillMethod fill_ = FillMethod::None;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
};

}  // namespace engine::ui
