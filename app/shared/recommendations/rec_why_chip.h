#pragma once

#include "data/services/recommendation/public/recommendation_engine.h"

#include <QToolButton>

namespace vd {

// One reason behind a recommendation as a compact chip ("≈ " before an estimate); a click tells
// where the reason comes from.
class RecWhyChip : public QToolButton {
    Q_OBJECT
public:
    explicit RecWhyChip(RecSignal signal, QWidget* parent = nullptr);

    const RecSignal& recSignal() const { return m_signal; }
    // The provenance dialog: the source and field, or "Estimate" and how; "View source" for an
    // http or https link only. Returns when it is closed.
    static void showProvenance(QWidget* parent, const RecSignal& signal);

private:
    RecSignal m_signal;
};

} // namespace vd
