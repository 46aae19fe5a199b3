#include "engine/core/scene_file_json.h"

#include <vector>

namespace engine {

namespace {

std::string quote(const std::string& s) { return "\"" + s + "\""; }

// Line and column (in characters, from 1) of a byte offset, for messages about bad JSON.
std::pair<int, int> lineAndColumn(const std::string& text, std::size_t offset) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

// Builds the document from the parser's events, as nlohmann's own builder does. Its builder
// with a callback (the way to see every key) walks the whole parent list after each object to
// drop discarded values, which makes a long list quadratic; this one touches each value once.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    struct Duplicate {
        std::string key;
        std::string path;
    };
    struct Syntax {
        std::size_t byte;
        std::string detail;
    };

    Json root;

    bool null() { return add(nullptr); }
    bool boolean(bool v) { return add(v); }
    bool number_integer(number_integer_t v) { return add(v); }
    bool number_unsigned(number_unsigned_t v) { return add(v); }
    bool number_float(number_float_t v, const string_t&) { return add(v); }
    bool string(string_t& v) { return add(std::move(v)); }
    bool binary(binary_t& v) { return add(Json::binary(std::move(v))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(string_t& k) {
        Frame& f = frames_.back();
        if (f.value->contains(k)) {
            frames_.pop_back();  // the path is of the object that holds the key
            throw Duplicate{k, path()};
        }
        f.key = k;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        std::size_t byte = position;
        if (auto* pe = dynamic_cast<const Json::parse_error*>(&ex)) byte = pe->byte;
        // Keep nlohmann's description, not its exception name or its own position prefix.
        std::string detail = ex.what();
        if (detail.rfind("[json.exception.", 0) == 0) detail = detail.substr(detail.find("] ") + 2);
        if (detail.rfind("parse error", 0) == 0)
            if (auto at = detail.find(": "); at != std::string::npos) detail = detail.substr(at + 2);
        throw Syntax{byte, detail};
    }

private:
    struct Frame {
        Json* value;
        std::string key;  // objects: the key of the member being read
    };

    Json* place(Json v) {
        if (frames_.empty()) {
            root = std::move(v);
            return &root;
        }
        Frame& f = frames_.back();
        if (f.value->is_array()) {
            f.value->push_back(std::move(v));
            return &f.value->back();
        }
        Json& slot = (*f.value)[f.key];
        slot = std::move(v);
        return &slot;
    }
    bool add(Json v) {
        place(std::move(v));
        return true;
    }
    bool open(Json container) {
        frames_.push_back({place(std::move(container)), {}});
        return true;
    }
    bool close() {
        frames_.pop_back();
        return true;
    }

    std::string path() const {
        std::string p;
        for (const Frame& f : frames_) {
            // Appended piece by piece: GCC 12 at -O3 misreads `"[" + ...` as an overlapping copy.
            if (f.value->is_object()) {
                if (!p.empty()) p += '.';
                p += f.key;
            } else {
                p += '[';
                p += std::to_string(f.value->size() - 1);
                p += ']';
            }
        }
        return p.empty() ? "the top level" : p;
    }

    std::vector<Frame> frames_;
};

}  // namespace

Json parseSceneJson(const std::string& text, const std::string& fileName) {
    DocumentBuilder builder;
    try {
        Json::sax_parse(text, &builder);
    } catch (const DocumentBuilder::Syntax& e) {
        auto [line, column] = lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        throw SceneFileError(fileName + ": bad JSON at line " + std::to_string(line) + ", column " +
                             std::to_string(column) + ": " + e.detail);
    } catch (const DocumentBuilder::Duplicate& d) {
        throw SceneFileError(fileName + ": duplicate key " + quote(d.key) + " in " + d.path);
    }
    return std::move(builder.root);
}

}  // namespace engine
