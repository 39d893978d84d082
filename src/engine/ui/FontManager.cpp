/*
 * Chooses a font face for each character and opens it at the wanted size and style. Init starts
 * SDL_ttf and fontconfig once; FamilyFor then builds an ordered list of faces per family, FaceFor
 * picks the first one that has the character, and Font opens it on demand. A face id is an index
 * into faces_, which is only appended to here, so ids can be cached. When a face fails to open, it
 * is marked broken and the cached choices are dropped, so that the next lookup finds another.
 */
#include "engine/ui/FontManager.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps pieces of its parsed configuration unreachable until exit; LeakSanitizer
// would report them after every run that lays out text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// The fonts are read from the start, beside everything else: a run that ends at once (a refused
// store) must still say only its own line, not the suppression's tally.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace engine::ui {

// One font in a file, shared by every family that lists it. The opened fonts read from the
// mapping, so they must be closed before this is destroyed.
struct FontManager::Face {
    std::string file;
    int index = 0;
    // A reference held by this face, released in the manager's destructor.
    FcCharSet* charset = nullptr;
    bool broken = false;
    // The file mapped once: every size and style opens from memory instead of reading and
    // seeking through the file again (thousands of system calls per size), and only the pages
    // the glyphs live in are ever read (a CJK collection is tens of megabytes).
    const char* bytes = nullptr;
    size_t size = 0;
    // Set once mapping has been tried, even if it failed; `bytes` tells whether it worked.
    bool mapped = false;
    ~Face() {
        if (bytes) ::munmap(const_cast<char*>(bytes), size);
    }
    // Opened fonts by the packed size and style key built in Font().
    std::unordered_map<uint32_t, TTF_Font*> fonts;
};

namespace {
const std::string kNoFile;
// Families tried after the asked one, so every script the game shows has a face.
constexpr const char* kFallbackFamilies[] = {"DejaVu Sans", "Noto Sans", "WenQuanYi Micro Hei"};
// Counts the sorted candidates looked at, including those that are then rejected.
constexpr int kSortedFallbacks = 40;
constexpr off_t kMaxFontBytes = 64 << 20;

// Judges by the extension alone, in any case: "A.TTF" passes, while a name without a dot does not.
bool Scalable(const std::string& file) {
    auto dot = file.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = file.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "ttf" || ext == "otf" || ext == "ttc";
}
}  // namespace

FontManager& FontManager::Main() {
    static FontManager m;
    return m;
}

FontManager::~FontManager() {
    for (auto& f : faces_) {
        // Once SDL_ttf has been shut down its fonts must not be closed any more. The mappings go
        // later, with faces_.
        if (TTF_WasInit())
            for (auto& [k, font] : f->fonts) TTF_CloseFont(font);
        if (f->charset) FcCharSetDestroy(f->charset);
    }
}

void FontManager::Init() {
    if (inited_) return;
    // Set before the work, so a failed start is not tried and logged again on every lookup; ok_
    // stays false then.
    inited_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::Warn(std::string("UI: SDL_ttf could not start (") + TTF_GetError() + "); text uses plain metrics");
        return;
    }
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    if (!cfg) {
        log::Warn("UI: fontconfig found no configuration; text uses plain metrics");
        return;
    }
    config_ = cfg;
    ok_ = true;
}

void FontManager::Prepare() {
    if (disabled_) return;
    Init();
    // Building the default family's list now spares the first text lookup the slow font search.
    if (ok_) FamilyFor({});
}

bool FontManager::HasFonts() {
    if (disabled_) return false;
    Init();
    if (!ok_) return false;
    // Either a Latin or a Chinese character is enough.
    return FaceFor({}, U'A') >= 0 || FaceFor({}, U'中') >= 0;
}

int FontManager::AddFace(const std::string& file, int index, void* charset) {
    // Families often share fallback faces; reusing the entry shares its mapping and opened fonts
    // too.
    for (size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->file == file && faces_[i]->index == index) return static_cast<int>(i);
    auto f = std::make_unique<Face>();
    f->file = file;
    f->index = index;
    f->charset = charset ? FcCharSetCopy(static_cast<FcCharSet*>(charset)) : nullptr;
    faces_.push_back(std::move(f));
    return static_cast<int>(faces_.size()) - 1;
}

// Builds the list on first use and keeps it. Order is priority: the match for the asked family,
// then the fixed fallbacks, then fontconfig's own sorted choice.
FontManager::Family& FontManager::FamilyFor(std::string_view name) {
    std::string key(name.empty() ? std::string_view(defaultFamily_) : name);
    auto it = families_.find(key);
    if (it != families_.end()) return it->second;
    Family fam;
    auto* cfg = static_cast<FcConfig*>(config_);
    auto push = [&](FcPattern* font) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* cs = nullptr;
        FcBool scalable = FcTrue;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        // FaceFor chooses by character set, so a font without one could never be picked.
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return;
        std::string f(reinterpret_cast<const char*>(file));
        if (!scalable || !Scalable(f)) return;
        int id = AddFace(f, index, cs);
        if (std::find(fam.faces.begin(), fam.faces.end(), id) == fam.faces.end()) fam.faces.push_back(id);
    };
    // The caller destroys the returned pattern. Both substitutions are needed before fontconfig
    // can match or sort with it.
    auto pattern = [cfg](const std::string& family) {
        FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        if (!p) return p;
        FcConfigSubstitute(cfg, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        return p;
    };
    if (cfg) {
        std::vector<std::string> wanted{key};
        for (const char* f : kFallbackFamilies) wanted.emplace_back(f);
        for (auto& w : wanted) {
            FcPattern* p = pattern(w);
            if (!p) continue;
            FcResult res;
            // The match is the nearest font, not necessarily one of the asked family.
            if (FcPattern* m = FcFontMatch(cfg, p, &res)) {
                push(m);
                FcPatternDestroy(m);
            }
            FcPatternDestroy(p);
        }
        if (FcPattern* p = pattern(key)) {
            FcResult res;
            // FcTrue trims fonts that add no characters to those sorted before them. The set owns
            // its patterns, so push copies the path and takes its own reference to the character
            // set.
            if (FcFontSet* set = FcFontSort(cfg, p, FcTrue, nullptr, &res)) {
                for (int i = 0; i < set->nfont && i < kSortedFallbacks; ++i) push(set->fonts[i]);
                FcFontSetDestroy(set);
            }
            FcPatternDestroy(p);
        }
    }
    return families_.emplace(key, std::move(fam)).first->second;
}

