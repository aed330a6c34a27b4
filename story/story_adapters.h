#pragma once
// The game's adapters for the story's stars, reports, routes and player data. The story has
// asked nothing of them yet; they exist so that the launch hands the story the full set.
namespace TileStory {

class IStoryStarController {
public:
    virtual ~IStoryStarController() = default;
};

class IStoryReporter {
public:
    virtual ~IStoryReporter() = default;
};

class IStoryRouter {
public:
    virtual ~IStoryRouter() = default;
};

class IStoryDataHandler {
public:
    virtual ~IStoryDataHandler() = default;
};

class StoryStarController final : public IStoryStarController {};
class StoryReporter final : public IStoryReporter {};
class StoryRouter final : public IStoryRouter {};
class StoryDataHandler final : public IStoryDataHandler {};

}  // namespace TileStory
