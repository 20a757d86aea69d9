/*
 * Checks which contact callbacks objects hear while the simulation steps, for solid contacts and
 * for triggers. Most tests build a scene with the fixture, attach a ContactProbe, run Steps and
 * count the probe's entries, which are texts made of the phase and the other object's name, such
 * as "CollisionEnter:Ground". The order matters: a listener attached after contact began hears
 * Stay and Exit but no Enter. Small components defined here act inside a callback or have just one
 * hook, to show that each side of a pair is served by its own hooks. Two tests need no scene and
 * ask which hooks a component type has.
 */
#include "PhysicsFixture.h"
#include "platform/scene/Lifetime.h"

#include <utility>
#include <vector>

using namespace platform;
using emberhold::test::ContactProbe;
using emberhold::test::PhysicsTest;

namespace {

// Deactivates whatever it collides with.
class Deactivator : public Component {
protected:
    // The object handed over is the other side of the contact, so on the ground this switches off
    // whatever lands there.
    void OnCollisionEnter(const Collision& c) override { c.gameObject->SetActive(false); }
};

// Destroys its own object when something enters it, and casts a ray while at it.
class SelfDestroyer : public Component {
public:
    // Has to be set before the first step, as the callback writes through it unchecked. It points
    // outside the component because the component is gone by the time the test looks.
    bool* rayHit = nullptr;

protected:
    void OnTriggerEnter(Collider&) override {
        RaycastHit hit;
        *rayHit = Engine::Current().Physics().Raycast({5, 10, 0}, {0, -1, 0}, 100,
                                                      PhysicsWorld::ALL_LAYERS, hit, true);
        // Comes after the ray, so the query runs before the owner is given up.
        Destroy(Owner());
    }
};

// Each side gets the contact from its own point of view: normals and relative velocities have
// opposite signs for ball and ground, while the number of Stay calls has to match exactly.
TEST_F(PhysicsTest, ContactsEnterStayAndExitOnBothSides) {
    GameObject& ground = Ground();
    ContactProbe& groundProbe = Probe(ground);
    GameObject& ball = Ball("Ball", {0, 2, 0}, 0.5f, 1.0f);
    ContactProbe& ballProbe = Probe(ball);
    Steps(60);
    EXPECT_EQ(ballProbe.Count("CollisionEnter:Ground"), 1);
    EXPECT_EQ(groundProbe.Count("CollisionEnter:Ball"), 1);
    EXPECT_GT(ballProbe.Count("CollisionStay:Ground"), 10);
    EXPECT_EQ(groundProbe.Count("CollisionStay:Ball"), ballProbe.Count("CollisionStay:Ground"));
    EXPECT_GE(ballProbe.enterContacts, 1u);
    EXPECT_NEAR(ballProbe.enterNormal.y, 1.0f, 1e-3f) << "away from the ground";
    EXPECT_NEAR(groundProbe.enterNormal.y, -1.0f, 1e-3f) << "away from the ball";
    // Relative velocity is the other object's as seen from the listener. The ball moves down, so
    // for it the ground moves up and y is positive.
    EXPECT_GT(ballProbe.enterRelativeVelocity.y, 3.0f) << "the ground comes up at the ball";
    EXPECT_LT(groundProbe.enterRelativeVelocity.y, -3.0f);
    // The rigidbody reported is the partner's: the ground is told of the ball's, and the ball gets
    // null because the ground has none.
    EXPECT_EQ(groundProbe.enterRigidbody, &Body(ball));
    EXPECT_EQ(ballProbe.enterRigidbody, nullptr);

    // A push upwards parts the pair, and ten steps are too few for the ball to come back and enter
    // a second time.
    Body(ball).SetVelocity({0, 8, 0});
    Steps(10);
    EXPECT_EQ(ballProbe.Count("CollisionExit:Ground"), 1);
    EXPECT_EQ(groundProbe.Count("CollisionExit:Ball"), 1);
    EXPECT_EQ(ballProbe.events.back(), "CollisionExit:Ground") << "nothing after the exit";
}

// The ball drops through the zone, which spans y = -0.5 to 0.5, and leaves below it, so one fall
// gives all three phases to both objects.
TEST_F(PhysicsTest, TriggersEnterStayAndExitOnBothObjects) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {4, 1, 4});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    ContactProbe& zoneProbe = Probe(zone);
    GameObject& ball = Ball("Ball", {0, 2, 0}, 0.25f, 1.0f);
    ContactProbe& ballProbe = Probe(ball);
    Steps(100);
    EXPECT_LT(Y(ball), -2.0f) << "a trigger stops nothing";
    for (ContactProbe* p : {&zoneProbe, &ballProbe}) {
        const std::string other = p == &zoneProbe ? "Ball" : "Zone";
        EXPECT_EQ(p->Count("TriggerEnter:" + other), 1) << other;
        EXPECT_GE(p->Count("TriggerStay:" + other), 1) << other;
        EXPECT_EQ(p->Count("TriggerExit:" + other), 1) << other;
        // A trigger pair must not be reported as a solid contact as well.
        EXPECT_EQ(p->Count("CollisionEnter:" + other), 0) << other;
    }
    // The first and last entries show the order, which the counts alone would not.
    EXPECT_EQ(zoneProbe.events.front(), "TriggerEnter:Ball");
    EXPECT_EQ(zoneProbe.events.back(), "TriggerExit:Ball");
}

