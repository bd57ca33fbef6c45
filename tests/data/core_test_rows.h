/*
 * Gives each test its own temporary database and a clock held at one moment, so stored times
 * compare against constants. SetUp fixes the clock before the test body runs and TearDown lets it
 * go. The add helpers write through SQL, and countWhere and scalar read results back the same way,
 * so a test can check a service without relying on its own queries.
 */
#pragma once

#include "data/db/garden_database.h"
#include "platform/clock.h"
#include "support/temp_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace vd::test {

// A real database file, a frozen clock and raw inserts of the rows the core services read.
class CoreServicesTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kNow = 1'750'000'000; // 2025-06-15 15:06:40 UTC

    void SetUp() override { setNow(kNow); }
    // The clock is set through static calls, so a fixed time left behind would reach later tests
    // in the same process.
    void TearDown() override { Clock::reset(); }

    GardenDatabase& db() { return m_temp.db(); }
    TempDatabase& temp() { return m_temp; }

    static QDateTime at(std::int64_t seconds) { return QDateTime::fromSecsSinceEpoch(seconds); }
    void setNow(std::int64_t seconds) { Clock::setFixed(at(seconds)); }

    void addProfile(const QString& id = QStringLiteral("profile")) {
        db().execute(QStringLiteral("INSERT INTO user_profile (id) VALUES (?)"), {id});
    }
    void addProperty(const QString& id, std::int64_t createdAt,
                     const QString& status = QStringLiteral("active"),
                     const QString& profileId = QStringLiteral("profile")) {
        // Looking first lets several properties share one profile, and the profile must exist
        // before a row refers to it.
        if (!db().selectFirst(QStringLiteral("SELECT id FROM user_profile WHERE id = ?"), {profileId}))
            addProfile(profileId);
        db().execute(
            QStringLiteral(
                "INSERT INTO properties (id, user_profile_id, status, created_at) VALUES (?, ?, ?, ?)"),
            {id, profileId, status, createdAt});
    }
    // Without a propertyId, NULL is bound and the hive belongs to no property. The established
    // date is one day before kNow: 1749913600.
    void addHive(const QString& id, const SqlValue& propertyId = {}) {
        db().execute(
            QStringLiteral("INSERT INTO hives (id, name, established_date, property_id) VALUES (?, ?, ?, ?)"),
            {id, QStringLiteral("Hive ") + id, std::int64_t{kNow - 86400}, propertyId});
    }
    // Unlike addProperty, this creates no parent, so add the property first.
    void addZone(const QString& id, const QString& propertyId) {
        db().execute(QStringLiteral("INSERT INTO zones (id, property_id, name) VALUES (?, ?, ?)"),
                     {id, propertyId, QStringLiteral("Plot ") + id});
    }
    void addVariety(const QString& id, const QString& cropId) {
        if (!db().selectFirst(QStringLiteral("SELECT id FROM crops WHERE id = ?"), {cropId}))
            db().execute(QStringLiteral("INSERT INTO crops (id, name) VALUES (?, ?)"),
                         {cropId, QStringLiteral("Crop ") + cropId});
        db().execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES (?, ?, ?)"),
                     {id, cropId, QStringLiteral("Variety ") + id});
    }
    // Only binds are bound; table and where become part of the SQL text. COUNT(*) gives a row even
    // when nothing matches, so the result is read unchecked.
    std::int64_t countWhere(const QString& table, const QString& where = QStringLiteral("1"),
                            const SqlValues& binds = {}) {
        return db()
            .selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM \"") + table +
                             QStringLiteral("\" WHERE ") + where,
                         binds)
            ->integer(QStringLiteral("n"));
    }
    // Gives a null value both for no row and for a stored NULL.
    SqlValue scalar(const QString& sql, const SqlValues& binds = {}) {
        const auto row = db().selectFirst(sql, binds);
        return row && row->size() > 0 ? row->at(0) : SqlValue{};
    }

private:
    TempDatabase m_temp;
};

} // namespace vd::test
