#pragma once

#include "data/services/catalogue/public/catalogue_api.h"

#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vd {

class CatalogueApi;
struct NewVarietyDetails;

// What a scanned packet brings to the sheet: the crop and variety to add with the seed when they
// are not in the catalogue yet, and the days to maturity printed on it.
struct ScannedSeed {
    std::optional<NewSeedVariety> newVariety{};
    std::optional<int> daysToMaturity{};
};

// "Seed details": when the seed was got (a date or only its year), how much, from where, a note,
// and the variety's grow details. Saves the variety (only when a detail changed) and the seed row
// in one transaction; a failed save keeps the sheet open with what was typed.
class SeedDetailsSheet : public QWidget {
    Q_OBJECT
public:
    // `variety` is the stored variety whose grow details the sheet shows, read by the opener (none
    // for a new one), so nothing typed is ever replaced by a late read.
    SeedDetailsSheet(std::shared_ptr<CatalogueApi> catalogue, QString varietyId,
                     std::optional<SeedInventoryData> seed, std::optional<Variety> variety,
                     QWidget* parent = nullptr, ScannedSeed scanned = {});
    ~SeedDetailsSheet() override;

    void setAcquiredDate(const std::optional<QDate>& date);
    // What a save would write.
    SeedDetailsSave pending() const;
    void save();
    void remove();

Q_SIGNALS:
    // True after a save, false after a removal.
    void finished(bool saved);

private:
    void showDate();
    // Save is off while a save or a removal is written.
    void setBusy(bool busy);

    std::shared_ptr<CatalogueApi> m_catalogue;
    bool m_busy = false;
    QPushButton* m_saveButton = nullptr;
    QString m_varietyId;
    std::optional<NewSeedVariety> m_newVariety;
    std::optional<SeedInventoryData> m_seed;
    std::optional<Variety> m_variety;
    std::unique_ptr<NewVarietyDetails> m_details;
    std::optional<QDateTime> m_acquired;
    bool m_yearOnly = false;
    QPushButton* m_dateButton = nullptr;
    QToolButton* m_clearDate = nullptr;
    QCheckBox* m_yearOnlyBox = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_source = nullptr;
    QLineEdit* m_note = nullptr;
};

// Opens the sheet for the variety (edit mode with its seed row); true after a save, false after a
// removal, none when dismissed.
std::optional<bool> showSeedDetailsSheet(QWidget* parent, std::shared_ptr<CatalogueApi> catalogue,
                                         const QString& varietyId,
                                         const std::optional<SeedInventoryData>& seed,
                                         const std::optional<Variety>& variety,
                                         const ScannedSeed& scanned = {});

} // namespace vd
