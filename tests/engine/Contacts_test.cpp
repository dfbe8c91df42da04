// Trigger and collision events of the physics step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "WorldFixture.h"

using namespace engine;
using enginetest::Journal;
using enginetest::MakeBall;
using enginetest::MakeBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes "<who>.<event>:<other>" for every contact event.
class ContactLog : public Component {
public:
    // The journal is borrowed, not owned, and must live as long as this component can receive
    // events.
    explicit ContactLog(Journal* j) : j_(j) {}
    // Optional hook, run after the entry is written, so the journal holds the event even when the
    // hook destroys or switches off one of the parties.
    std::function<void(Collider*)> onEnter;
    void OnTriggerEnter(Collider* o) override {
        note("Enter", o);
        if (onEnter) onEnter(o);
    }
    void OnTriggerStay(Collider* o) override { note("Stay", o); }
    void OnTriggerExit(Collider* o) override { note("Exit", o); }
    void OnCollisionEnter(const Collision& c) override {
        note("Hit", c.collider);
        // Keeps a copy of the latest hit only, for tests to read once the stepping is over.
        lastHit = c;
    }
    Collision lastHit;

private:
    void note(const char* what, Collider* o) { j_->push_back(name() + "." + what + ":" + o->name()); }
    Journal* j_;
};

class ContactTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the world and the components that point at this
    // journal go first.
    Journal j;  // outlives the world
    World world;
};

TEST_F(ContactTest, TriggerEntersStaysOncePerStepAndLeaves) {
    auto* zone = MakeBox("Zone", {0, 1, 0}, {4, 2, 4}, 0, true);
    zone->gameObject()->AddComponent<ContactLog>(&j);
    auto* walker = MakeBall("Walker", {-5, 1, 0}, 0.5f);
    walker->gameObject()->AddComponent<ContactLog>(&j);
    world.Step();
    EXPECT_THAT(j, IsEmpty());
    // The ball's right edge is at -2.4 + 0.5 = -1.9, just inside the zone's side at x = -2.
    walker->transform()->setPosition({-2.4f, 1, 0});  // touching the zone's side
    world.Step();
    EXPECT_THAT(j, ElementsAre("Zone.Enter:Walker", "Walker.Enter:Zone"));
    j.clear();
    world.Step(2);
    // Two steps give two pairs of stays. The step that reported the enter gave no stay of its own.
    EXPECT_THAT(j, ElementsAre("Zone.Stay:Walker", "Walker.Stay:Zone", "Zone.Stay:Walker", "Walker.Stay:Zone"));
    j.clear();
    walker->transform()->setPosition({5, 1, 0});
    world.Step();
    EXPECT_THAT(j, ElementsAre("Zone.Exit:Walker", "Walker.Exit:Zone"));
    j.clear();
    world.Step();
    EXPECT_THAT(j, IsEmpty());
}

// Listeners of one kind of contact each, beside a component with none.
class ContactEnterOnly : public Component {
public:
    explicit ContactEnterOnly(Journal* j) : j_(j) {}
    void OnTriggerEnter(Collider* o) override { j_->push_back("Enter:" + o->name()); }
    Journal* j_;
};
class ContactExitOnly : public Component {
public:
    explicit ContactExitOnly(Journal* j) : j_(j) {}
    void OnTriggerExit(Collider* o) override { j_->push_back("Exit:" + o->name()); }
    Journal* j_;
};
// Overrides no contact event, and is added first below, so delivery has to get past it to the
// listeners behind it.
class ContactDeaf : public Component {};

TEST_F(ContactTest, EachKindOfContactReachesTheComponentsListeningForItWhenTheyCame) {
    auto* zone = MakeBox("Zone", {0, 1, 0}, {4, 2, 4}, 0, true);
    zone->gameObject()->AddComponent<ContactDeaf>();
    zone->gameObject()->AddComponent<ContactEnterOnly>(&j);
    zone->gameObject()->AddComponent<ContactExitOnly>(&j);
    auto* walker = MakeBall("Walker", {-2.4f, 1, 0}, 0.5f);
    // One enter and two steps of lasting contact; the stays leave no entry because nothing here
    // listens for them yet.
    world.Step(3);
    EXPECT_THAT(j, ElementsAre("Enter:Walker"));
    // A listener added while the contact lasts hears the stays from then on.
    zone->gameObject()->AddComponent<ContactLog>(&j);
    // The contact is older than the new listener, so it hears a stay and is not given an enter it
    // missed.
    world.Step();
    walker->transform()->setPosition({5, 1, 0});
    world.Step();
    // The one exit reaches both components that listen for it, in the order they were added.
    EXPECT_THAT(j, ElementsAre("Enter:Walker", "Zone.Stay:Walker", "Exit:Walker", "Zone.Exit:Walker"));
}

