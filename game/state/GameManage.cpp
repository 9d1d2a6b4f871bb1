/*
 * Holds the classic game's record and board as static state, moves both between memory and the
 * key-value store, and passes sound, ad and result requests on to the engine, the platform or the
 * current screen. loadData fills the state, the score setters change it and save, and
 * resetMatrixData starts a new game. A cell of -1 is empty. Sound and music each need two switches
 * on, one in the store and one in a static flag.
 */
#include "game/state/GameManage.h"

#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/AudioEngine.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameScreens.h"
#include "game/state/IntRecord.h"
#include "game/bubble/BubbleType.h"
#include "game/bubble/StoryScreen.h"
#include "game/platform/DesktopGamePlatform.h"
#include "game/platform/GlobalPlatform.h"
#include "game/platform/PlatformConfig.h"

namespace {

constexpr const char* kPlayerDataKey = "playerdata";
constexpr const char* kBoardKey = "bubbledata";
constexpr std::size_t kBoardCells = GameManage::kBoardRows * GameManage::kBoardCols;

constexpr GameManage::Board emptyBoard() {
    GameManage::Board board{};
    // The zeros of board{} are not empty cells: validMatrixData would count them as filled.
    for (auto& row : board)
        for (auto& cell : row) cell = -1;
    return board;
}

engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }

// Reads a stored record into `values`. Missing (or not binary): false and
// `values` untouched. A size other than the record's is reported and read
// as far as it goes.
bool readRecord(const char* key, int32_t* values, std::size_t count) {
    if (!store().hasKey(key)) return false;
    const std::vector<uint8_t> bytes = store().getDataForKey(key);
    if (bytes.empty()) {
        engine::logError("saved '%s' is empty or not a record; keeping the current values", key);
        return false;
    }
    if (bytes.size() != count * 4)
        engine::logError("saved '%s' holds %zu bytes, expected %zu; reading what fits", key, bytes.size(), count * 4);
    IntRecord::decode(bytes, values, count);
    return true;
}

}  // namespace

bool GameManage::MusicOn = true;
bool GameManage::SoundOn = true;
bool GameManage::bClassicModeBubbles = true;
int GameManage::addNum = 0;
ClassicPlayerData GameManage::nowPlayerData;
GameManage::Board GameManage::playerMatrixData = emptyBoard();
int GameManage::selectLevel = 0;
int GameManage::successCount = 0;
bool GameManage::PreparedFullAd = false;
int GameManage::PlayFullAdCount = 0;
bool GameManage::bReceiveInterstitialAds = false;
bool GameManage::bInEEA = false;
MainMenuScreen* GameManage::pMainMenuLayer = nullptr;

GameManage* GameManage::getInstance() {
    // Created once and never released, like the process it lives in.
    static GameManage* instance = new GameManage();
    return instance;
}

// Resets memory only; the store keeps its records. The values repeat the static definitions above,
// so a changed default belongs in both places.
void GameManage::resetState() {
    MusicOn = true;
    SoundOn = true;
    bClassicModeBubbles = true;
    addNum = 0;
    nowPlayerData = ClassicPlayerData();
    playerMatrixData = emptyBoard();
    selectLevel = 0;
    successCount = 0;
    PreparedFullAd = false;
    PlayFullAdCount = 0;
    bReceiveInterstitialAds = false;
    bInEEA = false;
    pMainMenuLayer = nullptr;
}

void GameManage::loadData() {
    int32_t fields[ClassicPlayerData::kFieldCount] = {};
    if (readRecord(kPlayerDataKey, fields, ClassicPlayerData::kFieldCount)) {
        nowPlayerData.fromFields(fields);
        // Runs before the best-score merge below: a stored best of -5 becomes 0 here, and a
        // leaderboard copy of 4200 then replaces it.
        nowPlayerData.checkRanges(kPlayerDataKey);
    }
    // The leaderboard keeps its own copy of the best score in the same store:
    // a lost or broken record must not take the best score with it.
    const std::string bestKey = DesktopGamePlatform::leaderboardKey(PlatformConfig::kClassicLeaderboardId);
    if (store().hasKey(bestKey)) {
        const int best = store().getIntegerForKey(bestKey, 0);
        if (best > nowPlayerData.maxScore && best <= ClassicPlayerData::kMaxScore) nowPlayerData.maxScore = best;
    }
    int32_t cells[kBoardCells] = {};
    // Without a usable stored board, the one in memory stays as it is.
    if (readRecord(kBoardKey, cells, kBoardCells)) {
        int dropped = 0;
        for (std::size_t i = 0; i < kBoardCells; ++i) {
            int32_t cell = cells[i];
            // 0 is what a short stored board fills its missing cells with.
            if (cell != -1 && cell != 0 && !hasBubbleBehaviour(cell)) {
                cell = -1;
                ++dropped;
            }
            playerMatrixData[i / kBoardCols][i % kBoardCols] = cell;
        }
        if (dropped > 0)
            engine::logError("saved '%s': %d cells hold no bubble kind; left empty", kBoardKey, dropped);
    }
}

