#pragma once
// Damage done to a closed store file by page, as a disk or a cut copy would: the page kinds are
// read from the pages' own headers, so a test can aim at a table leaf, an index or the root.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace enginetest {

class StoreDamage {
public:
    enum class Page : unsigned char { TableLeaf = 0x0d, TableInterior = 0x05, IndexLeaf = 0x0a, IndexInterior = 0x02 };

    explicit StoreDamage(const std::filesystem::path& file) : file_(file) {
        std::ifstream in(file, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        pageSize_ = (static_cast<std::size_t>(static_cast<unsigned char>(bytes_[16])) << 8) |
                    static_cast<unsigned char>(bytes_[17]);
        if (pageSize_ == 1) pageSize_ = 65536;
    }

    std::size_t PageSize() const { return pageSize_; }
    std::size_t Pages() const { return bytes_.size() / pageSize_; }
    // Pages are numbered from 1; the first holds the file header before its own.
    Page KindOf(std::size_t page) const {
        return static_cast<Page>(bytes_[(page - 1) * pageSize_ + (page == 1 ? 100 : 0)]);
    }
    std::vector<std::size_t> PagesOf(Page kind) const {
        std::vector<std::size_t> out;
        for (std::size_t p = 2; p <= Pages(); ++p)
            if (KindOf(p) == kind) out.push_back(p);
        return out;
    }
    // Whether `text` is found on `page`.
    bool PageHolds(std::size_t page, const std::string& text) const {
        const std::string_view view(bytes_.data() + (page - 1) * pageSize_, pageSize_);
        return view.find(text) != std::string_view::npos;
    }

    // Whether `text` stands at `offset` of `page`.
    bool Holds(std::size_t page, std::size_t offset, const std::string& text) const {
        return bytes_.compare((page - 1) * pageSize_ + offset, text.size(), text) == 0;
    }

    // Each change is written to the file at once.
    void Truncate(std::size_t size) {
        bytes_.resize(size);
        Write();
    }
    void Fill(std::size_t page, std::size_t offset, std::size_t count, char byte) {
        for (std::size_t i = 0; i < count; ++i) bytes_[(page - 1) * pageSize_ + offset + i] = byte;
        Write();
    }
    void Flip(std::size_t page, std::size_t offset, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) bytes_[(page - 1) * pageSize_ + offset + i] ^= '\xff';
        Write();
    }

private:
    void Write() {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    }
    std::filesystem::path file_;
    std::string bytes_;
    std::size_t pageSize_ = 4096;
};

}  // namespace enginetest
