#pragma once

namespace engine {

// How a navigation mesh is built: the agent it is built for and the resolution of the voxel
// grid it is built on. Lengths in world units, the slope in degrees.
struct NavMeshSettings {
    float agentRadius = 0.5f;  // ground closer than this to an edge or obstacle is left out
    float agentHeight = 2.0f;  // clearance an agent needs under anything above the ground
    float maxClimb = 0.4f;     // steps up to this height are walkable
    float maxSlope = 45.0f;    // steeper ground is not walkable
    float cellSize = 0.35f;    // horizontal voxel size
    float cellHeight = 0.2f;   // vertical voxel size
    float tileSize = 48.0f;    // a long level is built as square tiles of this side
};

}  // namespace engine