TEST_F(PhysicsTest, ATriggerListenerAddedWhileOverlappingHearsStayButNoEnter) {
    // Two scenes 10 m apart differ only in who listens: the zone in the first, the ball in the
    // second. The pointers are filled in later, once the objects exist.
    struct Case {
        float x;
        bool onZone;
        GameObject* zone = nullptr;
        GameObject* ball = nullptr;
        ContactProbe* probe = nullptr;
    };
    std::vector<Case> cases = {{-5.0f, true}, {5.0f, false}};
    Ground();
    for (Case& c : cases) {
        c.zone = &Box(c.onZone ? "Zone" : "Zone2", {c.x, 0.5f, 0}, {4, 1, 4});
        c.zone->GetComponent<BoxCollider>()->isTrigger = true;
        c.ball = &Ball(c.onZone ? "Ball" : "Ball2", {c.x, 3.0f, 0}, 0.5f, 1.0f);
    }
    Steps(60);  // it falls in while nobody listens
    for (Case& c : cases) c.probe = &Probe(c.onZone ? *c.zone : *c.ball);
    // One Stay per step, so two steps must give exactly two, the first of them already in the step
    // after the probe was added.
    Steps(2);
    for (const Case& c : cases) {
        const std::string other = c.onZone ? "Ball" : "Zone2";
        EXPECT_EQ(c.probe->Count("TriggerEnter:" + other), 0) << other;
        EXPECT_EQ(c.probe->Count("TriggerStay:" + other), 2) << other;
    }
}

// The rigidbody is on the parent and the only collider on the child. Landing is reported to both
// objects, once each.
TEST_F(PhysicsTest, ARigidbodyHearsAboutItsChildColliders) {
    Ground();
    GameObject& root = Object("Cart", {0, 1, 0});
    root.AddComponent<Rigidbody>();
    ContactProbe& rootProbe = Probe(root);
    GameObject& wheel = Object("Wheel", {0, 1, 0}, 0, &root);
    wheel.AddComponent<SphereCollider>().radius = 0.5f;
    ContactProbe& wheelProbe = Probe(wheel);
    Steps(60);
    EXPECT_EQ(rootProbe.Count("CollisionEnter:Ground"), 1);
    EXPECT_EQ(wheelProbe.Count("CollisionEnter:Ground"), 1);
}

