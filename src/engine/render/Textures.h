#pragma once
// PNG pictures by logical path, loaded once per renderer and kept for the run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct Picture {
    TextureId id = 0;
    int width = 0, height = 0;
    bool ok() const { return width > 0; }
};

// Decodes a PNG (or JPG) file to straight RGBA8, top row first. A picture larger than
// limits::kImageSide on a side is refused unread (its header is enough), with the reason in `why`.
bool DecodeImage(const std::vector<unsigned char>& bytes, std::vector<uint8_t>& rgba, int& w, int& h,
                 std::string* why = nullptr);
// A PNG's size from its header alone, without decoding a pixel; false for anything else
// (and for a picture past the largest side, which DecodeImage refuses with its reason).
bool PngSize(const std::vector<unsigned char>& bytes, int& w, int& h);
// Starts decoding a copy of `bytes` on a worker thread, so that a large picture known before it
// is first drawn is ready by then: DecodeImage of the same bytes takes the result. Pictures that
// are never drawn keep their pixels until DropPrefetched.
void PrefetchDecode(const std::vector<unsigned char>& bytes);
void DropPrefetched();
// Makes the decoding threads now (they are otherwise made with the first prefetch): a thread
// made while another thread loads a large library waits for the dynamic loader.
void StartDecodeWorkers();
// True when a PNG's header says it has no transparency (grey or RGB, no colour key).
bool PngOpaque(const std::vector<unsigned char>& bytes);
// Writes RGBA8 pixels as a PNG file (without the alpha channel when every pixel is opaque).
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h);

class Textures {
public:
    // The picture at a logical path ("SceneBg/bg"); a missing one gives !ok() (logged once).
    static Picture Load(std::string_view logical);
    // Forgets every cached picture (the renderer changed or the program restarts).
    static void Clear();
};

}  // namespace engine
