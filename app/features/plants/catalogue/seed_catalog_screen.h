#pragma once

#include "data/services/catalogue/public/seed_details_save.h"
#include "data/services/catalogue/public/seed_entry_list.h"
#include "features/plants/catalogue/seed_details_sheet.h"
#include "features/plants/import/packet_pick.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class ChoiceChips;
class ProviderContainer;

// "Seed catalog": the seed the user owns, one entry per variety, with when it was bought, when
// its crop last grew and a "Try this year?" nudge; searched, sorted and filtered by use. Seed is
// added by choosing a crop and a variety, or by scanning a packet; an entry opens its details
// sheet.
class SeedCatalogScreen : public Page {
    Q_OBJECT
public:
    explicit SeedCatalogScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    int shownCount() const;
    // The add flows, from the crop on (tests drive the pickers).
    void addBySearch();
    void addVarietyOf(const Crop& crop);
    void addByScan();
    // A packet the scanner read: its crop and variety are matched to the catalogue (asking about
    // near duplicates) and the details sheet opens; a crop or variety still missing is made only
    // when the sheet is saved.
    void addScanned(const PacketPick& pick, std::optional<int> daysToMaturity = std::nullopt);
    void openDetailsAndSave(const QString& varietyId, const ScannedSeed& scanned = {});

private:
    void buildUi();
    void showEntries();
    void openEntry(const SeedInventoryEntry& entry);
    // Reads every crop on the data thread, then goes on with them; a failed read says so.
    void withCrops(std::function<void(std::vector<Crop>)> then);
    void pickVarietyOf(const Crop& crop, std::vector<Variety> varieties);
    // The existing variety a typed name means (exact, else a near one the user accepts), or none.
    void chooseTypedVariety(const QString& cropId, const QString& typed,
                            std::function<void(std::optional<QString>)> then);
    void addScannedAmong(const std::vector<Crop>& crops, const PacketPick& pick,
                         std::optional<int> daysToMaturity);
    void saveScanned(const std::optional<QString>& varietyId, const NewSeedVariety& missing,
                     ScannedSeed scanned);
    void plantEntry(const SeedInventoryEntry& entry);

    ProviderContainer& m_container;
    ConsumerRef m_ref;
    QString m_query;
    SeedSort m_sort = SeedSort::needsAttention;
    std::optional<PlantUse> m_use;
    QStackedWidget* m_states = nullptr;
    QLabel* m_loadError = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_sortBox = nullptr;
    QWidget* m_chipsHost = nullptr;
    QVBoxLayout* m_chipsColumn = nullptr;
    QStackedWidget* m_listStates = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowColumn = nullptr;
    int m_shown = 0;
};

} // namespace vd
