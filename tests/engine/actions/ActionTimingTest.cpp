// Every action must finish on exactly the frame its duration says, and land
// exactly on its end value.
#include "support/EngineFixture.h"
#include "engine/actions/Actions.h"

#include <functional>

using namespace engine;

namespace {

// Runs actions on nodes for an exact number of 1/60 s frames and compares the outcome with literal
// values. A table drives the main test: each row builds an action, says how many frames it lasts
// and gives the state it leaves behind. That state starts from the defaults of this struct, which
// are also the node's state before the action, so a row names just what changes, and a side effect
// on another listed property fails it. The other tests cover callback frames, values in
// mid-course, endless repeats, nodes outside the scene, and stopping and cloning.
struct NodeState {
    Vec2 position{10, 20};
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    uint8_t opacity = 255;
    Color3B color = Color3B::white();
};

// Values are matched to the members of NodeState by position, so a member added or moved there
// needs the same change here, and a new one also a comparison in sameState.
NodeState stateOf(Node* n) {
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity(), n->getColor()};
}

// Floats are compared with == on purpose: a last step that arrives by rounding near the end value
// fails.
bool sameState(const NodeState& a, const NodeState& b) {
    return a.position == b.position && a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.rotation == b.rotation &&
           a.opacity == b.opacity && a.color == b.color;
}

struct TimingCase {
    const char* name;
    // A function and not a ready action, so that each action is created right before runAction
    // takes it and not while the table is built.
    std::function<Action*()> make;
    int frames;  // frames until done, at 1/60 s each
    NodeState end;
};

// Applies `change` to the defaults: the JumpBy row sets the position to (130, 20) and keeps scale
// 1, rotation 0, opacity 255 and white.
NodeState with(std::function<void(NodeState&)> change) {
    NodeState s;
    change(s);
    return s;
}

