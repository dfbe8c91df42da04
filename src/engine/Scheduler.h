#pragma once
// Timed calls and running routines of one world.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
class World;

class Scheduler {
public:
    explicit Scheduler(World& w) : world_(w) {}
    ~Scheduler();

    void Invoke(Component* owner, const std::string& name, double delay, double rate, std::function<void()> fn);
    void CancelInvoke(Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;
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
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Component* owner;
        Routine::Handle h;
        std::shared_ptr<Coroutine::State> state;
        bool executing = false;
        bool stopped = false;
    };
    void resume(RoutineEntry& e);
    void finish(RoutineEntry& e);
    bool ready(const WaitCondition& w) const;

    World& world_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;  // stable: a call may schedule more
    std::vector<InvokeEntry*> dueScratch_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    long seq_ = 0;
    bool firing_ = false;
};

}  // namespace engine
