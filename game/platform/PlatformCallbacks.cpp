/*
 * Translates platform events into game actions: quitting goes to the Director, while advert and
 * consent codes are matched and passed on to GameManage.
 */
#include "game/platform/PlatformCallbacks.h"

#include "engine/core/Director.h"
#include "game/state/GameManage.h"

void PlatformCallbacks::onQuit() { engine::Director::getInstance().end(); }

void PlatformCallbacks::onFullAdEvent(int event) {
    if (event == 1)
        GameManage::showGameSuccessLayer();
    else if (event == 3)
        GameManage::bReceiveInterstitialAds = true;
}

void PlatformCallbacks::onConsent(int state) {
    if (state == 1) GameManage::showChangeConsentButton();
}
