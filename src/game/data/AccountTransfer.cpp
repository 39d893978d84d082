/*
 * Moves a player account between the preference store and a JSON document that carries its own
 * checksums. Export gathers the account's records from the store, and the file variants lay the
 * document out and write it. On the way back, Check turns text into a Parsed value only after
 * limits, format, version, checksums and each record have passed. Import relies on those checks,
 * so it must be given what Check produced; it then writes the account under a fresh number in one
 * commit. Each step reports through a Result holding a problem, a message and the name.
 */
#include "game/data/AccountTransfer.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>
#include <type_traits>
#include <variant>

#include "engine/core/BoundedInput.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Sha256.h"
#include "engine/core/WholeFileWriter.h"
#include "engine/store/PrefStore.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/RecordJson.h"
#include "game/data/RecordRanges.h"
#include "game/data/SummonHistory.h"

namespace {

using Json = AccountTransfer::Json;
using Problem = AccountTransfer::Problem;
using Result = AccountTransfer::Result;

// One limit for both the early test in Check and the parser, so the two cannot disagree on size or
// depth.
constexpr engine::InputLimit kDocumentLimit{AccountTransfer::kMaxBytes, engine::limits::kJsonDepth};

Result Fail(Problem problem, std::string message, std::string name = {}) {
    Result r;
    r.problem = problem;
    r.message = std::move(message);
    r.name = std::move(name);
    return r;
}

// The account number of a "user_name:" entry; 0 when there is none or it is not a number.
std::int32_t AccountOf(const std::string& name) {
    // A missing entry reads as empty text. The whole text must be a number that fits: "12x" stops
    // before the end and "99999999999" overflows, and both give 0, which callers treat as no
    // account.
    const std::string text = engine::MainStore().GetString(DataKey::UserName(name));
    std::int32_t value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return 0;
    return value;
}

std::string UtcText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // gmtime_r fills the caller's own struct, unlike gmtime with its shared one. Second 0 becomes
    // "1970-01-01T00:00:00Z".
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// A row id as the store writes it: 1 to 2^31 - 1.
std::optional<std::int32_t> RowId(const Json& row) {
    const auto it = row.find("id");
    if (it == row.end() || !it->is_number_integer()) return std::nullopt;
    // Unsigned values are compared before any narrowing: 2147483648 is refused here, where a cast
    // to 32 bits first could have turned it into another number. A fraction such as 3.0 is not an
    // integer to the JSON library and was refused above.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return u == 0 ? std::nullopt : std::optional<std::int32_t>(static_cast<std::int32_t>(u));
    }
    const auto v = it->get<std::int64_t>();
    if (v < 1 || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

bool HasKeysOf(std::int32_t account) {
    // The colon belongs to the prefix: without it account 12 would also match the keys of account
    // 123.
    return !engine::MainStore().KeysWithPrefix("data" + std::to_string(account) + ":").empty();
}

// True when no other name than `name` maps to `account`.
bool OnlyName(std::int32_t account, const std::string& name) {
    // Import asks this before deleting a replaced account's records, because a second name
    // pointing at the same number would lose its data with them. It reads the entry of each other
    // name, so its cost grows with the number of names.
    const std::string own = DataKey::UserName(name);
    const std::string number = std::to_string(account);
    auto& store = engine::MainStore();
    for (const std::string& key : store.KeysWithPrefix(DataKey::UserNamePrefix))
        if (key != own && store.GetString(key) == number) return false;
    return true;
}

// A record starting in range, so that a field the document leaves out is not taken for one
// out of range: its load keeps the default as before.
// The first field of `json` out of the range the game computes with: a number the record's field
// cannot hold as it stands (past its width, not whole), or a value RecordRanges refuses. The
// record starts in range, so that a field the document leaves out is not taken for one out of
// range (its load keeps the default, as before).
template <typename R, typename... Made>
std::optional<std::string> FieldOutOfRange(const Json& json, Made... made) {
    // Loads the JSON into a real record and writes it back out, then compares the numbers. A
    // whole-number field given 2.5 cannot come back as 2.5, so its key is returned. Members that
    // are not numbers, or that the record does not write back, are passed over. Only when the
    // round trip agrees does OutOfRange judge the values themselves.
    R record(made...);
    if constexpr (std::is_same_v<R, data::Hero>) {
        record.level = 1;
        record.heroUpType = data::HERO_UP_TYPE::TYPE_LEVEL;
    }
    if constexpr (std::is_same_v<R, data::EquipItem>) record.level = 1;
    record.FromJson(json);
    const Json back = record.ToJson();
    for (const auto& member : json.items()) {
        if (!member.value().is_number()) continue;
        const auto it = back.find(member.key());
        if (it != back.end() && it->is_number() && *it != member.value()) return member.key();
    }
    return data::OutOfRange(record);
}

// The first field out of range of a record of `type` (one of the known seven).
std::optional<std::string> FieldOutOfRange(std::string_view type, const Json& json) {
    // The four list types are built with this tag, the six single records without arguments. A
    // type added to OneTypes or ListTypes needs a line here too, because the fall-through at the
    // end reports nothing and its fields would go unexamined.
    const BaseListData::Unnumbered u;
    if (type == data::Hero::Type) return FieldOutOfRange<data::Hero>(json, u);
    if (type == data::EquipItem::Type) return FieldOutOfRange<data::EquipItem>(json, u);
    if (type == data::UserThingItem::Type) return FieldOutOfRange<data::UserThingItem>(json, u);
    if (type == data::MarketItem::Type) return FieldOutOfRange<data::MarketItem>(json, u);
    if (type == data::User::Type) return FieldOutOfRange<data::User>(json);
    if (type == data::MarketInfo::Type) return FieldOutOfRange<data::MarketInfo>(json);
    if (type == data::LessonStar::Type) return FieldOutOfRange<data::LessonStar>(json);
    if (type == data::GuideState::Type) return FieldOutOfRange<data::GuideState>(json);
    if (type == data::DailyTask::Type) return FieldOutOfRange<data::DailyTask>(json);
    if (type == data::PlayStats::Type) return FieldOutOfRange<data::PlayStats>(json);
    return std::nullopt;
}

// Records of an account kept beside its typed records, each under "data{account}:{type}" in a
// form of its own. They travel in the document's "extras", with a checksum of their own, so a
// build that knows none of them still imports the rest.
struct ExtraType {
    // Serves twice: as the member name inside "extras" and as the type part of the store key.
    std::string_view type;
    // The document's form of the stored text (parts that cannot be read left out, said once).
    Json (*exported)(std::string_view stored, const std::string& key);
    // Why the document's value cannot be taken ("draw 3's time is out of range"), or nothing.
    std::optional<std::string> (*refused)(const Json& value);
    // The stored text of a checked value; empty when there is nothing to store.
    std::string (*stored)(const Json& value);
};

// Applies the same OutOfRange test that RefusedHistory applies on import, so a draw the import
// would refuse for its fields is left out now. Dropped draws are only counted, which gives one
// warning however many there are.
Json ExportedHistory(std::string_view stored, const std::string& key) {
    Json draws = Json::array();
    std::size_t unread = 0;
    for (std::string_view line : data::SummonHistory::Lines(stored)) {
        Json draw;
        if (RecordJson::ParseObject(line, draw, key) && !data::SummonHistory::OutOfRange(draw))
            draws.push_back(std::move(draw));
        else
            ++unread;
    }
    if (unread > 0)
        engine::log::Warn("the export leaves out " + std::to_string(unread) + " draws of " + key + " that cannot be read");
    return draws;
}

// The text starts with a verb or with the draw because Check puts "the" and the type name in
// front. Draws are numbered from 1 for the reader, so index 2 is reported as draw 3.
std::optional<std::string> RefusedHistory(const Json& value) {
    if (!value.is_array()) return "is not a list";
    if (value.size() > data::SummonHistory::kMax)
        return "holds more than " + std::to_string(data::SummonHistory::kMax) + " draws";
    for (std::size_t i = 0; i < value.size(); ++i)
        if (const auto field = data::SummonHistory::OutOfRange(value[i]))
            return "draw " + std::to_string(i + 1) + "'s " + *field + " is out of range";
    return std::nullopt;
}

// The dumps must stay alive until Text has joined them, since the views passed to it point into
// those strings. An empty list gives empty text, on which Import writes no key at all.
std::string StoredHistory(const Json& value) {
    if (value.empty()) return {};
    std::vector<std::string> dumps;
    for (const Json& draw : value) dumps.push_back(RecordJson::Dump(draw));
    return data::SummonHistory::Text(std::vector<std::string_view>(dumps.begin(), dumps.end()));
}

// Built on first use and not changed afterwards, which keeps the pointers handed out by FindExtra
// valid.
const std::vector<ExtraType>& ExtraTypes() {
    static const std::vector<ExtraType> types{
        {data::SummonHistory::Type, &ExportedHistory, &RefusedHistory, &StoredHistory},
    };
    return types;
}

// Null means this build has no handler for the type. Check skips such a member with a warning, so
// Import finds a handler for each extra it is given.
const ExtraType* FindExtra(std::string_view type) {
    for (const ExtraType& extra : ExtraTypes())
        if (extra.type == type) return &extra;
    return nullptr;
}

// The document for people as well as programs: one member a line, one record a line, so that
// two exports compare line by line.
std::string Layout(const Json& document) {
    // Keys go through the same dump as values, which quotes and escapes them.
    auto compact = [](const Json& j) { return RecordJson::Dump(j); };
    std::string text = "{\n";
    bool firstMember = true;
    for (const auto& member : document.items()) {
        if (!firstMember) text += ",\n";
        firstMember = false;
        text += " " + compact(member.key()) + ": ";
        // Just the two containers of records are opened up; a scalar member such as the name or a
        // checksum stays on one line.
        if ((member.key() != "records" && member.key() != "extras") || !member.value().is_object()) {
            text += compact(member.value());
            continue;
        }
        text += "{\n";
        bool firstType = true;
        for (const auto& type : member.value().items()) {
            if (!firstType) text += ",\n";
            firstType = false;
            text += "  " + compact(type.key()) + ": ";
            // A single record, or an empty list, fits on one line. Only a list with rows is spread
            // out, and its separator goes after each row but the last: of three rows, the first
            // two get a comma.
            if (!type.value().is_array() || type.value().empty()) {
                text += compact(type.value());
                continue;
            }
            text += "[\n";
            for (std::size_t i = 0; i < type.value().size(); ++i)
                text += "   " + compact(type.value()[i]) + (i + 1 < type.value().size() ? ",\n" : "\n");
            text += "  ]";
        }
        text += "\n }";
    }
    return text + "\n}\n";
}

}  // namespace

// User must stay first: Check keeps this order and looks at the front of its result to decide
// whether the document has a User record.
const std::vector<std::string_view>& AccountTransfer::OneTypes() {
    static const std::vector<std::string_view> types{data::User::Type, data::MarketInfo::Type, data::LessonStar::Type,
                                                    data::GuideState::Type, data::DailyTask::Type,
                                                    data::PlayStats::Type};
    return types;
}

// Each type here is stored as a list of ids plus one entry per row, which is why Export and Import
// treat these apart from the single records.
const std::vector<std::string_view>& AccountTransfer::ListTypes() {
    static const std::vector<std::string_view> types{data::Hero::Type, data::EquipItem::Type,
                                                     data::UserThingItem::Type, data::MarketItem::Type};
    return types;
}

// Hashes the compact dump of the parsed value and not the bytes of the file, so the line layout
// may change without breaking the sum, while a changed value breaks it.
std::string AccountTransfer::Checksum(const Json& records) { return engine::Sha256::Hex(RecordJson::Dump(records)); }

// Empty text means the name can be used. Check runs this on the document's name and Import again
// on the final one, which may have been typed by the user.
std::string AccountTransfer::NameError(std::string_view name) {
    if (name.empty()) return "the account name is empty";
    if (name.size() > kMaxNameBytes) return "the account name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    // The byte is taken as unsigned because a signed char would make the bytes of non-ASCII
    // letters negative, and they would count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "the account name holds a control character";
    // The document's texts are checked UTF-8 by the parser; a name typed on the command line is not.
    // Bytes that are not UTF-8 are dropped by one writer and replaced by the other.
    const Json text = std::string(name);
    if (text.dump(-1, ' ', false, Json::error_handler_t::ignore) != text.dump(-1, ' ', false, Json::error_handler_t::replace))
        return "the account name is not UTF-8 text";
    // The account field counts characters: every byte but a continuation byte starts one.
    const auto chars = std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    // An é is the two bytes 0xC3 0xA9, and 0xA9 & 0xC0 is 0x80, so it counts once against this
    // limit but twice against kMaxNameBytes.
    if (chars > kMaxNameChars)
        return "the account name is longer than " + std::to_string(kMaxNameChars) + " characters";
    return {};
}

bool AccountTransfer::NameTaken(const std::string& name) {
    // Tests for any text, not for a valid number: an entry AccountOf cannot read still counts as
    // taken, so Import will not overwrite it unless told to replace.
    return !engine::MainStore().GetString(DataKey::UserName(name)).empty();
}

Result AccountTransfer::Export(const std::string& name, Json& document) {
    const std::int32_t account = AccountOf(name);
    if (account == 0) return Fail(Problem::NoAccount, "there is no account named '" + name + "'", name);
    auto& store = engine::MainStore();

    Json records = Json::object();
    for (std::string_view type : OneTypes()) {
        const std::string key = DataKey::One(account, type);
        // A single record the account never had is skipped without a word; only one that is there
        // but unreadable earns a warning.
        if (!store.HasKey(key)) continue;
        Json record;
        if (RecordJson::ParseObject(store.GetString(key), record, key))
            records[std::string(type)] = std::move(record);
        else
            engine::log::Warn("the export leaves out " + key + ": it cannot be read");
    }
    // Other records may be absent, but Check refuses a document without User, so such an export
    // fails now and not at import.
    if (!records.contains(data::User::Type))
        return Fail(Problem::NoAccount, "the account '" + name + "' has no readable User record", name);
    for (std::string_view type : ListTypes()) {
        Json rows = Json::array();
        const std::string listKey = DataKey::List(account, type);
        const Json ids = RecordJson::Parse(store.GetString(listKey), listKey);
        if (ids.is_array()) {
            std::size_t junk = 0;
            for (const Json& id : ids) {
                // Anything but an integer becomes 0, which the next test counts as junk along with
                // real ids below 1 or past 2147483647.
                const auto n = id.is_number_integer() ? id.get<std::int64_t>() : 0;
                if (n < 1 || n > std::numeric_limits<std::int32_t>::max()) {
                    ++junk;
                    continue;
                }
                const std::string key = DataKey::Row(account, type, static_cast<std::int32_t>(n));
                Json row;
                // RowId is asked as well because Check refuses a whole document for one row
                // without a usable id; leaving the row out keeps the rest importable.
                if (RecordJson::ParseObject(store.GetString(key), row, key) && RowId(row))
                    rows.push_back(std::move(row));
                else
                    engine::log::Warn("the export leaves out " + key + ": it is missing or cannot be read");
            }
            if (junk > 0)
                engine::log::Warn("the export leaves out " + std::to_string(junk) + " entries of " + listKey +
                                  " that are no row id");
        }
        // Stored even when no row was found, so an exported document has a list for each list
        // type.
        records[std::string(type)] = std::move(rows);
    }
    Json extras = Json::object();
    for (const ExtraType& extra : ExtraTypes()) {
        const std::string key = DataKey::One(account, extra.type);
        if (store.HasKey(key)) extras[std::string(extra.type)] = extra.exported(store.GetString(key), key);
    }

    // Floored to whole seconds, and taken once so that the number and its readable form name the
    // same moment.
    const auto now = static_cast<std::int64_t>(std::floor(engine::MainClock().NowUtc()));
    document = Json::object();
    document["format"] = kFormat;
    document["version"] = kVersion;
    document["exportedAt"] = now;
    document["exportedAtText"] = UtcText(now);
    document["name"] = name;
    // The sum has to be taken before the next line moves the records away; the extras below follow
    // the same order.
    document["sha256"] = Checksum(records);
    document["records"] = std::move(records);
    document["extrasSha256"] = Checksum(extras);
    document["extras"] = std::move(extras);
    Result ok;
    ok.name = name;
    ok.account = account;
    return ok;
}

std::string AccountTransfer::ExportFileName(const std::string& name, std::int32_t account, std::int64_t utcSeconds,
                                            int n) {
    std::string safe;
    // Keeps letters, digits, underscore and hyphen, so spaces, slashes and dots cannot reach the
    // path. The argument must be unsigned: isalnum is undefined for negative values.
    for (unsigned char c : name)
        if (std::isalnum(c) || c == '_' || c == '-') safe += static_cast<char>(c);
    if (safe.empty()) safe = "account";
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    // The name "Al ex", account 12, second 0 and n = 2 give a name ending in
    // Alex-12-19700101-000000-2.json; for n = 1 the last number is left off. Names that look alike
    // after filtering are still told apart by the account number.
    return "emberline-" + safe + "-" + std::to_string(account) + "-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") +
           ".json";
}

