/*
 * Stores a callable in a fixed buffer, or a pointer to it there when it doesn't fit, behind a
 * table of three functions that call, move and destroy it. The constructor picks the table by the
 * callable's type, and later operations go through ops_. A null ops_ means the buffer holds
 * nothing; take and reset keep that rule for the moves and the destructor.
 */
#pragma once
// The callable a timed call keeps: like std::function<void()>, but captures of
// up to a few pointers and references (a Ref, `this`, a counter) are kept
// inline, so scheduling a call allocates nothing. Move-only.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class Action {
public:
    static constexpr std::size_t kInline = 48;

    Action() = default;
    Action(std::nullptr_t) {}
    // Leaving out Action itself keeps this template from being chosen over the move constructor or
    // the deleted copy.
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, Action> && std::is_invocable_v<D&>>>
    Action(F&& f) {
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return;  // an empty std::function or a null function pointer
        }
        // The move must not throw because Ops::move is noexcept. With 8-byte pointers, a lambda
        // capturing six of them fills the 48 bytes; a seventh sends it to the heap.
        if constexpr (sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            ops_ = &kInlineOps<D>;
        } else {
            ::new (static_cast<void*>(buf_)) D*(new D(std::forward<F>(f)));
            ops_ = &kHeapOps<D>;
        }
    }
    Action(Action&& o) noexcept { take(o); }
    Action& operator=(Action&& o) noexcept {
        // Without this test a self-move would destroy the callable and leave the Action empty.
        if (this != &o) {
            reset();
            take(o);
        }
        return *this;
    }
    Action& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
    ~Action() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() {
        if (!ops_) throw std::bad_function_call();
        ops_->call(buf_);
    }

private:
    struct Ops {
        void (*call)(void*);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
    };
    template <typename D>
    static constexpr Ops kInlineOps{
        [](void* p) { (*static_cast<D*>(p))(); },
        [](void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            // The source is destroyed here because take only clears its ops_, after which its own
            // reset does nothing.
            static_cast<D*>(from)->~D();
        },
        [](void* p) noexcept { static_cast<D*>(p)->~D(); }};
    // The buffer holds only an owning pointer, so a move copies the pointer and the callable stays
    // where it is.
    template <typename D>
    static constexpr Ops kHeapOps{
        [](void* p) { (**static_cast<D**>(p))(); },
        [](void* from, void* to) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
        [](void* p) noexcept { delete *static_cast<D**>(p); }};

    // Expects this Action to be empty, since it writes over buf_ without destroying what is there.
    void take(Action& o) noexcept {
        if (!o.ops_) return;
        o.ops_->move(o.buf_, buf_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
    }
    void reset() noexcept {
        if (!ops_) return;
        const Ops* ops = ops_;
        // Cleared before the destroy, so a callable whose destructor reaches back to this Action
        // finds it empty and isn't destroyed twice.
        ops_ = nullptr;
        ops->destroy(buf_);
    }

    alignas(std::max_align_t) unsigned char buf_[kInline];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
