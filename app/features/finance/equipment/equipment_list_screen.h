#pragma once

#include "data/services/finance/public/equipment_api.h"
#include "shared/page.h"
#include "shared/providers/async_value.h"
#include "shared/providers/consumer_ref.h"

class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QLabel;

namespace vd {

class ProviderContainer;

// "Equipment": every machine of every location, each opening its detail page; "Add equipment"
// opens the add sheet.
class EquipmentListScreen : public Page {
    Q_OBJECT
public:
    explicit EquipmentListScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // "Tractor · Retired · Under warranty until Mar 4, 2027": the warranty only while it runs.
    static QString tileSubtitle(const EquipmentData& equipment, const QDateTime& now);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(const AsyncValue<std::vector<EquipmentData>>& state);
    void placeAddButton();

    ConsumerRef m_ref;
    QStackedWidget* m_states = nullptr;
    QLabel* m_error = nullptr;
    QVBoxLayout* m_list = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace vd
