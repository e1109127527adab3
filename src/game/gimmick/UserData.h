#pragma once
// The body tag: the body's kind (one of ID), a hook a contact callback may
// call (the mushroom's bounce), and a table of named values that contact
// callbacks read and write. One tag may be shared by several bodies (the
// frog's three). A KSWorld keeps a tag it was given alive while a body
// carries it and until the contact callbacks of its last body's end have run.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include <box2d/box2d.h>

namespace eng {
class BodyController;
}

class UserData {
public:
    // A named value: a truth, a number, a text, another tag (a bomb's blast
    // sensor) or a force controller (a wind or water area's).
    using Value = std::variant<bool, double, std::string, std::shared_ptr<UserData>,
                               std::shared_ptr<eng::BodyController>>;

    explicit UserData(unsigned kind = 0) : id(kind) {}

    // Looked up by any string form of the key, with no std::string made for it.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    unsigned id;
    std::function<void()> func;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> val;

    // The tag a body carries, or null (no tag, or no body).
    static UserData* of(const b2Body* body);
    // The body's kind when it carries a tag.
    static bool isKind(const b2Body* body, unsigned kind);

    bool has(std::string_view key) const { return val.find(key) != val.end(); }
    void set(std::string_view key, Value value) {
        if (const auto it = val.find(key); it != val.end()) it->second = std::move(value);
        else val.emplace(std::string(key), std::move(value));
    }
    // A value of type T under key, or null when missing or of another type.
    template <class T>
    T* get(std::string_view key) {
        auto it = val.find(key);
        return it == val.end() ? nullptr : std::get_if<T>(&it->second);
    }
    template <class T>
    const T* get(std::string_view key) const {
        auto it = val.find(key);
        return it == val.end() ? nullptr : std::get_if<T>(&it->second);
    }
    // The value under key, to read and write in place, or null when missing.
    // It stays where it is while the tag lives: values are never taken out.
    Value* slot(std::string_view key) {
        auto it = val.find(key);
        return it == val.end() ? nullptr : &it->second;
    }
    // Truth and number readers: `fallback` when missing or of another type.
    bool getBool(std::string_view key, bool fallback = false) const;
    double getNumber(std::string_view key, double fallback = 0) const;
};
