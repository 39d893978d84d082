/*
 * Makes, lists, prunes and restores copies of a preference store, with file names as the only
 * index. MakeDaily and Restore build a name from stem, date and time; Parse takes it apart again,
 * so the two sides must change together. List reads the folder afresh on every call and sorts what
 * Parse accepts, and Prune relies on that order to find the oldest. No state is kept between
 * calls. File system errors are collected in error codes, and the store is reached only through
 * PrefStore.
 */
#include "engine/store/StoreBackups.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <tuple>

#include "engine/store/PrefStore.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".sqlite";
constexpr std::string_view kBeforeRestore = "-before-restore";
// A folder of backups holds a few dozen files; one that holds far more is not read to its end.
constexpr int kMaxEntries = 4096;

std::string StemOf(const fs::path& storePath) {
    const std::string stem = storePath.stem().string();
    return stem.empty() ? "prefs" : stem;
}

bool Digits(std::string_view s) {
    // The unsigned char parameter matters: isdigit is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes in a file name.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// YYYY-MM-DD
bool IsDate(std::string_view s) {
    return s.size() == 10 && s[4] == '-' && s[7] == '-' && Digits(s.substr(0, 4)) && Digits(s.substr(5, 2)) &&
           Digits(s.substr(8, 2));
}

// What a file name says of a backup of `stem`: false when it is no backup's name.
bool Parse(std::string_view name, const std::string& stem, StoreBackups::Backup* out) {
    // The length test comes first so that indexing the hyphen stays in range. With stem "prefs",
    // "prefs-old-2027-01-04.sqlite" passes here but fails the date test below, so a neighbouring
    // store's backups are not taken for this one's.
    if (name.size() <= stem.size() + 1 || name.substr(0, stem.size()) != stem || name[stem.size()] != '-') return false;
    name.remove_prefix(stem.size() + 1);
    if (name.size() < kExtension.size() || name.substr(name.size() - kExtension.size()) != kExtension) return false;
    name.remove_suffix(kExtension.size());
    if (name.size() < 10 || !IsDate(name.substr(0, 10))) return false;
    // Written before the time part is checked, so `out` may hold a date even when the result is
    // false; callers must discard it then.
    out->date = std::string(name.substr(0, 10));
    name.remove_prefix(10);
    if (name.empty()) {
        // An empty time is what marks a day's copy for beforeRestore().
        out->time.clear();
        return true;
    }
    // -HHMMSS-before-restore
    if (name.size() != 7 + kBeforeRestore.size() || name[0] != '-' || !Digits(name.substr(1, 6)) ||
        name.substr(7) != kBeforeRestore)
        return false;
    const std::string_view t = name.substr(1, 6);
    // "173012" becomes "17:30:12".
    out->time = std::string(t.substr(0, 2)) + ":" + std::string(t.substr(2, 2)) + ":" + std::string(t.substr(4, 2));
    return true;
}

// Removes the oldest backups of one kind past kKeep.
void Prune(const fs::path& storePath, bool beforeRestore) {
    std::vector<StoreBackups::Backup> kind;
    for (auto& b : StoreBackups::List(storePath))
        if (b.beforeRestore() == beforeRestore) kind.push_back(std::move(b));
    std::error_code ec;
    // The list is oldest first, so removal starts at the front: with 9 of a kind and kKeep 7,
    // indexes 0 and 1 go and 7 stay. A failed removal is ignored, and the file is a candidate
    // again at the next prune.
    for (size_t i = 0; i + StoreBackups::kKeep < kind.size(); ++i) fs::remove(kind[i].path, ec);
}

}  // namespace

fs::path StoreBackups::FolderFor(const fs::path& storePath) {
    const fs::path folder = storePath.parent_path();
    // A bare "prefs.sqlite" has no parent path, which gives "./backups".
    return (folder.empty() ? fs::path(".") : folder) / "backups";
}

std::vector<StoreBackups::Backup> StoreBackups::List(const fs::path& storePath) {
    std::vector<Backup> out;
    if (storePath == ":memory:") return out;  // a store in memory keeps nothing, nor backups
    const std::string stem = StemOf(storePath);
    std::error_code ec;
    fs::directory_iterator it(FolderFor(storePath), ec), end;
    // A missing folder sets `ec` and yields an empty list. increment(ec) reports errors without
    // throwing, and `seen` counts skipped entries too.
    for (int seen = 0; !ec && it != end && seen < kMaxEntries; it.increment(ec), ++seen) {
        Backup b;
        if (!Parse(it->path().filename().string(), stem, &b)) continue;
        // Kept apart from `ec`, so trouble with one file does not end the whole scan.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        b.path = it->path();
        b.bytes = it->file_size(fileEc);
        out.push_back(std::move(b));
    }
    std::sort(out.begin(), out.end(), [](const Backup& a, const Backup& b) {
        // Fixed-width, zero-padded text sorts chronologically. An empty time sorts first, so a
        // day's copy precedes that day's restore copies.
        return std::tie(a.date, a.time) < std::tie(b.date, b.time);
    });
    return out;
}

