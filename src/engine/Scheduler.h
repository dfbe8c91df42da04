#pragma once
// Timed calls and running routines of one world.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Action.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class World;

class Scheduler {
public:
    explicit Scheduler(World& w) : world_(w) {}
    ~Scheduler();

    // Refused (nothing scheduled) for an owner whose destruction has begun.
    void Invoke(Component* owner, std::string_view name, double delay, double rate, Action fn);
    // A null name means every call of the owner.
    void CancelInvoke(Component* owner, const std::string_view* name);
    bool IsInvoking(const Component* owner, const std::string_view* name) const;
    size_t pendingInvokes() const;

    Coroutine Start(Component* owner, Routine routine);
    void Stop(const Coroutine& c);
    void StopAll(Component* owner);
    size_t runningRoutines() const;

    // Frame step phases.
    void ResumeRoutines();
    void FireInvokes();
    // The owner is going away: its timed calls and routines end.
    void Forget(Component* owner);
    void Compact();

private:
    struct InvokeEntry {
        Component* owner;
        std::string name;
        double due;
        double rate;  // 0 for a single call
        long seq;
        Action fn;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Component* owner = nullptr;
        Routine::Handle h = nullptr;
        detail::RoutineState* state = nullptr;
        bool executing = false;  // its frame is on the stack: freed once it returns
        bool stopped = false;
    };
    void resume(RoutineEntry& e);
    void finish(RoutineEntry& e);
    bool ready(const WaitCondition& w) const;

    World& world_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;  // stable: a call may schedule more
    std::vector<InvokeEntry*> dueScratch_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    // Entries done with, kept for reuse (their name strings keep their capacity),
    // so the notice pattern and routine starts allocate nothing in steady play.
    std::vector<std::unique_ptr<InvokeEntry>> freeInvokes_;
    std::vector<std::unique_ptr<RoutineEntry>> freeRoutines_;
    long seq_ = 0;
    bool dirty_ = false;  // an entry was cancelled or stopped since the last Compact
    bool firing_ = false;
};

}  // namespace engine
