/*
 * Runs the delayed calls and coroutines of one world. Invoke and Start add entries, and
 * FireInvokes and ResumeRoutines walk them once per phase. Cancelling or stopping marks an entry
 * and sets dirty_, and Compact later moves it to a free list for reuse. Compact must therefore not
 * run while a call or routine is executing, because those phases hold pointers and references to
 * entries. Coroutine frames and shared states come from global free lists without locks, so they
 * belong to one thread.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;
}

Scheduler::~Scheduler() {
    for (auto& r : routines_) {
        if (r->h) { r->h.destroy(); r->h = nullptr; }
        if (r->state) {
            // Set before the reference is dropped, so whoever still shares the state finds the
            // routine ended.
            r->state->finished = true;
            detail::RoutineState::Drop(r->state);
            r->state = nullptr;
        }
    }
}

// ---------------------------------------------------------------- timed calls

void Scheduler::Invoke(Component* owner, std::string_view name, double delay, double rate, Action fn) {
    // A call made from a teardown hook would outlive its owner: it ends with it.
    if (!owner || owner->beingDestroyed()) return;
    // A recycled entry still holds values from its last use, so every field has to be written
    // below.
    std::unique_ptr<InvokeEntry> e;
    if (freeInvokes_.empty()) {
        e = std::make_unique<InvokeEntry>();
    } else {
        e = std::move(freeInvokes_.back());
        freeInvokes_.pop_back();
    }
    e->owner = owner;
    e->name.assign(name);
    // A negative delay counts as zero. At time 10 a delay of 2 gives due 12, while -3 gives 10.
    e->due = world_.time() + (delay > 0 ? delay : 0);
    e->rate = rate;
    e->seq = seq_++;
    e->fn = std::move(fn);
    e->cancelled = false;
    invokes_.push_back(std::move(e));
}

void Scheduler::CancelInvoke(Component* owner, const std::string_view* name) {
    for (auto& e : invokes_)
        if (e->owner == owner && !e->cancelled && (!name || e->name == *name)) {
            // Only marked, not erased: FireInvokes may be running with raw pointers to these
            // entries in dueScratch_.
            e->cancelled = true;
            dirty_ = true;
        }
}

bool Scheduler::IsInvoking(const Component* owner, const std::string_view* name) const {
    for (auto& e : invokes_)
        if (e->owner == owner && !e->cancelled && (!name || e->name == *name)) return true;
    return false;
}

size_t Scheduler::pendingInvokes() const {
    size_t n = 0;
    for (auto& e : invokes_) n += !e->cancelled;
    return n;
}

void Scheduler::FireInvokes() {
    const double now = world_.time();
    dueScratch_.clear();
    // Only calls that existed when the phase began; one scheduled from a call
    // waits for the next frame step.
    for (auto& e : invokes_)
        if (!e->cancelled && now - e->due >= -kEpsilon) dueScratch_.push_back(e.get());
    if (dueScratch_.empty()) return;
    // Earliest due first; calls due at the same time run in the order they were scheduled, by seq.
    std::sort(dueScratch_.begin(), dueScratch_.end(), [](const InvokeEntry* a, const InvokeEntry* b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (InvokeEntry* e : dueScratch_) {
        if (e->cancelled) continue;  // cancelled by an earlier call of this phase
        if (e->rate > 0) {
            e->due += e->rate;
            // With due 1.0, rate 0.5 and now 1.2, the next due is 1.5. With now 2.7, 1.5 has
            // passed as well, so the missed repeats are skipped and the next due is 3.2.
            if (now - e->due >= -kEpsilon) e->due = now + e->rate;  // never more than once a step
        } else {
            // Marked before the call runs, so inside it IsInvoking no longer counts this entry,
            // and the call can schedule itself again under the same name.
            e->cancelled = true;
            dirty_ = true;
        }
        // Entries are freed only when the step compacts, so the call runs in
        // place even if it schedules or cancels calls itself.
        try {
            e->fn();
        } catch (const std::exception& ex) {
            // The name is only put together when something went wrong: firing costs no allocation.
            world_.LogHookError(e->owner, "Invoke(" + e->name + ")", ex.what());
        }
        // Releases the captures of a single call at once. A repeating call cancelled from within
        // itself keeps its function until Compact.
        if (e->rate <= 0) e->fn = nullptr;
    }
}

// ---------------------------------------------------------------- routines

Coroutine Scheduler::Start(Component* owner, Routine routine) {
    // The frame is owned here from now on: each path below must either destroy it or hand it to an
    // entry.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner || owner->beingDestroyed() || !owner->gameObject()->activeInHierarchy()) {
        h.destroy();
        world_.log().Append(LogLevel::Warning,
                            "a routine could not be started on \"" +
                                (owner ? owner->gameObject()->name() : std::string("?")) + "\": " +
                                (owner && owner->beingDestroyed() ? "it is being destroyed" : "the object is inactive"));
        return {};
    }
    std::unique_ptr<RoutineEntry> e;
    if (freeRoutines_.empty()) {
        e = std::make_unique<RoutineEntry>();
    } else {
        e = std::move(freeRoutines_.back());
        freeRoutines_.pop_back();
    }
    e->owner = owner;
    e->h = h;
    e->state = detail::RoutineState::Acquire();
    e->executing = false;
    e->stopped = false;
    // Entries live on the heap, so this pointer stays valid when the first step starts other
    // routines and routines_ reallocates.
    RoutineEntry* raw = e.get();
    Coroutine handle(e->state);
    routines_.push_back(std::move(e));
    resume(*raw);  // the first step runs at once
    return handle;
}

// Runs one step, up to the next suspension or the end. The awaitable that suspends the routine
// stores its condition in the promise, where ResumeRoutines asks it in a later pass.
void Scheduler::resume(RoutineEntry& e) {
    e.executing = true;
    // Clears the old condition, which would otherwise still apply if this step suspends without
    // setting a new one. Kind None is ready on the next pass.
    e.h.promise().wait = {};
    e.h.resume();
    e.executing = false;
    if (auto err = e.h.promise().error) {
        e.h.promise().error = nullptr;
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& ex) {
            world_.LogHookError(e.owner, "routine", ex.what());
        } catch (...) {
            world_.LogHookError(e.owner, "routine", "unknown error");
        }
        // executing is already false, so the frame is destroyed right here and e.h must not be
        // used afterwards.
        finish(e);
        return;
    }
    // A routine that stopped itself during the step was only marked; this second finish frees its
    // frame.
    if (e.stopped || e.h.done()) finish(e);
}

// Can run twice for one entry: a stop during execution only marks it, and the call made after
// control returns destroys the frame.
void Scheduler::finish(RoutineEntry& e) {
    // Set before the frame is destroyed, so a destructor in it that calls Stop or StopAll passes
    // over this entry.
    e.stopped = true;
    dirty_ = true;
    e.state->finished = true;
    if (e.executing) return;  // destroyed once it has returned to us
    // The null handle tells Compact that the entry can be recycled.
    if (e.h) { e.h.destroy(); e.h = nullptr; }
}

bool Scheduler::ready(const WaitCondition& w) const {
    switch (w.kind) {
        case WaitCondition::Kind::None: return true;
        // Strictly greater: a wait begun in frame 7 is ready from frame 8, not later in frame 7.
        case WaitCondition::Kind::NextFrame: return world_.frameCount() > w.frame;
        case WaitCondition::Kind::Scaled: return world_.time() - w.start >= w.seconds - kEpsilon;
        case WaitCondition::Kind::Realtime: return world_.unscaledTime() - w.start >= w.seconds - kEpsilon;
        // An empty predicate is never ready, so such a routine waits until it is stopped.
        case WaitCondition::Kind::Until: return w.predicate && w.predicate();
        // A null load counts as done, so waiting on it does not hang.
        case WaitCondition::Kind::Load: return !w.load || w.load->isDone;
    }
    return true;
}

void Scheduler::ResumeRoutines() {
    // The count is fixed first: routines started during this pass have already run their first
    // step in Start and wait for the next pass. Indexing also survives a reallocation of
    // routines_.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || !e.h) continue;
        bool go = false;
        // The frame owns the predicate being asked: a predicate that stops its
        // routine (or switches its owner off) must not free it under itself.
        e.executing = true;
        try {
            go = ready(e.h.promise().wait);
        } catch (const std::exception& ex) {
            e.executing = false;
            world_.LogHookError(e.owner, "routine wait", ex.what());
            // A predicate that throws ends its routine, so it is not asked again each frame.
            finish(e);
            continue;
        }
        e.executing = false;
        // The predicate stopped its own routine. finish held back the destruction while executing
        // was set, so it is completed here.
        if (e.stopped) {
            finish(e);
            continue;
        }
        if (go) resume(e);
    }
}

void Scheduler::Stop(const Coroutine& c) {
    if (!c.state_) return;
    for (auto& e : routines_)
        if (e->state == c.state_ && !e->stopped) finish(*e);
}

void Scheduler::StopAll(Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner && !e->stopped) finish(*e);
}

size_t Scheduler::runningRoutines() const {
    size_t n = 0;
    for (auto& e : routines_) n += !e->stopped;
    return n;
}

void Scheduler::Forget(Component* owner) {
    CancelInvoke(owner, nullptr);
    StopAll(owner);
}

void Scheduler::Compact() {
    if (!dirty_) return;  // nothing ended since the last time: a frame of waiting costs no pass
    dirty_ = false;
    size_t keep = 0;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i]->cancelled) {
            invokes_[i]->fn = nullptr;  // lets go of what the call captured
            freeInvokes_.push_back(std::move(invokes_[i]));
        } else {
            // Survivors slide down in order: from A, cancelled B, C, the entry C moves to slot 1
            // and the vector shrinks to 2.
            if (keep != i) invokes_[keep] = std::move(invokes_[i]);
            ++keep;
        }
    }
    invokes_.resize(keep);
    keep = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        // A routine stopped while its frame is on the stack still has a handle and is kept; the
        // later finish sets dirty_ again.
        if (e.stopped && !e.h) {
            // Gives up only the entry's reference; the state is reused once the last holder lets
            // go.
            detail::RoutineState::Drop(e.state);
            e.state = nullptr;
            e.owner = nullptr;
            freeRoutines_.push_back(std::move(routines_[i]));
        } else {
            if (keep != i) routines_[keep] = std::move(routines_[i]);
            ++keep;
        }
    }
    routines_.resize(keep);
}

// ---------------------------------------------------------------- pools

namespace {
// Size classes of 64 bytes up to 4 KiB; a larger frame goes to the heap.
constexpr std::size_t kFrameGrain = 64;
// Valid indexes end at 63, so the largest pooled block is 63 * 64 = 4032 bytes.
constexpr std::size_t kFrameClasses = 64;

// Under AddressSanitizer every frame comes from the heap, so a frame used after
// it was freed is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif

// The link is written into the freed frame's own memory, so the free lists need no storage besides
// their heads.
struct FreeFrameNode {
    FreeFrameNode* next;
};
FreeFrameNode* g_freeFrames[kFrameClasses] = {};
detail::RoutineState* g_freeStates = nullptr;

// Rounds up to whole grains: 64 bytes give class 1, 65 give class 2, and 100 give class 2, a
// 128-byte block.
std::size_t frameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }
}  // namespace

void* detail::AllocateFrame(std::size_t size) {
    std::size_t k = frameClass(size);
    if (!kPoolFrames || k >= kFrameClasses) return ::operator new(size);
    if (FreeFrameNode* n = g_freeFrames[k]) {
        g_freeFrames[k] = n->next;
        return n;
    }
    // Allocates the full class size rather than the requested one, so any later frame of this
    // class fits the block.
    return ::operator new(k * kFrameGrain);
}

// The size must be the one passed to AllocateFrame, since it alone decides the list or the heap.
// Pooled blocks are kept for reuse, not returned to the heap.
void detail::FreeFrame(void* frame, std::size_t size) noexcept {
    std::size_t k = frameClass(size);
    if (!kPoolFrames || k >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* n = static_cast<FreeFrameNode*>(frame);
    n->next = g_freeFrames[k];
    g_freeFrames[k] = n;
}

// The one initial reference belongs to the caller; Start stores it in the routine's entry.
detail::RoutineState* detail::RoutineState::Acquire() {
    RoutineState* s = g_freeStates;
    if (s) g_freeStates = s->nextFree;
    else s = new RoutineState;
    s->finished = false;
    s->refs = 1;
    s->nextFree = nullptr;
    return s;
}

// Accepts null. At zero references the state goes to the free list instead of being deleted, and
// nextFree is meaningful only there.
void detail::RoutineState::Drop(RoutineState* s) noexcept {
    if (!s || --s->refs > 0) return;
    s->nextFree = g_freeStates;
    g_freeStates = s;
}

// ---------------------------------------------------------------- awaitables

void detail::WaitAwaitable::await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(cond); }

detail::WaitAwaitable WaitForSeconds(double seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Scaled;
    // The clock starts when the awaitable is created, not at the first check: created at 2.0 with
    // 0.5 seconds, it is ready at 2.5.
    c.start = World::current().time();
    c.seconds = seconds;
    return {std::move(c)};
}

detail::WaitAwaitable WaitForSecondsRealtime(double seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Realtime;
    c.start = World::current().unscaledTime();
    c.seconds = seconds;
    return {std::move(c)};
}

detail::WaitAwaitable NextFrame() {
    WaitCondition c;
    c.kind = WaitCondition::Kind::NextFrame;
    c.frame = World::current().frameCount();
    return {std::move(c)};
}

// ResumeRoutines asks the predicate on every pass until it returns true, so whatever it captures
// by reference must last that long.
detail::WaitAwaitable WaitUntil(std::function<bool()> predicate) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Until;
    c.predicate = std::move(predicate);
    return {std::move(c)};
}

detail::WaitAwaitable WaitForLoad(std::shared_ptr<AsyncOperation> load) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Load;
    // Shared ownership keeps the operation alive for as long as the routine waits on it.
    c.load = std::move(load);
    return {std::move(c)};
}

}  // namespace engine
