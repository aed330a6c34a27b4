// Every board test plays with the tile and debuff models of the packaged content; a test that
// needs other models reads them from a content folder of its own.
#include <gtest/gtest.h>

#include "board/tests/packaged_models.h"
#include "level/loading/packaged_model_source.h"

namespace boardtest {
namespace {

Corvane::Config::BoardModelsPtr& Loaded() {
    static Corvane::Config::BoardModelsPtr models;
    return models;
}

class PackagedModelsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Loaded() = Corvane::Config::PackagedModelSource::LoadModels(); }
};

const ::testing::Environment* const kPackagedModels =
    ::testing::AddGlobalTestEnvironment(new PackagedModelsEnvironment);

}  // namespace

const Corvane::Config::BoardModelsPtr& PackagedModels() {
    return Loaded();
}

}  // namespace boardtest
