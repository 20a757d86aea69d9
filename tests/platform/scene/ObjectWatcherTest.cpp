/*
 * Checks when a watched scene object gets its mark and when it loses it. A new pose for the object
 * or its parent, a new layer or a new parent sets the mark; Clear resets it, and destroying or
 * fully unwatching the object drops it from MarkedCount. IsMarked is static and asks about an
 * object, not about one watcher. A new object is marked as soon as it is watched, so the tests
 * call Clear before the change they want to see.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/ObjectWatcher.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace platform;
using emberhold::test::LogCapture;
using emberhold::test::SceneFixture;

TEST(ObjectWatcher, MovesOfTheObjectOrAnAncestorMarkItEvenWhenTheAncestorStaysStale) {
    SceneFixture f;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    ObjectWatcher watcher;
    watcher.Watch(child);
    EXPECT_TRUE(ObjectWatcher::IsMarked(child)) << "new objects are stale";
    watcher.Clear();
    EXPECT_FALSE(ObjectWatcher::IsMarked(child));

    // A parent that is already stale must still pass its next move on to the child. If marking
    // stopped at a stale parent, round 1 would fail.
    for (int round = 0; round < 3; ++round) {
        // Nobody reads the parent's pose in between: it stays stale across the rounds.
        parent.GetTransform().SetPosition({1.0f + round, 0, 0});
        EXPECT_TRUE(ObjectWatcher::IsMarked(child)) << "round " << round;
        EXPECT_FALSE(ObjectWatcher::IsMarked(parent)) << "not watched";
        watcher.Clear();
    }
    EXPECT_EQ(child.GetTransform().Position().x, 3.0f);
    watcher.Unwatch(child);
}

TEST(ObjectWatcher, LayerAndParentChangesMarkAndDestroyedObjectsAreForgotten) {
    SceneFixture f;
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    ObjectWatcher watcher;
    watcher.Watch(a);
    watcher.Watch(b);
    watcher.Clear();
    a.SetLayer(a.Layer());
    EXPECT_FALSE(ObjectWatcher::IsMarked(a)) << "the same layer is no change";
    a.SetLayer(5);
    b.SetParent(&a, false);
    EXPECT_TRUE(ObjectWatcher::IsMarked(a));
    EXPECT_TRUE(ObjectWatcher::IsMarked(b));
    EXPECT_EQ(watcher.MarkedCount(), 2u);
    Destroy(a);  // takes b, its child, with it
    f.Step();
    EXPECT_EQ(watcher.MarkedCount(), 0u);
    watcher.Clear();
}

TEST(ObjectWatcher, WatchesAreCountedAndASecondWatcherIsRefused) {
    SceneFixture f;
    GameObject& a = GameObject::Create("A");
    ObjectWatcher first, second;
    first.Watch(a);
    first.Watch(a);
    LogCapture logs;
    second.Watch(a);
    EXPECT_TRUE(logs.HasError({"A", "already watched"}));
    // The refused watch adds nothing, so first holds two watches and this leaves one.
    first.Unwatch(a);
    first.Clear();
    a.GetTransform().SetPosition({0, 1, 0});
    EXPECT_TRUE(ObjectWatcher::IsMarked(a)) << "one watch left";
    first.Unwatch(a);
    EXPECT_EQ(first.MarkedCount(), 0u);
    a.GetTransform().SetPosition({0, 2, 0});
    EXPECT_FALSE(ObjectWatcher::IsMarked(a));
}
