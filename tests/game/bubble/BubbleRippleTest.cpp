// The ripple both game screens play around a landed shot: the neighbours
// pushed out and back, bubbles being removed left alone, the shot's own push
// handed back.
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/Ripple.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleRipple.h"
#include "game/support/GameStateFixture.h"

#include <map>
#include <utility>

namespace {

using game_testing::GameStateTest;

class BubbleRippleTest : public GameStateTest {};

TEST_F(BubbleRippleTest, PushesTheNeighboursOutAndBackButNotOnesBeingRemoved) {
    // Each pass builds its own config, board, map and parent node, so nothing carries over from
    // the story run to the classic one.
    for (const bool story : {false, true}) {
        SCOPED_TRACE(story ? "story" : "classic");
        const BoardConfig config =
            story ? BoardConfig::story(engine::Size(720, 1280)) : BoardConfig::classic(engine::Size(720, 1280), 0);
        const BoardGeometry& g = config.geometry;
        BoardModel board(g);
        std::map<std::pair<int, int>, Bubble*> bubbles;
        engine::Node* field = engine::Node::create();
        scene->addChild(field);
        // Rows 0..3 full across columns 2..6; the shot lands in (3, 4).
        for (int r = 0; r <= 3; ++r)
            for (int c = 2; c <= 6; ++c) {
                board.set(r, c, LvSe);
                Bubble* b = Bubble::initWithType(LvSe);
                b->row = r;
                b->col = c;
                b->setPosition(g.pointOf({r, c}));
                field->addChild(b);
                bubbles[{r, c}] = b;
            }
        const BoardCell landing{3, 4};
        // Cell (2, 4) is in the row next to the landing cell (3, 4). The flag is set before the
        // ripple starts, and the bubble must then stay at home even if the computed moves include
        // its cell.
        Bubble* removing = bubbles[{2, 4}];
        removing->isRemoving = true;
        // The impact is offset by (4, -12) from the landing cell's point, so the two positions
        // handed to the ripple differ.
        const engine::Vec2 impact = g.pointOf(landing) + engine::Vec2(4, -12);

        // The lookup answers nullptr for cells without a bubble. The landing cell does have one in
        // this map, which lets the test prove that its push is returned and not played on the
        // bubble.
        const engine::Vec2 ownPush = runBubbleRipple(config, board, landing, impact, [&](BoardCell c) {
            auto it = bubbles.find({c.row, c.col});
            return it == bubbles.end() ? nullptr : it->second;
        });

        // The expected pushes come from the same inputs. The landing cell must be the first entry,
        // since its offset is what the returned push is compared with, and more than three entries
        // ensure there are neighbours to check.
        const std::vector<RippleMove> moves = rippleAround(config, board, landing, impact);
        ASSERT_GT(moves.size(), 3u);
        ASSERT_EQ(moves.front().cell, landing);
        EXPECT_FLOAT_EQ(ownPush.x, moves.front().offset.x);
        EXPECT_FLOAT_EQ(ownPush.y, moves.front().offset.y);
        std::map<std::pair<int, int>, engine::Vec2> pushOf;
        for (const RippleMove& m : moves) pushOf[{m.cell.row, m.cell.col}] = m.offset;

        // Three frames catch the pushed bubbles partway, so the checks below look at direction and
        // not at distance.
        step(3);
        for (const auto& [cell, b] : bubbles) {
            const engine::Vec2 home = g.pointOf({cell.first, cell.second});
            const engine::Vec2 moved = b->getPosition() - home;
            const bool pushed = pushOf.count(cell) && b != removing && !(BoardCell{cell.first, cell.second} == landing);
            EXPECT_EQ(b->getIsMove(), pushed) << cell.first << "," << cell.second;
            if (pushed) {
                // On its way out along its own push.
                EXPECT_GT(moved.dot(pushOf[cell]), 0.0f) << cell.first << "," << cell.second;
            } else {
                EXPECT_FLOAT_EQ(moved.length(), 0.0f) << cell.first << "," << cell.second;
            }
        }
        // Thirty more frames let the ripple finish. Every bubble, pushed or not, must then be back
        // on its cell's point within a small rounding tolerance.
        step(30);
        for (const auto& [cell, b] : bubbles) {
            const engine::Vec2 home = g.pointOf({cell.first, cell.second});
            EXPECT_NEAR((b->getPosition() - home).length(), 0.0f, 1e-3f) << cell.first << "," << cell.second;
        }
        field->removeFromParent();
    }
}

}  // namespace
