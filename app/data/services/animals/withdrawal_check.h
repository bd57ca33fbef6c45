#pragma once

#include "data/sql_value.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// A treatment whose withdrawal period has not ended yet.
struct WithdrawalLeft {
    QString treatmentName{};
    int daysLeft = 0;
};

// The treatment applied to an animal (a bird or its flock, a livestock row) whose withdrawal ends
// last, when that end is still ahead of now; none otherwise.
class WithdrawalCheck {
public:
    explicit WithdrawalCheck(GardenDatabase& db)
        : m_db(db) {}

    std::optional<WithdrawalLeft> forBird(const QString& birdId);
    std::optional<WithdrawalLeft> forLivestock(const QString& animalId);

private:
    std::optional<WithdrawalLeft> latest(const QString& targets, const SqlValues& binds);
    GardenDatabase& m_db;
};

} // namespace vd
