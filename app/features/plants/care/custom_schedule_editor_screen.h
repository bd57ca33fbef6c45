#pragma once

#include "data/services/fertilizer/public/custom_feeding_stage.h"
#include "data/services/fertilizer/public/feeding_archetype.h"
#include "data/services/fertilizer/public/fertilizer_api.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <vector>

class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vd {

class ErrorBox;

// A crop's own feeding schedule, edited stage by stage: name, when (weeks after planting, or the
// month for a perennial), emphasis, product and notes. Opens on the stored schedule or a copy of
// the built-in programme; Save stores it and closes, leaving discards the edits.
class CustomScheduleEditorScreen : public Page {
    Q_OBJECT
public:
    CustomScheduleEditorScreen(QString cropId, FeedingArchetype archetype,
                               ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isPerennial() const { return m_isPerennial; }
    const std::vector<CustomFeedingStage>& stages() const { return m_stages; }

    // The week typed: a whole number, else 0.
    static int weeksFromText(const QString& text);
    // The stage as saved: label, grade and guidance trimmed.
    static CustomFeedingStage trimmed(const CustomFeedingStage& stage);

private:
    void load();
    void showLoaded(const std::optional<CustomSchedule>& stored);
    void rebuild();
    QWidget* stageCard(int index);
    void addStage();
    void removeStage(int index);
    void save();
    void resetToDefault();

    QString m_cropId;
    FeedingArchetype m_archetype;
    ConsumerRef m_ref;
    bool m_isPerennial;
    bool m_loading = true;
    bool m_saving = false;
    std::vector<CustomFeedingStage> m_stages;
    QToolButton* m_reset;
    QPushButton* m_save;
    QWidget* m_loadingView;
    ErrorBox* m_loadError;
    QPushButton* m_retry;
    QWidget* m_editor;
    QVBoxLayout* m_cards;
};

} // namespace vd