// The sensor's sphere of radius 1 surrounds the unit box all the time, yet it must not report that
// box. When the body rests at y = 0.5 the sphere reaches down to -0.5, so it meets the ground if
// it moved along.
TEST_F(PhysicsTest, TriggersInsideABodyFollowItAndIgnoreIt) {
    Ground();
    GameObject& body = Box("Body", {0, 3, 0}, {1, 1, 1}, 1.0f);
    GameObject& sensor = Object("Sensor", {0, 3, 0}, 0, &body);
    auto& sphere = sensor.AddComponent<SphereCollider>();
    sphere.radius = 1.0f;
    sphere.isTrigger = true;
    ContactProbe& sensorProbe = Probe(sensor);
    Steps(150);
    EXPECT_EQ(sensor.GetComponent<SphereCollider>()->AttachedRigidbody(), &Body(body));
    EXPECT_EQ(sensorProbe.Count("TriggerEnter:Body"), 0) << "its own body is no partner";
    EXPECT_EQ(sensorProbe.Count("TriggerEnter:Ground"), 1) << "it came down with the body";
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
    World().IgnoreLayerCollision(8, 9);
    // Set as 8 with 9 and asked as 9 with 8, as the order of a layer pair must not matter.
    EXPECT_TRUE(World().GetIgnoreLayerCollision(9, 8)) << "both directions";
    EXPECT_FALSE(World().GetIgnoreLayerCollision(8, 8));
    Ground(8);
    GameObject& ghost = Ball("Ghost", {0, 1, 0}, 0.5f, 1.0f, 9);
    ContactProbe& probe = Probe(ghost);
    // The control: on layer 10, which is not ignored, it has to rest on the same ground that the
    // ghost falls through.
    GameObject& solid = Ball("Solid", {3, 1, 0}, 0.5f, 1.0f, 10);
    Steps(100);
    EXPECT_LT(Y(ghost), -5.0f);
    EXPECT_TRUE(probe.events.empty());
    EXPECT_NEAR(Y(solid), 0.5f, 0.02f);

    // Switching a touching pair off separates it; switching back on restores contacts.
    World().IgnoreLayerCollision(8, 10);
    // Added when the pair is already switched off but before the next step. The Exit comes with
    // that step, so this listener still hears it.
    ContactProbe& solidProbe = Probe(solid);
    Steps(2);
    EXPECT_EQ(solidProbe.Count("CollisionExit:Ground"), 1);
    // Passing false lifts the earlier rule. A new ball is used because the ghost has long fallen
    // below the ground.
    World().IgnoreLayerCollision(8, 9, false);
    GameObject& again = Ball("Again", {-3, 1, 0}, 0.5f, 1.0f, 9);
    Steps(100);
    EXPECT_NEAR(Y(again), 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ALayerChangeAtRunTimeChangesWhatCollides) {
    World().IgnoreLayerCollision(0, 12);
    Ground();
    GameObject& ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, 1.0f);
    Steps(30);
    // Changed while the ball is resting on the ground, so the pair that already touches has to be
    // judged anew by the new layer.
    ball.SetLayer(12);
    Steps(30);
    EXPECT_LT(Y(ball), -0.5f) << "it fell through once on the ignored layer";
}

