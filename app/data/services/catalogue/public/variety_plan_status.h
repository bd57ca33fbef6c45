#pragma once

namespace vd {

struct VarietyPlanStatus {
    bool wishlisted = false;
    bool planned = false; // in the perennial plans
};

} // namespace vd