StoreBackups::Daily StoreBackups::MakeDaily(const PrefStore& store, std::string_view localDate, std::string* why) {
    const fs::path folder = FolderFor(store.Path());
    const fs::path file = folder / (StemOf(store.Path()) + "-" + std::string(localDate) + std::string(kExtension));
    std::error_code ec;
    if (fs::exists(file, ec)) return Daily::AlreadyMade;
    fs::create_directories(folder, ec);
    if (ec) {
        if (why) *why = "cannot create the folder " + folder.string() + " (" + ec.message() + ")";
        return Daily::Failed;
    }
    std::string reason;
    if (!store.CopyTo(file, &reason)) {
        if (why) *why = "cannot write " + file.string() + " (" + reason + ")";
        return Daily::Failed;
    }
    // Runs only after the new copy succeeded, so a failed one costs no older backup.
    Prune(store.Path(), false);
    return Daily::Made;
}

bool StoreBackups::Restore(PrefStore& store, const fs::path& backup, std::string_view localDate,
                           std::string_view localTime, std::string* message) {
    std::string scratch;
    // Lets every path write its message without testing for null.
    std::string& say = message ? *message : scratch;
    auto refuse = [&](const std::string& why) {
        say = "cannot restore the backup " + backup.string() + ": " + why + "; the store was left as it was";
        return false;
    };
    if (store.Depth() != 0) return refuse("the store is inside an action");
    if (store.Path() == ":memory:") return refuse("the store is in memory");
    std::string why;
    // Read whole before the store changes. The entries are then in memory, so the prune at the end
    // may even remove the file they came from.
    auto entries = PrefStore::ReadCopy(backup, &why);
    if (!entries) return refuse(why);
    // The store as it is now stays within reach: a restore can be taken back.
    const fs::path folder = FolderFor(store.Path());
    const fs::path kept = folder / (StemOf(store.Path()) + "-" + std::string(localDate) + "-" + std::string(localTime) +
                                    std::string(kBeforeRestore) + std::string(kExtension));
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The stamp is precise to a second; a second restore within it is refused so the earlier kept
    // copy is not overwritten.
    if (fs::exists(kept, ec)) return refuse("a backup of this very second exists already (" + kept.string() + ")");
    if (!store.CopyTo(kept, &why)) return refuse("cannot keep the store as it is first (" + why + ")");
    // Clearing and refilling sit between one Begin and End, which is why a store already inside an
    // action is turned away above.
    store.Begin();
    store.DeleteAll();
    for (const auto& [key, value] : *entries) {
        // Anything that is not an int64_t is taken as a string. A failed set stops the loop, and
        // End's result then decides what is reported.
        const auto* n = std::get_if<int64_t>(&value);
        if (!(n ? store.SetInt(key, *n) : store.SetString(key, std::get<std::string>(value)))) break;
    }
    if (!store.End(&why)) return refuse(why);
    Prune(store.Path(), true);
    say = "restored the preference store " + store.Path().string() + " from " + backup.string() + " (" +
          std::to_string(entries->size()) + " entries); the store as it was is kept as " + kept.string();
    return true;
}

fs::path StoreBackups::Resolve(const fs::path& storePath, const std::string& given) {
    const fs::path p(given);
    std::error_code ec;
    // An existing path wins over a listed backup of the same name. A name found in neither place
    // is returned unchanged.
    if (!fs::exists(p, ec) && !p.has_parent_path()) {
        const fs::path listed = FolderFor(storePath) / p;
        if (fs::exists(listed, ec)) return listed;
    }
    return p;
}

std::string StoreBackups::DateOf(int64_t localSeconds) {
    const std::time_t t = static_cast<std::time_t>(localSeconds);
    std::tm tm{};
    char buf[16] = "";
    // The seconds already include the local offset, so gmtime_r is used; localtime_r would apply
    // it twice. If the conversion fails, the result is empty.
    if (gmtime_r(&t, &tm)) std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

std::string StoreBackups::TimeOf(int64_t localSeconds) {
    const std::time_t t = static_cast<std::time_t>(localSeconds);
    std::tm tm{};
    char buf[16] = "";
    // No colons, as Parse expects six digits in a file name: 63012 seconds gives "173012".
    if (gmtime_r(&t, &tm)) std::strftime(buf, sizeof buf, "%H%M%S", &tm);
    return buf;
}

}  // namespace engine
