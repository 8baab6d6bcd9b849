// The on-foot character under its user control, on real physics: walking, jumping, crouching, boarding.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/VirtualInput.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "engine/kits/ThirdPersonUserControl.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using eng::Vector3;

/// Flags the game would own, wired into the control the way the game does it.
struct GameFlags {
    // x is sideways and y is forward; z stays unused.
    Vector3 stick;
    // Raised by the game and lowered by the control once taken, as is crouchClicked.
    bool jump = false;
    bool crouchClicked = false;
    // Written from both sides: the control reports the stance here, and the game can lower it to
    // make the character stand up.
    bool crouching = false;
    bool setCrouch = false;
    bool resetCrouch = false;
    bool canResetPlayer = false;
    bool enterCar = false;
    bool resetPlayer = false;
};

// Builds a level floor, a camera, a door and a player whose control is tied to the flags by
// pointer. A test plays the game's part: it sets flags, steps the world and reads back what the
// control wrote.
class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::VirtualInput::Reset();
        world.Build([this](eng::Scene& scene) {
            eng::GameObject* ground = scene.CreateGameObject("Ground");
            // The box is 1 high and centred at -0.5, so its top lies at y = 0.
            ground->GetTransform().SetPosition({0, -0.5f, 0});
            ground->AddComponent<eng::BoxCollider>()->SetSize({200, 1, 200});

            eng::GameObject* cam = scene.CreateGameObject("Cam");
            camera = &cam->GetTransform();

            player = scene.CreateGameObject("Player");
            player->AddComponent<eng::Rigidbody>()->SetMass(70.0f);
            auto* capsule = player->AddComponent<eng::CapsuleCollider>();
            capsule->SetHeight(1.8f);
            capsule->SetRadius(0.3f);
            // Half of the 1.8 height, which puts the capsule's foot at the player's origin.
            capsule->SetCenter({0, 0.9f, 0});
            animator = player->AddComponent<eng::Animator>();
            character = player->AddComponent<eng::ThirdPersonCharacter>();
            control = player->AddComponent<eng::ThirdPersonUserControl>();
            control->Cam = camera;
            control->StickInput = &flags.stick;
            control->JumpRequest = &flags.jump;
            control->CrouchRequest = &flags.crouchClicked;
            control->Crouching = &flags.crouching;
            control->CrouchStarted = &flags.setCrouch;
            control->CrouchEnded = &flags.resetCrouch;
            control->CanResetPlayer = &flags.canResetPlayer;
            control->BoardingFlag = &flags.enterCar;
            control->ResetPlayer = &flags.resetPlayer;

            eng::GameObject* door = scene.CreateGameObject("EnterPos");
            // Off to the side along x, while a forward push leads along z, so the position shows
            // whether the door or the stick was followed.
            door->GetTransform().SetPosition({3, 0, 0});
            enterPos = &door->GetTransform();
        });
        // Lets the player come to rest on the floor before a test takes its first measurement.
        world.StepSeconds(0.5f);
    }
    void TearDown() override { eng::VirtualInput::Reset(); }

    Vector3 Position() const { return player->GetTransform().Position(); }
    Vector3 Flat(Vector3 v) const { return {v.x, 0.0f, v.z}; }

    test::TestWorld world;
    GameFlags flags;
    // These point into the scene and are filled in by the Build callback; the fixture does not
    // delete them.
    eng::GameObject* player = nullptr;
    eng::Transform* camera = nullptr;
    eng::Transform* enterPos = nullptr;
    eng::Animator* animator = nullptr;
    eng::ThirdPersonCharacter* character = nullptr;
    eng::ThirdPersonUserControl* control = nullptr;
};

