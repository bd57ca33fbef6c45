#pragma once

#include <QFrame>

namespace vd {

class ProviderContainer;

// "No planting calendar yet": shown on a plant's page while its crop has no lifecycle rules,
// offering to copy a similar crop's. Takes no space otherwise (and when the check fails).
class PlantingCalendarCard : public QFrame {
    Q_OBJECT
public:
    PlantingCalendarCard(QString cropId, QString cropName, ProviderContainer* container = nullptr,
                         QWidget* parent = nullptr);

    // Checks the crop again (after a copy).
    void refresh();

private:
    void open();

    QString m_cropId;
    QString m_cropName;
    ProviderContainer& m_container;
};

} // namespace vd
