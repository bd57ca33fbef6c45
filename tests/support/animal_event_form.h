#pragma once

#include <gtest/gtest.h>

namespace vd::test {

// The fields an event form of an animal, a bird or a flock writes into its row: a new event and
// its correction must each write all of them.
void expectRowHoldsEventForm(const auto& row, const auto& form, const char* when) {
    EXPECT_EQ(row.eventType, form.type) << when;
    EXPECT_EQ(row.occurredAt, form.occurredAt) << when;
    EXPECT_EQ(row.value, form.value) << when;
    EXPECT_EQ(row.unit, form.unit) << when;
    EXPECT_EQ(row.subject, form.subject) << when;
    EXPECT_EQ(row.notes, form.notes) << when;
}

} // namespace vd::test
