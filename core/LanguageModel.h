// The interface language, owned once: one value, stored when the user chooses it, and the windows
// that follow it. A window learns the language here and hears each change; none reads it from
// another window's captions or check marks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Settings.h"
#include "core/Texts.h"

namespace core {

class LanguageModel;

// A window's place among those that follow the language. The window keeps it as a member:
// destroyed, it leaves the list, so a window never hears of a language after it is gone.
class LanguageFollower {
public:
    LanguageFollower() = default;
    LanguageFollower(const LanguageModel& model, std::uint64_t id) : model_(&model), id_(id) {}
    LanguageFollower(LanguageFollower&& other) noexcept : model_(other.model_), id_(other.id_) { other.model_ = nullptr; }
    LanguageFollower& operator=(LanguageFollower&& other) noexcept;
    ~LanguageFollower() { Leave(); }

private:
    void Leave();
    const LanguageModel* model_ = nullptr;
    std::uint64_t id_ = 0;
};

class LanguageModel {
public:
    explicit LanguageModel(SettingsStore& store) : store_(store) {}
    LanguageModel(const LanguageModel&) = delete;
    LanguageModel& operator=(const LanguageModel&) = delete;

    // None until the start applies the stored language.
    Language Value() const { return value_; }

    // The user's choice, even of the language in force: stored ("1" French, "2" English), once,
    // then told to every follower.
    void Choose(Language lang);
    // The start: the stored language ("1" French; anything else, nothing included, English), told
    // to every follower. The store is written only where it does not already say that language.
    void ApplyStored();

    // The followers are told in the order they joined, each on its own, so one that fails stops
    // no other. Joining changes nothing, so a window holding the model const may join.
    [[nodiscard]] LanguageFollower Follow(std::function<void(Language)> follow) const;

private:
    friend class LanguageFollower;
    struct Follower {
        std::uint64_t id;
        std::function<void(Language)> follow;
    };
    void Set(Language lang);

    SettingsStore& store_;
    Language value_ = Language::None;
    mutable std::vector<Follower> followers_;
    mutable std::uint64_t nextFollower_ = 1;
};

}  // namespace core