Result AccountTransfer::ExportToFile(const std::string& name, const std::filesystem::path& file, bool replace) {
    Json document;
    Result r = Export(name, document);
    if (!r) return r;
    using Status = engine::WholeFileWriter::Status;
    const auto written = engine::WholeFileWriter::Write(file, Layout(document), replace);
    // Turns the writer's status into this class's Problem and keeps the writer's own reason as the
    // message. ExportToFolder depends on FileExists and NotAFile staying distinct from the real
    // failures.
    switch (written.status) {
        case Status::Written: break;
        case Status::Exists: return Fail(Problem::FileExists, written.why, name);
        case Status::NotAFile: return Fail(Problem::NotAFile, written.why, name);
        case Status::NoFolder: return Fail(Problem::NoFolder, written.why, name);
        case Status::Failed: return Fail(Problem::WriteFailed, written.why, name);
    }
    r.message = "exported the account '" + name + "' to " + file.string();
    if (written.where != file) r.message += " (the link's file " + written.where.string() + ")";
    return r;
}

Result AccountTransfer::ExportToFolder(const std::string& name, const std::filesystem::path& folder,
                                       std::filesystem::path& file) {
    const std::int32_t account = AccountOf(name);
    if (account == 0) return Fail(Problem::NoAccount, "there is no account named '" + name + "'", name);
    // Read once before the loop, so the attempts share one time stamp and differ only in their
    // trailing number.
    const auto now = static_cast<std::int64_t>(std::floor(engine::MainClock().NowUtc()));
    for (int n = 1; n <= kMaxSameSecond; ++n) {
        file = folder / ExportFileName(name, account, now, n);
        // Passes false for replace, so a file already there is reported and the next number is
        // tried. Any other outcome, success or failure, ends the loop, and file then holds the
        // path last attempted.
        Result r = ExportToFile(name, file, false);
        // Whatever stands at a name (a file, or a pipe or folder someone left) leaves it be.
        if (r.problem != Problem::FileExists && r.problem != Problem::NotAFile) return r;
    }
    return Fail(Problem::FileExists, "every export name of this second is taken in '" + folder.string() + "'", name);
}