// Frames are the duration times 60: 0.2 s is 12 and 1/3 s is 20. Relative actions end at the start
// (10, 20) plus their change, so MoveBy (100, 50) gives (110, 70). Jump heights, Bezier control
// points and easing curves shape the way there and leave no trace in the expected end.
std::vector<TimingCase> timingCases() {
    return {
        {"MoveBy", [] { return MoveBy::create(1.0, Vec2(100, 50)); }, 60,
         with([](NodeState& s) { s.position = Vec2(110, 70); })},
        {"MoveTo", [] { return MoveTo::create(0.5, Vec2(-7.3f, 99.1f)); }, 30,
         with([](NodeState& s) { s.position = Vec2(-7.3f, 99.1f); })},
        {"JumpBy", [] { return JumpBy::create(1.0, Vec2(120, 0), 50, 3); }, 60,
         with([](NodeState& s) { s.position = Vec2(130, 20); })},
        {"JumpTo", [] { return JumpTo::create(0.4, Vec2(0.3f, 0.7f), 80, 1); }, 24,
         with([](NodeState& s) { s.position = Vec2(0.3f, 0.7f); })},
        {"ScaleTo", [] { return ScaleTo::create(0.2, 1.7f, 0.3f); }, 12,
         with([](NodeState& s) { s.scaleX = 1.7f; s.scaleY = 0.3f; })},
        {"ScaleBy", [] { return ScaleBy::create(0.25, 3.0f); }, 15,
         with([](NodeState& s) { s.scaleX = s.scaleY = 3.0f; })},
        {"RotateBy", [] { return RotateBy::create(1.0 / 3.0, 90.0f); }, 20,
         with([](NodeState& s) { s.rotation = 90.0f; })},
        {"RotateTo", [] { return RotateTo::create(0.5, 270.0f); }, 30,
         with([](NodeState& s) { s.rotation = 270.0f; })},
        {"FadeOut", [] { return FadeOut::create(0.3); }, 18, with([](NodeState& s) { s.opacity = 0; })},
        {"FadeTo", [] { return FadeTo::create(0.1, 128); }, 6, with([](NodeState& s) { s.opacity = 128; })},
        {"TintTo", [] { return TintTo::create(0.5, 10, 200, 30); }, 30,
         with([](NodeState& s) { s.color = Color3B(10, 200, 30); })},
        {"BezierTo", [] { return BezierTo::create(1.0, BezierConfig{Vec2(300.1f, 5.5f), Vec2(0, 400), Vec2(200, 600)}); },
         60, with([](NodeState& s) { s.position = Vec2(300.1f, 5.5f); })},
        {"BezierBy", [] { return BezierBy::create(0.75, BezierConfig{Vec2(40, -60), Vec2(10, 90), Vec2(30, 90)}); },
         45, with([](NodeState& s) { s.position = Vec2(50, -40); })},
        {"EaseSineIn", [] { return EaseSineIn::create(MoveTo::create(0.2, Vec2(1.1f, 2.2f))); }, 12,
         with([](NodeState& s) { s.position = Vec2(1.1f, 2.2f); })},
        {"EaseSineOut", [] { return EaseSineOut::create(ScaleTo::create(0.2, 0.98f)); }, 12,
         with([](NodeState& s) { s.scaleX = s.scaleY = 0.98f; })},
        {"EaseExponentialOut", [] { return EaseExponentialOut::create(MoveBy::create(0.6, Vec2(0, -333))); }, 36,
         with([](NodeState& s) { s.position = Vec2(10, -313); })},
        {"EaseIn", [] { return EaseIn::create(FadeTo::create(0.5, 77), 2.5f); }, 30,
         with([](NodeState& s) { s.opacity = 77; })},
        {"EaseOut", [] { return EaseOut::create(RotateBy::create(0.5, -45), 3.0f); }, 30,
         with([](NodeState& s) { s.rotation = -45; })},
        // Ten 0.01 s steps are 0.1 s in all: six frames, not ten, because the
        // time left over by each step flows into the next.
        {"SequenceCarriesLeftover",
         [] {
             std::vector<FiniteTimeAction*> steps;
             // A frame of about 0.0167 s is longer than a step, so the first frame completes step
             // one and is two thirds through step two. Ten moves by 1 take x from 10 to 20.
             for (int i = 0; i < 10; ++i) steps.push_back(MoveBy::create(0.01, Vec2(1, 0)));
             return Sequence::createWithVector(steps);
         },
         6, with([](NodeState& s) { s.position = Vec2(20, 20); })},
        {"SequenceMixed",
         [] { return Sequence::create(MoveBy::create(0.5, Vec2(5, 5)), DelayTime::create(0.25),
                                      ScaleTo::create(0.25, 2.0f)); },
         60, with([](NodeState& s) { s.position = Vec2(15, 25); s.scaleX = s.scaleY = 2.0f; })},
        {"SpawnLongestWins", [] { return Spawn::create(MoveBy::create(0.5, Vec2(1, 1)), FadeOut::create(1.0)); }, 60,
         with([](NodeState& s) { s.position = Vec2(11, 21); s.opacity = 0; })},
        {"RepeatBackAndForth",
         [] {
             // One round takes 0.2 s or 12 frames, three rounds 36. Every round goes out by 10 and
             // back, so the expected state is the unchanged default.
             return Repeat::create(Sequence::create(MoveBy::create(0.1, Vec2(10, 0)), MoveBy::create(0.1, Vec2(-10, 0))), 3);
         },
         36, NodeState{}},
        {"NestedSequenceSpawnRepeat",
         [] {
             // Four pulses of 0.1 s last 0.4 s, longer than the 0.3 s move beside them, so the
             // Spawn takes 24 frames; the eased sequence adds 12, which makes 36. The last pulse
             // ends at scale 1, so the expected state does not mention scale.
             auto* pulse = Repeat::create(Sequence::create(ScaleTo::create(0.05, 1.2f), ScaleTo::create(0.05, 1.0f)), 4);
             // The argument list may end with nullptr, as here, or without it, as in the rows
             // above.
             return Sequence::create(Spawn::create(pulse, MoveBy::create(0.3, Vec2(30, 0))),
                                     EaseSineOut::create(Sequence::create(FadeTo::create(0.1, 0), RotateTo::create(0.1, 30))),
                                     nullptr);
         },
         36, with([](NodeState& s) { s.position = Vec2(40, 20); s.opacity = 0; s.rotation = 30; })},
    };
}

class ActionTiming : public testing_support::EngineTest {};

