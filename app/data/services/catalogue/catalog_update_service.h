#pragma once

#include "data/services/catalogue/public/catalog_update_result.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// Brings a database seeded from an older catalogue up to the shipped one: 19 named steps in a
// fixed order, run once per shipped catalogue (told apart by a fingerprint of its files) and
// resumed where they stopped when a run was cut short. Holds only the database handle.
class CatalogUpdateService {
public:
    static constexpr int kLogicVersion = 8;
    static constexpr int kStepCount = 21;
    // Stored in the progress record, used in log labels and hashed into the fingerprint.
    static const std::array<QString, kStepCount>& stepNames();

    static inline const QString kAppliedFingerprintKey = QStringLiteral("catalog.last_applied_fingerprint");
    static inline const QString kProgressKey = QStringLiteral("catalog.reconcile_progress");

    // Writes a restore point of the database before a fresh reconciliation; returns the file
    // written, or nothing when none was. The export code installs the real one; until then no
    // restore point is written and the run says so in the crash log.
    using RestorePointWriter = std::function<std::optional<QString>(GardenDatabase&)>;
    static void setRestorePointWriter(RestorePointWriter writer);
    // A restore point through the installed writer: the file written, nothing when none is
    // installed or it failed. Never throws.
    static std::optional<QString> writeRestorePoint(GardenDatabase& db) noexcept;
    // Called with each step's name before it runs (not for finished steps); tests use it to end
    // a run part-way. An exception it throws leaves applyAll.
    using StepObserver = std::function<void(const QString& stepName)>;
    static void setStepObserver(StepObserver observer);

    explicit CatalogUpdateService(GardenDatabase& database)
        : m_db(database) {}

    // Nothing when the shipped catalogue is the applied one; otherwise the reconciliation's
    // counts. Fingerprint and progress errors propagate.
    std::optional<CatalogUpdateResult> runIfNeeded();
    // Runs the steps. With a resume token (the fingerprint being applied) finished steps are
    // skipped and the progress record is written after every step; without one no progress is
    // read or written. A failing step is logged, left out of the finished set and the run goes on.
    CatalogUpdateResult applyAll(const std::optional<QString>& resumeToken = std::nullopt);
    // What applyAll would change, step by step; writes nothing.
    CatalogUpdateResult previewAll();
    // Records the shipped catalogue as applied and drops the progress record, but only when a
    // preview finds nothing pending; returns whether it did.
    bool markCurrent();
    // Records the shipped catalogue as applied without a preview: for a catalogue just imported
    // from the shipped files, which holds nothing to reconcile.
    void recordShippedAsApplied();

    QString appliedFingerprint();
    QString bundledFingerprint();

private:
    friend struct CatalogUpdateServiceTestAccess; // the tests read the progress record directly

    QStringList _loadProgress(const QString& fingerprint);
    void _saveProgress(const QString& fingerprint, const QStringList& done);
    int _countCrops();

    void storeApplied(const QString& fingerprint);
    void writeRestorePointIfNeeded();

    GardenDatabase& m_db;
};

} // namespace vd