TEST_F(PhysicsTest, StaticAndKinematicCollidersReportNoContactsAmongThemselves) {
    GameObject& wall = Box("Wall", {0, 0, 0}, {1, 4, 4});
    ContactProbe& wallProbe = Probe(wall);
    GameObject& door = Box("Door", {-3, 0, 0}, {1, 1, 1}, 1.0f);
    // The door has a mass, but as a kinematic body it goes only where MovePosition sends it and is
    // not stopped by the wall.
    Body(door).isKinematic = true;
    ContactProbe& doorProbe = Probe(door);
    // Moves from x = -3 to 3 in steps of 0.1, right through the wall between -0.5 and 0.5, so the
    // two overlap for many steps.
    for (int i = 1; i <= 60; ++i) {
        Body(door).MovePosition({-3 + i * 0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_TRUE(wallProbe.events.empty());
    EXPECT_TRUE(doorProbe.events.empty());
}

// Two partners for one trigger: a static box that overlaps it from the start and must stay
// unreported, and a kinematic cart that must be noticed.
TEST_F(PhysicsTest, TriggersNeedARigidbodyOnOneSide) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    ContactProbe& zoneProbe = Probe(zone);
    Box("Wall", {0, 0, 0}, {1, 4, 1});  // static, inside the zone
    GameObject& cart = Box("Cart", {-4, 0, 0}, {1, 1, 1}, 1.0f);
    Body(cart).isKinematic = true;
    // The cart's front is half a metre ahead of its centre and reaches the zone's side at x = -1
    // in about step 25 of 40. It ends inside, so there is a single Enter.
    for (int i = 1; i <= 40; ++i) {
        Body(cart).MovePosition({-4 + i * 0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(zoneProbe.Count("TriggerEnter:Wall"), 0) << "static against static";
    EXPECT_EQ(zoneProbe.Count("TriggerEnter:Cart"), 1) << "a kinematic body counts";
}

// Changing the scene from inside a callback must leave the contact bookkeeping intact. A
// deactivated partner still exists and can be named in an Exit; a destroyed one cannot, so its
// Exit is left out.
TEST_F(PhysicsTest, CallbacksMayDeactivateOrDestroyObjects) {
    GameObject& ground = Ground();
    ground.AddComponent<Deactivator>();
    ContactProbe& groundProbe = Probe(ground);
    GameObject& ball = Ball("Ball", {0, 1, 0}, 0.5f, 1.0f);
    Steps(60);
    EXPECT_FALSE(ball.ActiveSelf()) << "deactivated on touching the ground";
    EXPECT_EQ(groundProbe.Count("CollisionExit:Ball"), 1) << "its partner was still there";
    RaycastHit hit;
    // The ball rested right under this ray, so hitting the ground shows that its shape left the
    // world when it was deactivated.
    ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 100, PhysicsWorld::ALL_LAYERS, hit));
    EXPECT_EQ(hit.gameObject.Get(), &ground);

    GameObject& zone = Box("Zone", {5, 0.5f, 0}, {2, 1, 2});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    bool rayHit = false;
    zone.AddComponent<SelfDestroyer>().rayHit = &rayHit;
    // The plain reference must not be used once the zone has destroyed itself; a Ref turns false
    // then and can be asked.
    const Ref<GameObject> zoneRef(&zone);
    ContactProbe& fallerProbe = Probe(Ball("Faller", {5, 3, 0}, 0.3f, 1.0f));
    Steps(60);
    EXPECT_FALSE(zoneRef) << "destroyed from its own callback";
    EXPECT_EQ(fallerProbe.Count("TriggerEnter:Zone"), 1);
    EXPECT_EQ(fallerProbe.Count("TriggerExit:Zone"), 0) << "no Exit from a destroyed partner";
    EXPECT_TRUE(rayHit) << "queries work inside callbacks";
}

// Here the partners end between steps, not in a callback, and after the contact has lasted for a
// while.
TEST_F(PhysicsTest, APartnerEndedAfterLongTouchingEndsThePairOnce) {
    ContactProbe& groundProbe = Probe(Ground());
    GameObject& resting = Ball("Resting", {0, 0.5f, 0}, 0.5f, 1.0f);
    GameObject& sleeper = Ball("Sleeper", {3, 0.5f, 0}, 0.5f, 1.0f);
    Steps(30);
    // Makes sure that the contact was really established; without it the missing Exit below would
    // prove nothing.
    ASSERT_GT(groundProbe.Count("CollisionStay:Resting"), 20);
    Destroy(resting);
    sleeper.SetActive(false);
    Steps(5);
    EXPECT_EQ(groundProbe.Count("CollisionExit:Resting"), 0) << "no Exit from a destroyed partner";
    // Five steps have passed since, so a count of 1 also means that the Exit is not repeated in
    // later steps.
    EXPECT_EQ(groundProbe.Count("CollisionExit:Sleeper"), 1);
}

}  // namespace

namespace {
// Overrides a method that has nothing to do with contacts, so it must not count as a listener.
struct Quiet : platform::Component {
    void Update() override {}
};
struct HearsTrigger : platform::Component {
protected:
    void OnTriggerExit(platform::Collider&) override {}
};
// Has no hook of its own and must still be found to hear what its base hears.
struct HearsThroughBase : HearsTrigger {};
struct HearsCollision : platform::Component {
protected:
    void OnCollisionStay(const platform::Collision&) override {}
};
// One hook comes from the base and one is its own, of different kinds, so the two flags have to be
// combined.
struct HearsBoth : HearsCollision {
protected:
    void OnTriggerEnter(platform::Collider&) override {}
};
}  // namespace

// The result names the exact phase, not just collision or trigger: a type with only an Exit hook
// must not be listed for Enter or Stay.
TEST(ContactHooks, ATypeHearsThePhasesOfContactItHasHooksFor) {
    using platform::ContactHearing;
    using platform::ContactHearingOf;
    const std::vector<std::pair<ContactHearing, ContactHearing>> cases = {
        {ContactHearingOf<Quiet>(), ContactHearing::None},
        {ContactHearingOf<HearsTrigger>(), ContactHearing::TriggerExit},
        {ContactHearingOf<HearsThroughBase>(), ContactHearing::TriggerExit},
        {ContactHearingOf<HearsCollision>(), ContactHearing::CollisionStay},
        {ContactHearingOf<HearsBoth>(),
         ContactHearing::CollisionStay | ContactHearing::TriggerEnter},
        {ContactHearingOf<ContactProbe>(), ContactHearing::Both},
    };
    // Compared as numbers, so that a failure prints the flag bits, with the row's index beside
    // them.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(static_cast<int>(cases[i].first), static_cast<int>(cases[i].second)) << i;
}

TEST(ContactHooks, ATypeHearsContactsOnlyWithAHookOfItsOwnOrOfABase) {
    EXPECT_FALSE(platform::HasContactHooks<Quiet>());
    EXPECT_FALSE(platform::HasContactHooks<platform::Rigidbody>());
    EXPECT_FALSE(platform::HasContactHooks<platform::BoxCollider>());
    EXPECT_TRUE(platform::HasContactHooks<HearsTrigger>());
    EXPECT_TRUE(platform::HasContactHooks<HearsThroughBase>());
    EXPECT_TRUE(platform::HasContactHooks<ContactProbe>());
}

// The ball already carries a component when contact begins, but one without hooks. The probe added
// after 20 steps is therefore its first listener.
TEST_F(PhysicsTest, AListenerAddedWhileTouchingHearsStayAndExitButNoEnter) {
    Ground();
    GameObject& ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, 1.0f);
    ball.AddComponent<Quiet>();
    Steps(20);
    ContactProbe& probe = Probe(ball);
    Steps(2);
    EXPECT_EQ(probe.Count("CollisionEnter:Ground"), 0);
    EXPECT_EQ(probe.Count("CollisionStay:Ground"), 2);
    // Lifted out of contact by its transform rather than by a velocity, so the pair is apart in
    // the very next step.
    ball.GetTransform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(probe.Count("CollisionExit:Ground"), 1);
}

namespace {
struct PhaseCounts {
    int enter = 0, stay = 0, exit = 0;
};
// Counts the calls of the one hook each type below has.
struct Counted : platform::Component {
    // Has to be set before the first callback. Two components may share one counter, as the Enter
    // and Exit listeners on the ball do below.
    PhaseCounts* n = nullptr;
};
struct HearsEnter : Counted {
    void OnCollisionEnter(const platform::Collision&) override { ++n->enter; }
};
struct HearsStay : Counted {
    void OnCollisionStay(const platform::Collision&) override { ++n->stay; }
};
struct HearsExit : Counted {
    void OnCollisionExit(const platform::Collision&) override { ++n->exit; }
};
struct HearsTriggerEnter : Counted {
    void OnTriggerEnter(platform::Collider&) override { ++n->enter; }
};
struct HearsTriggerStay : Counted {
    void OnTriggerStay(platform::Collider&) override { ++n->stay; }
};
}  // namespace

// The ground has only a Stay hook and the ball at first only an Enter hook, so the pair must be
// followed through phases that just one side asks for.
TEST_F(PhysicsTest, EachSideHearsThePhasesItHasHooksForWhateverTheOtherHears) {
    GameObject& ground = Ground();
    PhaseCounts onGround, onBall;
    ground.AddComponent<HearsStay>().n = &onGround;
    GameObject& ball = Ball("Ball", {0, 2, 0}, 0.5f, 1.0f);
    ball.AddComponent<HearsEnter>().n = &onBall;
    Steps(60);
    EXPECT_EQ(onBall.enter, 1);
    EXPECT_GT(onGround.stay, 10);
    // An Exit heard anew, on a pair known before, in the very step it parts.
    ball.AddComponent<HearsExit>().n = &onBall;
    ball.GetTransform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(onBall.exit, 1);
    // Adding a listener to a pair already known must not make its Enter come a second time.
    EXPECT_EQ(onBall.enter, 1);
}

// The same for triggers: the ball's single Enter and the zone's Stay calls come from one fall
// through the zone, with neither side hearing both.
TEST_F(PhysicsTest, EachSideOfATriggerPairHearsThePhasesItHasHooksFor) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {4, 1, 4});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    PhaseCounts onZone, onBall;
    zone.AddComponent<HearsTriggerStay>().n = &onZone;
    GameObject& ball = Ball("Ball", {0, 2, 0}, 0.25f, 1.0f);
    ball.AddComponent<HearsTriggerEnter>().n = &onBall;
    Steps(100);
    EXPECT_EQ(onBall.enter, 1);
    EXPECT_GE(onZone.stay, 1);
}
