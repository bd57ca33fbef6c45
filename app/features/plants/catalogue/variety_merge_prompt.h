#pragma once

#include "data/services/catalogue/public/variety_merge_group.h"

#include <QHash>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace vd {

class CatalogueApi;

// Group key to the id of the variety to keep, for the ticked groups only.
using VarietyMergeDecision = std::map<QString, QString>;

// "Duplicate varieties": one card per group, each ticked at first with a survivor to keep. From
// five groups on each card is a collapsible row; which rows are open, the ticks and the survivors
// outlast a new list of groups.
class VarietyMergeSheet : public QWidget {
    Q_OBJECT
public:
    explicit VarietyMergeSheet(std::vector<VarietyMergeGroup> groups, QWidget* parent = nullptr);
    // Shows another list; choices made for groups still in it are kept.
    void setGroups(std::vector<VarietyMergeGroup> groups);
    VarietyMergeDecision decision() const;
    int tickedCount() const;
    void setTicked(const QString& key, bool ticked);
    void setSurvivor(const QString& key, const QString& varietyId);
    bool isOpen(const QString& key) const;
    void setOpen(const QString& key, bool open);

Q_SIGNALS:
    void notNow();
    void confirmed();

private:
    QWidget* buildCard(const VarietyMergeGroup& group, bool collapsible);
    QString describe(const VarietyMergeGroup& group, const Variety& variety) const;
    QString survivorLine(const VarietyMergeGroup& group, const QString& survivorId) const;
    void showState();

    std::vector<VarietyMergeGroup> m_groups;
    QHash<QString, bool> m_merge;
    QHash<QString, QString> m_survivor;
    // Open rows by storage key ("variety-merge-" and the group key).
    QHash<QString, bool> m_open;
    std::vector<std::function<void()>> m_refreshers;
    QVBoxLayout* m_cards = nullptr;
    QPushButton* m_confirm = nullptr;
};

// Shows the sheet and waits; none for "Not now" or a dismissal.
std::optional<VarietyMergeDecision> showVarietyMergeSheet(QWidget* parent,
                                                          std::vector<VarietyMergeGroup> groups);

// Once per run: offers the user's duplicate varieties for merging, applies the answer and says
// how many were merged. Groups left unticked are remembered and not offered again.
void maybeShowVarietyMergePrompt(QWidget* context, std::shared_ptr<CatalogueApi> catalogue);
// Lets the prompt run again (a test's second start-up).
void resetVarietyMergePromptForTesting();

} // namespace vd
