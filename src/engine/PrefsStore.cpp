#include "engine/PrefsStore.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// A key as a message shows it: quoted, control and broken bytes escaped, so a
// key with a newline cannot break the line.
std::string quoteKey(std::string_view key) {
    return nlohmann::json(std::string(key)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case PrefKind::Int: return a.i == b.i;
        case PrefKind::Float: return bitsOf(a.f) == bitsOf(b.f);
        case PrefKind::String: return a.s == b.s;
    }
    return false;
}

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;

int32_t PrefsStore::GetInt(std::string_view key, int32_t def) const {
    const PrefValue* v = find(key);
    return v && v->kind == PrefKind::Int ? v->i : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    const PrefValue* v = find(key);
    return v && v->kind == PrefKind::Float ? v->f : def;
}

std::string PrefsStore::GetString(std::string_view key, const std::string& def) const {
    const PrefValue* v = find(key);
    return v && v->kind == PrefKind::String ? v->s : def;
}

void PrefsStore::SetInt(std::string_view key, int32_t v) { write(key, PrefValue::Int(v)); }
void PrefsStore::SetFloat(std::string_view key, float v) { write(key, PrefValue::Float(v)); }
void PrefsStore::SetString(std::string_view key, std::string_view v) { write(key, PrefValue::String(std::string(v))); }

void PrefsStore::write(std::string_view key, PrefValue v) {
    auto it = index_.find(key);
    if (it != index_.end() && SameValue(*it->second, v)) {
        // The game sets many entries to the value they hold (every kill
        // stores the counters, every frame of a menu its settings): the record
        // already has it, so nothing is written, but a change still waiting
        // after a refused write is tried again as the next write would.
        if (clearPending_ || !pending_.empty()) flush(false);
        return;
    }
    if (it != index_.end()) {
        *it->second = std::move(v);
    } else {
        auto [node, inserted] = entries_.emplace(std::string(key), std::move(v));
        (void)inserted;
        index_.emplace(std::string_view(node->first), &node->second);
    }
    noteChange(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    // `key` may view the very node that goes away.
    std::string k(key);
    index_.erase(it);
    entries_.erase(k);
    noteChange(k);
}

void PrefsStore::DeleteAll() {
    index_.clear();
    entries_.clear();
    pending_.clear();
    clearPending_ = true;
    flush(false);
}

bool PrefsStore::ReplaceAll(PrefEntries entries) {
    entries_ = std::move(entries);
    rebuildIndex();
    pending_.clear();
    clearPending_ = true;
    return flush(false);
}

bool PrefsStore::Save() { return flush(true); }

bool PrefsStore::Attach(std::unique_ptr<PrefsBackend> backend) {
    PrefEntries loaded;
    std::string error;
    if (!backend || !backend->Load(loaded, error)) {
        report("could not read the saved record" + (error.empty() ? std::string() : ": " + error) +
               "; this run keeps its changes in memory only");
        backend_.reset();
        return false;
    }
    backend_ = std::move(backend);
    entries_ = std::move(loaded);
    rebuildIndex();
    pending_.clear();
    clearPending_ = false;
    failing_ = false;
    return true;
}

size_t PrefsStore::unsavedChanges() const {
    if (!writable()) return 0;
    // A DeleteAll or ReplaceAll not yet written counts once, besides every
    // entry it will write.
    return clearPending_ ? entries_.size() + 1 : pending_.size();
}

void PrefsStore::noteChange(std::string_view key) {
    if (!writable()) return;
    // After an unwritten DeleteAll the next flush writes every entry anyway.
    if (!clearPending_ && pending_.find(key) == pending_.end()) pending_.emplace(key);
    flush(false);
}

bool PrefsStore::flush(bool atSave) {
    if (!writable()) return false;
    if (!clearPending_ && pending_.empty()) return true;

    changes_.clear();
    if (clearPending_) {
        for (auto& [k, v] : entries_) changes_.push_back({k, &v});
    } else {
        for (auto& k : pending_) changes_.push_back({k, find(k)});
    }
    std::string error;
    if (backend_->Apply(clearPending_, changes_, error)) {
        if (failing_) report("the saved record takes writes again; " + unsavedText() + " kept in memory is saved now");
        pending_.clear();
        clearPending_ = false;
        failing_ = false;
        lastError_.clear();
        changes_.clear();
        return true;
    }
    changes_.clear();

    if (atSave) {
        report("could not save " + unsavedText() + " to the saved record: " + error);
    } else if (!failing_ || error != lastError_) {
        report("could not save " + unsavedText() + " to the saved record: " + error +
               "; kept in memory, saving is tried again with the next change and at quit");
    }
    failing_ = true;
    lastError_ = error;
    return false;
}

std::string PrefsStore::unsavedText() const {
    if (clearPending_) return "the whole record";
    if (pending_.size() == 1) return quoteKey(*pending_.begin());
    return std::to_string(pending_.size()) + " changed entries";
}

void PrefsStore::rebuildIndex() {
    index_.clear();
    index_.reserve(entries_.size());
    for (auto& [k, v] : entries_) index_.emplace(std::string_view(k), &v);
}

void PrefsStore::report(const std::string& message) const {
    if (sink_) sink_(message);
}

}  // namespace engine
