#pragma once

/// Hands the screens below the menus what they open above themselves: the
/// classic mode gets the title screen (its ways home) and the pause popup,
/// the story mode the level map and (through installStoryPopupLinks) its popups.
/// Start-up calls it once; calling it again changes nothing.
void installScreenLinks();
