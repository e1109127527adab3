#pragma once
// The body tag: the body's kind (one of ID), a hook a contact callback may
// call (the mushroom's bounce), and a table of named values that contact
// callbacks read and write. One tag may be shared by several bodies (the
// frog's three). A KSWorld keeps a tag it was given alive while a body
// carries it and until the contact callbacks of its last body's end have run.

#include <functional>
#include <memory>
#include <string>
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

    unsigned id;
    std::function<void()> func;
    std::unordered_map<std::string, Value> val;

    // The tag a body carries, or null (no tag, or no body).
    static UserData* of(const b2Body* body);
    // The body's kind when it carries a tag.
    static bool isKind(const b2Body* body, unsigned kind);

    bool has(const std::string& key) const { return val.count(key) != 0; }
    void set(const std::string& key, Value value) { val[key] = std::move(value); }
    // A value of type T under key, or null when missing or of another type.
    template <class T>
    T* get(const std::string& key) {
        auto it = val.find(key);
        return it == val.end() ? nullptr : std::get_if<T>(&it->second);
    }
    template <class T>
    const T* get(const std::string& key) const {
        auto it = val.find(key);
        return it == val.end() ? nullptr : std::get_if<T>(&it->second);
    }
    // Truth and number readers: `fallback` when missing or of another type.
    bool getBool(const std::string& key, bool fallback = false) const;
    double getNumber(const std::string& key, double fallback = 0) const;
};
