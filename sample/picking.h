// Click picking: the ray query finds candidates by their bounds, the
// picking records (MeshUtil_Raycast) the exact triangle.
#pragma once

#include <cstdint>
#include <string>

namespace sample {

struct Pick {
    bool hit = false;
    std::string name;
    float point[3] = {0, 0, 0};
    uint64_t triangle = 0;
};

extern Pick lastPick;

// Picks at window pixel (x, y), keeps the result in lastPick and selects
// what was hit (or nothing).
void pickAt(int x, int y);

}  // namespace sample
