#pragma once
// Shipped content addressed by logical path ("Configs/Hero", "UI/common"). A logical path is
// looked up under each resource root in turn, with the usual extensions tried when it has none.
// Paths that would leave a root (.., absolute, a symlink pointing out) are refused and logged.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    Resources() = default;
    explicit Resources(std::vector<std::filesystem::path> roots);

    void SetRoots(std::vector<std::filesystem::path> roots);
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

    // The file for a logical path, or nothing (missing, or refused as outside the roots).
    std::optional<std::filesystem::path> Resolve(std::string_view logical,
                                                 std::span<const std::string_view> extensions) const;
    std::optional<std::filesystem::path> Resolve(std::string_view logical) const;

    // Whole text of a resource; nothing when it is missing or unreadable.
    std::optional<std::string> LoadText(std::string_view logical) const;
    // Whole bytes of a resource.
    std::optional<std::vector<unsigned char>> LoadBytes(
        std::string_view logical, std::span<const std::string_view> extensions) const;

    static const std::vector<std::string_view>& TextExtensions();
    static const std::vector<std::string_view>& ImageExtensions();
    static const std::vector<std::string_view>& AudioExtensions();

private:
    std::vector<std::filesystem::path> roots_;
};

// The resources of the running program.
Resources& MainResources();

}  // namespace engine
