/*
 * Builds small node trees in the fixture's scene, advances time with step(), and checks what the
 * frames did to them. Coverage runs from child order, transforms and colour cascading to actions,
 * schedules, scene swaps and the freeing of unowned nodes. Where the order of lifecycle calls
 * matters, nodes write to a log owned by the test fixture and the test compares the whole list.
 * Fresh nodes belong to the autorelease pool, so a test that steps frames first gives each node it
 * still needs a parent or a RefPtr.
 */
#include "support/EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class NodeTest : public testing_support::EngineTest {
protected:
    // Outlives the scene teardown, which still logs exits.
    std::vector<std::string> log;
};

// Records lifecycle calls into a shared log.
class LoggingNode : public Node {
public:
    // The log pointer must not be null, as the overrides use it unchecked. The new node is held by
    // the autorelease pool alone until something else takes it.
    static LoggingNode* create(std::vector<std::string>* log, const std::string& name) {
        auto* n = createRef<LoggingNode>();
        n->log_ = log;
        n->setName(name);
        return n;
    }
    void onEnter() override { Node::onEnter(); log_->push_back(getName() + ".enter"); }
    void onExit() override { log_->push_back(getName() + ".exit"); Node::onExit(); }
    void cleanup() override { log_->push_back(getName() + ".cleanup"); Node::cleanup(); }
    // Runs only for a node on which scheduleUpdate() was called, which is why "old" in the scene
    // swap test never logs an update.
    void update(float) override { log_->push_back(getName() + ".update"); }

private:
    std::vector<std::string>* log_ = nullptr;
};

// Rotation goes through floating-point sines and cosines, so exact equality would fail on
// rounding; a thousandth of a unit is allowed.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndAreFoundByTagAndName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 2, "a");
    parent->addChild(b, -1, 11);
    parent->addChild(c, 2, "c");
    parent->addChild(d, 0);
    // Sorted by z, the four are b (-1), d (0), then a and c (both 2); a comes before c because it
    // was added first.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    parent->reorderChild(b, 5);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, a, c, b}));
    EXPECT_EQ(parent->getChildByTag(11), b);
    EXPECT_EQ(parent->getChildByName("c"), c);
    EXPECT_EQ(parent->getChildByName("zz"), nullptr);
    Node* grandchild = Node::create();
    c->addChild(grandchild, 0, "deep");
    EXPECT_EQ(parent->findDescendantByName("deep"), grandchild);
}

TEST_F(NodeTest, RotatedScaledChildOfRotatedParentLandsWhereTheMathSays) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setRotation(90);  // clockwise: local +x points down in world
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(50, 0);
    child->setScale(2.0f, 0.5f);
    child->setRotation(-90);
    parent->addChild(child);
    scene->addChild(parent);

    // The child's anchor sits at parent-local (50, 0) -> world (100, 150).
    expectNear(child->convertToWorldSpace(child->getAnchorPointInPoints()), Vec2(100, 150));
    // Child-local corner (40, 20) is (20, 10) from the anchor; scaled (40, 5);
    // turned -90 then +90 overall: no turn, so world = anchor + (40, 5).
    expectNear(child->convertToWorldSpace(Vec2(40, 20)), Vec2(140, 155));
    // The inverse of the check above: the same world point has to lead back to the same local
    // corner.
    expectNear(child->convertToNodeSpace(Vec2(140, 155)), Vec2(40, 20));
    // Parent alone: local (10, 0) turned 90° clockwise is (0, -10).
    expectNear(parent->convertToWorldSpace(Vec2(10, 0)), Vec2(100, 190));

    // In parent space the child is turned a quarter: 80 × 10 becomes 10 × 80.
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 80, 1e-3);
    // The anchor is the child's centre, so the box stays centred on its position, x = 50, whatever
    // the turn and scale.
    EXPECT_NEAR(box.getMidX(), 50, 1e-3);
}

TEST_F(NodeTest, OpacityAndColourCascadeUnlessTurnedOff) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    // 128 × 128 / 255 is 64.25, shown as 64. The child's own colour is white, so the parent's
    // colour passes through unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    parent->setCascadeOpacityEnabled(false);
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
}

TEST_F(NodeTest, RemovingANodeMidActionStopsItsActionsAndSchedules) {
    // The RefPtr keeps the node alive after removeFromParent(), so its position and counters can
    // still be read.
    RefPtr<Node> node(Node::create());
    scene->addChild(node.get());
    int ticks = 0, once = 0;
    node->runAction(MoveBy::create(1.0, Vec2(60, 0)));
    node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    node->scheduleOnce([&](float) { ++once; }, 0.75f, "late");
    step(30);
    // Thirty steps are half a second at 60 frames a second: five ticks of 0.1 s, with the 0.75 s
    // callback still to come.
    EXPECT_EQ(ticks, 5);
    node->removeFromParent();
    const Vec2 at = node->getPosition();
    // Long enough for both the one-second move and the late callback to have come due, had removal
    // not cancelled them.
    step(60);
    EXPECT_EQ(node->getPosition(), at);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(NodeTest, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    LoggingNode* node = LoggingNode::create(&log, "n");
    scene->addChild(node);
    bool after = false;
    node->runAction(Sequence::create(DelayTime::create(0.1), RemoveSelf::create(), CallFunc::create([&] { after = true; })));
    // Six steps use up the 0.1 s delay, and the removal happens in that same frame. The raw node
    // pointer must not be used from here on.
    step(6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after);
    EXPECT_EQ(log, (std::vector<std::string>{"n.enter", "n.exit", "n.cleanup"}));
}

TEST_F(NodeTest, ReplaceSceneExitsTheOldSceneBeforeTheNewOneUpdates) {
    auto* first = LoggingNode::create(&log, "old");
    scene->addChild(first);
    Scene* next = Scene::create();
    auto* second = LoggingNode::create(&log, "new");
    second->scheduleUpdate();
    next->addChild(second);
    // Drops the "old.enter" line logged when the first node joined the running scene, leaving only
    // what the swap causes.
    log.clear();

    Director::getInstance().replaceScene(next);
    EXPECT_EQ(Director::getInstance().getRunningScene(), scene);  // swap waits for the next frame
    step(1);
    EXPECT_EQ(Director::getInstance().getRunningScene(), next);
    EXPECT_EQ(log, (std::vector<std::string>{"old.exit", "old.cleanup", "new.enter", "new.update"}));
}

TEST_F(NodeTest, SchedulesOfANodeOutsideTheSceneWaitUntilItEnters) {
    RefPtr<Node> node(Node::create());
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.0f, "frame");
    step(5);
    EXPECT_EQ(fired, 0);
    scene->addChild(node.get());
    step(5);
    // An interval of 0 fires once a frame. The five frames spent outside the scene are not made up
    // for, otherwise the count would be 10.
    EXPECT_EQ(fired, 5);
}

TEST_F(NodeTest, DeadNodesAreFreedByTheFrameDrain) {
    step(1);  // drains the fixture's own scene
    Node* kept = LoggingNode::create(&log, "kept");
    scene->addChild(kept);
    LoggingNode::create(&log, "orphan");
    // Both new nodes are in the pool, although one already has a parent. The drain takes away one
    // reference from each, which is the orphan's last.
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 2u);
    step(1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    EXPECT_EQ(kept->getReferenceCount(), 1u);  // only its parent holds it now
}

}  // namespace
