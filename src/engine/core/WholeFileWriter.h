#pragma once
// A file written whole or not at all, and only ever as a regular file: the bytes go to a fresh
// temporary beside the final file, which is then moved over it (or linked to it, when nothing
// may be replaced). What stands at the path decides first, looked at without opening it, so a
// named pipe never blocks and a device is never written:
//
//   nothing            the file is made, when its folder exists
//   a regular file     replaced, when replacing was asked
//   a symbolic link    followed to the regular file it names; the link stays, that file changes
//   anything else      refused: a folder, a device, a named pipe, a socket, a dangling link
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class WholeFileWriter {
public:
    enum class Status {
        Written,
        Exists,    // a file is there and replacing was not asked
        NotAFile,  // what is there is no regular file (nor a link to one)
        NoFolder,  // the folder it would go in does not exist or is no folder
        Failed,    // the file system refused a step; nothing changed at the path
    };
    struct Result {
        Status status = Status::Written;
        std::string why;              // one line, naming the path; empty when written
        std::filesystem::path where;  // the file written (a link's target), when written
        explicit operator bool() const { return status == Status::Written; }
    };

    static Result Write(const std::filesystem::path& file, std::string_view bytes, bool replace);
};

}  // namespace engine
