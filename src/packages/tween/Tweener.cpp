/*
 * Runs each tween as a component: a Tweener call attaches it to the object, and Tween::Update
 * turns its clock into eased progress, which the subclass writes through Apply. Begin reads the
 * start value once, after the delay. Finish and Cancel both set finished_ and ask for destruction,
 * but only Finish runs the callback. A new tween does not cancel those already on the object, so
 * two that write the same property overwrite each other.
 */
#include "packages/tween/Tweener.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace tween {

namespace {
constexpr double kEpsilon = 1e-6;  // the engine's tolerance for "this much time has passed"

// Takes k outside 0..1 as it is, so a back curve can overshoot: from 0 to 10, k = 1.1 gives 11.
engine::Vector3 LerpUnclamped(engine::Vector3 a, engine::Vector3 b, float k) { return a + (b - a) * k; }

class MoveTween final : public Tween {
public:
    MoveTween(engine::Vector3 to, float time, bool local) : Tween(time), to_(to), local_(local) {}

protected:
    void Begin() override { from_ = local_ ? transform()->localPosition : transform()->position(); }
    void Apply(float k) override {
        engine::Vector3 p = LerpUnclamped(from_, to_, k);
        if (local_) transform()->localPosition = p;
        else transform()->setPosition(p);
    }

private:
    engine::Vector3 from_, to_;
    bool local_;
};

class ScaleTween final : public Tween {
public:
    ScaleTween(engine::Vector3 to, float time) : Tween(time), to_(to) {}

protected:
    void Begin() override { from_ = transform()->localScale; }
    void Apply(float k) override { transform()->localScale = LerpUnclamped(from_, to_, k); }

private:
    engine::Vector3 from_, to_;
};

class FillTween final : public Tween {
public:
    FillTween(engine::Image* image, float to, float time) : Tween(time), image_(image), to_(to) {}

protected:
    void Begin() override { from_ = image_ ? image_->fillAmount() : to_; }
    void Apply(float k) override {
        // The image may be removed from under its object; the tween has nothing left to do.
        if (!image_) { Cancel(); return; }
        image_->setFillAmount(from_ + (to_ - from_) * k);
    }

private:
    engine::Ref<engine::Image> image_;
    float from_ = 0, to_;
};

class LookAtTween final : public Tween {
public:
    LookAtTween(engine::Vector3 point, float time) : Tween(time), point_(point) {}

protected:
    // The direction is taken once, from where the object stands after the delay. Closer to the
    // point than about 0.00001 units there is no usable direction, so the rotation stays as it is.
    void Begin() override {
        from_ = transform()->rotation();
        engine::Vector3 d = point_ - transform()->position();
        to_ = d.sqrMagnitude() > 1e-10f ? engine::Quaternion::LookRotation(d) : from_;
    }
    void Apply(float k) override { transform()->setRotation(engine::Quaternion::Slerp(from_, to_, k)); }

private:
    engine::Vector3 point_;
    engine::Quaternion from_, to_;
};

template <typename T, typename... Args>
Tween& Attach(engine::GameObject& obj, Args&&... args) {
    return *obj.AddComponent<T>(std::forward<Args>(args)...);
}
}  // namespace

// ---------------------------------------------------------------- Tween

Tween::Tween(float duration) : duration_(duration) {
    // Both clocks are noted because setIgnoreTimeScale picks one only after construction.
    engine::World& w = engine::World::current();
    startScaled_ = w.time();
    startUnscaled_ = w.unscaledTime();
}

Tween& Tween::setEase(Ease ease) { ease_ = ease; return *this; }
Tween& Tween::setDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; return *this; }
Tween& Tween::setLoopPingPong(int roundTrips) {
    pingPong_ = true;
    roundTrips_ = roundTrips < 0 ? -1 : roundTrips;
    return *this;
}
Tween& Tween::setIgnoreTimeScale(bool on) { unscaled_ = on; return *this; }
Tween& Tween::setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }

double Tween::clock() const {
    engine::World& w = world();
    return unscaled_ ? w.unscaledTime() - startUnscaled_ : w.time() - startScaled_;
}

