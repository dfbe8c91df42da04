/*
 * Turns the lifecycle hooks of a component into text lines such as "gun.Awake", in the order they
 * arrive, so a test can compare a whole run with one expected list. The overrides take their
 * prefix from who, and Only filters such a list by line ending. The journal is borrowed and has to
 * outlive the recorder.
 */
#pragma once
// A component that writes every lifecycle hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    explicit Recorder(Journal* j, std::string tag = "") : journal(j), label(std::move(tag)) {}
    Journal* journal;
    std::string label;

    std::string who() const { return label.empty() ? name() : label; }
    void note(const char* hook) { if (journal) journal->push_back(who() + "." + hook); }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnApplicationPause(bool p) override { if (journal) journal->push_back(who() + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { note("Quit"); }
};

inline std::vector<std::string> Only(const Journal& j, const std::string& suffix) {
    std::vector<std::string> out;
    // The size test comes first because the unsigned subtraction would wrap on a shorter line.
    for (auto& s : j)
        if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(s);
    return out;
}

}  // namespace enginetest
