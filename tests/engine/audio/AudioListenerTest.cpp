// The main listener comes from the list of enabled listeners, kept by their enable and disable hooks.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "support/TestWorld.h"

using engine::AudioListener;

TEST(AudioListener, MainIsTheFirstEnabledListenerInSceneOrder) {
    testing_support::TestWorld world;
    EXPECT_EQ(AudioListener::main(), nullptr);
    AudioListener& first = world.entity("first").add<AudioListener>();
    AudioListener& second = world.entity("second").add<AudioListener>();
    EXPECT_EQ(AudioListener::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(AudioListener::main(), &second);
    // In a list kept by order of enabling, the first listener would now come last, so this step
    // tells the two orders apart.
    first.setEnabled(true);
    EXPECT_EQ(AudioListener::main(), &first) << "scene order, not the order of enabling";
    first.entity().setActive(false);
    EXPECT_EQ(AudioListener::main(), &second);
    first.entity().setActive(true);
    // Removes the component alone, where the later call takes the whole entity. The step lets the
    // destruction take effect before main() is asked again.
    world.scene().destroy(first);
    world.step();
    EXPECT_EQ(AudioListener::main(), &second);
    world.scene().destroy(second.entity());
    world.step();
    EXPECT_EQ(AudioListener::main(), nullptr);
}