TEST_F(ContactTest, LayersThatIgnoreEachOtherNeitherTriggerNorTouchButQueriesFindBoth) {
    auto* zone = MakeBox("Zone", {0, 1, 0}, {4, 2, 4}, 0, true);
    zone->gameObject()->AddComponent<ContactLog>(&j);
    zone->gameObject()->setLayer(12);
    auto* walker = MakeBall("Walker", {-2.4f, 1, 0}, 0.5f);
    walker->gameObject()->AddComponent<ContactLog>(&j);
    Physics::IgnoreLayerCollision(12, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 12)) << "both ways";
    world.Step(2);
    EXPECT_THAT(j, IsEmpty());
    RaycastHit hit;
    // The mask picks layer 12 alone, so the walker standing in the ray's way is passed over, and
    // Collide lets the ray hit a trigger. The zone's side is 8 m away, within the 20 m limit.
    EXPECT_TRUE(Physics::Raycast({-10, 1, 0}, {1, 0, 0}, hit, 20, 1 << 12, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, zone);
    // Meeting again, the pair starts as any new contact.
    Physics::IgnoreLayerCollision(12, 0, false);
    world.Step();
    EXPECT_THAT(j, ElementsAre("Zone.Enter:Walker", "Walker.Enter:Zone"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(12, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 40)) << "a layer out of range meets everything";

    // Ignoring each other again ends the contact, as leaving would.
    Physics::IgnoreLayerCollision(12, 0);
    // Nothing has moved since the enter; the change of the layer rule is enough to end the
    // contact. The journal was not cleared, so the exits follow the earlier enters.
    world.Step();
    EXPECT_THAT(j, ElementsAre("Zone.Enter:Walker", "Walker.Enter:Zone", "Zone.Exit:Walker", "Walker.Exit:Zone"));

    // A body falls through ground of a layer it ignores, and is told nothing.
    j.clear();
    auto* ground = MakeBox("Ground", {30, -0.5f, 0}, {4, 1, 4});
    ground->gameObject()->setLayer(12);
    ground->gameObject()->AddComponent<ContactLog>(&j);
    auto* crate = MakeBall("Crate", {30, 1, 0}, 0.5f);
    crate->gameObject()->AddComponent<Rigidbody>();
    world.Step(60);
    // The ground fills y from -1 to 0, so a centre below -1 has gone right through it.
    EXPECT_LT(crate->transform()->position().y, -1.0f);
    EXPECT_THAT(j, IsEmpty());
}

TEST_F(ContactTest, AZoneThatMeetsNoLayerStillMeetsAColliderOutOfEveryLayer) {
    auto* zone = MakeBox("Zone", {0, 1, 0}, {4, 2, 4}, 12, true);
    zone->gameObject()->AddComponent<ContactLog>(&j);
    // Covers layers 0 to 31, the zone's own among them, so no collider in a valid layer can meet
    // it.
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(12, layer);
    MakeBall("Walker", {-1, 1, 0}, 0.5f);
    world.Step(2);
    EXPECT_THAT(j, IsEmpty());
    auto* stray = MakeBall("Stray", {1, 1, 0}, 0.5f);
    stray->gameObject()->setLayer(40);  // out of range: meets everything
    world.Step();
    EXPECT_THAT(j, ElementsAre("Zone.Enter:Stray"));
    // Back in a layer, it meets the zone no more.
    stray->gameObject()->setLayer(3);
    // The stray has not moved either: going from layer 40 to an ignored one ends the contact with
    // an exit.
    world.Step();
    EXPECT_THAT(j, ElementsAre("Zone.Enter:Stray", "Zone.Exit:Stray"));
}

TEST_F(ContactTest, NothingIsToldWhileTimeIsStopped) {
    auto* zone = MakeBox("Zone", {0, 1, 0}, {4, 2, 4}, 0, true);
    zone->gameObject()->AddComponent<ContactLog>(&j);
    auto* walker = MakeBall("Walker", {0, 1, 0}, 0.5f);
    world.SetTimeScale(0);
    world.Step(3);
    // Leaving and coming back while time is stopped goes unnoticed. The pair is first seen when
    // time runs again, and then as an enter.
    walker->transform()->setPosition({9, 1, 0});
    world.Step();
    EXPECT_THAT(j, IsEmpty());
    walker->transform()->setPosition({0, 1, 0});
    world.SetTimeScale(1);
    world.Step();
    EXPECT_THAT(j, ElementsAre("Zone.Enter:Walker"));
}

TEST_F(ContactTest, TwoTriggersMeetOnceAndAStaticPairNever) {
    MakeBox("A", {0, 1, 0}, {2, 2, 2}, 0, true)->gameObject()->AddComponent<ContactLog>(&j);
    MakeBox("B", {1, 1, 0}, {2, 2, 2}, 0, true)->gameObject()->AddComponent<ContactLog>(&j);
    // The walls overlap from x = 10 to 11, but neither is a trigger nor has a Rigidbody, so no
    // event is expected from them.
    MakeBox("Wall1", {10, 1, 0}, {2, 2, 2})->gameObject()->AddComponent<ContactLog>(&j);
    MakeBox("Wall2", {11, 1, 0}, {2, 2, 2})->gameObject()->AddComponent<ContactLog>(&j);
    world.Step();
    EXPECT_THAT(j, ElementsAre("A.Enter:B", "B.Enter:A"));
}

TEST_F(ContactTest, DestroyedOrSwitchedOffPartiesGiveNoExit) {
    auto* zone = MakeBox("Zone", {0, 1, 0}, {6, 2, 6}, 0, true);
    zone->gameObject()->AddComponent<ContactLog>(&j);
    auto* a = MakeBall("A", {-1, 1, 0}, 0.5f);
    auto* b = MakeBall("B", {1, 1, 0}, 0.5f);
    auto* c = MakeBall("C", {0, 1, 1}, 0.5f);
    world.Step();
    j.clear();
    // Three ways for a party to vanish: its object destroyed, its object switched off, or just its
    // collider disabled. None of them counts as leaving.
    Destroy(a->gameObject());
    b->gameObject()->SetActive(false);
    c->setEnabled(false);
    world.Step(2);
    EXPECT_THAT(j, IsEmpty());
    // Back on, it enters again.
    c->setEnabled(true);
    world.Step();
    // The old contact was dropped, not paused, so the ball gets an enter where a contact that had
    // lasted would give a stay.
    EXPECT_THAT(j, ElementsAre("Zone.Enter:C"));
}

TEST_F(ContactTest, AHandlerDestroyingTheOtherPartyLeavesTheStepWhole) {
    auto* pickup = MakeBox("Pickup", {0, 1, 0}, {2, 2, 2}, 0, true);
    auto* log = pickup->gameObject()->AddComponent<ContactLog>(&j);
    // Destroys the player from the first of its contacts, while the step still has others to
    // report for it.
    log->onEnter = [](Collider* other) {
        if (other->name() == "Player") Destroy(other->gameObject());
    };
    auto* second = MakeBox("Second", {0, 1, 0}, {3, 3, 3}, 0, true);
    second->gameObject()->AddComponent<ContactLog>(&j);
    // A Ref tests false once its object is destroyed, so it can be checked after the step, when a
    // plain pointer could no longer be used.
    Ref<GameObject> player = MakeBall("Player", {0, 1, 0}, 0.5f)->gameObject();
    player->AddComponent<ContactLog>(&j);
    world.Step();
    // The destroyed player still hears of this step's contacts, then is gone
    // without exits, and the step and the next ones go on.
    EXPECT_FALSE(player);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
    j.clear();
    // The two triggers overlap each other as well, so their stays show that the remaining contacts
    // survived the player's removal.
    world.Step(2);
    EXPECT_THAT(j, ElementsAre("Pickup.Stay:Second", "Second.Stay:Pickup", "Pickup.Stay:Second",
                               "Second.Stay:Pickup"));
}

TEST_F(ContactTest, AHandlerDestroyingItsOwnObjectLeavesTheOtherPartyToldAndNoExit) {
    auto* coin = MakeBall("Coin", {0, 1, 0}, 0.5f, 0, true);
    auto* log = coin->gameObject()->AddComponent<ContactLog>(&j);
    log->onEnter = [coin](Collider*) { Destroy(coin->gameObject()); };
    MakeBall("Player", {0, 1, 0}, 0.5f)->gameObject()->AddComponent<ContactLog>(&j);
    // The first step gives both enters, though the coin is destroyed in between. The other two add
    // nothing, neither a stay nor an exit.
    world.Step(3);
    EXPECT_THAT(j, ElementsAre("Coin.Enter:Player", "Player.Enter:Coin"));
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

TEST_F(ContactTest, AHandlerSteppingTheWorldGetsNoPhysicsStepInsideThisOne) {
    auto* zone = MakeBox("Zone", {0, 1, 0}, {4, 2, 4}, 0, true);
    auto* log = zone->gameObject()->AddComponent<ContactLog>(&j);
    bool once = false;
    log->onEnter = [&](Collider*) {
        // The flag is set before the inner step, so the handler cannot call itself without end
        // should that step deliver events.
        if (!once) once = true, world.Step();
    };
    MakeBall("A", {0, 1, 0}, 0.5f)->gameObject()->AddComponent<ContactLog>(&j);
    MakeBall("B", {1, 1, 0}, 0.5f);
    world.Step();
    // The inner call runs right after the first entry. Any events of its own would appear between
    // that entry and the second.
    EXPECT_THAT(j, ElementsAre("Zone.Enter:A", "A.Enter:Zone", "Zone.Enter:B"));
    j.clear();
    world.Step();
    // Stays, not enters: the contacts of the outer step were recorded once and carried on as
    // usual.
    EXPECT_THAT(j, ElementsAre("Zone.Stay:A", "A.Stay:Zone", "Zone.Stay:B"));
}

TEST_F(ContactTest, AHandlerSwitchingAPartyOffStopsItsRemainingEvents) {
    auto* zone = MakeBox("Zone", {0, 1, 0}, {2, 2, 2}, 0, true);
    auto* log = zone->gameObject()->AddComponent<ContactLog>(&j);
    // Switching off works at once, unlike Destroy in the tests above: the grenade's own enter, due
    // next, is no longer delivered.
    log->onEnter = [](Collider* other) { other->gameObject()->SetActive(false); };
    MakeBall("Grenade", {0, 1, 0}, 0.2f)->gameObject()->AddComponent<ContactLog>(&j);
    world.Step(2);
    EXPECT_THAT(j, ElementsAre("Zone.Enter:Grenade"));
}

TEST_F(ContactTest, ABodyLandingOnTheGroundIsToldOnceBothWays) {
    auto* ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    ground->gameObject()->AddComponent<ContactLog>(&j);
    auto* crate = MakeBall("Crate", {0, 1, 0}, 0.5f);
    // Without bounce the crate stays down after landing; a rebound could break the contact and
    // bring a second hit.
    crate->gameObject()->AddComponent<Rigidbody>()->bounciness = 0;
    auto* crateLog = crate->gameObject()->AddComponent<ContactLog>(&j);
    auto* groundLog = ground->gameObject()->GetComponent<ContactLog>();
    // The fall takes about a third of a second, so most of these steps are spent resting on the
    // ground.
    world.Step(120);
    // Resting on it is one long contact, not a new one each step.
    EXPECT_THAT(j, ElementsAre("Ground.Hit:Crate", "Crate.Hit:Ground"));
    // Each side sees the other, a normal towards itself, and the speed they met at
    // (0.5 m of fall: about 3 m/s).
    EXPECT_EQ(crateLog->lastHit.gameObject, ground->gameObject());
    EXPECT_NEAR(crateLog->lastHit.normal.y, 1, 1e-4);
    EXPECT_NEAR(groundLog->lastHit.normal.y, -1, 1e-4);
    // Each side gets its own velocity minus the other's: the crate falls at -3.1 against a still
    // ground, and the ground sees the opposite sign.
    EXPECT_NEAR(crateLog->lastHit.relativeVelocity.y, -3.1f, 0.2f);
    EXPECT_NEAR(groundLog->lastHit.relativeVelocity.y, 3.1f, 0.2f);
    EXPECT_NEAR(crateLog->lastHit.point.y, 0, 1e-3);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.01f);
}

}  // namespace
