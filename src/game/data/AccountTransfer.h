#pragma once
// An account taken out of one store and into another: one JSON document holding a format name
// and version, the export time, the account's name, every record of it in its stored form and
// the SHA-256 of those records, then the records kept in a form of their own (the draw history)
// as "extras" with their own SHA-256. A bug report is such a document plus the seed.
//
//   Export        the document of a named account of the main store
//   Check         reads a document (outside input: bounded, every part checked) into a Parsed
//   Import        writes a checked document as a new account, in one commit
//
// Nothing of the document reaches a key or a path as it stands: keys are rebuilt from the
// fresh account number, the record type (one of ten known names) and a checked integer id.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class AccountTransfer {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view kFormat = "emberline-account";
    static constexpr int kVersion = 1;
    // Far above any account a player builds (the senior account, 236 records, is 16 KB).
    static constexpr std::size_t kMaxBytes = 32u << 20;
    // What the account screen's name field holds: 16 characters (of up to 4 bytes each).
    static constexpr std::size_t kMaxNameBytes = 64;
    static constexpr std::ptrdiff_t kMaxNameChars = 16;

    enum class Problem {
        None,
        NoAccount,     // export: no account of that name
        Unreadable,    // the file cannot be read, or is larger than kMaxBytes
        NotJson,       // not JSON, truncated, or nested too deep
        NotExport,     // JSON, but not our format
        NewerVersion,  // written by a newer build
        Checksum,      // the records do not match their SHA-256
        BadRecords,    // the records are not the shape an account has, or a field is out of range
        BadName,       // empty, longer than the account field holds, or holding control characters
        NameTaken,     // an account of that name exists and replacing was not asked
        CurrentAccount,  // the account being played cannot be replaced under it
        WriteFailed,   // the store or the file refused the write
        FileExists,    // export: the file exists and replacing it was not asked
        NotAFile,      // export: a folder, device, named pipe or socket stands there (or a link to one)
        NoFolder,      // export: the folder the file would go in does not exist
    };

    struct Result {
        Problem problem = Problem::None;
        std::string message;  // one line, for the command line and the log
        std::string name;     // the account concerned
        std::int32_t account = 0;
        explicit operator bool() const { return problem == Problem::None; }
    };

    // A checked document: the single records by type, the rows by type in their stored order.
    struct Parsed {
        std::string name;
        std::int64_t exportedAt = 0;
        std::vector<std::pair<std::string, Json>> ones;
        std::vector<std::pair<std::string, std::vector<Json>>> lists;
        // The checked extras (the draw history) by type, as the document holds them.
        std::vector<std::pair<std::string, Json>> extras;
    };

    // The document of the account `name` of the main store. Listed rows that cannot be read
    // are left out, each said once.
    static Result Export(const std::string& name, Json& document);
    // Export, written to `file` (whole or not at all); a file there is replaced only when
    // `replace` is set. A symbolic link is followed to the regular file it names; anything else
    // but a regular file or nothing is refused unopened.
    static Result ExportToFile(const std::string& name, const std::filesystem::path& file, bool replace = false);
    // Export into `folder` under the first free name of ExportFileName (set in `file`); never
    // over a file that is there.
    static Result ExportToFolder(const std::string& name, const std::filesystem::path& folder,
                                 std::filesystem::path& file);
    // "emberline-<name>-<account>-<YYYYmmdd-HHMMSS>[-<n>].json": a name's letters, digits, '_'
    // and '-' only, so that no name can reach outside the folder or make a name the file system
    // refuses; the account number keeps apart names that keep the same letters, and n (from 2)
    // two exports in one second.
    static std::string ExportFileName(const std::string& name, std::int32_t account, std::int64_t utcSeconds,
                                      int n = 1);
    static constexpr int kMaxSameSecond = 1000;

    static Result Check(std::string_view text, Parsed& parsed);
    static Result CheckFile(const std::filesystem::path& file, Parsed& parsed);
    // Writes `parsed` as the account `name` (its own name when empty), under a fresh account
    // number with id sequences that continue after its rows. An existing account of that name
    // is replaced only when `replace` is set (its records then go, unless another name shares
    // them), and never the one being played.
    static Result Import(const Parsed& parsed, const std::string& name, bool replace);

    // Empty when `name` can name an account, else what is wrong with it.
    static std::string NameError(std::string_view name);
    static bool NameTaken(const std::string& name);
    // The SHA-256 (hex) that a document carries for its records.
    static std::string Checksum(const Json& records);

    // The record types of an account, singles then lists.
    static const std::vector<std::string_view>& OneTypes();
    static const std::vector<std::string_view>& ListTypes();
};
