/*
 * Checks the application's state changes by driving a subclass that counts its handler calls.
 * Strings of event letters are played into launch, enterBackground, enterForeground and terminate,
 * and the counts show which calls reached a handler. Further tests cover a launch that fails, a
 * repeated launch, and the process-wide instance pointer, which belongs to the first live object
 * until that object is destroyed.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CountingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        return launchResult;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        // The background state must be recorded before this handler runs. Otherwise the nested
        // call would see an unchanged state and call the handler again without end.
        if (reenter) enterBackground();  // a handler that re-triggers must not loop
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        if (reenter) enterForeground();
    }

    bool launchResult = true;
    bool reenter = false;
    int launches = 0, backgrounds = 0, foregrounds = 0;
};

// Plays a sequence of run-loop events: L = launch, B = background, F = foreground,
// T = the program ends.
void play(CountingApp& app, const std::string& events) {
    // A letter outside the four is ignored, and the results of the calls are dropped; the counts
    // in the app tell what happened.
    for (char e : events) {
        if (e == 'L') app.launch();
        if (e == 'B') app.enterBackground();
        if (e == 'F') app.enterForeground();
        if (e == 'T') app.terminate();
    }
}

TEST(ApplicationLifecycle, HandlersSeeOnlyRealChanges) {
    struct Case { const char* events; int launches, backgrounds, foregrounds; bool inBackground; };
    // Traced for "LBBFFBL": L launches, the first B counts and the second does not, the first F
    // counts and the second does not, the last B makes two backgrounds, and the last L changes
    // nothing. That gives 1, 2, 1 and in the background.
    const std::vector<Case> cases = {
        {"", 0, 0, 0, false},
        {"F", 0, 0, 0, false},        // foreground without background
        {"FF", 0, 0, 0, false},
        {"B", 0, 1, 0, true},
        {"BB", 0, 1, 0, true},        // background twice
        {"BF", 0, 1, 1, false},
        {"BFF", 0, 1, 1, false},
        {"BFBF", 0, 2, 2, false},
        {"LL", 1, 0, 0, false},
        {"LBBFFBL", 1, 2, 1, true},
        // Ending saves as the background does, once, and only a launched game.
        {"T", 0, 0, 0, false},
        {"LT", 1, 1, 0, true},
        {"LTT", 1, 1, 0, true},
        {"LBT", 1, 1, 0, true},       // saved on the way to the background already
        {"LBFT", 1, 2, 1, true},
    };
    for (const Case& c : cases) {
        // The expected counts are the same in both passes, so a nested call from a handler must
        // add nothing.
        for (bool reenter : {false, true}) {
            SCOPED_TRACE(testing::Message() << "'" << c.events << "' reenter " << reenter);
            CountingApp app;
            app.reenter = reenter;
            play(app, c.events);
            EXPECT_EQ(app.launches, c.launches);
            EXPECT_EQ(app.backgrounds, c.backgrounds);
            EXPECT_EQ(app.foregrounds, c.foregrounds);
            EXPECT_EQ(app.isInBackground(), c.inBackground);
        }
    }
}

TEST(ApplicationLifecycle, EndingAfterAFailedLaunchSavesNothing) {
    CountingApp app;
    app.launchResult = false;
    // isLaunched is true even after a launch that returned false, so it cannot by itself tell
    // terminate whether there is a game to save.
    play(app, "LT");
    EXPECT_EQ(app.backgrounds, 0);
}

TEST(ApplicationLifecycle, SecondLaunchRepeatsTheFirstResult) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first);
        CountingApp app;
        app.launchResult = first;
        EXPECT_EQ(app.launch(), first);
        // The handler's answer is flipped, so a second call to it would show in the returned value
        // as well as in the count.
        app.launchResult = !first;
        EXPECT_EQ(app.launch(), first);
        EXPECT_EQ(app.launches, 1);
        EXPECT_TRUE(app.isLaunched());
    }
}

TEST(ApplicationInstance, FirstLiveObjectIsTheInstance) {
    // This needs every application object of earlier tests to be gone already.
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        CountingApp first;
        EXPECT_EQ(engine::Application::getInstance(), &first);
        {
            testing::internal::CaptureStderr();
            CountingApp second;
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
            EXPECT_EQ(engine::Application::getInstance(), &first);
        }
        EXPECT_EQ(engine::Application::getInstance(), &first);  // second's exit leaves first
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    CountingApp next;
    EXPECT_EQ(engine::Application::getInstance(), &next);
}

}  // namespace
