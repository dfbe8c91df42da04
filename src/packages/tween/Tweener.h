#pragma once
// Value tweening on the frame loop. A tween is a component on the object it
// animates: it samples its clock in every Update, writes the value, and removes
// itself when it is done (completion callback first) or cancelled. It therefore
// ends with its object, and it only writes while the object is active; its clock
// runs from the moment it was made, so a tween on an inactive object catches up
// when the object comes back.
//
//   tween::Tweener::Move(card, target->position(), 0.2f).setEase(tween::Ease::EaseInOutBack);
//   tween::Tweener::Scale(badge, {1.2f, 1.2f, 1.2f}, 0.5f).setLoopPingPong();
//
// Hold an engine::Ref<tween::Tween> to a tween you want to ask about or cancel
// later: the returned reference dies with the tween.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "packages/tween/Ease.h"

namespace tween {

class Tween : public engine::Component {
public:
    // Settings; each returns the tween so they chain.
    Tween& setEase(Ease ease);
    // Waits this long before the value starts to move (and before the start value is read).
    Tween& setDelay(float seconds);
    // Runs to the end value and back again, `roundTrips` times, or for ever with -1.
    // A tween that loops for ever never completes; cancel it.
    Tween& setLoopPingPong(int roundTrips = -1);
    // Runs on the real-time clock, so it moves while the game is paused.
    Tween& setIgnoreTimeScale(bool on = true);
    // Called once when the tween reaches its end, after the end value is written.
    Tween& setOnComplete(std::function<void()> fn);

    // Stops where it is, without the completion callback.
    void Cancel();
    bool running() const { return !finished_ && !destroyed(); }
    float duration() const { return duration_; }
    Ease ease() const { return ease_; }

    void Update() override;

protected:
    explicit Tween(float duration);
    // Reads the start value, once, when the tween first moves.
    virtual void Begin() = 0;
    // Writes the value at eased progress k (0 start, 1 end; may leave 0..1 with a back curve).
    virtual void Apply(float k) = 0;

private:
    double clock() const;
    void Finish();

    float duration_;
    float delay_ = 0;
    Ease ease_ = Ease::Linear;
    bool pingPong_ = false;
    int roundTrips_ = -1;
    bool unscaled_ = false;
    double startScaled_ = 0;
    double startUnscaled_ = 0;
    bool begun_ = false;
    bool finished_ = false;
    std::function<void()> onComplete_;
};

// The tween operations the game names.
struct Tweener {
    // World position, from where the object is to `to`.
    static Tween& Move(const engine::Ref<engine::GameObject>& obj, engine::Vector3 to, float time);
    // Position local to the parent.
    static Tween& MoveLocal(const engine::Ref<engine::GameObject>& obj, engine::Vector3 to, float time);
    // Local scale.
    static Tween& Scale(const engine::Ref<engine::GameObject>& obj, engine::Vector3 to, float time);
    // Fill amount of an image (clamped to 0..1 by the image).
    static Tween& Fill(const engine::Ref<engine::Image>& image, float to, float time);
    // Turns the object to face `point` (as it is at this call), keeping it level.
    static Tween& LookAt(const engine::Ref<engine::GameObject>& obj, engine::Vector3 point, float time);

    // Cancels every tween running on the object; nothing for a missing object.
    static void Cancel(engine::GameObject* obj);
    static bool IsTweening(const engine::GameObject* obj);
};

}  // namespace tween
