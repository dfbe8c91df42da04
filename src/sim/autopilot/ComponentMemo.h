#pragma once
// The first component of a type on an object, kept between frames instead of
// being looked up among the object's components (a cast each) every frame.
// Components are added behind the ones there, so while the one found lives it
// is what GetComponent answers; a new object, or the one found gone, is
// looked up again. A lookup that found none is made again every time.
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace fps::app::autopilot {

template <typename T>
class ComponentMemo {
public:
    T* Get(engine::GameObject* object) {
        if (!object) return nullptr;
        if (object_.get() != object || !found_) {
            object_ = object;
            found_ = object->GetComponent<T>();
        }
        return found_.get();
    }

private:
    engine::Ref<engine::GameObject> object_;
    engine::Ref<T> found_;
};

}  // namespace fps::app::autopilot
