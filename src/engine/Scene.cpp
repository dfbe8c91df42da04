/*
 * Forwards scene loading and destruction to the current World and makes object trees from
 * templates. Both Instantiate overloads check the template, then run its builder through Build,
 * which brackets the work with BeginBuild and EndBuild on the same World. The checks and parenting
 * that need the new root happen inside that bracket, before the build ends.
 */
#include "engine/Scene.h"

#include "engine/World.h"

namespace engine {

void SceneManager::Register(const std::string& name, std::function<void()> builder) {
    World::current().RegisterScene(name, std::move(builder));
}
LoadHandle SceneManager::LoadSceneAsync(const std::string& name) { return World::current().LoadSceneAsync(name); }
void SceneManager::LoadScene(const std::string& name) { World::current().LoadScene(name); }
Scene SceneManager::GetActiveScene() { return {World::current().activeScene()}; }

GameObject* Build(const std::function<GameObject*()>& build) {
    World& w = World::current();
    w.BeginBuild();
    GameObject* root = nullptr;
    try {
        root = build();
    } catch (...) {
        // BeginBuild must be matched on the failing path too, or the world would stay in build
        // mode after the exception leaves.
        w.EndBuild();
        throw;
    }
    w.EndBuild();
    return root;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, GameObject* parent) {
    if (!prefab) throw MissingReferenceError("an empty template was instantiated");
    return Build([&]() -> GameObject* {
        GameObject* root = prefab.build();
        // Thrown inside the callback, so Build still closes the build before the caller sees the
        // error.
        if (!root) throw MissingReferenceError("template \"" + prefab.name + "\" built nothing");
        // Parenting comes first, so the position and rotation written next are the last word.
        if (parent) root->SetParent(parent, false);
        root->transform()->setPosition(position);
        root->transform()->setRotation(rotation);
        return root;
    });
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    if (!prefab) throw MissingReferenceError("an empty template was instantiated");
    return Build([&]() -> GameObject* {
        GameObject* root = prefab.build();
        if (!root) throw MissingReferenceError("template \"" + prefab.name + "\" built nothing");
        if (parent) root->SetParent(parent, false);
        return root;
    });
}

void Destroy(GameObject* obj, double delay) { World::current().Destroy(obj, delay); }
void Destroy(Component* c) { World::current().Destroy(c); }
void DontDestroyOnLoad(GameObject* obj) { World::current().DontDestroyOnLoad(obj); }

}  // namespace engine
