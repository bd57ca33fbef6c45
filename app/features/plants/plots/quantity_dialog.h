#pragma once

#include "features/plants/plots/plot_presenter.h"
#include "shared/in_window_dialog.h"

class QLineEdit;

namespace vd {

// "Add <name>": how many plants (and, when asked, a variety name). Save reads the count, 1 when
// it is unreadable or below 1.
class QuantityDialog : public InWindowDialog {
    Q_OBJECT
public:
    QuantityDialog(bool askVariety, std::int64_t initial, const QString& name, QWidget* parent);

    QuantityAnswer answer() const;
    void step(int delta);

private:
    QLineEdit* m_variety = nullptr;
    QLineEdit* m_count;
};

} // namespace vd
