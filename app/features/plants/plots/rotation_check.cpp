#include "features/plants/plots/rotation_check.h"

#include "data/services/plots/rotation_conflicts.h"
#include "features/plants/plots/plot_presenter.h"

#include <QPointer>
#include <QWidget>

namespace vd {

bool confirmRotationAssignment(QWidget* context, GardenDatabase& db,
                               const std::optional<RotationFamily>& family, const QStringList& plotIds) {
    QPointer<QWidget> alive(context);
    for (const auto& conflict : rotationConflicts(db, family, plotIds)) {
        // Nobody left to ask: nothing is assigned.
        if (!alive)
            return false;
        if (!PlotPresenter::current().confirm(context, conflict.title(), conflict.text(),
                                              QStringLiteral("Assign anyway"), false))
            return false;
    }
    return !context || alive;
}

} // namespace vd
