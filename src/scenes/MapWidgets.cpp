/*
 * Creates named scene objects and puts at most one component on each. Every maker goes through
 * MakeObject, so creating, parenting and hiding happen in one place; the widget makers then set
 * only the starting values and return the component rather than its object. MakePoint and
 * MakeAudioSource take no active flag, so they never hide what they make.
 */
#include "scenes/MapWidgets.h"

#include "engine/Math.h"
#include "engine/Transform.h"

namespace scenes {

engine::GameObject* MakeObject(const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject* obj = engine::GameObject::Create(name, parent);
    // The hiding comes before the widget makers add their component, so a hidden widget gets its
    // component while its object is already inactive.
    if (!active) obj->SetActive(false);
    return obj;
}

engine::GameObject* MakePoint(const std::string& name, engine::GameObject* parent, const PointData& point) {
    engine::GameObject* obj = MakeObject(name, parent);
    obj->transform()->setPosition(point.position);
    obj->transform()->setRotation(engine::Quaternion::Euler(point.euler));
    return obj;
}

engine::Text* MakeText(const std::string& name, engine::GameObject* parent, const std::string& text, bool active) {
    auto* widget = MakeObject(name, parent, active)->AddComponent<engine::Text>();
    widget->text = text;
    return widget;
}

engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, const engine::Sprite& sprite,
                         bool active) {
    auto* widget = MakeObject(name, parent, active)->AddComponent<engine::Image>();
    widget->sprite = sprite;
    return widget;
}

engine::Toggle* MakeToggle(const std::string& name, engine::GameObject* parent, bool isOn, bool active) {
    auto* widget = MakeObject(name, parent, active)->AddComponent<engine::Toggle>();
    widget->SetIsOnWithoutNotify(isOn);
    return widget;
}

engine::AudioSource* MakeAudioSource(const std::string& name, engine::GameObject* parent, float volume, bool loop) {
    auto* source = MakeObject(name, parent)->AddComponent<engine::AudioSource>();
    source->volume = volume;
    source->loop = loop;
    return source;
}

}  // namespace scenes
