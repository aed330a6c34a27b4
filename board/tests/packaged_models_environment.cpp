// Every board test reads the tile and debuff models of the packaged content; a test that needs
// other models points the packaged resources at a folder of its own.
#include <gtest/gtest.h>

#include "level/loading/packaged_model_source.h"

namespace {

class PackagedModelsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Corvane::Config::PackagedModelSource::Install(); }
};

const ::testing::Environment* const kPackagedModels =
    ::testing::AddGlobalTestEnvironment(new PackagedModelsEnvironment);

}  // namespace
