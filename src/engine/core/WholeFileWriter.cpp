/*
 * Puts bytes at a path so that a reader finds either the old state or the complete new file.
 * Resolve first turns the path into the regular file to be written, following a link, or refuses
 * it. The bytes then go into a temporary in that file's own folder, are synced and closed, and
 * only then get the final name, by rename when replacing and by link otherwise. Failures after the
 * temporary is made remove it and come back as a status with a one-line reason.
 */
#include "engine/core/WholeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

namespace fs = std::filesystem;
using Result = WholeFileWriter::Result;
using Status = WholeFileWriter::Status;

// The where field stays empty in a refusal.
Result Refuse(Status status, std::string why) {
    Result r;
    r.status = status;
    r.why = std::move(why);
    return r;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string Kind(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "no regular file";
}

// A bare name such as "save.txt" has no parent path; it stands for the current folder, since stat
// on an empty path would fail.
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The regular file a write to `file` lands on, and whether it is there already; looked at with
// lstat and stat only, never opened.
Result Resolve(const fs::path& file, bool& exists) {
    Result r;
    struct stat st {};
    // lstat reports a link itself instead of its target, so links can be told apart and handled
    // below.
    if (::lstat(file.c_str(), &st) == 0) {
        exists = true;
        if (S_ISREG(st.st_mode)) {
            r.where = file;
            return r;
        }
        if (!S_ISLNK(st.st_mode)) return Refuse(Status::NotAFile, Quoted(file) + " is " + Kind(st) + ", not a file");
        struct stat named {};
        if (::stat(file.c_str(), &named) != 0)
            return Refuse(Status::NotAFile, Quoted(file) + " is a symbolic link to nothing: " + std::strerror(errno));
        if (!S_ISREG(named.st_mode))
            return Refuse(Status::NotAFile, Quoted(file) + " is a symbolic link to " + Kind(named) + ", not to a file");
        std::error_code ec;
        // The link's real target becomes the destination. A rename onto the link's own path would
        // replace the link and leave the target unchanged.
        r.where = fs::canonical(file, ec);
        if (ec) return Refuse(Status::Failed, "cannot follow the link " + Quoted(file) + ": " + ec.message());
        return r;
    }
    // ENOENT and ENOTDIR both mean that nothing stands at the path; the folder check below then
    // tells a missing file from a missing or unusable folder.
    if (errno != ENOENT && errno != ENOTDIR)
        return Refuse(Status::Failed, "cannot look at " + Quoted(file) + ": " + std::strerror(errno));
    exists = false;
    const fs::path folder = FolderOf(file);
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0)
        return Refuse(Status::NoFolder, "the folder " + Quoted(folder) + " does not exist");
    if (!S_ISDIR(dir.st_mode)) return Refuse(Status::NoFolder, Quoted(folder) + " is not a folder");
    r.where = file;
    return r;
}

// write may take fewer bytes than asked or be interrupted by a signal, so the loop drops what was
// taken and goes on until nothing is left. Empty input succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A fresh temporary beside `final` (made here, never one that was there), or -1.
int MakeTemporary(const fs::path& final, fs::path& temp) {
    // For "a.txt" in process 812 the names tried are "a.txt.part-812", then "a.txt.part-812-2", up
    // to "-100". O_EXCL makes open fail on a taken name, and only that failure moves on to the
    // next.
    for (int n = 1; n <= 100; ++n) {
        temp = final;
        temp += ".part-" + std::to_string(::getpid()) + (n > 1 ? "-" + std::to_string(n) : "");
        // The mode of any new file: the umask decides.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

Result WholeFileWriter::Write(const fs::path& file, std::string_view bytes, bool replace) {
    bool exists = false;
    Result r = Resolve(file, exists);
    if (!r) return r;
    if (exists && !replace) return Refuse(Status::Exists, Quoted(file) + " exists already");
    const fs::path final = r.where;

    fs::path temp;
    const int fd = MakeTemporary(final, temp);
    if (fd < 0) return Refuse(Status::Failed, "cannot write beside " + Quoted(final) + ": " + std::strerror(errno));
    // Synced before the rename or link, so that the final name is not given to data still waiting
    // to reach the disk.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno. A close error counts only when no earlier step
    // failed, so the first cause is the one reported.
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // Callers build the reason before the call, so errno is read before unlink can change it.
    auto fail = [&](Status status, std::string why) {
        ::unlink(temp.c_str());
        return Refuse(status, std::move(why));
    };
    if (!ok) return fail(Status::Failed, "cannot write " + Quoted(final) + ": " + std::strerror(error));

    // rename swaps the new file in as one step. Without replace, link is used because it fails
    // with EEXIST when the name is taken, where rename would overwrite; the temporary's name is
    // then dropped and the data stays under the final one.
    if (replace) {
        // Looked at once more: whatever came to stand there meanwhile must still be a file.
        struct stat st {};
        if (::lstat(final.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return fail(Status::NotAFile, Quoted(final) + " is " + Kind(st) + ", not a file");
        if (::rename(temp.c_str(), final.c_str()) != 0)
            return fail(Status::Failed, "cannot write " + Quoted(final) + ": " + std::strerror(errno));
    } else if (::link(temp.c_str(), final.c_str()) == 0) {
        ::unlink(temp.c_str());
    } else if (errno == EEXIST) {
        return fail(Status::Exists, Quoted(file) + " exists already");
    } else {
        // A file system without hard links: looked at, then moved.
        struct stat st {};
        // The look has to come before the rename, which would replace an existing file without an
        // error.
        if (::lstat(final.c_str(), &st) == 0) return fail(Status::Exists, Quoted(file) + " exists already");
        if (::rename(temp.c_str(), final.c_str()) != 0)
            return fail(Status::Failed, "cannot write " + Quoted(final) + ": " + std::strerror(errno));
    }
    // The status is still Written, its default, since Resolve returned no refusal.
    r.where = final;
    return r;
}

}  // namespace engine
