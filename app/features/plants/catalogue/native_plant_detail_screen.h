#pragma once

#include "data/services/natives/public/flora_native_plant.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <optional>

class QLabel;
class QVBoxLayout;

namespace vd {

class NetworkImageView;
class ProviderContainer;

// One native plant: its pictures, status, family and zones against the user's own zone, prose
// and growing properties, and "Add to catalog". It shows the list's record and, where FloraAPI
// has a full species record, that one once it arrives.
class NativePlantDetailScreen : public Page {
    Q_OBJECT
public:
    NativePlantDetailScreen(FloraNativePlant plant, bool inCatalogue, ProviderContainer* container = nullptr,
                            QWidget* parent = nullptr);

    const FloraNativePlant& shown() const { return m_plant; }
    // The species id, else the USDA symbol: what the detail is fetched by.
    static std::optional<QString> identifierOf(const FloraNativePlant& plant);

Q_SIGNALS:
    void detailSettled();

private:
    void buildUi();
    void showPlant();
    void fetchDetail();
    void addToCatalogue();

    ProviderContainer& m_container;
    ConsumerRef m_ref;
    FloraNativePlant m_plant;
    bool m_inCatalogue;
    std::optional<QString> m_userZone;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_outerColumn = nullptr;
    QWidget* m_sheet = nullptr;
    QVBoxLayout* m_column = nullptr;
    QLabel* m_fetchLine = nullptr;
    QString m_fetchText;
    bool m_fetchFailed = false;
    bool m_fetching = false;
};

} // namespace vd