int FontManager::FaceFor(std::string_view family, char32_t cp) {
    if (disabled_) return -1;
    Init();
    if (!ok_) return -1;
    Family& fam = FamilyFor(family);
    if (auto it = fam.byChar.find(cp); it != fam.byChar.end()) return it->second;
    int found = -1;
    for (int id : fam.faces) {
        Face& f = *faces_[static_cast<size_t>(id)];
        if (f.broken || !f.charset) continue;
        if (FcCharSetHasChar(f.charset, static_cast<FcChar32>(cp))) {
            found = id;
            break;
        }
    }
    // A miss is cached as -1 too, so a character no face has is searched for only once per family.
    fam.byChar.emplace(cp, found);
    return found;
}

const std::string& FontManager::FaceFile(int face) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return kNoFile;
    return faces_[static_cast<size_t>(face)]->file;
}

TTF_Font* FontManager::Font(int face, int px, bool bold, bool italic, int outline) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
    Face& f = *faces_[static_cast<size_t>(face)];
    if (f.broken) return nullptr;
    // Clamping comes before the key: an unclamped size of 1024 would set the bold bit.
    px = std::clamp(px, 1, 512);
    outline = std::clamp(outline, 0, 15);
    // Size takes bits 0 to 9, bold bit 10, italic bit 11 and outline the bits from 12. Size 24,
    // bold, outline 2 gives 24 + 1024 + 8192 = 9240.
    uint32_t key = static_cast<uint32_t>(px) | (bold ? 1u << 10 : 0) | (italic ? 1u << 11 : 0) |
                   (static_cast<uint32_t>(outline) << 12);
    if (auto it = f.fonts.find(key); it != f.fonts.end()) return it->second;
    if (!f.mapped) {
        f.mapped = true;
        const int fd = ::open(f.file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // A font larger than any real one is refused rather than mapped.
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= kMaxFontBytes) {
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                f.bytes = static_cast<const char*>(p);
                f.size = static_cast<size_t>(st.st_size);
            }
        }
        // The mapping stays valid after the descriptor is closed.
        if (fd >= 0) ::close(fd);
    }
    // The 1 hands the stream to SDL_ttf, which frees it with the font; the mapped bytes remain the
    // face's. The size limit above keeps the cast to int in range.
    TTF_Font* font = !f.bytes ? nullptr
                              : TTF_OpenFontIndexRW(SDL_RWFromConstMem(f.bytes, static_cast<int>(f.size)), 1, px, f.index);
    if (!font) {
        log::Warn("UI: could not open font " + f.file + ": " + TTF_GetError());
        // One failed size retires the whole face, since later calls return early on this flag.
        f.broken = true;
        // Cached characters may still point at this face; clearing them makes FaceFor choose
        // again.
        for (auto& [name, fam] : families_) fam.byChar.clear();
        return nullptr;
    }
    TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    f.fonts.emplace(key, font);
    return font;
}

// Measures without the outline. On failure `out` is left untouched.
bool FontManager::Metrics(int face, int px, bool bold, bool italic, char32_t cp, GlyphMetrics& out) {
    TTF_Font* font = Font(face, px, bold, italic, 0);
    if (!font) return false;
    int minx, maxx, miny, maxy, adv;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) return false;
    out = {static_cast<float>(adv), minx, maxx, miny, maxy};
    return true;
}

float FontManager::Ascent(int face, int px) {
    if (TTF_Font* f = Font(face, px, false, false, 0)) return static_cast<float>(TTF_FontAscent(f));
    // Without a font, layout goes on with plain proportions: 16 above the baseline at size 20, and
    // 5 below it in Descent.
    return static_cast<float>(px) * 0.8f;
}

float FontManager::Descent(int face, int px) {
    // SDL_ttf gives the descent as a negative number; callers get a positive distance below the
    // baseline.
    if (TTF_Font* f = Font(face, px, false, false, 0)) return static_cast<float>(-TTF_FontDescent(f));
    return static_cast<float>(px) * 0.25f;
}

// Uses the regular style, and is zero when the face cannot be opened.
float FontManager::Kerning(int face, int px, char32_t prev, char32_t cp) {
    TTF_Font* f = Font(face, px, false, false, 0);
    if (!f) return 0;
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(f, static_cast<Uint32>(prev), static_cast<Uint32>(cp)));
}

// Ranges of mostly East Asian characters that fill a full square.
bool FontManager::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Estimated width for text without a font: at size 20 a space takes 6, a wide character 20 and
// others 11.
float FontManager::FallbackAdvance(char32_t cp, float px) {
    if (cp == U' ') return px * 0.3f;
    return IsWide(cp) ? px : px * 0.55f;
}

}  // namespace engine::ui
