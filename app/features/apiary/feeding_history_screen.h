#pragma once

#include "data/services/apiary/public/feed_rollup.h"
#include "data/services/apiary/public/winter_config_entry.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QFrame>
#include <QHash>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class FeedRollupSummary;

// The feedings of any chosen period of one hive.
class FeedPeriodCard : public QFrame {
    Q_OBJECT
public:
    FeedPeriodCard(QString hiveId, QWidget* parent, ProviderContainer* container = nullptr);

    // Reads the period's feedings, from the first day's start to the day after the last.
    QCoro::Task<> showRange(QDate first, QDate last);
    void pick();

private:
    QString m_hiveId;
    ConsumerRef m_ref;
    std::optional<std::pair<QDate, QDate>> m_range;
    QPushButton* m_pick = nullptr;
    QLabel* m_dates = nullptr;
    QWidget* m_progress = nullptr;
    QLabel* m_failure = nullptr;
    FeedRollupSummary* m_summary = nullptr;
    int m_reading = 0;
};

// A small rounded label of how a colony came through a winter.
QLabel* winterOutcomeChip(WinterOutcome outcome, QWidget* parent);

// How much one hive was fed each winter, beside how it came through it, and the feedings of any
// chosen period.
class FeedingHistoryScreen : public Page {
    Q_OBJECT
public:
    explicit FeedingHistoryScreen(QString hiveId, ProviderContainer* container = nullptr,
                                  QWidget* parent = nullptr);

private:
    void showWinters();

    QString m_hiveId;
    ConsumerRef m_ref;
    QStackedWidget* m_states = nullptr;
    QLabel* m_message = nullptr;
    QVBoxLayout* m_winters = nullptr;
    std::optional<std::vector<WinterFeed>> m_history;
    QHash<int, WinterOutcome> m_outcomes;
};

} // namespace vd
