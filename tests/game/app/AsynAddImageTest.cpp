// The background picture queue: one picture after another into the texture
// cache, one report per run, and a queue closed while a run is going.
#include "engine/media/TextureCache.h"
#include "game/app/AsynAddImage.h"
#include "game/support/ScreenFixture.h"

#include <string>
#include <vector>

namespace {

// Runs the shared picture queue on small generated pictures, stepping the engine until a run ends,
// then checks three things together: the texture cache, the queue's own lists and the number of
// finish reports. The callback takes no argument, so its count lives at namespace scope and SetUp
// has to zero it for each test.
int finishedRuns = 0;
void countFinishedRun() { ++finishedRuns; }

class AsynAddImageTest : public game_testing::ScreenTest {
protected:
    // The queue outlives a test, so the callback is set again here; one test below replaces it
    // with null. queue_missing.png is left unwritten on purpose.
    void SetUp() override {
        ScreenTest::SetUp();
        finishedRuns = 0;
        for (const char* name : {"queue_a.png", "queue_b.png", "queue_c.png", "queue_late.png"})
            writePicture(name, 8, 4);
        queue = AsynAddImage::getInstance();
        queue->setFinishedCallback(&countFinishedRun);
    }
    // The lookup must not load by itself, or the checks that a picture is not in yet would fail.
    static bool cached(const std::string& name) {
        return engine::TextureCache::getInstance().getTextureForKey(name) != nullptr;
    }

    // Borrowed from getInstance(), so the fixture never frees it.
    AsynAddImage* queue = nullptr;
};

TEST_F(AsynAddImageTest, ARunLoadsThePicturesOneAfterAnotherAndReportsOnce) {
    queue->addImage("queue_a.png");
    queue->addImage("queue_b.png", ImagePixelFormat::RGB565);
    queue->addImage("queue_c.png", ImagePixelFormat::RGBA4444);
    EXPECT_EQ(queue->getQueuedFormats(),
              (std::vector<ImagePixelFormat>{ImagePixelFormat::Default, ImagePixelFormat::RGB565,
                                             ImagePixelFormat::RGBA4444}));
    queue->startLoad();
    EXPECT_TRUE(queue->isLoading());
    // startLoad() returns with the run open and no picture counted; the loading happens during the
    // later steps.
    EXPECT_EQ(queue->getLoadedCount(), 0);

    // While the run goes the queue takes nothing more.
    queue->addImage("queue_late.png");
    EXPECT_EQ(queue->getQueuedFiles(), (std::vector<std::string>{"queue_a.png", "queue_b.png", "queue_c.png"}));

    // The next picture is asked for only when the one before is in.
    ASSERT_TRUE(stepUntil([&] { return queue->getLoadedCount() == 1; }));
    EXPECT_TRUE(cached("queue_a.png"));
    EXPECT_FALSE(cached("queue_b.png"));
    EXPECT_FALSE(cached("queue_c.png"));
    EXPECT_EQ(finishedRuns, 0);

    ASSERT_TRUE(stepUntil([&] { return !queue->isLoading(); }));
    EXPECT_EQ(finishedRuns, 1);
    EXPECT_TRUE(cached("queue_b.png"));
    EXPECT_TRUE(cached("queue_c.png"));
    EXPECT_FALSE(cached("queue_late.png"));
    EXPECT_TRUE(queue->getQueuedFiles().empty());
    EXPECT_TRUE(queue->getQueuedFormats().empty());
    // The count starts over when a run ends, so 0 here does not mean that nothing was loaded.
    EXPECT_EQ(queue->getLoadedCount(), 0);
    // Further frames after the end must not repeat the report.
    step(10);
    EXPECT_EQ(finishedRuns, 1);

    // After the run the queue takes pictures again, for a run of its own.
    queue->addImage("queue_late.png");
    EXPECT_EQ(queue->getQueuedFiles(), std::vector<std::string>{"queue_late.png"});
    queue->startLoad();
    ASSERT_TRUE(stepUntil([&] { return !queue->isLoading(); }));
    EXPECT_EQ(finishedRuns, 2);
    EXPECT_TRUE(cached("queue_late.png"));
}

TEST_F(AsynAddImageTest, StartingAnEmptyQueueDoesNothing) {
    queue->startLoad();
    EXPECT_FALSE(queue->isLoading());
    step(30);
    EXPECT_EQ(finishedRuns, 0);
    // A finished run leaves an empty queue: starting it again does nothing either.
    queue->addImage("queue_a.png");
    queue->startLoad();
    ASSERT_TRUE(stepUntil([&] { return !queue->isLoading(); }));
    // The queue was emptied by the run above, so this start opens no run and the count stays at 1.
    queue->startLoad();
    EXPECT_FALSE(queue->isLoading());
    step(30);
    EXPECT_EQ(finishedRuns, 1);
}

TEST_F(AsynAddImageTest, AMissingPictureIsReportedAndTheRunStillEnds) {
    queue->addImage("queue_a.png");
    queue->addImage("queue_missing.png");
    queue->addImage("queue_b.png");
    testing::internal::CaptureStderr();
    queue->startLoad();
    const bool ended = stepUntil([&] { return !queue->isLoading(); });
    // The captured text is taken before the assertion, so a run that never ends does not leave
    // stderr captured for the next test.
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_EQ(finishedRuns, 1);
    EXPECT_NE(err.find("queue_missing.png"), std::string::npos) << err;
    EXPECT_TRUE(cached("queue_a.png"));
    EXPECT_TRUE(cached("queue_b.png"));
}

TEST_F(AsynAddImageTest, ARunWithoutAFinishedCallbackEndsQuietly) {
    queue->setFinishedCallback(nullptr);
    queue->addImage("queue_a.png");
    // A null name is dropped without an entry, so only queue_a.png is counted.
    queue->addImage(nullptr);
    EXPECT_EQ(queue->getQueuedFiles().size(), 1u);
    queue->startLoad();
    ASSERT_TRUE(stepUntil([&] { return !queue->isLoading(); }));
    EXPECT_EQ(finishedRuns, 0);
    EXPECT_TRUE(cached("queue_a.png"));
}

}  // namespace
