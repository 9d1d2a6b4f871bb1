#pragma once

/// The per-kind answers the board logic needs about bubble kinds (BubbleType
/// values). The board never looks at bubble objects; the screens hand in an
/// implementation, normally `ProxyBubbleKinds`, which asks the real behaviour objects.
class BubbleKinds {
public:
    virtual ~BubbleKinds() = default;
    /// True when a board bubble of kind `boardType` joins the group searched for `searchedType`.
    virtual bool isSameColor(int boardType, int searchedType) const = 0;
    /// True for the joker kind: a group search that reaches it takes the colour it meets next.
    virtual bool isJoker(int type) const = 0;
    /// True when a flying shot goes through a bubble of this kind instead of stopping.
    virtual bool letsShotPass(int type) const = 0;
    /// True when a shot going through a bubble of this kind is swallowed and never lands.
    virtual bool swallowsShot(int type) const = 0;
    /// True when a bubble of this kind holds up what is connected to it, like the top row.
    virtual bool holdsUp(int type) const = 0;
};
