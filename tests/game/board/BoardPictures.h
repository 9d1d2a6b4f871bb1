#pragma once
// Boards written as text for the board tests: one string per row from row 0,
// one character per column; rows not given stay empty.
#include "game/board/BoardCell.h"
#include "game/board/BoardModel.h"
#include "game/bubble/BubbleType.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const BoardCell& cell, std::ostream* os) { *os << "(" << cell.row << ", " << cell.col << ")"; }

namespace board_testing {

/// '.' empty; R P D L G Y O the plain colours; o y the orange and yellow poison
/// bubbles; j the joker; S stone; T transparent; V vortex; W wood.
inline int kindOf(char ch) {
    switch (ch) {
        case '.':
            return BoardModel::kEmpty;
        case 'R':
            return HongSe;
        case 'P':
            return ZiSe;
        case 'D':
            return ShenLanSe;
        case 'L':
            return QianLanSe;
        case 'G':
            return LvSe;
        case 'Y':
            return HuangSe;
        case 'O':
            return ChengSe;
        case 'o':
            return ChengSe_Du;
        case 'y':
            return HuangSe_Du;
        case 'j':
            return AnyColor;
        case 'S':
            return ShiTou;
        case 'T':
            return TouMing;
        case 'V':
            return XuanWo;
        case 'W':
            return MuTou;
        default:
            ADD_FAILURE() << "unknown board character '" << ch << "'";
            return BoardModel::kEmpty;
    }
}

inline BoardModel boardFromRows(int rows, int cols, const std::vector<std::string>& picture) {
    BoardModel board(rows, cols);
    for (int r = 0; r < static_cast<int>(picture.size()); ++r) {
        EXPECT_LE(static_cast<int>(picture[r].size()), cols) << "row " << r;
        for (int c = 0; c < static_cast<int>(picture[r].size()); ++c) board.set(r, c, kindOf(picture[r][c]));
    }
    return board;
}

inline std::vector<BoardCell> cellsOf(const std::vector<std::pair<int, int>>& list) {
    std::vector<BoardCell> cells;
    for (const auto& p : list) cells.push_back({p.first, p.second});
    return cells;
}

}  // namespace board_testing