TEST_F(ActionTiming, EachActionEndsOnItsFrameWithExactValues) {
    for (const TimingCase& c : timingCases()) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        const NodeState start;
        // The position is the one property set here; the others must match NodeState's defaults on
        // a new node already.
        node->setPosition(start.position);
        node->runAction(c.make());

        // Stops one frame short, so that finishing too early and finishing too late both fail: a
        // MoveBy of 1 s must still run after 59 frames and be gone after the 60th.
        step(c.frames - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "finished early";
        step(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "not finished on its frame";
        const NodeState got = stateOf(node);
        EXPECT_TRUE(sameState(got, c.end)) << "ended at pos (" << got.position.x << ", " << got.position.y
                                           << ") scale " << got.scaleX << "x" << got.scaleY << " rot "
                                           << got.rotation << " opacity " << int(got.opacity);
        // Takes the finished node out, so it is not stepped along with later rows.
        node->removeFromParent();
    }
}

TEST_F(ActionTiming, CallbacksInASequenceFireOnTheirFrame) {
    std::vector<uint64_t> firedAt;
    auto& director = Director::getInstance();
    Node* node = Node::create();
    scene->addChild(node);
    // The callbacks take no time themselves. The first is due after 0.5 s, in frame 30, the second
    // 0.25 s or 15 frames later, in frame 45, which is reported as 44.
    node->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { firedAt.push_back(director.getTotalFrames()); }),
                                     MoveBy::create(0.25, Vec2(1, 0)),
                                     CallFunc::create([&] { firedAt.push_back(director.getTotalFrames()); })));
    // Runs 15 frames past the second callback, so one that fired again would add an entry to the
    // list.
    step(60);
    // getTotalFrames counts finished frames, so the 30th frame reports 29.
    EXPECT_EQ(firedAt, (std::vector<uint64_t>{29, 44}));
}

TEST_F(ActionTiming, MidValuesFollowTheCurve) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(JumpBy::create(1.0, Vec2(60, 0), 50, 1));
    step(30);
    // Values in mid-course are computed from the curve, so they get a small tolerance, unlike the
    // end values in the table.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3);  // top of the hop at half time

    Node* eased = Node::create();
    scene->addChild(eased);
    eased->runAction(EaseSineOut::create(MoveBy::create(1.0, Vec2(100, 0))));
    step(30);
    // The sine ease turns progress t into sin(t * pi / 2). Half time gives sin(pi / 4), about
    // 0.707, so x is near 70.7 where a plain move would be at 50.
    EXPECT_NEAR(eased->getPositionX(), 100.0f * std::sin(3.14159265 / 4), 1e-3);
}

TEST_F(ActionTiming, RepeatForeverKeepsItsPhase) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.25, Vec2(10, 0)), MoveBy::create(0.25, Vec2(-10, 0)))));
    // 1200 frames are 20 s or 40 rounds of 0.5 s, so the node must be back at its start. The next
    // 15 frames are one outward move, to x = 10. A phase off by one frame would shift x by about
    // 0.67, far more than the tolerance.
    step(60 * 20);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3);
    step(15);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, ActionsOfANodeOutsideTheSceneWaitForIt) {
    // The RefPtr keeps the node alive while it has no parent.
    RefPtr<Node> node(Node::create());
    node->runAction(MoveBy::create(0.5, Vec2(10, 0)));
    // Twice the action's duration, so an action that ran outside the scene would have finished
    // with x at 10. Once the node is added, the move still takes its full 30 frames.
    step(60);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    scene->addChild(node.get());
    step(30);
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(ActionTiming, StopByTagAndClone) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    Action* move = MoveBy::create(1.0, Vec2(60, 0));
    move->setTag(7);
    a->runAction(move);
    // Cloned after `move` was started on `a`, the copy must run its own full course: stopping the
    // original halfway leaves `b` untouched.
    b->runAction(move->clone());
    step(30);
    a->stopActionByTag(7);
    EXPECT_EQ(a->getActionByTag(7), nullptr);
    step(30);
    // `a` stays at half of 60 through the second 30 frames, while `b` reaches its end value and is
    // therefore compared exactly.
    EXPECT_NEAR(a->getPositionX(), 30.0f, 1e-3);
    EXPECT_EQ(b->getPositionX(), 60.0f);
}

}  // namespace
