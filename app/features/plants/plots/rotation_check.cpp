#include "features/plants/plots/rotation_check.h"

#include "data/services/plots/public/plots_api.h"
#include "features/plants/plots/plot_presenter.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/failure_reason.h"
#include "shared/snack_bar.h"

#include <QPointer>
#include <QWidget>

namespace vd {

void confirmRotationAssignment(QWidget* context, const PlotsApi& plots,
                               const std::optional<RotationFamily>& family, const QStringList& plotIds,
                               std::function<void(bool assign)> answer) {
    whenAnswered(
        context, plots.rotationConflicts(family, plotIds),
        [context, answer](const std::vector<RotationConflict>& conflicts) {
            QPointer<QWidget> alive(context);
            for (const auto& conflict : conflicts) {
                const bool assign = PlotPresenter::current().confirm(
                    context, conflict.title(), conflict.text(),
                    AppLocalizations::ofOrTemplate().plantsAssignAnyway(), false);
                // Nobody left to ask: nothing is assigned.
                if (!alive)
                    return;
                if (!assign)
                    return answer(false);
            }
            answer(true);
        },
        [answer](const Failure& failure) {
            showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure));
            answer(false);
        });
}

} // namespace vd
