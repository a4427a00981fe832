#include "Road.h"

namespace {

std::vector<Road>& registry() {
    static std::vector<Road> roads;
    return roads;
}

}  // namespace

void RoadRegistry::add(Road road) { registry().push_back(std::move(road)); }

const std::vector<Road>& RoadRegistry::roads() { return registry(); }
