#pragma once
// A named node of the scene tree: tag, layer, active flag, parent and ordered
// children, a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
public:
    // Creates an object in the current world, active, under `parent` (or at the root).
    static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);
    // Path lookup from the roots ("Canvas/HUD/LevelText"), reaching inactive
    // objects too; a bare name searches every object, active ones only.
    static GameObject* Find(const std::string& path);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    GameObject* parent() const { return parent_; }
    // A live reference: SetParent and SetAsFirstSibling edit this list, so copy it before a loop
    // that reorders or moves children.
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Moves this object to the front of its parent's children (a list's top row).
    void SetAsFirstSibling();
    GameObject* root();

    Transform* transform() const { return transform_; }
    World& world() const { return *world_; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }
    // Unique within its world and never reused, counted from 1 in creation
    // order: a front end keys what it draws for the object by it.
    uint32_t instanceId() const { return instanceId_; }

private:
    friend class World;
    friend class Transform;
    // Private, so that objects are made through World; Create forwards there.
    GameObject(World& w, std::string name);
    void attachComponent(std::unique_ptr<Component> c);
    template <typename T> void collect(std::vector<T*>& out, bool includeInactive) const;

    World* world_;
    uint32_t instanceId_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // The effective state, as opposed to the object's own flag above. SetActive and SetParent read
    // it or ask World for a change, but do not write it themselves.
    bool activeInHierarchy_ = true;
    bool pending_ = false;          // built inside a build scope, not yet activated
    // Once set, SetActive and SetParent do nothing.
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool persistent_ = false;       // kept across scene loads
    GameObject* parent_ = nullptr;
    // Sibling order: SetParent appends at the end, SetAsFirstSibling moves to the front.
    std::vector<GameObject*> children_;
    // Held by pointer, so a component's address survives growth of the list.
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
};

// T's constructor runs before the component is attached, so it cannot reach its game object yet.
// The returned pointer is owned by this object.
template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attachComponent(std::move(c));
    return raw;
}

// The first match in order of attachment, whether or not the object is active.
template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
}

// Depth first, this object before its children. Unless inactive ones are included, an inactive
// object cuts off its whole subtree.
template <typename T>
void GameObject::collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    for (GameObject* ch : children_) ch->collect(out, includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collect(out, includeInactive);
    return out;
}

// Searches this object first, then its descendants. The full list is gathered even though one
// entry is returned, so the cost is that of the whole subtree.
template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

// Starts at this object itself and ignores active flags on the way up.
template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

// These bodies need the complete GameObject and its templates, so they come after both.
template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}

}  // namespace engine
