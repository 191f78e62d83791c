/*
 * Holds the current language and passes it to its followers. The user's choice and the stored
 * value both end in Set, which changes the value before telling anyone. Handles remove their own
 * entries through a pointer, so the model must outlive them.
 */
#include "core/LanguageModel.h"

#include <string>
#include <utility>

#include "core/SettingsKeys.h"
#include "ui/Controls.h"

namespace core {

namespace {

const char* StoredText(Language lang) { return lang == kFrench ? "1" : "2"; }

}  // namespace

void LanguageModel::Choose(Language lang) {
    ui::Skip([&] { Write(store_, setting::kLanguage, StoredText(lang)); });
    Set(lang);
}

void LanguageModel::ApplyStored() {
    // Read without a default, so that nothing stored reads as an empty text.
    const std::string stored = Read(store_, setting::kLanguage, "");
    const Language lang = stored == "1" ? kFrench : kEnglish;
    // Stored "7" or an empty text gives English and is rewritten as "2"; "1" and "2" stay
    // untouched.
    if (stored != StoredText(lang)) ui::Skip([&] { Write(store_, setting::kLanguage, StoredText(lang)); });
    Set(lang);
}

void LanguageModel::Set(Language lang) {
    value_ = lang;
    // A copy: a follower may join or leave while it is told.
    const std::vector<Follower> followers = followers_;
    for (const Follower& f : followers)
        if (f.follow) ui::Skip([&] { f.follow(lang); });
}

LanguageFollower LanguageModel::Follow(std::function<void(Language)> follow) const {
    // An id, unlike a position in the list, still fits after earlier followers leave.
    const std::uint64_t id = nextFollower_++;
    followers_.push_back({id, std::move(follow)});
    return LanguageFollower(*this, id);
}

LanguageFollower& LanguageFollower::operator=(LanguageFollower&& other) noexcept {
    if (this != &other) {
        // Otherwise the old entry would stay listed with no handle left to remove it.
        Leave();
        model_ = other.model_;
        id_ = other.id_;
        other.model_ = nullptr;
    }
    return *this;
}

void LanguageFollower::Leave() {
    if (model_ == nullptr) return;
    std::erase_if(model_->followers_, [this](const LanguageModel::Follower& f) { return f.id == id_; });
    model_ = nullptr;
}

}  // namespace core
