/*
 * Turns encoded picture bytes into RGBA8 pixels and textures, and caches the pictures by logical
 * path for one renderer at a time. Textures::Load fetches the bytes, then either reads just a
 * PNG's size for a null renderer or decodes and uploads the pixels. DecodeImage first looks for a
 * prefetched job with the same bytes and waits for its result; otherwise it decodes on the calling
 * thread. Both ways end in DecodeNow. Prefetched jobs run on a small pool of threads and share
 * nothing with the list but their copy of the bytes, the dropped flag and the future.
 */
#include "engine/render/Textures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <limits>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
// Texture ids mean something only to the renderer that made them, so the cache remembers which one
// that was.
struct Cache {
    Renderer* owner = nullptr;
    std::unordered_map<std::string, Picture> pictures;
};
Cache& TheCache() {
    static Cache c;
    return c;
}
}  // namespace

namespace {
// PNG, all our art, goes through libpng (the font library loads it anyway). SDL_image and its
// codecs (TIFF, WebP, JPEG and their own libraries) are opened only for another format.
struct ImageApi {
    // Only the type is taken from the SDL_image header: decltype does not evaluate its operand, so
    // no link to the library is needed.
    decltype(&::IMG_Load_RW) Load_RW = nullptr;
};

// The static is initialised once even if several threads arrive together, so a failed open is
// logged once and not tried again.
const ImageApi& Img() {
    static const ImageApi api = [] {
        ImageApi a;
        void* lib = nullptr;
        for (const char* name : {"libSDL2_image-2.0.so.0", "libSDL2_image.so"})
            if ((lib = ::dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (lib) {
            // Kept open for the rest of the run.
            a.Load_RW = reinterpret_cast<decltype(a.Load_RW)>(::dlsym(lib, "IMG_Load_RW"));
        }
        if (!a.Load_RW) log::Error("cannot open SDL_image (libSDL2_image-2.0.so.0): only PNG pictures can be decoded");
        return a;
    }();
    return api;
}

// A side of exactly kImageSide passes. `why` may be null and is written only on refusal.
bool TooLarge(int w, int h, std::string* why) {
    if (w <= limits::kImageSide && h <= limits::kImageSide) return false;
    if (why)
        *why = std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
               std::to_string(limits::kImageSide) + " on a side";
    return true;
}
}  // namespace

namespace {
// What a job hands back through its future; a skipped job returns it with ok still false.
struct Decoded {
    bool ok = false;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string why;
};
struct Prefetch {
    std::shared_ptr<const std::vector<unsigned char>> bytes;  // the worker's own copy
    std::future<Decoded> result;
    std::shared_ptr<std::atomic<bool>> dropped;  // no one will ask: the worker skips it
};

// A few threads that decode whatever is posted, in order; made once and kept until exit.
class DecodeWorkers {
public:
    static DecodeWorkers& Main() {
        static DecodeWorkers w;
        return w;
    }
    void Start() {
        // Post calls Start every time, so the threads must be made once only. hardware_concurrency
        // may report 0 for unknown, which clamps to 2; 16 cores clamp to 4.
        std::call_once(started_, [this] {
            const unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
            for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Run(); });
        });
    }
    void Post(std::function<void()> job) {
        Start();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    // Jobs still queued are run before the joins return, since a worker leaves only when the queue
    // is empty. The joins are required: destroying a joinable std::thread terminates the program.
    ~DecodeWorkers() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                // Being woken by stop_ is not enough to leave; remaining work is taken first.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Run outside the lock, so that other workers can take jobs and Post can add them
            // meanwhile.
            job();
        }
    }
    std::once_flag started_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};
// Each worker has its copy of the bytes and its future; the list itself is shared by the main
// thread and the start-up's worker, one at a time.
std::list<Prefetch>& Prefetches() {
    static std::list<Prefetch> p;
    return p;
}
std::mutex g_prefetchMutex;
constexpr size_t kMaxPrefetches = 16;
bool DecodeNow(const std::vector<unsigned char>& bytes, std::vector<uint8_t>& rgba, int& w, int& h,
               std::string* why);
}  // namespace

void StartDecodeWorkers() { DecodeWorkers::Main().Start(); }

