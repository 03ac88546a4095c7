#pragma once

#include "support/ApplicationFixture.h"

#include "engine/core/Scene.h"
#include "train/authoring/TrainContentLoader.h"
#include "train/authoring/TrainSceneBuilder.h"

#include <filesystem>
#include <functional>

namespace Scripts::testing {

inline std::filesystem::path TrainContentDirectory() {
    return std::filesystem::path(ARCADE_CONTENT_DIR) / "train";
}

// The real train scene, built from the shipped content, stepped at 60 frames per second.
class TrainSceneFixture : public support::ApplicationFixture {
protected:
    // Builds the scene; a test may change the content first.
    engine::Scene& LoadTrainScene(const std::function<void(authoring::TrainContent&)>& edit = {}) {
        authoring::TrainContent content = authoring::LoadTrainContent(TrainContentDirectory());
        if (edit) edit(content);
        return LoadScene("test-train", [content](engine::Scene& scene) {
            authoring::BuildTrainScene(scene, content);
        });
    }
};

}  // namespace Scripts::testing
