// A change of the window's size reaches the running scene within a frame:
// the policy is applied again for the new window, and every node hears the
// new visible size, parents before children, once per change.
#include "engine/core/Director.h"
#include "engine/core/ScriptRunner.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// One call of onVisibleSizeChanged: which node was told, the size it got, and the director's frame
// count at that moment.
struct Heard {
    std::string who;
    Size visible;
    uint64_t frame;
};

class ListeningNode : public Node {
public:
    // The node keeps a pointer to the log, so the log must outlive each call the node can get. Add
    // the result to a parent before the next frame step, or the pool's drain frees it.
    static ListeningNode* make(const std::string& name, std::vector<Heard>& log) {
        auto* node = createRef<ListeningNode>();
        node->setName(name);
        node->log_ = &log;
        return node;
    }
    void onVisibleSizeChanged(const Size& visible) override {
        log_->push_back({getName(), visible, Director::getInstance().getTotalFrames()});
        // A layout may rebuild what it holds: the child told next is a new one.
        if (rebuildChild) {
            // This replaces the children while the director is telling the tree, so the children
            // must be looked up after their parent has been told, not before.
            removeAllChildren();
            addChild(ListeningNode::make(getName() + "-rebuilt", *log_));
        }
    }
    // Set on the parent before the resize; the child it makes has the flag off, so the rebuilding
    // stops after one level.
    bool rebuildChild = false;

private:
    // Null until make sets it, and used without a check, so nodes of this class must come from
    // make.
    std::vector<Heard>* log_ = nullptr;
};

class RelayoutTest : public testing_support::EngineTest {
protected:
    std::vector<Heard> log;
};

TEST_F(RelayoutTest, TheRunningSceneHearsEachNewSizeOnceBeforeTheNextFrameRuns) {
    Director& d = Director::getInstance();
    ListeningNode* screen = ListeningNode::make("screen", log);
    ListeningNode* popup = ListeningNode::make("popup", log);
    screen->addChild(popup);
    scene->addChild(screen);
    // Lets the scene enter and settle; whatever it logs on the way is thrown away below.
    step(1);
    log.clear();

    struct Case {
        Size frame;
        ResolutionPolicy applied;
        Size visible;
    };
    // At 400x866 a fixed height of 1280 would leave about 591 units of width, less than 720. The
    // width is held at 720 instead, and the height grows to 866 * 720 / 400 = 1558.8. At 1280x720
    // the height stays 1280 and the width becomes about 2275.6. 450x800 has the shape of 720x1280,
    // so it shows exactly that.
    const Case cases[] = {
        {{1280, 720}, ResolutionPolicy::FixedHeight, {1280.0f * 1280 / 720, 1280}},
        {{400, 866}, ResolutionPolicy::FixedWidth, {720, 866.0f * 720 / 400}},
        {{450, 800}, ResolutionPolicy::FixedHeight, {720, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        log.clear();
        d.setFrameSize(c.frame);
        // The policy is worked out at once inside setFrameSize, as the checks below show before
        // any step. Telling the nodes waits for the next frame.
        EXPECT_TRUE(d.isRelayoutPending());
        EXPECT_EQ(d.getResolutionPolicy(), ResolutionPolicy::FixedHeight) << "what the screen asked for stays";
        EXPECT_EQ(d.getAppliedPolicy(), c.applied);
        // Read before the step, so the equal count below proves that the nodes were told before
        // that frame was counted.
        const uint64_t before = d.getTotalFrames();
        step(1);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].who, "screen");
        EXPECT_EQ(log[1].who, "popup");
        for (const Heard& h : log) {
            EXPECT_EQ(h.frame, before) << "told in the first frame after the change";
            EXPECT_NEAR(h.visible.width, c.visible.width, 0.5f);
            EXPECT_NEAR(h.visible.height, c.visible.height, 0.5f);
        }
        EXPECT_EQ(scene->getContentSize(), d.getWinSize()) << "the scene keeps the window's size";
        step(3);
        EXPECT_EQ(log.size(), 2u) << "once per change";
    }
    // The same size again is no change.
    log.clear();
    // 450x800 is what the last case left behind, so nothing has changed.
    d.setFrameSize(Size(450, 800));
    step(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(RelayoutTest, AScreenThatRebuildsItsChildrenAndAReplacedSceneAreBothLaidOut) {
    Director& d = Director::getInstance();
    ListeningNode* screen = ListeningNode::make("screen", log);
    screen->rebuildChild = true;
    screen->addChild(ListeningNode::make("old", log));
    scene->addChild(screen);
    step(1);
    log.clear();
    d.setFrameSize(Size(400, 866));
    step(1);
    // Two entries are the screen and its new child; a third would mean that "old" had been told as
    // well.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].who, "screen-rebuilt") << "the removed child is not told";

    // A scene built before a resize and swapped in after it is laid out as it enters.
    Scene* next = Scene::create();
    next->addChild(ListeningNode::make("next", log));
    // The replacement is asked for before the resize and takes effect in the next step. The one
    // entry expected is from the new scene, so the old screen is not laid out on its way out.
    d.replaceScene(next);
    d.setFrameSize(Size(1280, 720));
    log.clear();
    step(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].who, "next");
}

TEST_F(RelayoutTest, AScreenshotRightAfterAResizeShowsTheNewLayout) {
    ListeningNode* screen = ListeningNode::make("screen", log);
    scene->addChild(screen);
    step(1);
    log.clear();
    Director::getInstance().setFrameSize(Size(400, 866));
    // Lays out at once without stepping a frame. The second call finds nothing pending and must
    // tell nobody.
    Director::getInstance().applyPendingRelayout();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(Director::getInstance().isRelayoutPending());
    Director::getInstance().applyPendingRelayout();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RelayoutTest, TheResizeCommandResizesThroughItsHookAndStepsOneFrame) {
    std::vector<Size> asked;
    ScriptHooks hooks;
    // The hook stands where a window would be: it notes the request and passes the size to the
    // director itself. `asked` is captured by reference and must outlive the runner.
    hooks.resizeWindow = [&asked](int w, int h) {
        asked.push_back(Size(static_cast<float>(w), static_cast<float>(h)));
        Director::getInstance().setFrameSize(asked.back());
        return true;
    };
    hooks.out = nullptr;
    ListeningNode* screen = ListeningNode::make("screen", log);
    scene->addChild(screen);
    step(1);
    log.clear();
    ScriptRunner runner(hooks);
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(InputScript::parse("resize 1280 720\nresize 400 866", commands, error)) << error;
    ASSERT_TRUE(runner.run(commands, error)) << error;
    EXPECT_EQ(asked, (std::vector<Size>{Size(1280, 720), Size(400, 866)}));
    // One frame for each resize. Without the step between them, the second size would overtake the
    // first and the screen would be told once, not twice.
    EXPECT_EQ(runner.framesStepped(), 2u);
    ASSERT_EQ(log.size(), 2u) << "each resize laid out within its frame";
    // The second entry belongs to 400x866: 866 * 720 / 400 = 1558.8, with half a unit allowed for
    // float rounding.
    EXPECT_NEAR(log[1].visible.height, 866.0f * 720 / 400, 0.5f);
}

}  // namespace
