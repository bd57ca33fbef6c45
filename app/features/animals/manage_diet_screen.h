#pragma once

#include "data/services/animals/public/feed_domain.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class ChoiceDropDown;
class ProviderContainer;

// The feed of many animals at once: the flock's active birds, or the active animals of one kind
// that the livestock list shows. Tick rows, pick a feed, Apply; repeat; SAVE logs each changed
// row's feed and, where the feed points to one programme of its kind, stores that plan. A failed
// load or save says so; a failed save keeps the screen and its choices.
class ManageDietScreen : public Page {
    Q_OBJECT
public:
    // `flockId` for birds, `kind` (with the active place) for livestock.
    ManageDietScreen(FeedDomain domain, QString flockId, LivestockKind kind,
                     ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    const std::vector<DietAnimal>& animals() const { return m_animals; }

private:
    void load();
    void showRows();
    void sync();
    void apply();
    void save();
    QString rowLabel(const DietAnimal& row) const;
    QString feedLabel(const std::optional<QString>& feed) const;
    std::optional<QString> shownFeed(const DietAnimal& row) const;
    QString summary() const;

    FeedDomain m_domain;
    QString m_flockId;
    LivestockKind m_kind;
    ConsumerRef m_ref;
    std::vector<DietAnimal> m_animals;
    QHash<QString, QString> m_pending;
    QSet<QString> m_selected;
    bool m_saving = false;
    QPushButton* m_save = nullptr;
    QStackedWidget* m_states = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_error = nullptr;
    ChoiceDropDown* m_feed = nullptr;
    QPushButton* m_apply = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

} // namespace vd