void Tween::Cancel() {
    if (finished_ || destroyed()) return;
    // Set at once, since the component outlives this call: running() turns false and a later
    // Update does nothing.
    finished_ = true;
    engine::Destroy(this);
}

void Tween::Finish() {
    finished_ = true;
    // Removed at the end of this frame step, so the callback may still ask about us.
    engine::Destroy(this);
    if (onComplete_) {
        // Moved to a local first, so the function being run stays alive even if it sets a new
        // callback on this tween.
        auto fn = std::move(onComplete_);
        fn();
    }
}

void Tween::Update() {
    if (finished_) return;
    double t = clock() - delay_;
    if (t < -kEpsilon) return;
    if (!begun_) {
        begun_ = true;
        Begin();
        // Begin and Apply are virtual and may cancel the tween, as FillTween does when its image
        // is gone; hence the checks of finished_ after them.
        if (finished_) return;
    }
    if (t < 0) t = 0;

    if (!pingPong_) {
        // A zero duration ends here on the first Update after the delay, before the division
        // below.
        if (duration_ <= 0 || t >= duration_ - kEpsilon) {
            Apply(1);
            if (!finished_) Finish();
            return;
        }
        Apply(Evaluate(ease_, float(t / duration_)));
        return;
    }

    // Ping-pong: even passes go out, odd passes come back.
    if (duration_ <= 0) {
        Apply(0);
        if (!finished_) Finish();
        return;
    }
    double passes = t / duration_;
    // passes counts one-way trips, so the tolerance in seconds is divided by the duration to
    // match. With duration 0.5 and 2 round trips the limit is 4 passes, or 2 s; 0 round trips end
    // at once.
    if (roundTrips_ >= 0 && passes >= 2.0 * roundTrips_ - kEpsilon / duration_) {
        Apply(0);
        if (!finished_) Finish();
        return;
    }
    double whole = std::floor(passes);
    float frac = float(passes - whole);
    // The way back mirrors the progress before easing, so it retraces the same curve. With
    // duration 0.5 and t = 0.6, passes is 1.2: whole is 1, frac 0.2, and the progress eased is
    // 0.8.
    bool back = std::fmod(whole, 2.0) != 0;
    Apply(Evaluate(ease_, back ? 1 - frac : frac));
}

// ---------------------------------------------------------------- Tweener

Tween& Tweener::Move(const engine::Ref<engine::GameObject>& obj, engine::Vector3 to, float time) {
    return Attach<MoveTween>(*obj, to, time, false);
}

Tween& Tweener::MoveLocal(const engine::Ref<engine::GameObject>& obj, engine::Vector3 to, float time) {
    return Attach<MoveTween>(*obj, to, time, true);
}

Tween& Tweener::Scale(const engine::Ref<engine::GameObject>& obj, engine::Vector3 to, float time) {
    return Attach<ScaleTween>(*obj, to, time);
}

Tween& Tweener::Fill(const engine::Ref<engine::Image>& image, float to, float time) {
    // The image must exist here. The tween sits on the image's own object, so that is the object
    // to pass to Cancel or IsTweening.
    engine::Image& img = *image;
    return Attach<FillTween>(*img.gameObject(), &img, to, time);
}

Tween& Tweener::LookAt(const engine::Ref<engine::GameObject>& obj, engine::Vector3 point, float time) {
    return Attach<LookAtTween>(*obj, point, time);
}

void Tweener::Cancel(engine::GameObject* obj) {
    if (!obj) return;
    for (auto& c : obj->components())
        if (auto* t = dynamic_cast<Tween*>(c.get())) t->Cancel();
}

bool Tweener::IsTweening(const engine::GameObject* obj) {
    if (!obj) return false;
    // Finished tweens can still be in the list until the frame step ends, so running() is asked as
    // well as the type.
    for (auto& c : obj->components())
        if (auto* t = dynamic_cast<Tween*>(c.get()); t && t->running()) return true;
    return false;
}

}  // namespace tween
