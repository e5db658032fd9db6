/*
 * Builds the player's and the enemy's animation clips in code, as timed keys of bone angles in
 * degrees with optional position offsets. Each set builder takes an empty clip from a small
 * helper, adds keys bone by bone in rising time, then stores it under its trigger name. Around x,
 * a negative angle swings a hanging limb forward, while a positive one leans the chest forward.
 * Around z, the left arm and leg spread outwards with negative angles and the right ones with
 * positive, so mirrored poses differ in sign.
 */
#include "game/art/CharacterClips.h"

#include "game/art/CharacterArt.h"

namespace game {

namespace {

using engine::AnimationClip;
using engine::Vector3;
using namespace bones;

// `next` names the clip that a one-shot gesture hands over to, so it has to match a name in the
// same set. Looping clips here leave it at its default.
std::shared_ptr<AnimationClip> Clip(float duration, bool loop, const char* next = "") {
    auto clip = std::make_shared<AnimationClip>();
    clip->duration = duration;
    clip->loop = loop;
    clip->next = next;
    return clip;
}

/// Both arms and both legs swinging against each other: `legs` and `arms` are the forward swing in degrees.
void Stride(AnimationClip& clip, float legs, float arms, float bob) {
    // Half the cycle is one step. With the run's 0.44 s, the legs swap at 0.22 s and the hip peaks
    // at 0.11 s and 0.33 s, once per step.
    const float h = clip.duration * 0.5f;
    clip.AddKey(ThighL, 0, {-legs, 0, 0}).AddKey(ThighL, h, {legs, 0, 0});
    clip.AddKey(ThighR, 0, {legs, 0, 0}).AddKey(ThighR, h, {-legs, 0, 0});
    // Each arm moves opposite to the leg on its own side: at time 0 the left thigh is forward and
    // the left arm back. The constant 8 degrees around z keep the arms clear of the body.
    clip.AddKey(UpperArmL, 0, {arms, 0, -8}).AddKey(UpperArmL, h, {-arms, 0, -8});
    clip.AddKey(UpperArmR, 0, {-arms, 0, 8}).AddKey(UpperArmR, h, {arms, 0, 8});
    clip.AddKey(Hip, 0, {0, 0, 0}, {0, 0, 0})
        .AddKey(Hip, h * 0.5f, {0, 0, 0}, {0, bob, 0})
        .AddKey(Hip, h, {0, 0, 0}, {0, 0, 0})
        .AddKey(Hip, h * 1.5f, {0, 0, 0}, {0, bob, 0});
}

/// Arms held out to the sides at `spread` degrees from hanging.
void HoldHands(AnimationClip& clip, float spread) {
    // One key each, as the spread stays the same for the whole clip.
    clip.AddKey(UpperArmL, 0, {0, 0, -spread});
    clip.AddKey(UpperArmR, 0, {0, 0, spread});
}

} // namespace

// Every call builds new clips, so units share them only if the caller keeps the set and hands it
// round.
ClipSet PlayerClips() {
    ClipSet set;
    auto idle = Clip(2, true);
    // A slow breath: the chest tips 3 degrees forward and rises slightly while the head tips 4
    // degrees back, which keeps the face roughly level.
    idle->AddKey(Chest, 0, {0, 0, 0}).AddKey(Chest, 1, {3, 0, 0}, {0, 0.02f, 0});
    idle->AddKey(UpperArmL, 0, {0, 0, -6}).AddKey(UpperArmL, 1, {0, 0, -10});
    idle->AddKey(UpperArmR, 0, {0, 0, 6}).AddKey(UpperArmR, 1, {0, 0, 10});
    idle->AddKey(Head, 0, {0, 0, 0}).AddKey(Head, 1, {-4, 0, 0});
    set["Idle"] = idle;

    auto run = Clip(0.44f, true);
    // Slows the limbs into and out of each key, so they linger at the ends of a swing instead of
    // reversing sharply.
    run->ease = engine::Ease::InOutQuad;
    Stride(*run, 42, 38, 0.1f);
    run->AddKey(Chest, 0, {12, 0, 0});
    // Elbows bent, knees lifting.
    run->AddKey(HandL, 0, {-60, 0, 0});
    run->AddKey(HandR, 0, {-60, 0, 0});
    // The 0.22 is half of this clip's duration, the moment Stride swaps the thighs; change both
    // together. Each knee bends 20 degrees while its thigh is forward and 50 while it trails.
    run->AddKey(ShinL, 0, {20, 0, 0}).AddKey(ShinL, 0.22f, {50, 0, 0});
    run->AddKey(ShinR, 0, {50, 0, 0}).AddKey(ShinR, 0.22f, {20, 0, 0});
    set["Run"] = run;

    // Thrown back: arms flung up, legs apart, leaning back; held while the body tumbles.
    auto bounce = Clip(0.35f, false);
    // The last keys sit exactly at the clip's end and no follow-up clip is named, so this leaning
    // pose is the one that stays.
    bounce->AddKey(Chest, 0, {0, 0, 0}).AddKey(Chest, 0.35f, {-35, 0, 0});
    bounce->AddKey(UpperArmL, 0, {0, 0, -10}).AddKey(UpperArmL, 0.35f, {-150, 0, -40});
    bounce->AddKey(UpperArmR, 0, {0, 0, 10}).AddKey(UpperArmR, 0.35f, {-150, 0, 40});
    bounce->AddKey(ThighL, 0, {0, 0, 0}).AddKey(ThighL, 0.35f, {-30, 0, -20});
    bounce->AddKey(ThighR, 0, {0, 0, 0}).AddKey(ThighR, 0.35f, {-10, 0, 20});
    bounce->AddKey(Head, 0, {0, 0, 0}).AddKey(Head, 0.35f, {-20, 0, 0});
    set["BounceBack"] = bounce;

    // A skid: it starts leaning back with one leg ahead and ends on the chest and arm angles of
    // the first "Idle" keys, so the handover does not jump.
    auto stop = Clip(0.4f, false, "Idle");
    stop->AddKey(Chest, 0, {-15, 0, 0}).AddKey(Chest, 0.4f, {0, 0, 0});
    stop->AddKey(ThighL, 0, {-25, 0, 0}).AddKey(ThighL, 0.4f, {0, 0, 0});
    stop->AddKey(UpperArmL, 0, {-30, 0, -20}).AddKey(UpperArmL, 0.4f, {0, 0, -6});
    stop->AddKey(UpperArmR, 0, {-30, 0, 20}).AddKey(UpperArmR, 0.4f, {0, 0, 6});
    set["Stop"] = stop;

    // A two-handed punch forward.
    auto punch = Clip(0.5f, false, "Idle");
    // Winds up at 0, strikes at 0.15 s with the arms level in front, then takes the remaining 0.35
    // s to ease back to the idle pose.
    punch->AddKey(Chest, 0, {-10, 0, 0}).AddKey(Chest, 0.15f, {20, 0, 0}).AddKey(Chest, 0.5f, {0, 0, 0});
    punch->AddKey(UpperArmL, 0, {30, 0, -10})
        .AddKey(UpperArmL, 0.15f, {-90, 0, 5})
        .AddKey(UpperArmL, 0.5f, {0, 0, -6});
    punch->AddKey(UpperArmR, 0, {30, 0, 10})
        .AddKey(UpperArmR, 0.15f, {-90, 0, -5})
        .AddKey(UpperArmR, 0.5f, {0, 0, 6});
    set["Break"] = punch;

    // Arms up, two hops.
    auto cheer = Clip(1.2f, false, "Idle");
    for (const float t : {0.0f, 0.6f}) {
        // Each pass is one hop, with peaks at 0.3 s and 0.9 s. The start key of the second hop at
        // 0.6 s is also the landing of the first.
        cheer->AddKey(Hip, t, {0, 0, 0}, {0, 0, 0}).AddKey(Hip, t + 0.3f, {0, 0, 0}, {0, 0.35f, 0});
        cheer->AddKey(UpperArmL, t, {0, 0, -150}).AddKey(UpperArmL, t + 0.3f, {0, 0, -170});
        cheer->AddKey(UpperArmR, t, {0, 0, 150}).AddKey(UpperArmR, t + 0.3f, {0, 0, 170});
    }
    // The second hop has no successor to supply its landing, so the hip is brought down here, at
    // the clip's full duration.
    cheer->AddKey(Hip, 1.2f, {0, 0, 0}, {0, 0, 0});
    set["Cheer"] = cheer;

    for (const float side : {1.0f, -1.0f}) {
        auto walk = Clip(0.6f, true);
        // `side` flips the sign of the leg and hip angles, so one set of numbers serves both
        // directions: the left thigh starts at -18 for "WalkRight" and at 18 for "WalkLeft". The
        // arms are the same in both.
        walk->AddKey(ThighL, 0, {0, 0, -18 * side}).AddKey(ThighL, 0.3f, {0, 0, 4 * side});
        walk->AddKey(ThighR, 0, {0, 0, -4 * side}).AddKey(ThighR, 0.3f, {0, 0, 18 * side});
        walk->AddKey(Hip, 0, {0, 0, 5 * side}).AddKey(Hip, 0.3f, {0, 0, -5 * side});
        HoldHands(*walk, 20);
        set[side > 0 ? "WalkRight" : "WalkLeft"] = walk;
    }

    auto headbutt = Clip(0.6f, false, "Idle");
    headbutt->AddKey(Chest, 0, {-20, 0, 0}).AddKey(Chest, 0.2f, {45, 0, 0}).AddKey(Chest, 0.6f, {0, 0, 0});
    // The head follows the chest's timing, back at 0 and forward at 0.2 s, so both swings add up
    // at the moment of impact.
    headbutt->AddKey(Head, 0, {-10, 0, 0}).AddKey(Head, 0.2f, {25, 0, 0}).AddKey(Head, 0.6f, {0, 0, 0});
    headbutt->AddKey(UpperArmL, 0, {30, 0, -20}).AddKey(UpperArmL, 0.6f, {0, 0, -6});
    headbutt->AddKey(UpperArmR, 0, {30, 0, 20}).AddKey(UpperArmR, 0.6f, {0, 0, 6});
    set["Headbutt"] = headbutt;

    auto dance = Clip(1, true);
    dance->AddKey(Hip, 0, {0, 0, 8}, {-0.08f, 0, 0}).AddKey(Hip, 0.5f, {0, 0, -8}, {0.08f, 0, 0});
    // The arms trade places every half cycle: one is nearly overhead at 160 degrees while the
    // other is at 60.
    dance->AddKey(UpperArmL, 0, {0, 0, -160}).AddKey(UpperArmL, 0.5f, {0, 0, -60});
    dance->AddKey(UpperArmR, 0, {0, 0, 60}).AddKey(UpperArmR, 0.5f, {0, 0, 160});
    dance->AddKey(Head, 0, {0, 0, -10}).AddKey(Head, 0.5f, {0, 0, 10});
    set["Dance"] = dance;

    // Both arms flexed out and up, a short bounce of pride.
    auto strong = Clip(1, false, "Idle");
    // OutBack overshoots its target before settling, which makes the arms snap a little past 120
    // degrees. It applies to the whole clip, chest and hip included.
    strong->ease = engine::Ease::OutBack;
    strong->AddKey(UpperArmL, 0, {0, 0, -10})
        .AddKey(UpperArmL, 0.25f, {0, 0, -120})
        .AddKey(UpperArmL, 0.8f, {0, 0, -110});
    strong->AddKey(UpperArmR, 0, {0, 0, 10})
        .AddKey(UpperArmR, 0.25f, {0, 0, 120})
        .AddKey(UpperArmR, 0.8f, {0, 0, 110});
    strong->AddKey(Chest, 0, {0, 0, 0}).AddKey(Chest, 0.25f, {-12, 0, 0}).AddKey(Chest, 1, {0, 0, 0});
    strong->AddKey(Hip, 0, {0, 0, 0}, {0, 0, 0})
        .AddKey(Hip, 0.25f, {0, 0, 0}, {0, -0.08f, 0})
        .AddKey(Hip, 1, {0, 0, 0}, {0, 0, 0});
    set["StrongGesture"] = strong;

    auto victory = Clip(0.9f, true);
    // OutQuad starts fast and slows towards the next key, so the jump loses speed as it nears its
    // peak at 0.45 s.
    victory->ease = engine::Ease::OutQuad;
    victory->AddKey(Hip, 0, {0, 0, 0}, {0, 0, 0}).AddKey(Hip, 0.45f, {0, 0, 0}, {0, 0.45f, 0});
    victory->AddKey(UpperArmL, 0, {0, 0, -140}).AddKey(UpperArmL, 0.45f, {0, 0, -175});
    victory->AddKey(UpperArmR, 0, {0, 0, 140}).AddKey(UpperArmR, 0.45f, {0, 0, 175});
    victory->AddKey(ThighL, 0, {0, 0, 0}).AddKey(ThighL, 0.45f, {-20, 0, -10});
    victory->AddKey(ThighR, 0, {0, 0, 0}).AddKey(ThighR, 0.45f, {-20, 0, 10});
    set["Victory"] = victory;
    return set;
}

ClipSet EnemyClips() {
    ClipSet set;
    // The enemies stand with their arms out, holding hands: the clips move the legs; the hip is the game's
    // (the line carries it, a hit pulls it back). Standing is still: a pose that never changes lets a
    // waiting line's bodies sleep, where a sway would keep every line of the level simulated.
    set["Idle"] = Clip(1.6f, true);

    auto forward = Clip(0.6f, true);
    forward->AddKey(ThighL, 0, {-25, 0, 0}).AddKey(ThighL, 0.3f, {20, 0, 0});
    forward->AddKey(ThighR, 0, {20, 0, 0}).AddKey(ThighR, 0.3f, {-25, 0, 0});
    set["LegForward"] = forward;

    auto sideway = Clip(0.6f, true);
    // The legs take turns: one is 22 degrees out while the other hangs straight. Neither angle
    // crosses to the inner side, so the legs do not pass through each other.
    sideway->AddKey(ThighL, 0, {0, 0, -22}).AddKey(ThighL, 0.3f, {0, 0, 0});
    sideway->AddKey(ThighR, 0, {0, 0, 0}).AddKey(ThighR, 0.3f, {0, 0, 22});
    set["LegSideway"] = sideway;
    return set;
}

} // namespace game
