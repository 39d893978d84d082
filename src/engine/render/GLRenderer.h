#pragma once
// OpenGL 3.3 core or OpenGL ES 3.0 renderer through libepoxy. Needs a current context of that
// API (made by the window). Both run the same shader source; only the version line differs.
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class GLRenderer final : public Renderer {
public:
    enum class Api { GL33, GLES3 };
    explicit GLRenderer(Api api = Api::GL33);
    Api GetApi() const { return api_; }
    static const char* VersionLine(Api api);
    ~GLRenderer() override;
    // False (with a reason) when the context lacks what the renderer needs.
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    TextureId CreateTexture(int w, int h, const uint8_t* rgba, bool smooth = true) override;
    void UpdateTexture(TextureId id, int w, int h, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    void UpdateTextureRegion(TextureId id, int x, int y, int w, int h, const uint8_t* rgba) override;
    TextureId CreateTarget(int w, int h) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) override;
    bool IsNull() const override { return false; }

protected:
    void SubmitBatch(TextureId tex, const std::vector<Vertex>& verts) override;
    void ApplyState() override;
    void Clear(Color c, int windowW, int windowH) override;
    void Present() override;
    void BindTarget(TextureId target, const Color* clear) override;

private:
    Api api_ = Api::GL33;
    bool ok_ = false;
    std::string error_;
    struct Program {
        unsigned id = 0;
        int uProj = -1, uMat = -1, uOff = -1;
    };
    bool Link(Program& p, const char* fragment);
    Program full_, plain_;  // with the colour matrix, and without for the identity
    unsigned vao_ = 0, vbo_ = 0, white_ = 0;
    std::vector<std::pair<TextureId, unsigned>> framebuffers_;  // of the targets
};

}  // namespace engine
