#pragma once

#include "data/services/irrigation/public/irrigation_api.h"
#include "shared/navigator.h"
#include "shared/page.h"

#include <QPointer>
#include <optional>
#include <vector>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class ProviderContainer;
class ZoneIrrigationScreen;

// "Irrigation": how the active place is watered. No zone yet offers one line for the whole place
// or several zones; one zone shows its editor in the page; two or more list the zones. The mode
// follows from the number of zones; the page stores nothing but the single line's zone.
class IrrigationSettingsScreen : public Page {
    Q_OBJECT
public:
    explicit IrrigationSettingsScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~IrrigationSettingsScreen() override;

    // Reads the place and its zones again, in the background, and shows the page their number
    // calls for.
    void reload();
    void createSingleZone();
    // Opens the zone editor as a page; the list is read again when it closes.
    void openEditor(const std::optional<QString>& zoneId);

private:
    void showZones(const std::vector<IrrigationZone>& zones);
    void showPicker();
    void showSingle(const IrrigationZone& zone);
    void showList(const std::vector<IrrigationZone>& zones);
    void showMessage(const QString& text, bool retry);
    void dropEmbedded();

    QPointer<ProviderContainer> m_container;
    int m_reads = 0; // the latest read, whose answer alone is shown
    bool m_creating = false;
    std::optional<Property> m_property;
    QStackedWidget* m_stack;
    QLabel* m_message;
    QWidget* m_retry;
    QWidget* m_picker;
    QWidget* m_single;
    QVBoxLayout* m_singleEditorSlot;
    QPointer<ZoneIrrigationScreen> m_embedded;
    QWidget* m_list;
    QVBoxLayout* m_listRows;
};

} // namespace vd
