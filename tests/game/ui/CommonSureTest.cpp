// The yes / no question on its real layout: each answer runs its own handler
// once with the pressed button, close counts as no, no handler just closes,
// and the question text is written in.
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/core/KeyCode.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "game/support/ScreenFixture.h"
#include "game/ui/CommonSure.h"

#include <string>
#include <vector>

namespace {

// Records each answer and its sender in the fixture, so a test can check them after the popup has
// closed.
class CommonSureTest : public game_testing::ScreenTest {
protected:
    // Puts a new popup in a new scene, with its handlers registered before it enters, and runs 30
    // frames so that it is open. The popup is then looked up on screen, so null means that it
    // isn't there.
    CommonSure* ask(bool withHandlers) {
        engine::Scene* scene = engine::Scene::create();
        CommonSure* popup = CommonSure::create();
        popup->InitMenu(0);
        if (withHandlers) {
            popup->RegisterSureCallBack([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                answers.push_back("yes");
                senders.push_back(sender);
                EXPECT_EQ(type, engine::ui::TouchEventType::Ended);
            });
            popup->RegisterCancelCallBack([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                answers.push_back("no");
                senders.push_back(sender);
                EXPECT_EQ(type, engine::ui::TouchEventType::Ended);
            });
        }
        scene->addChild(popup, 350);
        engine::Director::getInstance().replaceScene(scene);
        step(30);
        return find<CommonSure>();
    }
    static engine::ui::Widget* button(CommonSure* popup, const char* name) {
        return engine::ui::Helper::seekWidgetByName(popup->getLayout(), name);
    }

    std::vector<std::string> answers;
    // Compared by address only: the popup has already closed when a test reads these, so don't
    // dereference them.
    std::vector<engine::Ref*> senders;
};

TEST_F(CommonSureTest, EachButtonGivesItsAnswerOnceAndCloses) {
    const std::pair<const char*, const char*> cases[] = {{"btnyes", "yes"}, {"btnno", "no"}, {"Button_close", "no"}};
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        // One fixture serves all three buttons, so answers left from the previous round would
        // break the exact comparison below.
        answers.clear();
        senders.clear();
        CommonSure* popup = ask(true);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getLayout(), nullptr);
        EXPECT_NEAR(popup->getLayout()->getScale(), 0.98f, 1e-4) << "opened towards scale 1";
        EXPECT_TRUE(popup->getMask()->isVisible());
        engine::ui::Widget* pressed = button(popup, name);
        ASSERT_NE(pressed, nullptr);
        tap(pressed);
        // Comparing the whole list catches a handler that runs twice as well as a wrong answer.
        EXPECT_EQ(answers, std::vector<std::string>{answer});
        ASSERT_EQ(senders.size(), 1u);
        EXPECT_EQ(senders[0], pressed);
        EXPECT_EQ(find<CommonSure>(), nullptr);
    }
}

TEST_F(CommonSureTest, TheQuestionIsWrittenInAndWithoutHandlersItJustCloses) {
    CommonSure* popup = ask(false);
    ASSERT_NE(popup, nullptr);
    auto* text = engine::ui::Helper::seek<engine::ui::Text>(popup->getLayout(), "textexp");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Congratulations! Enjoy Tessarine ?");
    tap(button(popup, "btnyes"));
    EXPECT_EQ(find<CommonSure>(), nullptr);
    EXPECT_TRUE(answers.empty());
}

TEST_F(CommonSureTest, KeysAnswerThroughTheFocusAndBackIsNo) {
    struct Case {
        std::vector<engine::KeyCode> keys;
        const char* answer;
    };
    // Return alone must give yes, while PadA after two Rights must give no. Escape and PadB need
    // no move before them.
    const Case cases[] = {
        {{engine::KeyCode::Return}, "yes"},
        {{engine::KeyCode::Right, engine::KeyCode::Right, engine::KeyCode::PadA}, "no"},
        {{engine::KeyCode::Escape}, "no"},
        {{engine::KeyCode::PadB}, "no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        answers.clear();
        // This flag is set through a static call and isn't tied to one popup. Resetting it gives
        // each case the same start, whatever keys the case before it pressed.
        engine::ui::FocusRing::setKeysInUse(false);
        ASSERT_NE(ask(true), nullptr);
        // Keys go to the screen and not to a named button, so the popup itself has to choose the
        // answer.
        for (engine::KeyCode key : c.keys) pressKey(key);
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        EXPECT_EQ(find<CommonSure>(), nullptr);
    }
}

}  // namespace
