#pragma once
// Scenes, scene loads and templates.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;

// A scene load in progress: progress runs 0 to 0.9 while loading and is 1 once done.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    std::string sceneName;
    bool failed = false;  // the scene name is not registered
};
using LoadHandle = std::shared_ptr<AsyncOperation>;

struct Scene {
    std::string name;
};

// A template: a named builder that makes a fresh object tree and returns its root.
struct Prefab {
    std::string name;
    std::function<GameObject*()> build;
    explicit operator bool() const { return bool(build); }
};

struct SceneManager {
    // Scenes are builders registered by name.
    static void Register(const std::string& name, std::function<void()> builder);
    static LoadHandle LoadSceneAsync(const std::string& name);
    // Loads at once outside a frame step; inside one, at the end of the step.
    static void LoadScene(const std::string& name);
    static Scene GetActiveScene();
};

// Builds a fresh tree from the template, places it and activates it.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, GameObject* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

// Destroys the object (and its children) at the end of this frame step, or
// after `delay` seconds of scaled time.
void Destroy(GameObject* obj, double delay = 0);
void Destroy(class Component* c);
void DontDestroyOnLoad(GameObject* obj);

// Runs `build` as one build: objects it makes are activated together when it
// returns, so every Awake finds the tree complete.
GameObject* Build(const std::function<GameObject*()>& build);

}  // namespace engine
