// The autopilot's and the mission watch's kept component answers what a fresh
// lookup would: a new object, or the kept component destroyed, is looked up
// again, and an object that had none is asked again.
#include <gtest/gtest.h>

#include "sim/autopilot/ComponentMemo.h"
#include "engine/Engine.h"

namespace {

class ComponentMemoMark : public engine::Component {};

TEST(ComponentMemo, AnswersAsAFreshLookupWhenObjectsAndComponentsChange) {
    engine::World w;
    fps::app::autopilot::ComponentMemo<ComponentMemoMark> memo;
    EXPECT_EQ(memo.Get(nullptr), nullptr);

    auto* a = engine::GameObject::Create("A");
    EXPECT_EQ(memo.Get(a), nullptr);
    auto* first = a->AddComponent<ComponentMemoMark>();
    EXPECT_EQ(memo.Get(a), first) << "an object that had none is asked again";
    auto* second = a->AddComponent<ComponentMemoMark>();
    EXPECT_EQ(memo.Get(a), first) << "a later one sits behind the first";

    auto* b = engine::GameObject::Create("B");
    auto* onB = b->AddComponent<ComponentMemoMark>();
    EXPECT_EQ(memo.Get(b), onB);
    EXPECT_EQ(memo.Get(a), first);

    w.Destroy(first);
    w.Step();
    EXPECT_EQ(memo.Get(a), second) << "the kept one destroyed: the next is found";
    EXPECT_EQ(memo.Get(a), a->GetComponent<ComponentMemoMark>());

    w.Destroy(a);
    w.Step();
    auto* c = engine::GameObject::Create("C");  // may take the destroyed object's place in memory
    EXPECT_EQ(memo.Get(c), nullptr);
    EXPECT_EQ(memo.Get(b), onB);
}

}  // namespace
