/*
 * Resets the classic mode's record, copies it to and from a flat array of integers, and repairs
 * values that were read back. After fromFields, checkRanges should run before the fields are used,
 * because the copy itself accepts any number.
 */
#include "game/state/ClassicPlayerData.h"

#include "engine/base/Log.h"

void ClassicPlayerData::resetData() {
    curScore = 0;
    addNum = 0;
    // A reset record is not a default-constructed one, which has leftCount 0 and rowInterval 5.
    leftCount = 5;
    readyType = 0;
    waitType = 0;
    rowInterval = 0;
}

void ClassicPlayerData::toFields(int32_t out[kFieldCount]) const {
    out[0] = curScore;
    out[1] = maxScore;
    out[2] = addNum;
    out[3] = leftCount;
    out[4] = readyType;
    out[5] = waitType;
    out[6] = rowInterval;
    // The reserved values fill slots 7 to 11 and are carried along unchanged, so a load and save
    // does not lose them.
    for (int i = 0; i < 5; ++i) out[7 + i] = reserved[i];
}

void ClassicPlayerData::fromFields(const int32_t in[kFieldCount]) {
    curScore = in[0];
    maxScore = in[1];
    addNum = in[2];
    leftCount = in[3];
    readyType = in[4];
    waitType = in[5];
    rowInterval = in[6];
    for (int i = 0; i < 5; ++i) reserved[i] = in[7 + i];
}

namespace {

/// `field` back to `fallback` when outside lo..hi; true when changed.
bool keepInRange(const char* record, const char* name, int32_t& field, int32_t lo, int32_t hi, int32_t fallback) {
    if (field >= lo && field <= hi) return false;
    engine::logError("saved '%s': %s %d is outside %d..%d; using %d", record, name, field, lo, hi, fallback);
    field = fallback;
    return true;
}

}  // namespace

int ClassicPlayerData::checkRanges(const char* recordName) {
    int changed = 0;
    changed += keepInRange(recordName, "score", curScore, 0, kMaxScore, 0);
    changed += keepInRange(recordName, "best score", maxScore, 0, kMaxScore, 0);
    changed += keepInRange(recordName, "row parity", addNum, 0, 1, 0);
    changed += keepInRange(recordName, "misses left", leftCount, 0, kMaxAllowance, kMaxAllowance);
    changed += keepInRange(recordName, "row interval", rowInterval, 0, kMaxAllowance, kMaxAllowance);
    // Below 1 means no bubble was saved, which is a valid state of its own.
    if (readyType < 1) readyType = 0;
    if (waitType < 1) waitType = 0;
    // Only values above 7 can still fail: 9 is logged, set to 0 and counted, while -1 has already
    // become 0 without a log line.
    changed += keepInRange(recordName, "ready bubble", readyType, 0, kQueueColors, 0);
    changed += keepInRange(recordName, "wait bubble", waitType, 0, kQueueColors, 0);
    return changed;
}