void GameManage::saveData() {
    int32_t fields[ClassicPlayerData::kFieldCount];
    nowPlayerData.toFields(fields);
    int32_t cells[kBoardCells];
    // Cells go out row by row, index = row * kBoardCols + column, the order loadData reads them
    // in.
    for (std::size_t i = 0; i < kBoardCells; ++i) cells[i] = playerMatrixData[i / kBoardCols][i % kBoardCols];
    // The record (score, queue, row parity) and the board only make sense as a pair.
    store().transaction([&] {
        store().setDataForKey(kPlayerDataKey, IntRecord::encode(fields, ClassicPlayerData::kFieldCount));
        store().setDataForKey(kBoardKey, IntRecord::encode(cells, kBoardCells));
    });
}

void GameManage::setCurScore(int score) {
    nowPlayerData.curScore = score;
    saveData();
}

void GameManage::setGameMaxScore(int score) {
    // An equal or lower score is neither reported nor written, so a caller need not compare first.
    if (score <= nowPlayerData.maxScore) return;
    GlobalPlatform::reportScore(PlatformConfig::kClassicLeaderboardId, score);
    nowPlayerData.maxScore = score;
    saveData();
}

bool GameManage::validMatrixData() {
    for (const auto& row : playerMatrixData)
        for (int32_t cell : row)
            if (cell != -1) return true;
    return false;
}

void GameManage::resetMatrixData() {
    playerMatrixData = emptyBoard();
    // Cleared together with the board and saved by one call, so no old score is stored beside an
    // empty board; the best score stays.
    nowPlayerData.resetData();
    saveData();
}

bool GameManage::needGuide(int level) {
    if (!gEnv->pGuideTable || !gEnv->pGuideTable->hasGuideForLevel(level)) return false;
    // The counter is only read here: 0, 1 and 2 still ask for the guide, 3 or more ends it.
    return store().getIntegerForKey("guide_" + std::to_string(level), 0) <= 2;
}

void GameManage::playSoundEffect(std::string file) {
    // A missing stored switch counts as 1, so SoundOn alone decides until one is written.
    if (store().getIntegerForKey("soundeffect", 1) != 1 || !SoundOn) return;
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void GameManage::playMusic(std::string file, bool loop, float volume) {
    // A track asked for while music is off is dropped, not remembered for later.
    if (store().getIntegerForKey("soundmusic", 1) != 1 || !MusicOn) return;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(volume);
    audio.playBackgroundMusic(file, loop);
}

void GameManage::prepareFullAd() {
    if (PreparedFullAd) return;
    GlobalPlatform::prepareFullAd();
    // Records that the request was made, whatever its outcome; further calls do nothing until
    // playFullAd clears the flag.
    PreparedFullAd = true;
}

void GameManage::playFullAd() {
    ++PlayFullAdCount;
    // Calls without a prepared ad still count. A count set below 0 delays the ad: from -2 the next
    // two calls give -1 and 0, and the third gives 1 and may show it.
    if (PlayFullAdCount > 0 && PreparedFullAd) {
        GlobalPlatform::showFullAd();
        PreparedFullAd = false;
        PlayFullAdCount = 0;
        bReceiveInterstitialAds = false;
    }
}

void GameManage::showGameSuccessLayer() {
    // The story screen wins when both pointers are set; with neither, nothing happens.
    if (gEnv->pStoryLayer)
        gEnv->pStoryLayer->showGameSuccessLayer();
    else if (gEnv->pClassicLayer)
        gEnv->pClassicLayer->showGameSuccessLayer();
}

void GameManage::showChangeConsentButton() {
    // The flag is set even when there is no main menu to tell.
    bInEEA = true;
    if (pMainMenuLayer) pMainMenuLayer->showChangeConsentButton();
}
