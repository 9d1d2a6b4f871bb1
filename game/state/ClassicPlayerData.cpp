#include "game/state/ClassicPlayerData.h"

void ClassicPlayerData::resetData() {
    curScore = 0;
    addNum = 0;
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
