// Events: subscription order, identity, changes made during a publication, dead listeners, and the
// lifetime of subscriptions.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Event.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
// A plain object, not a Behaviour, so an event has no entity to tell it when this is gone. It does
// not own out. Each entry encodes who heard what: id 2 hearing 5 adds 205, and other() adds the
// same number negated.
struct Listener {
    std::vector<int>* out = nullptr;
    int id = 0;
    void on(int v) { out->push_back(id * 100 + v); }
    void other(int v) { out->push_back(-(id * 100 + v)); }
};
}  // namespace

TEST(Event, PublishesInSubscriptionOrderAndComparesByIdentity) {
    Event<int> event;
    std::vector<int> got;
    Listener a{&got, 1};
    Listener b{&got, 2};
    // b goes first, against the order of declaration, so the result can only follow the order of
    // subscribing.
    Subscription sb = event.subscribe(&b, &Listener::on);
    Subscription sa = event.subscribe(&a, &Listener::on);
    Subscription again = event.subscribe(&a, &Listener::on);  // the same pair again: kept once
    EXPECT_FALSE(again.active());
    // Identity is the object together with the method, so the same object with another method
    // counts as a new listener.
    Subscription other = event.subscribe(&a, &Listener::other);
    event.publish(5);
    EXPECT_EQ(got, (std::vector<int>{205, 105, -105}));
    got.clear();
    // Ends only the pair of a and on; a still hears through other, hence the -101 below.
    sa.reset();
    event.publish(1);
    EXPECT_EQ(got, (std::vector<int>{201, -101}));
    EXPECT_TRUE(event.hasListeners());
}

TEST(Event, ChangesDuringAPublicationTakeEffectFromTheNextOne) {
    // Static because the local struct's method uses it, and a local class cannot use an automatic
    // variable of its function. It therefore outlives the test's listeners and is cleared at the
    // end.
    static Event<int> event;
    std::vector<int> got;
    struct Changer {
        std::vector<int>* out;
        Listener* late;
        // A pointer, because the subscription it ends is made only after the Changer itself has
        // subscribed.
        Subscription* removed;
        Subscription lateSubscription;
        void on(int v) {
            out->push_back(v);
            // Publishing twice runs this twice; the check keeps the first subscription instead of
            // replacing it.
            if (!lateSubscription.active()) lateSubscription = event.subscribe(late, &Listener::on);
            removed->reset();
        }
    };
    Listener late{&got, 3};
    Listener removed{&got, 4};
    Subscription removedSubscription;
    Changer changer{&got, &late, &removedSubscription, {}};
    Subscription s = event.subscribe(&changer, &Changer::on);
    removedSubscription = event.subscribe(&removed, &Listener::on);
    // The removed listener still gets its 401 although its subscription was reset earlier in this
    // publication, and the late one gets nothing until the next.
    event.publish(1);
    EXPECT_EQ(got, (std::vector<int>{1, 401})) << "the listeners at the start are the ones called";
    got.clear();
    event.publish(2);
    EXPECT_EQ(got, (std::vector<int>{2, 302}));
    event.clear();
}

TEST(Event, ListenerWhoseObjectIsGoneIsSkipped) {
    testing_support::TestWorld world;
    struct Hearing : Behaviour {
        int heard = 0;
        void on(int) { ++heard; }
    };
    static Event<int> event;
    auto& h = world.entity("h").add<Hearing>();
    Subscription s = event.subscribe(&h, &Hearing::on);
    event.publish(1);
    EXPECT_EQ(h.heard, 1);
    world.scene().destroy(h.entity());
    // From here h refers to a destroyed object, so its count can no longer be read.
    world.step();
    event.publish(2);  // must not touch the destroyed behaviour (ASan would tell)
    event.clear();
}

TEST(Event, SubscriptionEndsWithItsOwnerAndOutlivesTheEventSafely) {
    std::vector<int> got;
    Listener a{&got, 1};
    Event<int> event;
    {
        Subscription s = event.subscribe(&a, &Listener::on);
        // The move hands over the listening and leaves s inactive, so only the end of moved, at
        // the close of this block, unsubscribes.
        Subscription moved = std::move(s);
        EXPECT_FALSE(s.active());
        EXPECT_TRUE(moved.active());
        event.publish(1);
    }
    event.publish(2);
    // A listener still subscribed would have added 102 for the second publication.
    EXPECT_EQ(got, (std::vector<int>{101}));
    EXPECT_FALSE(event.hasListeners());

    // The optional lets the event end before its subscription, the reverse of the usual order of
    // destruction.
    std::optional<Event<int>> shortLived(std::in_place);
    Subscription s = shortLived->subscribe(&a, &Listener::on);
    shortLived.reset();
    EXPECT_FALSE(s.active());
    s.reset();  // the event is gone: nothing to do, nothing to touch
}

TEST(Event, ABehaviourListensUntilDisabledOrDestroyed) {
    testing_support::TestWorld world;
    static Event<int> event;
    struct Hearing : Behaviour {
        int heard = 0;
        // Runs at each enabling, and no handle is kept here. Were the subscription not dropped on
        // disabling, the second publication would be heard too.
        void onEnable() override { listen(event, &Hearing::on); }
        void on(int) { ++heard; }
    };
    auto& h = world.entity("h").add<Hearing>();
    event.publish(1);
    h.setEnabled(false);
    event.publish(2);
    EXPECT_EQ(h.heard, 1);
    h.setEnabled(true);
    event.publish(3);
    EXPECT_EQ(h.heard, 2) << "enabled again, it listens once, not twice";
    world.scene().destroy(h.entity());
    world.step();
    // Without a call to clear(), this shows that destruction removed the subscription itself, not
    // just that a dead listener is passed over.
    EXPECT_FALSE(event.hasListeners());
}