void PrefetchDecode(const std::vector<unsigned char>& bytes) {
    std::lock_guard lock(g_prefetchMutex);
    auto& all = Prefetches();
    // PNG only: libpng decodes on any thread, and it is all our art.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0 || all.size() >= kMaxPrefetches) return;
    // Pictures are matched by their whole contents, as in DecodeImage, so the same bytes are not
    // queued twice while listed.
    for (const Prefetch& p : all)
        if (*p.bytes == bytes) return;
    // The caller's buffer may be gone before a worker gets to the job, so the list and the job
    // share ownership of one copy.
    auto copy = std::make_shared<const std::vector<unsigned char>>(bytes);
    auto dropped = std::make_shared<std::atomic<bool>>(false);
    // std::function needs a copyable target and packaged_task can only be moved, hence the
    // shared_ptr around it.
    auto job = std::make_shared<std::packaged_task<Decoded()>>([copy, dropped] {
        Decoded d;
        // The flag is read once, before decoding: a decode already under way when it is set runs
        // to its end.
        if (!*dropped) d.ok = DecodeNow(*copy, d.rgba, d.w, d.h, &d.why);
        return d;
    });
    all.push_back({copy, job->get_future(), dropped});
    DecodeWorkers::Main().Post([job] { (*job)(); });
}

// This does not wait for the workers. A future from a packaged_task does not block when destroyed,
// and each job keeps alive what it uses.
void DropPrefetched() {
    std::lock_guard lock(g_prefetchMutex);
    for (Prefetch& p : Prefetches()) *p.dropped = true;
    Prefetches().clear();
}

bool DecodeImage(const std::vector<unsigned char>& bytes, std::vector<uint8_t>& rgba, int& w, int& h,
                 std::string* why) {
    std::unique_lock lock(g_prefetchMutex);
    auto& all = Prefetches();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->bytes->size() != bytes.size() || *it->bytes != bytes) continue;
        // The future is moved out and its entry erased under the lock, so a single caller claims
        // the result and DropPrefetched can no longer mark the job as dropped. The lock is then
        // released because get() may wait for the decode.
        std::future<Decoded> result = std::move(it->result);
        all.erase(it);
        lock.unlock();
        Decoded d = result.get();
        if (why) *why = d.why;
        if (!d.ok) return false;
        rgba = std::move(d.rgba);
        w = d.w;
        h = d.h;
        return true;
    }
    return DecodeNow(bytes, rgba, w, h, why);
}

namespace {
bool DecodeNow(const std::vector<unsigned char>& bytes, std::vector<uint8_t>& rgba, int& w, int& h,
               std::string* why) {
    if (why) why->clear();
    // Refuses an oversized picture before any pixel buffer is allocated. When the header yields no
    // size, the later checks decide.
    if (auto size = ImageHeaderSize(bytes.data(), bytes.size()); size && TooLarge(size->first, size->second, why))
        return false;
    // SDL_RWFromConstMem takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) {
        png_image img{};
        img.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return false;
        // Clamped to 2^30 before the cast, because an unsigned side beyond the int range could
        // turn negative and slip under the limit.
        if (TooLarge(static_cast<int>(std::min<png_uint_32>(img.width, 1u << 30)),
                     static_cast<int>(std::min<png_uint_32>(img.height, 1u << 30)), why)) {
            png_image_free(&img);
            return false;
        }
        // Must be set between the header read and the finish: it asks libpng to convert to four
        // bytes per pixel, and PNG_IMAGE_SIZE depends on it. 100 x 50 pixels give 20,000 bytes.
        img.format = PNG_FORMAT_RGBA;
        rgba.resize(PNG_IMAGE_SIZE(img));
        if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
            png_image_free(&img);
            rgba.clear();
            return false;
        }
        w = static_cast<int>(img.width);
        h = static_cast<int>(img.height);
        return true;
    }
    if (!Img().Load_RW) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    // The 1 hands `rw` over to the loader, which closes it even when loading fails.
    SDL_Surface* s = Img().Load_RW(rw, 1);
    if (!s) return false;
    // Formats whose header we do not read are checked once decoded.
    if (TooLarge(s->w, s->h, why)) {
        SDL_FreeSurface(s);
        return false;
    }
    // RGBA32 names the order of the bytes in memory, so it is R, G, B, A on either endianness.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    w = c->w;
    h = c->h;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(c);
    // Copied row by row because a surface's pitch may be wider than w * 4, while `rgba` is tightly
    // packed.
    for (int y = 0; y < h; ++y) {
        const auto* src = static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch;
        std::copy(src, src + static_cast<size_t>(w) * 4, rgba.data() + static_cast<size_t>(y) * w * 4);
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return true;
}
}  // namespace