TEST_F(CharacterTest, WalksAlongTheStickRelativeToTheFlattenedCameraView) {
    struct Case {
        Vector3 cameraEuler;
        Vector3 stick;
        Vector3 expected;
    };
    // With the camera turned 90 degrees, forward is +x and left is +z. The 35 degree pitch must
    // not matter, since only the flattened view counts. The stick {2, 2} is about 2.83 long and
    // has to be cut to length 1, or it could outrun MoveSpeed.
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {{0, 90, 0}, {0, 1, 0}, {1, 0, 0}},
        {{0, 90, 0}, {-1, 0, 0}, {0, 0, 1}},
        {{0, 180, 0}, {0, 1, 0}, {0, 0, -1}},
        {{35, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {2, 2, 0}, Vector3(1, 0, 1).Normalized()},
    };
    for (const Case& c : cases) {
        camera->SetEulerAngles(c.cameraEuler);
        flags.stick = c.stick;
        // The player is not put back between cases, so each distance is measured from where that
        // case begins.
        const Vector3 start = Position();
        world.StepSeconds(1.0f);
        const Vector3 moved = Flat(Position() - start);
        SCOPED_TRACE(testing::Message() << "camera " << c.cameraEuler << " stick " << c.stick);
        // A dot product of 0.98 allows about 11 degrees off course; the 0.95 for the facing below
        // allows about 18.
        EXPECT_GT(Vector3::Dot(moved.Normalized(), c.expected), 0.98f);
        EXPECT_GT(moved.Magnitude(), 0.8f * character->MoveSpeed);
        EXPECT_LT(moved.Magnitude(), 1.05f * character->MoveSpeed) << "a long stick is shortened to 1";
        EXPECT_GT(Vector3::Dot(player->GetTransform().Forward(), c.expected), 0.95f)
            << "turns to its movement";
        EXPECT_NEAR(animator->GetFloat("Speed"), 1.0f, 1e-3f);
        flags.stick = Vector3::Zero();
        // Gives the character time to stop, so that one case's motion does not bend the next.
        // After the last case it also lets Speed fall to zero for the check below.
        world.StepSeconds(0.3f);
    }
    EXPECT_NEAR(animator->GetFloat("Speed"), 0.0f, 1e-3f);
    EXPECT_TRUE(animator->GetBool("OnGround"));
}

TEST_F(CharacterTest, JumpsOncePerRequestFromTheFlagOrTheVirtualButton) {
    const float floor = Position().y;
    flags.jump = true;
    world.Step(1);
    EXPECT_FALSE(flags.jump) << "the control takes the request and lowers the flag";
    float peak = floor;
    bool leftGround = false;
    // Height and ground contact are sampled in every frame, because by the end of the loop the
    // character has landed and the final state alone would not show a jump.
    for (int i = 0; i < 120; ++i) {
        world.Step(1);
        peak = std::max(peak, Position().y);
        leftGround = leftGround || !animator->GetBool("OnGround");
    }
    EXPECT_EQ(character->JumpCount(), 1);
    EXPECT_GT(peak - floor, 0.5f);
    EXPECT_TRUE(leftGround);
    EXPECT_TRUE(character->IsGrounded());

    eng::VirtualInput::PressButton(eng::ThirdPersonUserControl::cJumpButton);
    // Held long enough to land again, so a control that looked at the held state instead of the
    // press would count further jumps.
    world.StepSeconds(2.0f);
    EXPECT_EQ(character->JumpCount(), 2) << "holding the button gives one jump";
    eng::VirtualInput::ReleaseButton(eng::ThirdPersonUserControl::cJumpButton);
    world.StepSeconds(0.5f);
    EXPECT_EQ(character->JumpCount(), 2);
}

