#pragma once

#include "features/plants/plots/plot_presenter.h"

#include <QWidget>
#include <map>

class QLineEdit;
class QPushButton;

namespace vd {

// "Confirm what you planted": tick what went in and correct the counts. A count below 1 is
// refused in the sheet (the button says why) rather than stored.
class ConfirmPlantedSheet : public QWidget {
    Q_OBJECT
public:
    explicit ConfirmPlantedSheet(std::vector<ConfirmPlantedOption> options, QWidget* parent = nullptr);

    // None while a ticked count is below 1.
    std::optional<std::vector<ConfirmPlantedResult>> results() const;

Q_SIGNALS:
    void answered(std::vector<vd::ConfirmPlantedResult> results);

private:
    void showButton();

    std::vector<ConfirmPlantedOption> m_options;
    QStringList m_checked;
    std::map<QString, QLineEdit*> m_counts;
    QPushButton* m_confirm;
    QWidget* m_error;
};

} // namespace vd