bool PngSize(const std::vector<unsigned char>& b, int& w, int& h) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the signature (8) and a whole IHDR chunk: length 4, type 4, data 13, checksum
    // 4.
    if (b.size() < 33 || !std::equal(kSignature, kSignature + 8, b.begin()) || std::memcmp(&b[12], "IHDR", 4) != 0)
        return false;
    auto be = [&](size_t at) {
        return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
               static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
    };
    // Big-endian width and height open the IHDR data at 8 + 4 + 4 = 16. Bytes 00 00 05 00 read as
    // 1280.
    const uint32_t pw = be(16), ph = be(20);
    // Past the largest side the decoder refuses it, with its reason, from the header as well.
    if (pw == 0 || ph == 0 || pw > static_cast<uint32_t>(limits::kImageSide) || ph > static_cast<uint32_t>(limits::kImageSide)) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

bool PngOpaque(const std::vector<unsigned char>& b) {
    int w = 0, h = 0;
    if (!PngSize(b, w, h) || b.size() < 26) return false;
    // The colour type follows width, height and bit depth: 16 + 4 + 4 + 1 = 25. Palette pictures
    // count as not opaque, whatever their entries hold.
    const unsigned char colour = b[25];
    if (colour != 0 && colour != 2) return false;  // grey or RGB: no alpha channel
    // A transparent colour key (tRNS) comes before the pixels.
    for (size_t at = 8; at + 8 <= b.size();) {
        const uint32_t n = static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
                           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
        if (std::memcmp(&b[at + 4], "tRNS", 4) == 0) return false;
        if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) return true;
        // A length beyond the file ends the walk, which also keeps 12 + n from jumping far out.
        if (n > b.size()) return false;
        // Length, type and checksum take 12 bytes around the data: from IHDR at 8 with n = 13 the
        // next chunk is at 33.
        at += 12 + n;
    }
    // No pixel data was reached, so nothing is promised.
    return false;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return false;
    // A picture opaque throughout is written without its alpha channel, so that its header
    // alone tells that it hides what lies beneath it.
    bool opaque = true;
    // Steps over the alpha bytes (3, 7, 11...) and stops at the first one that is not 255.
    for (size_t i = 3; i < static_cast<size_t>(w) * h * 4 && opaque; i += 4) opaque = rgba[i] == 255;
    std::vector<uint8_t> rgb;
    if (opaque) {
        rgb.resize(static_cast<size_t>(w) * h * 3);
        for (size_t i = 0, o = 0; o < rgb.size(); i += 4, o += 3) rgb[o] = rgba[i], rgb[o + 1] = rgba[i + 1], rgb[o + 2] = rgba[i + 2];
    }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w);
    img.height = static_cast<png_uint_32>(h);
    img.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // The row stride of 0 tells libpng that rows are tightly packed, which holds for both buffers.
    const bool ok = png_image_write_to_file(&img, path.c_str(), 0, opaque ? rgb.data() : rgba.data(), 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

Picture Textures::Load(std::string_view logical) {
    Cache& c = TheCache();
    Renderer* r = MainRenderer();
    if (!r) return {};
    if (c.owner != r) {
        c.pictures.clear();
        c.owner = r;
    }
    std::string key(logical);
    // Failed loads are found here too, as an empty Picture.
    if (auto it = c.pictures.find(key); it != c.pictures.end()) return it->second;
    Picture pic;
    auto bytes = MainResources().LoadBytes(logical, Resources::ImageExtensions());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string why;
    // Without a GPU only the size matters: the header gives it, no pixel is decoded.
    if (bytes && r->IsNull() && PngSize(*bytes, w, h)) {
        pic = {r->CreateTexture(w, h, nullptr), w, h};
    } else if (bytes && DecodeImage(*bytes, rgba, w, h, &why)) {
        pic = {r->CreateTexture(w, h, rgba.data()), w, h};
    } else if (!why.empty()) {
        // `why` is filled only for an oversized picture; other failures reach the branch below.
        log::Warn("refused picture " + key + ": " + why + "; treated as missing");
    } else {
        log::Warn("missing picture: " + key);
    }
    // Stored even when empty, so a missing picture is neither searched for nor logged again until
    // the cache is cleared.
    c.pictures[key] = pic;
    return pic;
}

void Textures::Clear() {
    DropPrefetched();
    TheCache().pictures.clear();
    TheCache().owner = nullptr;
}

}  // namespace engine
