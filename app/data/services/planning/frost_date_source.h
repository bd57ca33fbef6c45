#pragma once

#include "data/services/climate/frost_date_service.h"

#include <QString>
#include <optional>

namespace vd {

// Where planning gets a place's average frost dates: a hardiness zone first, then coordinates.
// The real one asks the climate service (blocking, may reach the archive); tests give fixed dates.
class FrostDateSource {
public:
    virtual ~FrostDateSource() = default;
    virtual std::optional<FrostDates> resolve(const std::optional<QString>& zone,
                                              std::optional<double> latitude,
                                              std::optional<double> longitude) const = 0;
};

// The climate service: the built-in zone table, else the archive for the coordinates.
class ClimateFrostDateSource : public FrostDateSource {
public:
    std::optional<FrostDates> resolve(const std::optional<QString>& zone, std::optional<double> latitude,
                                      std::optional<double> longitude) const override {
        return m_service.resolve(zone, latitude, longitude);
    }

private:
    FrostDateService m_service;
};

} // namespace vd
