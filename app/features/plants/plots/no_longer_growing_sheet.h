#pragma once

#include "features/plants/plots/plot_presenter.h"

#include <QWidget>

class QVBoxLayout;

namespace vd {

// "Reset plot to empty": one reason, then which of the plot's active plantings it applies to.
class NoLongerGrowingSheet : public QWidget {
    Q_OBJECT
public:
    enum class Step { category, reason, checklist };

    explicit NoLongerGrowingSheet(std::vector<NoLongerGrowingOption> options, QWidget* parent = nullptr);

    Step step() const { return m_step; }

Q_SIGNALS:
    void answered(vd::NoLongerGrowingResult result);

private:
    void showStep();
    void chooseReason(ArchivedReason reason);
    void showReasonList(const std::vector<ArchivedReason>& reasons);

    std::vector<NoLongerGrowingOption> m_options;
    Step m_step = Step::category;
    std::vector<ArchivedReason> m_reasons;
    std::optional<ArchivedReason> m_reason;
    QStringList m_checked;
    QVBoxLayout* m_column;
};

} // namespace vd
