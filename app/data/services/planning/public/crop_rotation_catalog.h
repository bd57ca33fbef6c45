#pragma once

#include "data/enums.h"

namespace vd {

// What rotation knows of one botanical family: how a plot's notes name it and how many years a
// plot rests from it.
struct RotationFamilyInfo {
    const char* commonName;
    const char* botanicalName;
    int restYears;
    const char* examples;
};

// Every family has a row, so the lookup never misses.
const RotationFamilyInfo& rotationFamilyInfo(RotationFamily family);

} // namespace vd
