#pragma once

#include "data/services/drought/public/drought_level.h"
#include "shared/rounded_box.h"

class QLabel;

namespace vd {

// The drought level of the irrigation advice: code, label and the uplift the advice applied.
class DroughtPill : public RoundedBox {
    Q_OBJECT
public:
    explicit DroughtPill(QWidget* parent = nullptr);
    // Without advice to apply it to (no irrigation zone) the level shows without the uplift.
    void setLevel(DroughtLevel level, bool upliftApplied = true);

    // "D2 · Severe drought  ·  +15% applied" ("None · No drought" without an uplift).
    static QString text(DroughtLevel level, bool upliftApplied = true);
    static QColor fill(DroughtLevel level);
    // The text colour on the light or the dark theme.
    static QColor textColor(DroughtLevel level, bool dark);

private:
    QLabel* m_icon;
    QLabel* m_text;
};

} // namespace vd
