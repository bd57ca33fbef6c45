#pragma once

#include "data/services/compost/public/compost_rules.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QTimeZone>
#include <optional>
#include <vector>

class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace vd {

class FlowLayout;

// One bin: its method, state and freshness, one-tap logs of the work done, its timeline, and the
// menu that moves it on or deletes it. A failed write says so and changes nothing on screen.
class CompostDetailScreen : public Page {
    Q_OBJECT
public:
    explicit CompostDetailScreen(QString binId, ProviderContainer* container = nullptr,
                                 QWidget* parent = nullptr);

    const QString& binId() const { return m_binId; }
    // "loading" while the bin is not known, else "bin" (tests).
    QString state() const { return m_state; }
    // Logs the work now (a temperature asks for its reading first).
    void logWork(CompostQuickLog work);
    // Runs a menu choice (delete asks first).
    QCoro::Task<> choose(CompostMenuChoice choice);
    // The menu's entries for the bin as it is now (tests).
    std::vector<CompostMenuChoice> menuChoices() const;

private:
    void showBin();
    void showEvents();
    void rebuildQuickLogs();
    void logTemperature();
    void store(CompostQuickLog work, std::optional<double> tempF);
    void openMenu();

    QString m_binId;
    ConsumerRef m_ref;
    QString m_state;
    std::optional<CompostBin> m_bin;
    std::optional<std::vector<CompostEvent>> m_events;
    QString m_eventsError;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    std::optional<Units> m_units;
    bool m_busy = false;

    QStackedWidget* m_states = nullptr;
    QToolButton* m_menu = nullptr;
    QLabel* m_summaryTitle = nullptr;
    QLabel* m_started = nullptr;
    QWidget* m_freshness = nullptr;
    FlowLayout* m_freshnessRow = nullptr;
    QLabel* m_notes = nullptr;
    QWidget* m_quick = nullptr;
    FlowLayout* m_quickRow = nullptr;
    QVBoxLayout* m_timeline = nullptr;
    QWidget* m_timelineBox = nullptr;
};

} // namespace vd
