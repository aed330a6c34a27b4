#pragma once
// The story's chapter list.
namespace TileStory {

class TileStoryList {
public:
    TileStoryList() = delete;

    // Sets the opener the story's popups use. Stand-in until story mode is built: there are no
    // story popups yet, so there is nothing to set.
    static void Init();
};

}  // namespace TileStory
