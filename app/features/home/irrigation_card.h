#pragma once

#include "data/services/dashboard/public/irrigation_card_data.h"
#include "features/home/async_card_gate.h"

#include <QPointer>
#include <map>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vd {

class DroughtPill;
class IrrigationUnitBlock;
class ProviderContainer;
class ProviderSubscription;
class SectionCard;
class RoundedBox;

// "Irrigation": the units that need water now (or one line saying none does), the heat banner
// and drought pill of the first unit, and "Update schedule". Hidden without units; one line when
// the forecast the advice needs could not be reached. Unit blocks are kept across updates.
class IrrigationCard : public AsyncCardGate {
    Q_OBJECT
public:
    static constexpr double kAttentionDeficitIn = 0.2;

    explicit IrrigationCard(QWidget* parent = nullptr, ProviderContainer* container = nullptr);
    ~IrrigationCard() override;

    // The units that need water now: a deficit of 0.2 in or more and no rain coming.
    static std::vector<const UnitAdvice*> needingAttention(const std::vector<UnitAdvice>& units);
    // The one line shown when no unit needs water.
    static QString onTrackText(int units);

private:
    bool showData(const IrrigationCardData& data);
    void showHeat(const IrrigationRecommendation& first);
    void openSchedule();

    struct Entry {
        QWidget* widget = nullptr;
        QWidget* divider = nullptr;
        QWidget* header = nullptr;
        QLabel* headerIcon = nullptr;
        QLabel* headerLabel = nullptr;
        IrrigationUnitBlock* block = nullptr;
    };
    Entry makeEntry(const UnitAdvice& advice);

    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_subscription;
    SectionCard* m_frame;
    QWidget* m_offline;
    RoundedBox* m_heat;
    QLabel* m_heatIcon;
    QLabel* m_heatText;
    DroughtPill* m_pill;
    QWidget* m_units;
    QVBoxLayout* m_unitColumn;
    std::map<QString, Entry> m_entries;
    QWidget* m_onTrack;
    QLabel* m_onTrackText;
    QPushButton* m_update;
};

} // namespace vd
