#pragma once

#include "data/table/result_row.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace vd::test {

// Checks a freshly inserted row: the listed columns hold their expected stored values, created_at
// and updated_at hold a second within [before, after], every other column but id is NULL.
inline void expectStoredDefaults(const ResultRow& row, const std::map<std::string, SqlValue>& stored,
                                 std::int64_t before, std::int64_t after) {
    for (int i = 0; i < row.size(); ++i) {
        const std::string column = row.name(i).toStdString();
        if (column == "id")
            continue;
        if (const auto it = stored.find(column); it != stored.end()) {
            EXPECT_EQ(row.at(i), it->second) << column;
        } else if (column == "created_at" || column == "updated_at") {
            const auto* secs = std::get_if<std::int64_t>(&row.at(i));
            ASSERT_NE(secs, nullptr) << column;
            EXPECT_GE(*secs, before) << column;
            EXPECT_LE(*secs, after) << column;
        } else {
            EXPECT_TRUE(isNull(row.at(i))) << column << " = " << sqlValueText(row.at(i)).toStdString();
        }
    }
}

} // namespace vd::test
