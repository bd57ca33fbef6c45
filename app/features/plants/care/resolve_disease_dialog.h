#pragma once

#include "data/enums.h"
#include "shared/in_window_dialog.h"

#include <QString>
#include <optional>

class QButtonGroup;
class QLineEdit;

namespace vd {

// "How was it resolved?": the six ways a disease ends, the preselected one ticked, and what
// worked (optional).
class ResolveDiseaseDialog : public InWindowDialog {
    Q_OBJECT
public:
    ResolveDiseaseDialog(DiseaseResolutionMethod preselected, QWidget* parent);

    DiseaseResolutionMethod method() const;
    QString notes() const;

    // The chip of a resolved disease ("Self-healed", "Cultural", …).
    static QString chipLabel(DiseaseResolutionMethod method);

private:
    QButtonGroup* m_methods;
    QLineEdit* m_notes;
};

} // namespace vd
