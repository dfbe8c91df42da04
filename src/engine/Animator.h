#pragma once
// Animation state: parameters and the state last played. Nothing is animated
// headless; a front end reads this.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Animator : public Component {
public:
    float speed = 1;

    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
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
    void SetTrigger(const std::string& name) { triggers_.insert(name); triggerHistory_.push_back(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    // The triggers set so far, oldest first.
    const std::vector<std::string>& triggerHistory() const { return triggerHistory_; }

    void Play(const std::string& state) { state_ = state; played_.push_back(state); }
    const std::string& currentState() const { return state_; }
    const std::vector<std::string>& playedStates() const { return played_; }

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::set<std::string> triggers_;
    std::vector<std::string> triggerHistory_;
    std::string state_;
    std::vector<std::string> played_;
};

}  // namespace engine
