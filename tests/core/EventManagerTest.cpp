/*
 * Pins down the event bus's contract: the order of delivery, how a listener is matched for
 * removal, and what happens when a list changes while it is being posted. Probes write their name
 * and handler into one shared log, so comparing the log checks who ran and in what order. A probe
 * can also run an action from inside its handler, which is how the tests change a list in the
 * middle of a post.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;

namespace {

// A listener that records its calls. The log pointer must be set before a handler runs, which
// Bus::Make takes care of.
class Probe : public platform::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::optional<int> lastParam;
    std::function<void()> during;
    void A(GameEvent, platform::Component*, std::optional<int> p) {
        log->push_back(name + ".A");
        lastParam = p;
        // The action is taken out of the member before it runs, so it happens once even if the
        // handler is called again, and the function being executed is no longer the one stored in
        // the probe.
        if (during) std::exchange(during, nullptr)();
    }
    void B(GameEvent, platform::Component*, std::optional<int>) { log->push_back(name + ".B"); }
};

struct Bus : ::testing::Test {
    SceneFixture f;
    // Members are initialised in order of declaration, so the scene fixture is already up when the
    // bus is fetched.
    EventManager* bus = EventManager::Instance();
    std::vector<std::string> log;
    Probe& Make(const std::string& name) {
        auto& p = platform::GameObject::Create(name).AddComponent<Probe>();
        p.log = &log;
        p.name = name;
        return p;
    }
};

}  // namespace

TEST_F(Bus, PostsInOrderWithPayloadAndIgnoresEventsWithoutListeners) {
    Probe& x = Make("x");
    Probe& y = Make("y");
    // y registers first although x was created first, so the expected log shows that registration
    // decides the order. The sender, x, does not restrict who is called.
    bus->AddListener(GameEvent::OnPreviewCoin, OnEvent(&y, &Probe::A));
    bus->AddListener(GameEvent::OnPreviewCoin, OnEvent(&x, &Probe::B));
    // Nobody listens to this event; the exact log comparison below would show any stray call.
    bus->PostNotification(GameEvent::OnLevelEnd, &x);
    bus->PostNotification(GameEvent::OnPreviewCoin, &x, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"y.A", "x.B"}));
    EXPECT_EQ(y.lastParam, 120);
}

TEST_F(Bus, DuplicatesRunTwiceAndRemoveTakesOneMatchingOwnerAndHandler) {
    Probe& x = Make("x");
    Probe& y = Make("y");
    bus->AddListener(GameEvent::OnCoinChange, OnEvent(&x, &Probe::A));
    bus->AddListener(GameEvent::OnCoinChange, OnEvent(&x, &Probe::A));
    // Removal needs both owner and handler to match. These two calls each differ in one of them,
    // so both registrations remain and the post runs twice.
    bus->RemoveEvent(GameEvent::OnCoinChange, OnEvent(&y, &Probe::A));  // other owner
    bus->RemoveEvent(GameEvent::OnCoinChange, OnEvent(&x, &Probe::B));  // other handler
    bus->PostNotification(GameEvent::OnCoinChange, &x);
    EXPECT_EQ(log.size(), 2u);
    bus->RemoveEvent(GameEvent::OnCoinChange, OnEvent(&x, &Probe::A));
    log.clear();
    bus->PostNotification(GameEvent::OnCoinChange, &x);
    EXPECT_EQ(log.size(), 1u);
    // Without a handler the call drops the event's whole list.
    bus->RemoveEvent(GameEvent::OnCoinChange);
    log.clear();
    bus->PostNotification(GameEvent::OnCoinChange, &x);
    EXPECT_TRUE(log.empty());
}

TEST_F(Bus, ListenerAddedDuringAPostRunsInThatPost) {
    Probe& x = Make("x");
    Probe& y = Make("y");
    // y joins while the list is being walked and is still reached, so the walk must allow for the
    // list growing under it.
    x.during = [&] { bus->AddListener(GameEvent::OnLevelStart, OnEvent(&y, &Probe::B)); };
    bus->AddListener(GameEvent::OnLevelStart, OnEvent(&x, &Probe::A));
    bus->PostNotification(GameEvent::OnLevelStart, &x);
    EXPECT_EQ(log, (std::vector<std::string>{"x.A", "y.B"}));
}

TEST_F(Bus, ListenerDroppingItsWholeListDuringAPostIsSafe) {
    Probe& x = Make("x");
    // The list disappears while its first entry is running. The post has to stop there: B was
    // registered but must not be called.
    x.during = [&] { bus->RemoveEvent(GameEvent::OnLevelStart); };
    bus->AddListener(GameEvent::OnLevelStart, OnEvent(&x, &Probe::A));
    bus->AddListener(GameEvent::OnLevelStart, OnEvent(&x, &Probe::B));
    bus->PostNotification(GameEvent::OnLevelStart, &x);
    EXPECT_EQ(log, (std::vector<std::string>{"x.A"}));
}

TEST_F(Bus, SceneLoadDropsEmptyListsAndKeepsTheOthersInOrder) {
    Probe& x = Make("x");
    // A Single load replaces the current scene, so without this x and its handlers would go with
    // it.
    platform::DontDestroyOnLoad(x.Owner());
    bus->AddListener(GameEvent::OnLevelEnd, OnEvent(&x, &Probe::A));
    bus->AddListener(GameEvent::OnLevelEnd, OnEvent(&x, &Probe::B));
    bus->AddListener(GameEvent::OnCoinChange, OnEvent(&x, &Probe::A));
    // Removing its one listener leaves an empty list for this event, which the scene load should
    // clear away.
    bus->RemoveEvent(GameEvent::OnCoinChange, OnEvent(&x, &Probe::A));
    ASSERT_TRUE(f.Engine().Scenes().LoadScene("Main", platform::LoadSceneMode::Single));
    EXPECT_EQ(bus->Listeners.count(GameEvent::OnCoinChange), 0u);
    bus->PostNotification(GameEvent::OnLevelEnd, &x);
    EXPECT_EQ(log, (std::vector<std::string>{"x.A", "x.B"}));
}