TEST_F(CharacterTest, CrouchRequestTogglesTheStanceAndReportsItsEdges) {
    auto* capsule = player->GetComponent<eng::CapsuleCollider>();
    flags.crouchClicked = true;
    world.Step(2);
    EXPECT_FALSE(flags.crouchClicked);
    EXPECT_TRUE(flags.crouching);
    EXPECT_TRUE(flags.setCrouch);
    EXPECT_FALSE(flags.resetCrouch);
    EXPECT_TRUE(character->IsCrouching());
    EXPECT_TRUE(animator->GetBool("Crouch"));
    // The capsule shrinks with the stance, and standing up must restore exactly the height it had.
    EXPECT_LT(capsule->Height(), 1.8f);

    flags.jump = true;
    world.StepSeconds(1.0f);
    EXPECT_EQ(character->JumpCount(), 0) << "no jump from a crouch";

    flags.crouchClicked = true;
    world.Step(2);
    EXPECT_FALSE(flags.crouching);
    EXPECT_TRUE(flags.resetCrouch);
    EXPECT_FALSE(character->IsCrouching());
    EXPECT_FALSE(animator->GetBool("Crouch"));
    EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);

    flags.crouchClicked = true;
    world.Step(2);
    ASSERT_TRUE(character->IsCrouching());
    // No request this time: the shared flag alone is lowered, and the control has to notice the
    // difference from its own stance.
    flags.crouching = false;
    world.Step(2);
    EXPECT_FALSE(character->IsCrouching()) << "the game lowering Crouching stands the character up";
}

TEST_F(CharacterTest, BoardingWalkGoesToTheDoorAndAStickPushCancelsItOnlyWhileAllowed) {
    struct Case {
        bool canReset;
        float push;
        bool cancels;
    };
    // The push that cancels lies somewhere above 0.4 and at or below 0.8. A weak push is ignored
    // even while cancelling is allowed, and a strong one is ignored while it is not.
    const Case cases[] = {{true, 0.8f, true}, {false, 0.8f, false}, {true, 0.4f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "canReset " << c.canReset << " push " << c.push);
        player->GetComponent<eng::Rigidbody>()->SetPosition({0, 0, 0});
        world.StepSeconds(0.2f);
        // Assigns into the same object, so the pointers handed to the control in SetUp stay valid.
        flags = GameFlags{};
        flags.canResetPlayer = c.canReset;
        // Boarding is marked in two places, the game's flag and the control's own EnterCar; a
        // cancel has to clear both.
        flags.enterCar = true;
        control->EnterCar = true;
        control->EnterPos = enterPos;
        flags.stick = {0, c.push, 0};
        world.StepSeconds(3.0f);
        EXPECT_EQ(flags.resetPlayer, c.cancels);
        EXPECT_EQ(flags.enterCar, !c.cancels);
        EXPECT_EQ(control->EnterCar, !c.cancels);
        const float toDoor = Vector3::Distance(Flat(Position()), Flat(enterPos->Position()));
        if (c.cancels) {
            // The stick stays pushed for the whole 3 seconds, so after a cancel it steers again
            // and carries the player along +z.
            EXPECT_GT(Position().z, 5.0f) << "back under the stick";
        } else {
            EXPECT_LT(toDoor, 0.15f) << "walked to the door whatever the stick says";
        }
        // Cases without a cancel leave this set, and the next case's settling time would then
        // start with a walk to the door.
        control->EnterCar = false;
        flags.stick = Vector3::Zero();
    }
}

TEST_F(CharacterTest, SkippedGroundCheckCountsTheCharacterAsStanding) {
    auto* body = player->GetComponent<eng::Rigidbody>();
    // Without gravity the body hangs 2 units above the floor, so only the skipped check can make
    // it count as standing.
    body->SetUseGravity(false);
    body->SetPosition({0, 2, 0});
    bool skip = false;
    // Holds a reference to the local variable, so changing skip takes effect at once, and the
    // character must not be stepped after this test returns.
    character->SkipGroundCheck = [&skip] { return skip; };
    // Going back to false shows that the grounded state does not stick once the check runs again.
    for (bool skipped : {false, true, false}) {
        skip = skipped;
        world.Step(3);
        EXPECT_EQ(character->IsGrounded(), skipped);
        EXPECT_EQ(animator->GetBool("OnGround"), skipped);
    }
}

} // namespace
