#pragma once

#include "data/services/animals/public/poultry_records.h"
#include "data/services/animals/public/row_window.h"
#include "shared/page.h"
#include "shared/providers/async_value.h"
#include "shared/providers/consumer_ref.h"

class QFrame;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

// Every egg log of a flock, newest first, under "3 entries · 12 eggs total", each editable and
// deletable.
class EggHistoryScreen : public Page {
    Q_OBJECT
public:
    explicit EggHistoryScreen(QString flockId, ProviderContainer* container = nullptr,
                              QWidget* parent = nullptr);

private:
    ConsumerRef m_ref;
    QStackedWidget* m_states = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_header = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

// The archived birds of a flock, most recently archived first; each opens its page.
class ArchivedBirdsScreen : public Page {
    Q_OBJECT
public:
    explicit ArchivedBirdsScreen(QString flockId, ProviderContainer* container = nullptr,
                                 QWidget* parent = nullptr);

private:
    void showBirds(const AsyncValue<RowWindow<Bird>>& v);
    void showMoreWhenNear();

    ConsumerRef m_ref;
    QVBoxLayout* m_rows = nullptr;
    QScrollArea* m_scroll = nullptr;
    std::vector<Bird> m_shown;
    std::uint64_t m_rereads = 0;
    std::shared_ptr<RowPager> m_pager;
    bool m_more = false;
};

// "Flock event history" and a bird's "Event history": the shared history list of their events.
Page* flockEventHistoryScreen(const QString& flockId, ProviderContainer* container);
Page* birdEventHistoryScreen(const Bird& bird, ProviderContainer* container);

// One egg log's card, with Edit and Delete (the flock page's recent list uses it too).
QFrame* eggLogRow(QWidget* context, ConsumerRef& ref, const EggLog& log, QWidget* parent);
// Asks, then deletes; a failed delete says so and the row stays.
void deleteFlockEventAsked(QWidget* context, ConsumerRef& ref, const FlockEvent& event);
void deleteBirdEventAsked(QWidget* context, ConsumerRef& ref, const BirdEvent& event);
// "Fed on Mar 5, 2026", the delete question of a flock and a bird event.
QString flockEventDeleteText(const FlockEvent& event);
QString birdEventDeleteText(const BirdEvent& event);

} // namespace vd
