/*
 * Records what game code asks of an animation: named parameters, triggers and the current state.
 * SetTrigger and Play also write to a history, so a reader can still see events that the current
 * values no longer show.
 */
#pragma once
// Animation state: parameters and the state last played. Nothing is animated
// headless; a front end reads this.
#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/History.h"

namespace engine {

class Animator : public Component {
public:
    float speed = 1;

    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    // Looks up with find, so asking for an unset name gives false without adding it. Each kind of
    // parameter has its own map, so one name can hold a bool and a float at once.
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const {
        auto it = ints_.find(name);
        return it == ints_.end() ? 0 : it->second;
    }
    // A trigger stays set until ResetTrigger. Setting it twice leaves one entry in the set but
    // adds two to the history.
    void SetTrigger(const std::string& name) {
        triggers_.insert(name);
        triggerHistory_.Next().assign(name);
    }
    // The history keeps its entry, and a name that isn't set is ignored.
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    // The triggers set lately, oldest first.
    static constexpr std::size_t kKept = 64;
    const History<std::string>& triggerHistory() const { return triggerHistory_; }

    // Playing the current state again leaves currentState as it was but still adds to the history.
    void Play(const std::string& state) {
        state_ = state;
        played_.Next().assign(state);
    }
    const std::string& currentState() const { return state_; }
    const History<std::string>& playedStates() const { return played_; }

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::set<std::string> triggers_;
    History<std::string> triggerHistory_{kKept};
    std::string state_;
    History<std::string> played_{kKept};
};

}  // namespace engine
