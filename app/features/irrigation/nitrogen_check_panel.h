#pragma once

#include "data/enums.h"
#include "data/services/irrigation/public/nitrogen_delivery_check.h"

#include <QFrame>
#include <optional>

class QLabel;

namespace vd {

// Under the coverage field: the verdict of the nitrogen delivery check in a rounded, bordered
// panel tinted in the verdict's colour; absent while there is no verdict.
class NitrogenCheckPanel : public QFrame {
    Q_OBJECT
public:
    NitrogenCheckPanel(Units units, QWidget* parent = nullptr);

    void showResult(const std::optional<NCheckResult>& result);
    std::optional<NCheckAssessment> assessment() const { return m_assessment; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor tone() const;

    std::optional<NCheckAssessment> m_assessment;
    QLabel* m_icon;
    QLabel* m_headline;
    QLabel* m_detail;
};

} // namespace vd
