#pragma once
// What the window shows: the hash of the frame last drawn into it, and whether its contents
// were spoilt since (exposed, resized, restored, read out of turn). A frame is drawn only when
// it hashes otherwise or the window's contents are spoilt.
#include <cstdint>

namespace engine {

class ShownFrame {
public:
    bool NeedsDrawing(uint64_t hash) const { return spoilt_ || hash != hash_; }
    void Drawn(uint64_t hash) {
        hash_ = hash;
        spoilt_ = false;
    }
    void Spoil() { spoilt_ = true; }

private:
    uint64_t hash_ = 0;
    bool spoilt_ = true;  // a new window shows nothing of ours yet
};

}  // namespace engine
