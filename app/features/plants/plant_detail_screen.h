#pragma once

#include "data/api/result.h"
#include "data/services/plants/public/planting_list_item.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QDateTime>
#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class CropHistory;
class HarvestUseCard;
class PlantingCalendarCard;
class DetailRow;
class FlowLayout;
class LossHistoryCard;
class PerformanceRatingRow;
class PlotTagsRow;
class SlippyMap;

// One plant record: its crop and variety facts, dates, status and place, the settings that steer
// reminders and care advice, its notes, its loss and crop history and the actions that fit its
// status. Everything follows the planting's query stream; every control writes at once.
class PlantDetailScreen : public Page {
    Q_OBJECT
public:
    explicit PlantDetailScreen(QString plantingId, ProviderContainer* container = nullptr,
                               QWidget* parent = nullptr);
    ~PlantDetailScreen() override;

    const QString& plantingId() const { return m_plantingId; }
    // The text after the start date: "  ·  in 3 days", "  ·  due now", "  ·  2y old" or nothing.
    static QString startDateSuffix(const Planting& planting, const QDateTime& now);
    // The start date as its precision allows ("Apr 10, 2024", "Apr 2024", "2024 (year only)").
    static QString startDateLabel(const Planting& planting);

private:
    void buildUi();
    QWidget* buildBody();
    void showPlanting(const AsyncValue<std::optional<PlantingListItem>>& state);
    void showHeader(const PlantingListItem& item);
    void showRows(const PlantingListItem& item);
    void showSettings(const PlantingListItem& item);
    // The crop's succession switch, only for crops that are sown in rounds.
    void showSuccession(const Crop& crop);
    void showActions(const PlantingListItem& item);
    void showShelterChoices();

    void markSowed();
    void confirmDeletePlanned();
    void moveToAnotherPlace();
    void recordLoss(const std::vector<ArchivedReason>& reasons);
    void confirmDeletePermanent();
    void editReason();
    void restore();
    // Follows a write with `busy` (when given) disabled meanwhile; a failure shows a message and
    // puts the controls back to the stored values, a success runs `done`.
    void write(QFuture<Result<void>> change, QWidget* busy = nullptr, std::function<void()> done = {});
    void closeScreen();

    QString m_plantingId;
    ProviderContainer& m_container;
    std::optional<PlantingListItem> m_item;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;

    QPushButton* m_editButton = nullptr;
    QStackedWidget* m_states = nullptr;
    QLabel* m_message = nullptr;
    // header
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_latin = nullptr;
    FlowLayout* m_chips = nullptr;
    PerformanceRatingRow* m_rating = nullptr;
    QPushButton* m_markSowed = nullptr;
    // rows
    DetailRow* m_startRow = nullptr;
    DetailRow* m_methodRow = nullptr;
    DetailRow* m_transplantedRow = nullptr;
    DetailRow* m_locationRow = nullptr;
    PlotTagsRow* m_plotTags = nullptr;
    DetailRow* m_gpsRow = nullptr;
    SlippyMap* m_map = nullptr;
    QPushButton* m_moveButton = nullptr;
    // settings
    QWidget* m_settings = nullptr;
    QCheckBox* m_native = nullptr;
    QLabel* m_nativeState = nullptr;
    QComboBox* m_shelter = nullptr;
    QComboBox* m_medium = nullptr;
    QWidget* m_succession = nullptr;
    QCheckBox* m_successionSwitch = nullptr;
    QLabel* m_successionState = nullptr;
    // notes and history
    QWidget* m_notesBox = nullptr;
    QLabel* m_notes = nullptr;
    QVBoxLayout* m_historyHost = nullptr;
    LossHistoryCard* m_losses = nullptr;
    CropHistory* m_cropHistory = nullptr;
    QString m_cropHistoryFor;
    QVBoxLayout* m_calendarHost = nullptr;
    PlantingCalendarCard* m_calendarCard = nullptr;
    HarvestUseCard* m_harvestUses = nullptr;
    // status actions
    QWidget* m_plannedActions = nullptr;
    QWidget* m_archivedActions = nullptr;
    QLabel* m_archiveReason = nullptr;
    QWidget* m_activeActions = nullptr;
};

} // namespace vd
