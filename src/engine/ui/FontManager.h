#pragma once
// Fonts found through fontconfig and opened with SDL_ttf. A family resolves to a chain of faces:
// the family's best match, then fonts that cover other scripts (Latin with Vietnamese marks,
// CJK, Hangul), and each character takes the first face that has it. Without any usable font
// (a bare machine) every query answers with plain metrics derived from the size, so layout still
// works and nothing crashes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

struct GlyphMetrics {
    float advance = 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
};

class FontManager {
public:
    static FontManager& Main();
    ~FontManager();

    // False when no font could be found or opened.
    bool HasFonts();
    // Reads fontconfig's configuration and resolves the default family (tens of files and a
    // sort of every font), so that the first text laid out does not wait for it.
    void Prepare();
    void SetDefaultFamily(std::string family) { defaultFamily_ = std::move(family); }
    const std::string& DefaultFamily() const { return defaultFamily_; }

    // The face drawing `cp` for the family, or -1 when no face has it (or there are no fonts).
    int FaceFor(std::string_view family, char32_t cp);
    const std::string& FaceFile(int face) const;
    TTF_Font* Font(int face, int px, bool bold, bool italic, int outline);
    bool Metrics(int face, int px, bool bold, bool italic, char32_t cp, GlyphMetrics& out);
    float Ascent(int face, int px);
    float Descent(int face, int px);  // positive, below the baseline
    float Kerning(int face, int px, char32_t prev, char32_t cp);

    // Plain metrics for the fallback (no face).
    static float FallbackAdvance(char32_t cp, float px);
    static bool IsWide(char32_t cp);

    // Testing: pretend there are no fonts.
    void DisableFonts(bool disabled) { disabled_ = disabled; }

private:
    struct Face;
    struct Family {
        std::vector<int> faces;
        std::unordered_map<char32_t, int> byChar;
    };
    void Init();
    int AddFace(const std::string& file, int index, void* charset);
    Family& FamilyFor(std::string_view name);

    bool inited_ = false;
    bool ok_ = false;
    bool disabled_ = false;
    std::string defaultFamily_ = "Noto Sans";
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<std::string, Family> families_;
    void* config_ = nullptr;
};

}  // namespace engine::ui
