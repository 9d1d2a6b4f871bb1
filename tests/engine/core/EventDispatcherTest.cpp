/*
 * Checks who hears touches and keys, and in what order. Listeners made by the fixture write
 * "<name>.<phase>" to a shared log, so one comparison shows both the order of the calls and any
 * listener left out. The tests cover scene order against fixed priorities, claiming and
 * swallowing, nodes that are outside the scene or leave it, removal in the middle of a dispatch,
 * and keyboard listeners on a paused node.
 */
#include "support/EngineFixture.h"
#include "engine/core/EventDispatcher.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class EventDispatcherTest : public testing_support::EngineTest {
protected:
    EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    // A listener that logs "<name>.<phase>" and claims touches when `claim` is set.
    EventListenerTouchOneByOne* listener(const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim are captured by value because the listener outlives this call.
        // The returned claim decides whether the listener gets the moves and the end of the touch.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            log.push_back(name + ".ended");
            lastEnd = t->getLocation();
        };
        return l;
    }

    std::vector<std::string> log;
    Vec2 lastEnd;
};

TEST_F(EventDispatcherTest, TopmostNodeIsAskedFirstAndSwallowingStopsLowerListeners) {
    Node* back = Node::create();
    Node* front = Node::create();
    Node* frontChild = Node::create();
    // `front` is added first yet lies on top, so the z-order decides here and not the order of
    // adding.
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    front->addChild(frontChild, -1);  // drawn before `front` itself

    // The listeners are registered in an order unlike the expected one, so registration order
    // cannot produce the right log by chance.
    dispatcher().addEventListenerWithSceneGraphPriority(listener("back", true, false), back);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("child", true, false), frontChild);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("front", false, false), front);
    // A negative fixed priority is asked before the scene's listeners, a positive one after them.
    dispatcher().addEventListenerWithFixedPriority(listener("early", false, false), -10);
    dispatcher().addEventListenerWithFixedPriority(listener("late", true, false), 10);

    dispatcher().dispatchTouchBegan(0, Vec2(5, 5));
    // None of the five swallows, so all are asked, including those below a listener that claimed
    // the touch.
    EXPECT_EQ(log, (std::vector<std::string>{"early.began", "front.began", "child.began", "back.began", "late.began"}));

    // Only listeners that claimed the touch hear the rest of it.
    log.clear();
    dispatcher().dispatchTouchMoved(0, Vec2(6, 6));
    dispatcher().dispatchTouchEnded(0, Vec2(7, 8));
    EXPECT_EQ(log, (std::vector<std::string>{"child.moved", "back.moved", "late.moved", "child.ended", "back.ended",
                                             "late.ended"}));
    EXPECT_EQ(lastEnd, Vec2(7, 8));

    // A swallowing claimer hides the touch from everything below it.
    auto* modal = listener("modal", true, true);
    Node* popup = Node::create();
    // At 30 the popup lies above `front` at 5. "early" still comes first, since its negative
    // priority goes ahead of the whole scene, and by not claiming it lets the touch through.
    scene->addChild(popup, 30);
    dispatcher().addEventListenerWithSceneGraphPriority(modal, popup);
    log.clear();
    dispatcher().dispatchTouchBegan(0, Vec2(1, 1));
    dispatcher().dispatchTouchEnded(0, Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"early.began", "modal.began", "modal.ended"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOutsideTheSceneOrRemovedAreSilent) {
    // The RefPtr keeps this node alive through the frame step below, and its listener stays
    // registered with it.
    RefPtr<Node> loose(Node::create());
    dispatcher().addEventListenerWithSceneGraphPriority(listener("loose", true, true), loose.get());
    Node* inScene = Node::create();
    scene->addChild(inScene);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("inScene", true, true), inScene);

    // The loose listener would claim and swallow if it were asked. That inScene hears the touch
    // shows that it was passed over.
    dispatcher().dispatchTouchBegan(0, Vec2());
    dispatcher().dispatchTouchEnded(0, Vec2());
    EXPECT_EQ(log, (std::vector<std::string>{"inScene.began", "inScene.ended"}));

    // A node that leaves mid-touch takes its listeners along.
    log.clear();
    dispatcher().dispatchTouchBegan(0, Vec2());
    inScene->removeFromParent();
    dispatcher().dispatchTouchEnded(0, Vec2());
    EXPECT_EQ(log, (std::vector<std::string>{"inScene.began"}));
    step(1);  // the frame drain frees the removed node, and its listener with it
    // The one left belongs to `loose`, which the test still holds.
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

TEST_F(EventDispatcherTest, AListenerCanRemoveItselfWhileHandlingATouch) {
    Node* a = Node::create();
    scene->addChild(a);
    auto* selfRemoving = EventListenerTouchOneByOne::create();
    // The set of listeners changes while the dispatcher is walking it. The walk must survive that
    // and still go on to the listeners below.
    selfRemoving->onTouchBegan = [this, a](Touch*, Event*) {
        log.push_back("began");
        a->removeFromParent();  // frees the node and its listener during dispatch
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(selfRemoving, a);
    Node* b = Node::create();
    // At -1, `b` lies under `a` and is asked after the removal, which is the part of the walk at
    // risk.
    scene->addChild(b, -1);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("b", true, false), b);
    dispatcher().dispatchTouchBegan(0, Vec2());
    dispatcher().dispatchTouchEnded(0, Vec2());
    EXPECT_EQ(log, (std::vector<std::string>{"began", "b.began", "b.ended"}));
}

TEST_F(EventDispatcherTest, KeysReachEveryLiveKeyboardListener) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<KeyCode> pressed;
    auto* keys = EventListenerKeyboard::create();
    // The list is captured by reference, so keys may be dispatched to this listener only while the
    // test is running.
    keys->onKeyPressed = [&](KeyCode k, Event*) { pressed.push_back(k); };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, node);
    dispatcher().dispatchKey(KeyCode::Escape, true);
    dispatcher().dispatchKey(keyCodeFromName("Return"), true);
    // This is a release, which onKeyPressed does not hear, so q is missing from the expected list.
    dispatcher().dispatchKey(keyCodeFromName("q"), false);
    // Pausing the node silences its listener while it stays in the scene, so Back is not recorded.
    node->pause();
    dispatcher().dispatchKey(KeyCode::Back, true);
    EXPECT_EQ(pressed, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::Return}));
    EXPECT_EQ(keyCodeFromName("bogus"), KeyCode::None);
    EXPECT_STREQ(keyCodeName(KeyCode::Q), "q");
}

}  // namespace