Result AccountTransfer::CheckFile(const std::filesystem::path& file, Parsed& parsed) {
    std::error_code ec;
    // The form with an error code does not throw; a missing path, a folder or a pipe ends here
    // before anything is opened.
    if (!std::filesystem::is_regular_file(file, ec))
        return Fail(Problem::Unreadable, "'" + file.string() + "' is not a file that can be read");
    // Tells a file over the size limit from one that could not be read, since both come back
    // without text.
    bool refused = false;
    const auto text = engine::ReadLimitedFile(file, kMaxBytes, file.string(), &refused);
    if (!text)
        return Fail(Problem::Unreadable, refused ? "'" + file.string() + "' is larger than an exported account can be"
                                                 : "cannot read '" + file.string() + "'");
    return Check(*text, parsed);
}

Result AccountTransfer::Check(std::string_view text, Parsed& parsed) {
    // Checked here rather than by the parser's own warning: a refusal is one line, ours.
    if (text.size() > kDocumentLimit.bytes || engine::JsonDepth(text, kDocumentLimit.depth) > kDocumentLimit.depth)
        return Fail(Problem::NotJson, "not an exported account: it is larger or nested deeper than one can be");
    const Json doc = engine::ParseJson(text, kDocumentLimit, "the account document");
    if (doc.is_discarded())
        return Fail(Problem::NotJson, "not an exported account: the file is not complete JSON (cut short?)");
    // A value that is not an object is rejected before its members are asked for.
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat)
        return Fail(Problem::NotExport, "not an exported account: its format is not '" + std::string(kFormat) + "'");
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1)
        return Fail(Problem::NotExport, "not an exported account: it has no format version");
    // Decided before the records are looked at, so a newer document gets this message whatever
    // shape its records have.
    if (version->get<std::int64_t>() > kVersion)
        return Fail(Problem::NewerVersion, "the account was exported by a newer Emberline (format version " +
                                               std::to_string(version->get<std::int64_t>()) + "; this one reads up to " +
                                               std::to_string(kVersion) + ")");
    const auto records = doc.find("records");
    const auto sum = doc.find("sha256");
    if (records == doc.end() || !records->is_object() || sum == doc.end() || !sum->is_string())
        return Fail(Problem::NotExport, "not an exported account: its records or their checksum are missing");
    // Runs before any record is interpreted, so damage is reported as damage and not as some field
    // out of range.
    if (Checksum(*records) != sum->get<std::string>())
        return Fail(Problem::Checksum, "the records do not match their checksum: the file was changed or damaged");
    // Older documents have no extras: they import as none.
    const auto extras = doc.find("extras");
    // Having no extras is fine, but extras without their checksum are refused.
    if (extras != doc.end()) {
        const auto extrasSum = doc.find("extrasSha256");
        if (!extras->is_object() || extrasSum == doc.end() || !extrasSum->is_string())
            return Fail(Problem::NotExport, "not an exported account: its extras or their checksum are missing");
        if (Checksum(*extras) != extrasSum->get<std::string>())
            return Fail(Problem::Checksum, "the extras do not match their checksum: the file was changed or damaged");
    }

    // Results collect in a local and reach the caller's value only at the end, so a refusal leaves
    // that value untouched.
    Parsed out;
    if (const auto name = doc.find("name"); name != doc.end() && name->is_string()) out.name = name->get<std::string>();
    if (const auto at = doc.find("exportedAt"); at != doc.end() && at->is_number_integer())
        out.exportedAt = at->get<std::int64_t>();
    if (const std::string why = NameError(out.name); !why.empty())
        return Fail(Problem::BadName, "the document's account name cannot be used: " + why);

    std::set<std::string_view> known;
    for (std::string_view type : OneTypes()) known.insert(type);
    for (std::string_view type : ListTypes()) known.insert(type);
    // Stricter than for the extras: an unknown type among the main records refuses the document,
    // where an unknown extra is only left out.
    for (const auto& member : records->items())
        if (!known.contains(member.key()))
            return Fail(Problem::BadRecords, "the document holds records of an unknown type '" + member.key() + "'");
    for (std::string_view type : OneTypes()) {
        const auto it = records->find(type);
        if (it == records->end()) continue;
        if (!it->is_object()) return Fail(Problem::BadRecords, "the " + std::string(type) + " record is not an object");
        if (const auto field = FieldOutOfRange(type, *it))
            return Fail(Problem::BadRecords, "the " + std::string(type) + " record's " + *field + " is out of range");
        out.ones.emplace_back(std::string(type), *it);
    }
    // The front is enough to look at because OneTypes lists User first and absent types are
    // skipped without changing the order.
    if (out.ones.empty() || out.ones.front().first != data::User::Type)
        return Fail(Problem::BadRecords, "the document has no User record");
    for (std::string_view type : ListTypes()) {
        // A type missing from the document still gets an entry with no rows, unlike a missing
        // single record, which gets none.
        std::vector<Json> rows;
        const auto it = records->find(type);
        if (it != records->end()) {
            if (!it->is_array()) return Fail(Problem::BadRecords, "the " + std::string(type) + " rows are not a list");
            std::set<std::int32_t> ids;
            for (const Json& row : *it) {
                const auto id = row.is_object() ? RowId(row) : std::nullopt;
                if (!id) return Fail(Problem::BadRecords, "a " + std::string(type) + " row has no id from 1 to 2147483647");
                // Two rows with one id would be written to the same store key, and the second
                // would overwrite the first.
                if (!ids.insert(*id).second)
                    return Fail(Problem::BadRecords, "two " + std::string(type) + " rows share the id " + std::to_string(*id));
                // Measured on the compact dump because that is the text Import stores, not on the
                // spaced form in the file.
                if (RecordJson::Dump(row).size() > engine::limits::kRecord.bytes)
                    return Fail(Problem::BadRecords, "a " + std::string(type) + " row is larger than a record can be");
                if (const auto field = FieldOutOfRange(type, row))
                    return Fail(Problem::BadRecords, "the " + std::string(type) + " row " + std::to_string(*id) + "'s " +
                                                         *field + " is out of range");
                rows.push_back(row);
            }
        }
        out.lists.emplace_back(std::string(type), std::move(rows));
    }
    if (extras != doc.end())
        for (const auto& member : extras->items()) {
            const ExtraType* extra = FindExtra(member.key());
            if (!extra) {
                // Written by a newer build: the rest of the account is still whole without it.
                engine::log::Warn("the import leaves out the extra records '" + member.key() + "': this build does not know them");
                continue;
            }
            // One bad extra of a known type refuses the whole document, since its handler could
            // not store it.
            if (const auto why = extra->refused(member.value()))
                return Fail(Problem::BadRecords, "the " + member.key() + " " + *why);
            out.extras.emplace_back(member.key(), member.value());
        }
    parsed = std::move(out);
    Result ok;
    ok.name = parsed.name;
    return ok;
}

