#pragma once
// Events for service notifications and UI callbacks. A handler is added under a
// key (its owner and a name) so it can be removed again. Adding twice runs it
// twice; removing takes the most recent identical registration; removing an
// absent one does nothing. A handler whose owner has been destroyed is dropped,
// never called.
//
// A dispatch runs over the handlers as they were when it began: one added
// during it runs from the next dispatch, one removed during it still runs in
// this one. The list is not copied for that: entries live apart (a handler that
// adds more does not move the one running), and those removed during a dispatch
// are only marked, and dropped once the last dispatch has returned.
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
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

namespace detail {
// Between frames nothing above a handler catches what it throws (a front end
// pressed a button, a service fired): there the dispatch logs it as the frame
// loop logs its own and goes on with the next handler.
bool HandlersNeedGuard();
void LogHandlerError(const std::string& handler, const char* what);
}  // namespace detail

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& o) { copyFrom(o); }
    Event& operator=(const Event& o) {
        if (this != &o) {
            RemoveAllListeners();
            copyFrom(o);
        }
        return *this;
    }

    void AddListener(ListenerKey key, Handler fn) {
        handlers_.push_back(std::make_unique<Entry>(Entry{std::move(key), std::move(fn), false, 0}));
    }
    void RemoveListener(const ListenerKey& key) {
        for (size_t i = handlers_.size(); i-- > 0;) {
            Entry& e = *handlers_[i];
            if (e.removed || !e.key.sameAs(key)) continue;
            if (dispatching_ == 0) {
                handlers_.erase(handlers_.begin() + std::ptrdiff_t(i));
            } else {
                e.removed = true;
                e.removedAfter = serial_;
                dirty_ = true;
            }
            return;
        }
    }
    void RemoveAllListeners() {
        if (dispatching_ == 0) {
            handlers_.clear();
            return;
        }
        for (auto& e : handlers_)
            if (!e->removed) {
                e->removed = true;
                e->removedAfter = serial_;
            }
        dirty_ = true;
    }

    void Invoke(Args... args) {
        if (dispatching_ == 0) purge();
        const size_t count = handlers_.size();
        const unsigned long me = ++serial_;
        const bool guard = detail::HandlersNeedGuard();
        ++dispatching_;
        struct Done {
            Event* ev;
            ~Done() {
                if (--ev->dispatching_ == 0 && ev->dirty_) ev->purge();
            }
        } done{this};
        for (size_t i = 0; i < count; ++i) {
            Entry& e = *handlers_[i];
            if ((e.removed && e.removedAfter < me) || e.key.ownerGone()) continue;
            if (!guard) {
                e.fn(args...);
                continue;
            }
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                detail::LogHandlerError(e.key.name, ex.what());
            }
        }
    }

    // Live registrations (owners destroyed are not counted).
    size_t listenerCount() const {
        return size_t(std::count_if(handlers_.begin(), handlers_.end(),
                                    [](const auto& e) { return !e->removed && !e->key.ownerGone(); }));
    }

private:
    struct Entry {
        ListenerKey key;
        Handler fn;
        bool removed;
        unsigned long removedAfter;  // the last dispatch begun before its removal still runs it
    };
    void purge() {
        dirty_ = false;
        std::erase_if(handlers_, [](const std::unique_ptr<Entry>& e) { return e->removed || e->key.ownerGone(); });
    }
    void copyFrom(const Event& o) {
        for (auto& e : o.handlers_)
            if (!e->removed) AddListener(e->key, e->fn);
    }

    std::vector<std::unique_ptr<Entry>> handlers_;
    int dispatching_ = 0;
    unsigned long serial_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
