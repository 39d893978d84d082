#pragma once
// SHA-256 (FIPS 180-4), small and dependency-free: the checksum of an exported account. Not for
// secrets: nothing here is constant-time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
    Sha256();
    Sha256& Update(std::string_view bytes);
    // The digest; the object is spent afterwards (Reset to start again).
    std::array<std::uint8_t, 32> Finish();
    void Reset();

    // Lower-case hex of the digest of `bytes`.
    static std::string Hex(std::string_view bytes);

private:
    void Block(const std::uint8_t* p);
    std::array<std::uint32_t, 8> h_{};
    std::array<std::uint8_t, 64> buf_{};
    std::size_t used_ = 0;
    std::uint64_t length_ = 0;  // bytes so far
};

}  // namespace engine
