#pragma once

/// Hands the story mode (below this folder) the popups it opens above itself:
/// the pause popup (story column), the tutorial card and the yes / no
/// question, through StoryExits. installScreenLinks() calls it; calling it
/// again changes nothing.
void installStoryPopupLinks();
