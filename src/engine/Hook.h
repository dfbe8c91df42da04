#pragma once
// A callback slot: the one handler through which a package calls into the game
// or reads a game value, without knowing the game. The package declares each
// slot with the answer it gives while nothing is wired; the game wires a handler
// under its owner (the game component whose rule it is). Like an Event's
// listener, a handler whose owner has been destroyed is never called: the slot
// answers its default again, so a package that outlives the component that
// wired it never reaches into a dead object.
//
//   engine::Hook<int()> currentGun{0};                 // package side
//   hooks.currentGun.Wire(this, [] { return gun; });   // game side, in Awake
//   int gun = hooks.currentGun();                       // 0 while unwired
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Object.h"

namespace engine {

template <typename Signature>
class Hook;

template <typename R, typename... Args>
class Hook<R(Args...)> {
    struct NoValue {};
    using Fallback = std::conditional_t<std::is_void_v<R>, NoValue, R>;

public:
    using Handler = std::function<R(Args...)>;

    // Unwired it answers R{} (nothing for a void slot).
    Hook() = default;
    template <typename D = R>
        requires(!std::is_void_v<D>)
    explicit Hook(D fallback) : fallback_(std::move(fallback)) {}

    // Wires the handler for as long as `owner` lives; a null owner never calls it.
    // Wiring again replaces the previous handler: a slot has one handler.
    void Wire(Object* owner, Handler fn) {
        owner_ = Ref<Object>(owner);
        owned_ = true;
        fn_ = std::move(fn);
    }
    // Wires a handler with no owner (a scene builder's constant, a test).
    void Wire(Handler fn) {
        owner_ = nullptr;
        owned_ = false;
        fn_ = std::move(fn);
    }
    void Unwire() {
        owner_ = nullptr;
        owned_ = false;
        fn_ = nullptr;
    }
    bool wired() const { return fn_ && !(owned_ && !owner_); }

    R operator()(Args... args) const {
        if (!wired()) {
            if constexpr (std::is_void_v<R>) return;
            else return fallback_;
        }
        return fn_(std::forward<Args>(args)...);
    }

    // The answer given while unwired.
    template <typename D = R>
        requires(!std::is_void_v<D>)
    const D& fallback() const { return fallback_; }

private:
    Handler fn_;
    Ref<Object> owner_;
    bool owned_ = false;
    [[no_unique_address]] Fallback fallback_{};
};

}  // namespace engine
