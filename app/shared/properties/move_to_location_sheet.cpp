/*
 * Carries a move from the choice of a place to the message about it. showMoveToLocationSheet()
 * waits for the active places, offers those other than the current one and hands the chosen one to
 * runMove(), which performs the move, refreshes the providers and reports. One shared promise goes
 * through all the steps and is completed by whichever ending comes first. The widget and the
 * container are held in QPointers, as either can be destroyed while a step is pending.
 */
#include "shared/properties/move_to_location_sheet.h"

#include "data/services/properties/public/property_naming.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/properties/loaded_value.h"
#include "shared/properties/property_choice_sheet.h"
#include "shared/providers/app_providers.h"
#include "shared/snack_bar.h"

#include <QPromise>

namespace vd {

namespace {
using Promise = std::shared_ptr<QPromise<Unit>>;

void finish(const Promise& promise) {
    finishOnce(*promise);
}

// Why a move that ran without an error still did not happen; empty when it did.
QString refusal(PropertyMoveOutcome outcome) {
    switch (outcome) {
    case PropertyMoveOutcome::destinationMissing:
    case PropertyMoveOutcome::destinationArchived:
        return AppLocalizations::ofOrTemplate().moveDestinationGone();
    case PropertyMoveOutcome::recordMissing:
        return AppLocalizations::ofOrTemplate().moveItemGone();
    // A place that already holds the item counts as success, so the user still reads that it moved
    // there.
    case PropertyMoveOutcome::moved:
    case PropertyMoveOutcome::alreadyThere:
        break;
    }
    return {};
}

void runMove(QWidget* context, ProviderContainer& container, const QString& targetId, const QString& name,
             MoveAction move, const Promise& promise) {
    QPointer<QWidget> guard(context);
    QPointer<ProviderContainer> owner(&container);
    // The message needs a living widget and a text, but the promise is finished in either case.
    auto report = [guard, promise](const QString& text) {
        if (guard && !text.isEmpty())
            showSnackBarNow(SnackBarMessenger::root(), text);
        finish(promise);
    };
    whenAnswered(context, move(targetId), [owner, name, report](const Result<PropertyMoveOutcome>& done) {
        if (!done.ok())
            return report(AppLocalizations::ofOrTemplate().moveFailed(done.failure().errorText));
        if (const QString refused = refusal(done.value()); !refused.isEmpty())
            return report(AppLocalizations::ofOrTemplate().moveFailed(refused));
        // The move itself is done by now, but without the container there is nothing to refresh,
        // so it ends without a message.
        if (!owner)
            return report(QString());
        // The continuation takes the future, not its value, so that it also runs after a failed
        // refresh and failureOf() can read the exception. With a value parameter it would be
        // skipped and report() would not be called.
        refreshAfterBulkDataChange(*owner).then(owner.data(), [name, report](QFuture<Unit> refreshed) {
            const QString error = failureOf(refreshed);
            report(error.isEmpty() ? AppLocalizations::ofOrTemplate().movedTo(name)
                                   : AppLocalizations::ofOrTemplate().moveFailed(error));
        });
    });
}
} // namespace

QFuture<Unit> showMoveToLocationSheet(QWidget* context, ProviderContainer& container,
                                      const std::optional<QString>& currentPropertyId,
                                      const QString& itemLabel, MoveAction move) {
    auto promise = std::make_shared<QPromise<Unit>>();
    // Started, and its future taken, before whenLoaded(), which calls back at once when the places
    // are already loaded.
    promise->start();
    QFuture<Unit> future = promise->future();
    QPointer<ProviderContainer> owner(&container);
    whenLoaded<std::vector<Property>>(
        container, activePropertiesProvider, context,
        [context, owner, promise, currentPropertyId, itemLabel, move](const std::vector<Property>& places) {
            std::vector<PropertyChoice> choices;
            for (const Property& p : places)
                if (!currentPropertyId || p.id != *currentPropertyId)
                    choices.push_back({p.id, propertyDisplayName(p, places), p.addressText,
                                       QStringLiteral("place"), false});
            if (choices.empty() || !owner)
                return finish(promise);
            QPointer<QWidget> guard(context);
            const auto texts = &AppLocalizations::ofOrTemplate();
            const auto chosen = choosePropertyInSheet(context, texts->moveSheetTitle(itemLabel),
                                                      texts->moveSheetNote(), choices);
            // The sheet ran its own event loop, in which the screen or the container may have been
            // destroyed, so both are checked again.
            if (!guard || !owner || !chosen)
                return finish(promise);
            // The id comes from one of `choices`, so the search finds it and `it` can be
            // dereferenced.
            const auto it = std::find_if(choices.begin(), choices.end(),
                                         [&](const PropertyChoice& c) { return c.id == *chosen; });
            runMove(context, *owner, *chosen, it->name, move, promise);
        },
        [promise](std::exception_ptr) { finish(promise); });
    // Completes the future when the screen goes away during the load or the move, whose callbacks
    // may then not come. The lambda's copy keeps the promise alive until that point.
    if (context)
        QObject::connect(context, &QObject::destroyed, [promise] { finish(promise); });
    return future;
}

} // namespace vd
