// Temporary bodies so the screen links while its parts are written.
#include "game/story/BubbleStoryLayer.h"
#include "engine/core/Director.h"

// A scene comes back even when create() yields null; it then has no layer in it, so a caller that
// needs the layer cannot take a returned scene as proof that one was made.
engine::Scene* BubbleStoryLayer::scene() {
    engine::Scene* s = engine::Scene::create();
    if (BubbleStoryLayer* layer = create()) s->addChild(layer);
    return s;
}
BubbleStoryLayer* BubbleStoryLayer::create() { return engine::createRef<BubbleStoryLayer>(); }
// The base class is set up first, and its failure is passed on as false.
bool BubbleStoryLayer::init() {
    if (!Layer::init()) return false;
    return true;
}
BubbleStoryLayer::~BubbleStoryLayer() = default;
void BubbleStoryLayer::OnCoinChange() {}
void BubbleStoryLayer::preReadyGo() {}
void BubbleStoryLayer::useCoinAddStep() {}
void BubbleStoryLayer::AddStepChangeListener(StepChangeListener*) {}
void BubbleStoryLayer::RemoveStepChangeListener(StepChangeListener*) {}
void BubbleStoryLayer::subPendingJieJiuCount() {}
void BubbleStoryLayer::showGameSuccessLayer() {}
void BubbleStoryLayer::update(float) {}
void BubbleStoryLayer::push2ChangeColorArray(BubbleChange2Color&) {}
void BubbleStoryLayer::push2PendingCrushArray(Bubble*) {}
void BubbleStoryLayer::sendEvent2SideBubbles(Bubble*, BubbleEvent&) {}
void BubbleStoryLayer::bombBubble(Bubble*) {}
void BubbleStoryLayer::bubbleBlastRow(Bubble*) {}
void BubbleStoryLayer::bubbleBlastWithColor(Bubble*, int) {}
void BubbleStoryLayer::direct_CrushBubble(Bubble*) {}
void BubbleStoryLayer::spawnBubbleAround(Bubble*) {}
void BubbleStoryLayer::flySomeEffect(Bubble*, bool) {}
// Some_Trail calls this at the end of a flight, so with an empty body a trail arrives without a
// closing effect.
void BubbleStoryLayer::playArmatureEffect(const char*, const engine::Vec2&, const char*, bool, float) {}
engine::Vec2 BubbleStoryLayer::getPointByRowAndCol(int, int) { return {}; }
// Every cell reads as null, inside the field or not, so callers have to test the result before
// using it.
Bubble* BubbleStoryLayer::getBubbleAt(int, int) { return nullptr; }