Result AccountTransfer::Import(const Parsed& parsed, const std::string& requested, bool replace) {
    // A requested name wins over the one in the document, which lets an account be imported beside
    // its original.
    const std::string name = requested.empty() ? parsed.name : requested;
    if (const std::string why = NameError(name); !why.empty()) return Fail(Problem::BadName, why, name);
    auto& store = engine::MainStore();
    // Stays 0 when the name is free or its entry is unreadable; in both cases there are no old
    // records to remove or protect.
    const std::int32_t old = AccountOf(name);
    if (NameTaken(name)) {
        if (!replace)
            return Fail(Problem::NameTaken, "an account named '" + name + "' exists already (--replace overwrites it)", name);
        // The running game holds this account's number, so its records must not be deleted from
        // under it, even when replacing was asked for.
        if (Data::HasInst() && old != 0 && old == Data::userIdentify)
            return Fail(Problem::CurrentAccount, "the account '" + name + "' is being played and cannot be replaced", name);
    }

    // A fresh number that neither a name nor stray records use.
    std::int32_t account = Data::DrawAccountNumber();
    // A replacement takes a new number too. The limit on tries ends the search in a crowded store,
    // and the test after it refuses a number still in use instead of mixing two accounts.
    for (int tries = 0; HasKeysOf(account) && tries < 1000; ++tries) account = Data::DrawAccountNumber();
    if (HasKeysOf(account)) return Fail(Problem::WriteFailed, "no free account number is left in the store", name);

    // The whole account, and the old one's removal, is one commit. The first write the store
    // refuses ends it: the store rolls the commit back whole, and nothing more is tried.
    bool written = store.Begin();
    // Once one write has failed, later calls do nothing, so the flag keeps the first failure and
    // the code below need not test after each step.
    auto write = [&](auto&& put) {
        if (written) written = put();
    };
    // When another name shares the old number its records stay, and only this name's entry moves
    // to the new account.
    if (old != 0 && OnlyName(old, name))
        for (const std::string& key : store.KeysWithPrefix("data" + std::to_string(old) + ":"))
            write([&] { return store.DeleteKey(key); });
    // (The loops name their pairs: a lambda may not capture a structured binding before C++20's
    // later compilers, and the fuzz build uses clang 14.)
    for (const auto& one : parsed.ones) {
        const auto& type = one.first;
        Json copy = one.second;
        // Works on a copy because the parsed value is const; the name inside the record has to
        // follow the name the account is imported under.
        if (type == data::User::Type) copy["name"] = name;
        write([&] { return store.SetString(DataKey::One(account, type), RecordJson::Dump(copy)); });
    }
    for (const auto& list : parsed.lists) {
        const auto& type = list.first;
        const auto& rows = list.second;
        Json ids = Json::array();
        std::int32_t last = 0;
        for (const Json& row : rows) {
            // Dereferenced without a test because Check refused each row lacking a usable id.
            const std::int32_t id = *RowId(row);
            write([&] { return store.SetString(DataKey::Row(account, type, id), RecordJson::Dump(row)); });
            ids.push_back(id);
            // Keeps the highest id, not that of the final row: ids 3, 9 and 5 store 9 as the
            // sequence.
            last = std::max(last, id);
        }
        // A list without rows writes neither its id list nor its sequence.
        if (rows.empty()) continue;
        write([&] { return store.SetString(DataKey::List(account, type), RecordJson::Dump(ids)); });
        write([&] { return store.SetInt(DataKey::Sequence(account, type), last); });
    }
    for (const auto& extra : parsed.extras) {
        const std::string text = FindExtra(extra.first)->stored(extra.second);
        if (!text.empty()) write([&] { return store.SetString(DataKey::One(account, extra.first), text); });
    }
    // This entry makes the new records reachable by name, and when replacing it overwrites the old
    // number. Being in the same commit, it cannot appear without the records.
    write([&] { return store.SetString(DataKey::UserName(name), std::to_string(account)); });
    std::string why;
    // Called even after a refused write, because it closes the scope opened by Begin and supplies
    // the reason.
    bool committed = store.End(&why);
    // Inside a frame's scope: committed now, so the answer is the commit's.
    if (committed && store.Depth() > 0) committed = store.CommitNow(&why);
    // Both flags count: a refused write and a failed commit end in the same answer. The general
    // wording is used only when the store gave no reason.
    if (!written || !committed)
        return Fail(Problem::WriteFailed,
                    (why.empty() ? std::string("the store refused the account's records") : why) + "; nothing was imported",
                    name);

    Result ok;
    ok.name = name;
    ok.account = account;
    ok.message = "imported the account '" + name + "' (account number " + std::to_string(account) + ")";
    return ok;
}
