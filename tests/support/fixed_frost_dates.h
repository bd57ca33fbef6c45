/*
 * Gives every look-up the same answer whatever place it names, so planning code can be tested
 * without climate data.
 */
#pragma once

#include "data/services/planning/frost_date_source.h"

#include <optional>

namespace vd::test {

// Fixed frost dates (or none); counts the look-ups.
class FixedFrostDates : public FrostDateSource {
public:
    explicit FixedFrostDates(std::optional<FrostDates> dates = std::nullopt)
        : m_dates(dates) {}
    std::optional<FrostDates> resolve(const std::optional<QString>&, std::optional<double>,
                                      std::optional<double>) const override {
        // Counted even when the answer is none; `mutable` because resolve() is const.
        ++calls;
        return m_dates;
    }
    void set(std::optional<FrostDates> dates) { m_dates = dates; }
    mutable int calls = 0;

private:
    std::optional<FrostDates> m_dates;
};

} // namespace vd::test
