#pragma once

#include "data/services/apiary/apiary_api.h"
#include "data/services/apiary/hive_queries.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

// One row of the hive list: a section header or a hive.
struct HiveListRow {
    // A header's yard (empty for "Unassigned"); headers carry no hive.
    QString header{};
    int count = 0;
    std::optional<Hive> hive{};
};

class HiveCard;
class HivesWeatherSection;

// The Hives tab: the active hives as cards grouped by yard, the apiary-level harvests, printable
// tags, the archived hives and the floating "Add hive".
class HiveListScreen : public QWidget {
    Q_OBJECT
public:
    // With `onlyHiveIds`, the list shows only those of its hives (a reminder's) under a banner that
    // offers all hives again; when none of them is still listed, it shows all.
    explicit HiveListScreen(QWidget* parent = nullptr, ProviderContainer* container = nullptr,
                            const QStringList& onlyHiveIds = {});

    // The hives whose cards are built at a time; the next window follows as the list scrolls near
    // its end, and each window's cards are read in one query.
    static constexpr int kWindowHives = 50;

    // Section headers and cards: yards by name in character order, "Unassigned" last; no headers
    // when no hive has a yard.
    static std::vector<HiveListRow> buildSections(const std::vector<Hive>& hives,
                                                  const std::map<QString, QString>& yardNames);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showHives(const AsyncValue<std::vector<Hive>>& hives);
    void showYards(const AsyncValue<std::vector<Apiary>>& yards);
    void showHarvests(const AsyncValue<std::vector<HoneyHarvest>>& harvests);
    void showArchivedCount(const AsyncValue<std::vector<Hive>>& archived);
    // The listed hives after the reminder's filter, then their cards.
    void showListed();
    void rebuildCards();
    // Adds the next window of rows, when there is one.
    void showMoreCards();
    void showMoreWhenNearEnd();
    void placeFab();
    void openHive(const QString& hiveId);
    void deleteHarvest(const HoneyHarvest& harvest);
    void loadWeather(std::optional<QString> propertyId);

    ConsumerRef m_ref;
    QStackedWidget* m_states = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_toolsRow = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QWidget* m_harvestHeader = nullptr;
    QLabel* m_harvestCount = nullptr;
    QVBoxLayout* m_harvestRows = nullptr;
    QPushButton* m_archivedEntry = nullptr;
    QPushButton* m_fab = nullptr;
    // Every active hive as read, and those listed (all, or the reminder's).
    std::optional<std::vector<Hive>> m_allHives;
    std::optional<std::vector<Hive>> m_hives;
    QSet<QString> m_onlyHives;
    QWidget* m_filterBanner = nullptr;
    QLabel* m_filterText = nullptr;
    std::map<QString, QString> m_yardNames;
    bool m_cardsBuilt = false;
    QScrollArea* m_scroll = nullptr;
    std::vector<HiveListRow> m_rows;
    std::size_t m_shownRows = 0;
    // Per window built: its listener (ended on rebuild) and its cards in its hives' order.
    std::vector<std::unique_ptr<ConsumerRef>> m_windowRefs;
    HivesWeatherSection* m_weather = nullptr;
    int m_weatherAsked = 0;
};

// One hive's card: type and breed, queen and last inspection, and the attention chip. The list
// hands it its summary; it redraws only when that changes.
class HiveCard : public QPushButton {
    Q_OBJECT
public:
    HiveCard(const Hive& hive, QWidget* parent);
    const QString& hiveId() const { return m_hive.id; }
    void setSummary(const AsyncValue<HiveCardSummary>& summary);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    void showLines();
    void showChip();
    Hive m_hive;
    QLabel* m_lines = nullptr;
    QLabel* m_chip = nullptr;
    AsyncValue<HiveCardSummary> m_summary;
};

// The hives out of service, newest archive first; each opens its read-only page.
class ArchivedHivesScreen : public Page {
    Q_OBJECT
public:
    explicit ArchivedHivesScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

private:
    void showHives(const AsyncValue<std::vector<Hive>>& hives);
    ConsumerRef m_ref;
    QLabel* m_message = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

} // namespace vd
