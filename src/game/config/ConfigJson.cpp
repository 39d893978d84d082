#include "game/config/ConfigJson.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Json = ConfigJson::Json;

// Objects up to this size are searched by a walk; larger ones get a hash index.
constexpr std::size_t kWalkLimit = 16;

class TreeBuilder {
public:
    Json root;
    std::string error;

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(Json::number_integer_t v) { return Put(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v); }
    bool string(Json::string_t& v) { return Put(std::move(v)); }
    bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }

    bool start_object(std::size_t) {
        Json* object = Place(Json(Json::value_t::object));
        stack_.push_back(Frame{object, nullptr});
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        Json* array = Place(Json(Json::value_t::array));
        stack_.push_back(Frame{array, nullptr});
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }

    bool key(Json::string_t& name) {
        Frame& frame = stack_.back();
        // The ordered map is a vector of members; positions index it directly.
        auto& members = static_cast<Json::object_t::Container&>(frame.container->get_ref<Json::object_t&>());
        if (frame.index) {
            auto it = frame.index->find(name);
            if (it != frame.index->end()) {
                slot_ = &members[it->second].second;
                return true;
            }
        } else {
            for (auto& [existing, value] : members) {
                if (existing == name) {
                    slot_ = &value;
                    return true;
                }
            }
            if (members.size() >= kWalkLimit) {
                frame.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
                frame.index->reserve(members.size() * 2);
                for (std::size_t i = 0; i < members.size(); ++i) frame.index->emplace(members[i].first, i);
            }
        }
        if (frame.index) frame.index->emplace(name, members.size());
        // The name is known to be new: append without the ordered map's own search.
        members.emplace_back(std::move(name), nullptr);
        slot_ = &members.back().second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }

private:
    struct Frame {
        Json* container;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };

    template <typename V>
    bool Put(V&& v) {
        Place(Json(std::forward<V>(v)));
        return true;
    }

    // Where a finished value goes: the root, the end of the open array, or the slot of the key
    // just read. Containers higher up the stack are not touched while a child is open, so the
    // pointers held in the stack stay valid.
    Json* Place(Json&& value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json* container = stack_.back().container;
        if (container->is_array()) {
            auto& items = container->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }

    std::vector<Frame> stack_;
    Json* slot_ = nullptr;
};

}  // namespace

ConfigJson::Json ConfigJson::Parse(std::string_view text, std::string* error) {
    TreeBuilder builder;
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok) {
        if (error != nullptr) *error = builder.error.empty() ? "not valid JSON" : builder.error;
        return nullptr;
    }
    return std::move(builder.root);
}
