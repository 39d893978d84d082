/*
 * Turns a Look into a jointed cut-out figure with painted parts and keyed animations, and renders
 * still portraits from it. Assemble lays out the bones, paints the parts, puts them into slots
 * from back to front and then calls the animation functions. Those describe poses in base units,
 * and Choreo turns the poses into keys scaled by k. BuildFigure runs Assemble twice, once to
 * measure and once at the wanted size. Portrait serializes a finished rig, parses it again with
 * the engine and draws one idle frame with the software renderer.
 */
#include "Figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "FigureParts.h"
#include "SoftRenderer.h"
#include "engine/anim/Armature.h"

namespace art {
namespace {

// The fighting style chosen from the weapon. It selects the attack and skill poses, and in
// Assemble also the angle at which the weapon is carried at rest.
enum class Motion { Slash, Heavy, Thrust, Stab, Shoot, Cast };

Motion MotionOf(const Look& l) {
    switch (l.weapon) {
        case Weapon::Sword:
        case Weapon::Longsword:
        case Weapon::Mace: return Motion::Slash;
        case Weapon::Hammer:
        case Weapon::Axe:
        case Weapon::Club: return Motion::Heavy;
        case Weapon::Spear: return Motion::Thrust;
        case Weapon::Dagger: return Motion::Stab;
        case Weapon::Arrow: return Motion::Shoot;
        case Weapon::Staff:
        case Weapon::Wand: return Motion::Cast;
    }
    // Reached only for a value outside the cases above, which then fights like a sword.
    return Motion::Slash;
}

// Where the weapon's business end lies above the grip, in base units.
float TipOf(Weapon w) {
    switch (w) {
        case Weapon::Sword: return 48;
        case Weapon::Longsword: return 64;
        case Weapon::Mace: return 36;
        case Weapon::Hammer: return 42;
        case Weapon::Axe: return 46;
        case Weapon::Club: return 42;
        case Weapon::Spear: return 70;
        case Weapon::Arrow: return 42;
        case Weapon::Staff: return 68;
        case Weapon::Wand: return 30;
        case Weapon::Dagger: return 22;
    }
    // Fallback for a value without a case. The results are unscaled; Assemble multiplies them by k
    // to place the glow bone.
    return 40;
}

// Tests the offhand, while Motion comes from the weapon. An Arrow with some other offhand
// therefore still gets the Shoot attack, but takes the bowless poses in Skills and the ordinary
// arm angles in Assemble.
bool IsBow(Offhand o) { return o == Offhand::Bow || o == Offhand::Longbow || o == Offhand::Recurve; }

// A pose: rotations (degrees) and moves (base units) added to the setup pose.
struct Pose {
    // Keyed by bone name. A bone left out counts as unturned, but gets a key at that frame only if
    // another pose of the same animation turns it.
    std::map<std::string, float> rot;
    std::map<std::string, P> move;
    // Factors, not additions: a bone left out here counts as 1 by 1.
    std::map<std::string, P> size;
};

// Keys the poses of one animation; every bone that any pose touches is keyed in every pose, so the
// animation starts and ends where its first and last poses say.
class Choreo {
public:
    Choreo(RigAnimation& a, float k) : a_(a), k_(k) {}
    // Only stores the key; nothing reaches the animation before Write. Keys are written in the
    // order of these calls, so callers add them by rising frame.
    Choreo& At(float frame, Pose p, const std::string& ease = "sineInOut") {
        keys_.push_back({frame, std::move(p), ease});
        return *this;
    }
    void Write() {
        // The first pass gathers every bone named by any pose, the second keys all of them at
        // every frame. In the slash attack the wind-up doesn't mention legB but the hit turns it
        // by -16, so legB gets an explicit 0 at the wind-up and doesn't start drifting early.
        std::set<std::string> rot, move, size;
        for (auto& k : keys_) {
            for (auto& [b, v] : k.pose.rot) rot.insert(b);
            for (auto& [b, v] : k.pose.move) move.insert(b);
            for (auto& [b, v] : k.pose.size) size.insert(b);
        }
        for (auto& k : keys_) {
            for (auto& b : rot) a_.Rot(b, k.frame, k.pose.rot.count(b) ? k.pose.rot[b] : 0, k.ease);
            for (auto& b : move) {
                P m = k.pose.move.count(b) ? k.pose.move[b] : P{};
                // Only moves are lengths, so only they are scaled by k_. Turns and size factors
                // hold for a figure of any height.
                a_.Move(b, k.frame, m.x * k_, m.y * k_, k.ease);
            }
            for (auto& b : size) {
                // The count test matters here: indexing a missing bone would insert a default P
                // instead of the neutral 1 by 1.
                P s = k.pose.size.count(b) ? k.pose.size[b] : P{1, 1};
                a_.Size(b, k.frame, s.x, s.y, k.ease);
            }
        }
    }

private:
    struct Key {
        float frame;
        Pose pose;
        std::string ease;
    };
    // Held by reference, so the animation must outlive this object. The callers below build, fill
    // and write a Choreo within one statement.
    RigAnimation& a_;
    float k_;
    std::vector<Key> keys_;
};

// The glow at the weapon's tip: hidden, then shown with a colour ramp between frames.
void Flash(RigAnimation& a, float from, float peak, float to, Col glow) {
    // Display -1 hides the slot and 0 shows its first image. Alpha is 0 at both switching frames,
    // so the glow doesn't pop in or out. Needs 0 < from < peak < to, or the keys would fall out of
    // order.
    a.Show("fx", 0, -1).Show("fx", from, 0).Show("fx", to, -1);
    a.Tint("fx", from, WithAlpha(glow, 0)).Tint("fx", peak, WithAlpha(glow, 1), "quadOut").Tint("fx", to, WithAlpha(glow, 0));
    a.Size("fxBone", 0, 0.4f, 0.4f).Size("fxBone", from, 0.4f, 0.4f).Size("fxBone", peak, 1.3f, 1.3f, "backOut").Size("fxBone", to, 0.8f, 0.8f);
}

void Idle(Rig& rig, const Look& l, float k, bool caster) {
    // The first and last keys are the same rest pose, so the animation can repeat without a jump.
    RigAnimation& a = rig.Animation("idle", 40, 0);
    Pose rest, breathe;
    breathe.rot = {{"head", -2.5f}, {"armF", 3}, {"forearmF", -4}, {"armB", -3}, {"forearmB", 3},
                   {"cape", 3}, {"tail", -5}, {"weapon", 2}};
    breathe.move = {{"hip", {0, -1.3f}}};
    breathe.size = {{"chest", {1.0f, 1.025f}}};
    rest.rot = {{"head", 0}};
    Choreo(a, k).At(0, rest).At(20, breathe).At(40, rest).Write();
    // The fx slot is set up hidden, so a caster needs an explicit show here to keep a faint glow
    // while idle. The pulse is brightest at frame 20, together with the breath.
    if (caster) {
        a.Show("fx", 0, 0);
        a.Tint("fx", 0, WithAlpha(l.pal.glow, 0.35f), "sineInOut")
            .Tint("fx", 20, WithAlpha(l.pal.glow, 0.7f), "sineInOut")
            .Tint("fx", 40, WithAlpha(l.pal.glow, 0.35f));
        a.Size("fxBone", 0, 0.6f, 0.6f, "sineInOut").Size("fxBone", 20, 0.75f, 0.75f, "sineInOut").Size("fxBone", 40, 0.6f, 0.6f);
    }
}

void Attack(Rig& rig, const Look& l, float k) {
    Motion m = MotionOf(l);
    const Col g = l.pal.glow;
    // Each case records the one animation called "attack" and puts its event on the frame where
    // the blow or shot pose is reached. If a pose is retimed, its event has to move along. The
    // event names written here are provisional, as Assemble renames them at the end.
    switch (m) {
        case Motion::Slash:
        case Motion::Heavy: {
            // Stretches all times alike, so the rhythm stays the same: a heavy swing lands at 11 *
            // 1.2 = 13.2 instead of 11 and runs to 28.8 instead of 24.
            const float s = m == Motion::Heavy ? 1.2f : 1.0f;
            RigAnimation& a = rig.Animation("attack", 24 * s, 1);
            Pose wind, hit, follow;
            wind.rot = {{"armF", 150}, {"forearmF", -25}, {"chest", 10}, {"head", 6}, {"armB", -20}, {"legF", -6}};
            wind.move = {{"hip", {-2, 0}}};
            hit.rot = {{"armF", 10}, {"forearmF", -12}, {"chest", -14}, {"head", -6}, {"armB", 25},
                       {"legF", 18}, {"shinF", -14}, {"legB", -16}};
            hit.move = {{"hip", {7, -2}}};
            // A copy of the hit, so between the two keys the body holds its lunge and only the
            // front arm swings on, from 10 to -4.
            follow = hit;
            follow.rot["armF"] = -4;
            Choreo(a, k).At(0, {}).At(7 * s, wind, "quadOut").At(11 * s, hit, "quadIn").At(16 * s, follow).At(24 * s, {}).Write();
            a.Event(11 * s, "HitEvent");
            break;
        }
        case Motion::Thrust: {
            RigAnimation& a = rig.Animation("attack", 24, 1);
            Pose back, lunge;
            back.rot = {{"armF", -30}, {"forearmF", 25}, {"chest", 8}, {"legF", -8}};
            back.move = {{"hip", {-4, 0}}};
            lunge.rot = {{"armF", 40}, {"forearmF", -28}, {"chest", -10}, {"legF", 22}, {"shinF", -12}, {"legB", -18}};
            lunge.move = {{"hip", {11, -2}}};
            // The lunge is keyed twice, at 11 and 16, to hold it before the figure returns to
            // rest. The same trick is used in the other animations.
            Choreo(a, k).At(0, {}).At(7, back, "quadOut").At(11, lunge, "quadIn").At(16, lunge).At(24, {}).Write();
            a.Event(11, "HitEvent");
            break;
        }
        case Motion::Stab: {
            RigAnimation& a = rig.Animation("attack", 20, 1);
            Pose cock, stab, second;
            cock.rot = {{"armF", 70}, {"forearmF", -70}, {"armB", 30}, {"chest", 6}};
            stab.rot = {{"armF", 60}, {"forearmF", 10}, {"armB", 10}, {"chest", -12}, {"legF", 16}, {"legB", -12}};
            stab.move = {{"hip", {6, -1}}};
            // The second stab comes from the other arm, with armB swinging from 10 to 80. It
            // carries no event; the one at frame 8 belongs to the first stab.
            second.rot = {{"armF", 10}, {"forearmF", -10}, {"armB", 80}, {"forearmB", -10}, {"chest", -8}, {"legF", 12}};
            second.move = {{"hip", {5, -1}}};
            Choreo(a, k).At(0, {}).At(4, cock, "quadOut").At(8, stab, "quadIn").At(12, second, "quadIn").At(20, {}).Write();
            a.Event(8, "HitEvent");
            break;
        }
        case Motion::Shoot: {
            RigAnimation& a = rig.Animation("attack", 24, 1);
            Pose draw, loose;
            // The extra 40 on the weapon offsets the bent arm. The turns add up to 4 + 70 - 125 +
            // 40 = -11, so the arrow stays within 11 degrees of its carried angle while drawn.
            draw.rot = {{"armF", 70}, {"forearmF", -125}, {"chest", 4}, {"head", 2}, {"weapon", 40}};
            loose.rot = {{"armF", 55}, {"forearmF", -150}, {"chest", -4}, {"weapon", 40}};
            loose.move = {{"hip", {-2, 0}}};
            Choreo(a, k).At(0, {}).At(8, draw, "quadOut").At(12, draw).At(13, loose, "quadOut").At(24, {}).Write();
            // The arrow vanishes on the frame of the loose pose and the event, and is back at 20,
            // before the animation ends, so the next one starts with an arrow in hand.
            a.Show("weapon", 0, 0).Show("weapon", 13, -1).Show("weapon", 20, 0);
            a.Event(13, "EffectEvent");
            Flash(a, 6, 12, 16, g);
            break;
        }
        case Motion::Cast: {
            RigAnimation& a = rig.Animation("attack", 24, 1);
            Pose raise, thrust;
            raise.rot = {{"armF", 110}, {"forearmF", -30}, {"chest", 8}, {"head", 6}, {"armB", -10}};
            thrust.rot = {{"armF", 55}, {"forearmF", -8}, {"chest", -8}, {"head", -4}, {"armB", 15}};
            thrust.move = {{"hip", {4, 0}}};
            Choreo(a, k).At(0, {}).At(8, raise, "quadOut").At(13, thrust, "quadIn").At(17, thrust).At(24, {}).Write();
            a.Event(13, "EffectEvent");
            Flash(a, 6, 13, 20, g);
            break;
        }
    }
}

void Skills(Rig& rig, const Look& l, float k) {
    Motion m = MotionOf(l);
    const Col g = l.pal.glow;
    const bool bow = IsBow(l.offhand);
    // Shooters and casters get both skills in this branch and return, so the melee versions below
    // aren't recorded under the same names.
    if (m == Motion::Shoot || m == Motion::Cast) {
        // skill1: a charged shot.
        {
            RigAnimation& a = rig.Animation("skill1", 36, 1);
            Pose charge, release;
            if (bow) {
                charge.rot = {{"armF", 70}, {"forearmF", -125}, {"chest", 6}, {"weapon", 40}, {"armB", 8}};
                release.rot = {{"armF", 55}, {"forearmF", -150}, {"chest", -6}, {"weapon", 40}};
                // The arrow's disappearance at 22 must stay in step with the release key and the
                // event below.
                a.Show("weapon", 0, 0).Show("weapon", 22, -1).Show("weapon", 30, 0);
            } else {
                charge.rot = {{"armF", 150}, {"forearmF", -20}, {"armB", 140}, {"forearmB", -20}, {"chest", 10}, {"head", 10}};
                release.rot = {{"armF", 70}, {"forearmF", -6}, {"armB", 40}, {"chest", -12}, {"head", -6}};
            }
            // Set after the branch, so bow and spell alike lift the whole figure by 10 base units
            // through the root while charging, and drift back 6 on release.
            charge.move = {{"root", {0, 10}}};
            release.move = {{"root", {-6, 4}}};
            Choreo(a, k).At(0, {}).At(14, charge, "quadOut").At(20, charge).At(22, release, "quadOut").At(28, release).At(36, {}).Write();
            a.Event(22, "EffectEvent");
            Flash(a, 4, 20, 28, g);
        }
        // skill2: a shot loosed high, leaning back into it.
        {
            RigAnimation& a = rig.Animation("skill2", 40, 1);
            Pose aim, shot;
            if (bow) {
                aim.rot = {{"armF", 75}, {"forearmF", -125}, {"weapon", 40}, {"chest", 14}, {"head", 8}, {"armB", 18}};
                shot.rot = {{"armF", 62}, {"forearmF", -150}, {"weapon", 40}, {"chest", 8}, {"armB", 18}};
                a.Show("weapon", 0, 0).Show("weapon", 20, -1).Show("weapon", 30, 0);
            } else {
                aim.rot = {{"armF", 165}, {"forearmF", -10}, {"chest", 14}, {"head", 10}, {"armB", -30}};
                shot.rot = {{"armF", 95}, {"forearmF", -5}, {"chest", -4}, {"head", 0}, {"armB", 10}};
            }
            // Moves the hip, not the root as in skill1, so the figure leans without leaving its
            // place.
            aim.move = {{"hip", {-3, -2}}};
            shot.move = {{"hip", {2, 0}}};
            Choreo(a, k).At(0, {}).At(12, aim, "quadOut").At(18, aim).At(20, shot, "quadOut").At(28, shot).At(40, {}).Write();
            a.Event(20, "EffectEvent");
            Flash(a, 6, 18, 26, g);
        }
        return;
    }
    if (m == Motion::Stab) {
        // skill1: a dashing flurry of three cuts.
        RigAnimation& a = rig.Animation("skill1", 36, 1);
        Pose crouch, cutA, cutB;
        crouch.rot = {{"legF", 30}, {"shinF", -50}, {"legB", 25}, {"shinB", -45}, {"chest", -14}, {"armF", 60}, {"forearmF", -60}};
        crouch.move = {{"hip", {0, -6}}};
        cutA.rot = {{"armF", 70}, {"forearmF", 10}, {"armB", 10}, {"chest", -16}, {"legF", 20}, {"legB", -20}};
        // Moving the root carries the whole body forward. The empty pose at frame 36 brings it
        // back to its starting point, so the dash leaves no lasting offset.
        cutA.move = {{"root", {24, 0}}};
        cutB.rot = {{"armF", 0}, {"forearmF", -20}, {"armB", 90}, {"forearmB", -10}, {"chest", -10}, {"legF", 14}, {"legB", -10}};
        cutB.move = {{"root", {28, 2}}};
        Choreo(a, k).At(0, {}).At(6, crouch, "quadOut").At(10, cutA, "quadIn").At(16, cutB, "quadIn")
            .At(22, cutA, "quadIn").At(28, cutA).At(36, {}).Write();
        a.Event(22, "HitEvent");  // one blow an action: the last cut is the one that counts
        Flash(a, 6, 12, 26, g);
    } else {
        // skill1: a leaping strike.
        RigAnimation& a = rig.Animation("skill1", 36, 1);
        Pose crouch, leap, slam;
        crouch.rot = {{"legF", 35}, {"shinF", -60}, {"legB", 30}, {"shinB", -55}, {"chest", -10}, {"armF", 60}};
        crouch.move = {{"hip", {0, -6}}};
        leap.rot = {{"legF", 50}, {"shinF", -70}, {"legB", 20}, {"shinB", -60}, {"armF", 175}, {"forearmF", -20}, {"chest", 14}};
        leap.move = {{"root", {14, 34}}};
        slam.rot = {{"armF", 20}, {"chest", -20}, {"head", -8}, {"legF", 30}, {"shinF", -20}, {"legB", -20}};
        slam.move = {{"root", {30, 0}}, {"hip", {0, -5}}};
        // Spears share the timing and body of the leap, but replace the overhead swing: the arm
        // rises to 60 instead of 175 and then reaches forward to 45.
        if (m == Motion::Thrust) {
            leap.rot["armF"] = 60;
            leap.rot["forearmF"] = 30;
            slam.rot["armF"] = 45;
            slam.rot["forearmF"] = -30;
        }
        Choreo(a, k).At(0, {}).At(8, crouch, "quadOut").At(16, leap, "quadOut").At(22, slam, "quadIn").At(28, slam).At(36, {}).Write();
        a.Event(22, "HitEvent");
        Flash(a, 10, 22, 30, g);
    }
    {
        // skill2: a cut down and a backhand cut up, with a hop forward.
        RigAnimation& a = rig.Animation("skill2", 40, 1);
        Pose wind, down, up;
        wind.rot = {{"armF", 155}, {"forearmF", -25}, {"chest", 10}, {"armB", -30}, {"head", 6}};
        down.rot = {{"armF", 5}, {"forearmF", -10}, {"chest", -16}, {"armB", 40}, {"legF", 18}, {"shinF", -12}, {"legB", -14}};
        down.move = {{"root", {10, 0}}, {"hip", {2, -3}}};
        up.rot = {{"armF", 140}, {"forearmF", 20}, {"chest", 6}, {"armB", -20}, {"head", 8}, {"legF", 6}, {"legB", -6}};
        up.move = {{"root", {18, 8}}};
        // Daggers keep the body poses and change the arms. The closing stroke goes to armB at 85,
        // while armF stays low at 20.
        if (m == Motion::Stab) {
            wind.rot["armF"] = 80;
            wind.rot["forearmF"] = -70;
            down.rot["armF"] = 65;
            down.rot["forearmF"] = 10;
            up.rot["armB"] = 85;
            up.rot["armF"] = 20;
        }
        Choreo(a, k).At(0, {}).At(8, wind, "quadOut").At(13, down, "quadIn").At(19, down)
            .At(24, up, "quadIn").At(30, up).At(40, {}).Write();
        a.Event(24, "HitEvent");  // the backhand lands the blow
        // The glow peaks just after the downward cut at 13 and fades through the backhand, rather
        // than peaking on the event.
        Flash(a, 8, 14, 30, g);
    }
}

// Falls on its back; `lie` moves the body so that it comes to rest over the figure's own place.
void Death(Rig& rig, float k, float lie, const std::vector<std::string>& slots) {
    RigAnimation& a = rig.Animation("death", 30, 1);
    Pose recoil, fall, bounce;
    recoil.rot = {{"chest", 14}, {"head", 18}, {"armF", 40}, {"armB", 30}, {"legF", -10}};
    recoil.move = {{"hip", {-4, 0}}};
    // Turning the root by 84 degrees lays the whole skeleton down. `lie` is in base units, as
    // Choreo multiplies it by k.
    fall.rot = {{"root", 84}, {"chest", 6}, {"head", 10}, {"armF", 100}, {"armB", 60}, {"legF", 20}, {"shinF", -10}};
    fall.move = {{"root", {lie, 0}}};
    // Differs from the fall only in the root angle, so the body rocks from 84 to 76 and back
    // without sliding.
    bounce = fall;
    bounce.rot["root"] = 76;
    Choreo(a, k).At(0, {}).At(4, recoil, "quadOut").At(14, fall, "quadIn").At(18, bounce, "quadOut").At(22, fall, "quadIn").At(30, fall).Write();
    for (const auto& s : slots) {
        if (s == "fx") continue;
        // The second opaque key at 20 holds the body solid until then; without it the fade would
        // run over the whole fall. The glow is left out, since its slot starts hidden.
        a.Tint(s, 0, {1, 1, 1, 1}).Tint(s, 20, {1, 1, 1, 1}).Tint(s, 30, {1, 1, 1, 0});
    }
}

void Flight(Rig& rig, float k) {
    RigAnimation& a = rig.Animation("flightcontinued", 24, 0);
    Pose up, down;
    up.rot = {{"root", -14}, {"head", 12}, {"chest", -4}, {"legF", -30}, {"shinF", -30}, {"legB", -48},
              {"shinB", -24}, {"armF", 70}, {"forearmF", -12}, {"armB", -45}, {"cape", -48}, {"tail", -30}};
    up.move = {{"root", {0, 22}}};
    // Despite its name this is the higher of the two poses, with the root at 28 against 22. Only
    // cape, tail, legB, armB and the height change, and the cycle begins and ends on `up`, not on
    // the setup pose.
    down = up;
    down.rot["cape"] = -60;
    down.rot["tail"] = -40;
    down.rot["legB"] = -54;
    down.rot["armB"] = -52;
    down.move = {{"root", {0, 28}}};
    Choreo(a, k).At(0, up).At(12, down).At(24, up).Write();
}

struct Built {
    Rig rig;
    float top;  // highest painted pixel of the setup pose
};

// `k` skeleton pixels per base unit; the parts are painted `paint` times finer.
Built Assemble(const Look& l, float k, bool ranged, float paint) {
    // The scale passed in covers the painting. The lengths read from d below are treated as base
    // units and multiplied by k alone, so a finer paint doesn't change the skeleton.
    Dims d = MakeDims(l, k * paint);
    Rig rig(l.id);
    const Motion motion = MotionOf(l);
    const bool bow = IsBow(l.offhand);
    const bool caster = motion == Motion::Cast;

    // Each bone is added after its parent, and its position is relative to that parent.
    rig.Bone("root", "", 0, 0);
    rig.Bone("hip", "root", 0, d.hipY * k);
    rig.Bone("chest", "hip", 0, 2 * k);
    rig.Bone("head", "chest", 2 * k, d.torsoH * k);
    rig.Bone("tail", "head", (3 - d.headR * 0.8f) * k, (0.86f * d.headR - 4) * k, -20);
    rig.Bone("cape", "chest", -5 * k, (d.torsoH - 4) * k);
    const bool shield = l.offhand == Offhand::Buckler || l.offhand == Offhand::TowerShield ||
                        l.offhand == Offhand::RoundShield || l.offhand == Offhand::KiteShield ||
                        l.offhand == Offhand::SpikedShield;
    const float armBRot = bow ? 72 : shield ? 30 : -10, forearmBRot = bow ? 12 : shield ? 45 : 28;
    rig.Bone("armB", "chest", -3 * k, (d.torsoH - 8) * k, armBRot);
    rig.Bone("forearmB", "armB", 0, -d.armU * k, forearmBRot);
    const float armFRot = 12, forearmFRot = bow ? 20 : 38;
    rig.Bone("armF", "chest", 5 * k, (d.torsoH - 9) * k, armFRot);
    rig.Bone("forearmF", "armF", 0, -d.armU * k, forearmFRot);
    // Weapons point where they would be carried at rest: world angle minus the arm's.
    float worldWeapon = -35;
    switch (motion) {
        case Motion::Cast: worldWeapon = -8; break;
        case Motion::Thrust: worldWeapon = -55; break;
        case Motion::Stab: worldWeapon = -75; break;
        case Motion::Shoot: worldWeapon = -95; break;
        case Motion::Heavy: worldWeapon = -25; break;
        default: break;
    }
    // A bone's turn adds to those of its parents, so the arm's setup angles are subtracted. A
    // sword wants -35 in the world: -35 - 12 - 38 = -85 here. Changing an arm angle therefore
    // leaves the weapon's resting direction alone.
    rig.Bone("weapon", "forearmF", 0, -(d.armL + 2) * k, worldWeapon - armFRot - forearmFRot);
    // A child of the weapon, so the glow follows the tip through every pose.
    rig.Bone("fxBone", "weapon", 0, TipOf(l.weapon) * k);
    float worldOff = bow ? 0 : (l.offhand == Offhand::Dagger ? -70 : l.offhand == Offhand::Book ? -20 : 0);
    // The same subtraction for the back hand: a bow should stand at 0, which gives 0 - 72 - 12 =
    // -84.
    rig.Bone("offhand", "forearmB", 0, -(d.armL + 2) * k, worldOff - armBRot - forearmBRot);
    rig.Bone("legB", "hip", -5 * k, 0, -8);
    rig.Bone("shinB", "legB", 0, -d.legU * k, 6);
    rig.Bone("legF", "hip", 5 * k, 0, 8);
    rig.Bone("shinF", "legF", 0, -d.legU * k, -8);

    Part head = PaintHeadPart(l, d);
    int hx0, hy0, hx1, hy1;
    head.image.OpaqueBounds(hx0, hy0, hx1, hy1);
    // The head bone's height plus the distance from the head's anchor up to its topmost opaque
    // row. Image rows count downwards and are `paint` times finer: anchor row 100, top row 10 and
    // paint 2 add 45. Must be computed before the part is moved away. Only the head counts, so a
    // weapon reaching higher doesn't affect the figure's height.
    float top = (d.hipY + 2 + d.torsoH) * k + (head.ay - hy0) / paint;

    rig.AddPart("head", std::move(head));
    rig.AddPart("torso", PaintTorso(l, d));
    rig.AddPart("pelvis", PaintPelvis(l, d));
    rig.AddPart("armF", PaintUpperArm(l, d, true));
    rig.AddPart("armB", PaintUpperArm(l, d, false));
    rig.AddPart("forearmF", PaintForearm(l, d, true));
    rig.AddPart("forearmB", PaintForearm(l, d, false));
    rig.AddPart("legF", PaintThigh(l, d, true));
    rig.AddPart("legB", PaintThigh(l, d, false));
    rig.AddPart("shinF", PaintShin(l, d, true));
    rig.AddPart("shinB", PaintShin(l, d, false));
    rig.AddPart("weapon", PaintWeapon(l, d));
    rig.AddPart("fx", PaintGlow(l.pal.glow, d, 18));
    // Optional parts are tested twice, here and when the slots are made. The two tests have to
    // agree, or a slot would name a part that was never added.
    const bool hasOff = l.offhand != Offhand::None;
    if (hasOff) rig.AddPart("offhand", PaintOffhand(l, d));
    if (l.cape) rig.AddPart("cape", PaintCape(l, d));
    if (HasHairTail(l.head)) rig.AddPart("tail", PaintHairTail(l, d));
    if (l.pauldrons) rig.AddPart("pauldron", PaintPauldron(l, d));

    // Back to front.
    std::vector<std::string> order;
    // Slot and part share one name. The name is also recorded in `order`, which tells Death what
    // to fade.
    auto slot = [&](const std::string& name, const std::string& bone, int display = 0) {
        rig.Slot(name, bone, {name}, display);
        order.push_back(name);
    };
    if (l.cape) slot("cape", "cape");
    if (HasHairTail(l.head)) slot("tail", "tail");
    slot("armB", "armB");
    // Other offhand items go behind the forearm and the body; shields wait until after the torso.
    if (hasOff && !shield) slot("offhand", "offhand");
    slot("forearmB", "forearmB");
    slot("legB", "legB");
    slot("shinB", "shinB");
    slot("legF", "legF");
    slot("shinF", "shinF");
    slot("pelvis", "hip");
    slot("torso", "chest");
    if (shield) slot("offhand", "offhand");  // carried before the body
    slot("head", "head");
    slot("weapon", "weapon");
    slot("armF", "armF");
    if (l.pauldrons) slot("pauldron", "armF");
    slot("forearmF", "forearmF");
    // Last, so the glow lies over everything, and hidden until an animation shows it.
    slot("fx", "fxBone", -1);

    Idle(rig, l, k, caster);
    Attack(rig, l, k);
    Skills(rig, l, k);
    // Needs `order` complete. Dividing by k gives base units again: a top of 200 at k = 2 is 100
    // units, so the body shifts by 42, which Choreo turns into 84 pixels.
    Death(rig, k, top / k * 0.42f, order);
    Flight(rig, k);
    rig.SetDefault("idle");
    // The blow's name says how it travels: shot by ranged fighters, struck by the others.
    for (auto& a : rig.Animations())
        for (auto& [frame, name] : a.events) name = ranged ? "EffectEvent" : "HitEvent";
    return {std::move(rig), top};
}

}  // namespace

Rig BuildFigure(const Look& look, float heightPx, bool ranged, float atlasScale) {
    // Measure at unit scale, then paint at the scale that reaches the wanted height.
    float top = Assemble(look, 1, ranged, 1).top;
    // Height grows in proportion to k: a figure 160 high at unit scale needs k = 2 to reach 320.
    float k = heightPx / top;
    return std::move(Assemble(look, k, ranged, atlasScale).rig);
}

Image Portrait(const Look& look, int w, int h, bool halfBody) {
    // Paint big, pose through the real runtime, and frame the head (and for the long portrait
    // the shoulders) so that it fills the picture whatever the hair or hat adds.
    const float figureH = h * 2.6f;
    // Passing false for ranged affects only the event names, which a still picture doesn't use.
    Rig rig = BuildFigure(look, figureH, false);
    Rig::Files files = rig.Serialize(look.id);
    SoftRenderer soft;
    engine::TextureId tex = soft.FromImage(files.sheet);
    auto data = engine::ArmatureData::Parse(files.skeleton, 1, look.id);
    auto atlas = engine::TextureAtlas::Parse(files.atlas, tex, files.sheet.w, files.sheet.h);
    engine::Armature arm(data, atlas);
    arm.Play("idle", 0);
    // A tiny step into the idle, so that the bones are read and drawn practically in the rest
    // pose.
    arm.Advance(0.01f);
    const engine::Affine neck = arm.BoneMatrix(data->FindBone("head"));
    const engine::Affine chest = arm.BoneMatrix(data->FindBone("chest"));
    // The face decides the framing (tall hats and flames may leave the picture).
    const Dims d = MakeDims(look, 1);
    // Recovers k from the posed skeleton: the head bone sits torsoH * k above the chest bone, so
    // dividing by torsoH gives the scale back.
    const float k = (neck.ty - chest.ty) / d.torsoH;
    const float R = d.headR * k, faceY = neck.ty + 0.86f * R;
    const float viewH = halfBody ? 3.9f * R : 2.55f * R;
    // Both framings leave about 1.4 R above the face centre. The half-body view reaches 2.5 R
    // below it, the close one about 1.16 R.
    const float cy = halfBody ? faceY - 0.55f * R : faceY + 0.12f * R;
    const float cx = neck.tx + (halfBody ? 0.1f : 0.18f) * R;
    // With R = 40 the close view is 102 high, so a picture of 256 is drawn at about 2.5 pixels per
    // skeleton pixel.
    const float scale = h / viewH;  // pixels per skeleton pixel
    Image out(w, h);
    soft.SetTarget(&out);
    // The same scale serves both axes, so a wider picture shows more at the sides instead of
    // stretching the face. Dividing by 2.0f keeps the half pixel of odd sizes.
    soft.SetProjection(cx - w / 2.0f / scale, cx + w / 2.0f / scale, cy - h / 2.0f / scale, cy + h / 2.0f / scale);
    arm.Draw(soft, {});
    // Has to come before the return, so that any drawing still queued ends up in the picture.
    soft.Flush();
    return out;
}

}  // namespace art
