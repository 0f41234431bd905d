// Events: subscription order, identity, changes made during a publication, dead listeners.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Event.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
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
    event.subscribe(&b, &Listener::on);
    event.subscribe(&a, &Listener::on);
    event.subscribe(&a, &Listener::on);  // the same pair again: kept once
    event.subscribe(&a, &Listener::other);
    event.publish(5);
    EXPECT_EQ(got, (std::vector<int>{205, 105, -105}));
    got.clear();
    event.unsubscribe(&a, &Listener::on);
    event.publish(1);
    EXPECT_EQ(got, (std::vector<int>{201, -101}));
    EXPECT_TRUE(event.hasListeners());
}

TEST(Event, ChangesDuringAPublicationTakeEffectFromTheNextOne) {
    static Event<int> event;
    std::vector<int> got;
    struct Changer {
        std::vector<int>* out;
        Listener* late;
        Listener* removed;
        void on(int v) {
            out->push_back(v);
            event.subscribe(late, &Listener::on);
            event.unsubscribe(removed, &Listener::on);
        }
    };
    Listener late{&got, 3};
    Listener removed{&got, 4};
    Changer changer{&got, &late, &removed};
    event.subscribe(&changer, &Changer::on);
    event.subscribe(&removed, &Listener::on);
    event.publish(1);
    EXPECT_EQ(got, (std::vector<int>{1, 401})) << "the list loaded at the start is the one called";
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
    event.subscribe(&h, &Hearing::on);
    event.publish(1);
    EXPECT_EQ(h.heard, 1);
    world.scene().destroy(h.entity());
    world.step();
    event.publish(2);  // must not touch the destroyed behaviour (ASan would tell)
    event.clear();
}
