#pragma once
// Routines: coroutines that wait in game time, real time, for a frame, for a
// condition or for a scene load. Write them as member or free functions taking
// their parameters by value: a capturing lambda's captures die with the lambda.
//
//   engine::Routine Countdown(int n) {
//       while (n-- > 0) co_await engine::WaitForSeconds(1);
//   }
//   StartCoroutine(Countdown(3));
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

class AsyncOperation;
class Component;

namespace detail {
// Routine frames come from a pool of our own, kept per size class, so starting
// a routine in steady play allocates nothing.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;

// Whether a started routine still runs: shared by the scheduler and every
// handle, counted by hand and pooled, so a start allocates nothing either.
struct RoutineState {
    bool finished = false;
    long refs = 0;
    RoutineState* nextFree = nullptr;
    static RoutineState* Acquire();  // finished false, one reference
    static void Drop(RoutineState* s) noexcept;
};
}  // namespace detail

// What a suspended routine waits for; checked once per frame step.
struct WaitCondition {
    enum class Kind { None, NextFrame, Scaled, Realtime, Until, Load } kind = Kind::None;
    double start = 0;     // clock reading when the wait began (seconds)
    double seconds = 0;   // how long to wait
    long frame = 0;       // frame count when the wait began
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> load;
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Suspends here so StartCoroutine can refuse an inactive owner; it then
        // resumes at once, so the first step still runs inside StartCoroutine.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeFrame(frame, size); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); h_ = o.h_; o.h_ = nullptr; }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { Handle h = h_; h_ = nullptr; return h; }

private:
    void reset() { if (h_) h_.destroy(); h_ = nullptr; }
    Handle h_ = nullptr;
};

// Tells whether a started routine still runs; empty when the start was refused.
class Coroutine {
public:
    Coroutine() = default;
    Coroutine(const Coroutine& o) : state_(o.state_) {
        if (state_) ++state_->refs;
    }
    Coroutine(Coroutine&& o) noexcept : state_(std::exchange(o.state_, nullptr)) {}
    Coroutine& operator=(Coroutine o) noexcept {
        std::swap(state_, o.state_);
        return *this;
    }
    ~Coroutine() {
        if (state_) detail::RoutineState::Drop(state_);
    }

    bool running() const { return state_ && !state_->finished; }
    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const Coroutine& o) const { return state_ == o.state_; }

private:
    friend class Scheduler;
    explicit Coroutine(detail::RoutineState* s) : state_(s) {
        if (state_) ++state_->refs;
    }
    detail::RoutineState* state_ = nullptr;
};

namespace detail {
struct WaitAwaitable {
    WaitCondition cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits in scaled game time: it does not end while the time scale is 0.
detail::WaitAwaitable WaitForSeconds(double seconds);
// Waits in real time: it keeps running while the game is paused.
detail::WaitAwaitable WaitForSecondsRealtime(double seconds);
// Resumes in the next frame step.
detail::WaitAwaitable NextFrame();
// Resumes in the first frame step in which the predicate holds.
detail::WaitAwaitable WaitUntil(std::function<bool()> predicate);
// Resumes once the scene load is done.
detail::WaitAwaitable WaitForLoad(std::shared_ptr<AsyncOperation> load);

}  // namespace engine
