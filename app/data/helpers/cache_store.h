#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

namespace vd {

class GardenDatabase;

// One value read from the key-value cache.
struct CacheEntry {
    nlohmann::ordered_json value;
    QDateTime updatedAt; // local time, to the second

    // True when the entry was written less than `age` ago.
    bool isFresherThan(std::chrono::seconds age) const;
};

// Small settings and cached lookups: a JSON value per key in the `kv_cache` table, with the time
// of its last write. Holds only the database handle; make one for each use.
class CacheStore {
public:
    static inline const QString kIrrigationResumeEnabled = QStringLiteral("prefs.irrigation_resume_enabled");
    static inline const QString kDiseaseRecurrenceEnabled =
        QStringLiteral("prefs.disease_recurrence_enabled");
    static inline const QString kBreedingIncubationRemindersEnabled =
        QStringLiteral("prefs.breeding_incubation_reminders_enabled");
    static inline const QString kBackupRetentionDays = QStringLiteral("prefs.backup_retention_days");
    static inline const QString kChartStyle = QStringLiteral("prefs.chart_style");
    static inline const QString kReminderHealthBannerDismissedBuild =
        QStringLiteral("prefs.reminder_health_banner_dismissed_build");

    explicit CacheStore(GardenDatabase& db)
        : m_db(db) {}

    // Nothing when the key is missing or its text is not JSON (rows other code stores as plain text).
    std::optional<CacheEntry> read(const QString& key);
    void write(const QString& key, const nlohmann::ordered_json& value);
    void remove(const QString& key);

    // A "prefs." switch: on unless stored as false or as {"enabled": false}.
    bool isSwitchOn(const QString& key);
    // Writes a switch the way screens do: {"enabled": on}.
    void setSwitch(const QString& key, bool on);
    // The irrigation-resume switch.
    bool flag() { return isSwitchOn(kIrrigationResumeEnabled); }

    // The switch convention on an already read entry.
    static bool switchValue(const std::optional<CacheEntry>& entry);

private:
    GardenDatabase& m_db;
};

} // namespace vd
