// The camera with two players: it follows their midpoint, the picture's edge stops each of them, and one
// out of the fight is not followed.
#include <gtest/gtest.h>

#include "../player/PlayerFixture.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GlobalPlayerData.h"

using engine::Vec3;

namespace {
class TwoPlayerCamera : public player_fixture::PlayerFixture {
protected:
    TwoPlayerCamera() {
        game::GlobalPlayerData::Player2Device = game::SecondDevice::Keyboard;
        second = makePlayer({}, "Player Two");
        second.movement->setPlayerIndex(1);
        second.root->transform().setPosition(Vec3(3.0f, 0.0f, 0.0f));
        engine::Entity& rig = world.entity("Rig");
        follow = &rig.add<game::CameraFollow>();
        follow->target = player.root;
        follow->MinLeft = 100.0f;
        follow->MaxRight = -100.0f;
        follow->distanceToTarget = 8.0f;
        follow->heightOffset = -1.5f;
        follow->viewAngle = 0.0f;
        engine::Entity& lens = world.entity("Main Camera", &rig);
        lens.setTag("MainCamera");
        cam = &lens.add<engine::Camera>();
        world.step();
        input->UseKeyboardInput = true;
    }
    [[nodiscard]] float x(const player_fixture::Player& p) const { return p.root->transform().position().x; }
    [[nodiscard]] bool inView(const player_fixture::Player& p) const {
        return cam->sees(p.root->transform().position() + Vec3(0.0f, 0.9f, 0.0f), Vec3(0.1f));
    }

    player_fixture::Player second;
    game::CameraFollow* follow = nullptr;
    engine::Camera* cam = nullptr;
};
}  // namespace

TEST_F(TwoPlayerCamera, FollowsTheMidpointAndTheEdgeStopsEachPlayer) {
    world.advance(3.0);
    EXPECT_NEAR(follow->transform().position().x, 1.5f, 0.05f) << "between the two";
    // Player one walks away (right is world -x), player two stands: the edge stops player one.
    in.press("right");
    world.advance(6.0);
    const float stopped = x(player);
    world.advance(1.0);
    EXPECT_NEAR(x(player), stopped, 0.02f) << "held at the edge";
    EXPECT_TRUE(inView(player));
    EXPECT_TRUE(inView(second));
    EXPECT_NEAR(x(second), 3.0f, 0.02f) << "player two was not dragged";
    EXPECT_NEAR(follow->transform().position().x, (x(player) + x(second)) / 2.0f, 0.1f);
    in.release("right");
    // Player two walks the other way, away from player one: the far edge stops him too.
    in.press("a");
    world.advance(3.0);
    const float secondStopped = x(second);
    world.advance(1.0);
    EXPECT_NEAR(x(second), secondStopped, 0.02f);
    EXPECT_TRUE(inView(second));
    EXPECT_TRUE(inView(player));
    in.release("a");
}

TEST_F(TwoPlayerCamera, APlayerOutOfTheFightIsNotFollowed) {
    player.root->setActive(false);
    world.advance(3.0);
    EXPECT_NEAR(follow->transform().position().x, 3.0f, 0.05f);
    player.root->setActive(true);
    second.root->setActive(false);
    world.advance(3.0);
    EXPECT_NEAR(follow->transform().position().x, 0.0f, 0.05f);
}
