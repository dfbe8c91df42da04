#pragma once
// Events for service notifications and UI callbacks. A handler is added under a
// key (its owner and a name) so it can be removed again. Adding twice runs it
// twice; removing takes the most recent identical registration; removing an
// absent one does nothing. A handler whose owner has been destroyed is dropped,
// never called. A dispatch runs over a snapshot of the handlers.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

struct ListenerKey {
    Ref<Object> owner;
    bool owned = false;  // false: a handler with no owner, never dropped
    std::string name;

    ListenerKey() = default;
    ListenerKey(std::string n) : name(std::move(n)) {}
    ListenerKey(const char* n) : name(n) {}
    ListenerKey(Object* o, std::string n) : owner(o), owned(true), name(std::move(n)) {}

    bool sameAs(const ListenerKey& o) const {
        return owned == o.owned && name == o.name && owner.get() == o.owner.get();
    }
    bool ownerGone() const { return owned && !owner; }
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(ListenerKey key, Handler fn) { handlers_.push_back({std::move(key), std::move(fn), false}); }
    void RemoveListener(const ListenerKey& key) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (!it->removed && it->key.sameAs(key)) {
                it->removed = true;
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    void RemoveAllListeners() { handlers_.clear(); }

    void Invoke(Args... args) {
        std::erase_if(handlers_, [](const Entry& e) { return e.key.ownerGone(); });
        auto snapshot = handlers_;
        for (auto& e : snapshot)
            if (!e.key.ownerGone()) e.fn(args...);
    }

    // Live registrations (owners destroyed are not counted).
    size_t listenerCount() const {
        return size_t(std::count_if(handlers_.begin(), handlers_.end(),
                                    [](const Entry& e) { return !e.key.ownerGone(); }));
    }

private:
    struct Entry {
        ListenerKey key;
        Handler fn;
        bool removed;
    };
    std::vector<Entry> handlers_;
};

}  // namespace engine
