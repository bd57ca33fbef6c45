#pragma once

#include "data/services/plant_names/public/crop_name_suggestion.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <deque>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class PlantNamesApi;
class ProviderContainer;

// "Resolve plant names": fills in the missing common or Latin names of the crops from the
// iNaturalist taxa search. Every suggestion is reviewed before anything is written; leaving the
// page before applying writes nothing.
class CommonNameGeneratorScreen : public Page {
    Q_OBJECT
public:
    enum class Phase { idle, scanning, lookingUp, review, done };

    explicit CommonNameGeneratorScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    Phase phase() const { return m_phase; }
    const std::vector<CropNameSuggestion>& rows() const { return m_rows; }
    int appliedCount() const;

private:
    void setPhase(Phase phase);
    void run();
    void lookUpNext();
    void showReview();
    void apply();
    void showMessage(const QString& text);

    ConsumerRef m_ref;
    std::shared_ptr<PlantNamesApi> m_names;
    Phase m_phase = Phase::idle;
    std::vector<CropNameSuggestion> m_rows;
    std::deque<std::size_t> m_queue;
    int m_finished = 0;
    int m_inFlight = 0;
    bool m_applying = false;
    int m_applied = 0;

    QStackedWidget* m_stack = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    QWidget* m_review = nullptr;
    QLabel* m_reviewSummary = nullptr;
    QVBoxLayout* m_reviewList = nullptr;
    QPushButton* m_applyButton = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_doneText = nullptr;
};

} // namespace vd
