/*
 * Takes a native plant into the catalogue in steps: ask what to do, read all crops, ask about a
 * plausible duplicate, write, then report or open the next page. The dialogs return their answers
 * directly, while the crop list and the write answer through callbacks. The view can disappear in
 * between, so it is checked again after each dialog. A failed read or write ends in a snack bar.
 */
#include "features/plants/catalogue/native_add_flow.h"

#include "data/services/natives/public/natives_api.h"
#include "data/services/plants/public/catalogue_matches.h"
#include "data/services/plants/public/plants_api.h"
#include "features/plants/add_plant_screen.h"
#include "features/plants/catalogue/dialog_dedupe_presenter.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/in_window_dialog.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/provider_container.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

// Blocks in exec() until the dialog closes. The result stays empty if it closes without a button,
// which the caller treats like cancel.
std::optional<NativeAddChoice> askNativeAdd(QWidget* parent, const FloraNativePlant& plant) {
    const auto& t = AppLocalizations::ofOrTemplate();
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("nativeAddDialog"));
    dialog.setMaximumWidth(560);
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l);
    column->setSpacing(spacing::l);
    auto* title =
        styledLabel(t.plantsCatalogueAddNameAsk(plant.commonName), TypeRole::headlineSmall, &dialog);
    title->setWordWrap(true);
    column->addWidget(title);
    QString body = t.plantsCatalogueCatalogMasterListPlants();
    if (plant.scientificName)
        body += t.plantsCatalogueLatinLine(*plant.scientificName);
    auto* text = styledLabel(body, TypeRole::bodyMedium, &dialog, activeColorScheme().onSurfaceVariant);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    std::optional<NativeAddChoice> answer;
    // Each button, cancel included, closes with accept(), so the choice travels in `answer` and
    // not in the dialog's result code. `choice` is captured by value because this parameter is
    // gone by the time of the click; `answer` and `dialog` outlive exec().
    auto add = [&](QPushButton* button, const char* name, NativeAddChoice choice) {
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&answer, &dialog, choice] {
            answer = choice;
            dialog.accept();
        });
    };
    add(textButton(t.plantsCancel(), &dialog), "nativeAddCancel", NativeAddChoice::cancel);
    add(textButton(t.plantsCatalogueJustCatalog(), &dialog), "nativeAddCatalogOnly",
        NativeAddChoice::catalogOnly);
    add(filledButton(t.plantsCatalogueAddAndPlant(), &dialog), "nativeAddAndPlant",
        NativeAddChoice::addAndPlant);
    column->addLayout(buttons);
    dialog.exec();
    return answer;
}

namespace {

// `existing` is the id of the crop the user agreed to reuse, or empty when no crop was chosen.
void storeNative(QWidget* context, ProviderContainer& container, const FloraNativePlant& plant,
                 NativeAddChoice choice, const std::optional<QString>& existing) {
    // Holds its own copy of the name, as it can run after `plant` has gone. It serves both an
    // answer that is not ok and a Failure.
    const auto failed = [name = plant.commonName] {
        showSnackBarNow(SnackBarMessenger::root(),
                        AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotAddName(name));
    };
    whenAnswered(
        context, container.read(faceProvider<NativesApi>())->addToCatalogue(plant, existing),
        [context, &container, choice, failed](const NativeAdded& added) {
            if (!added.ok())
                return failed();
            if (choice == NativeAddChoice::catalogOnly) {
                // Named after the crop the plant went into: the user may have chosen one already there.
                showSnackBarNow(
                    SnackBarMessenger::root(),
                    AppLocalizations::ofOrTemplate().plantsCatalogueAddedToCatalog(added.cropName));
                return;
            }
            // The page opens only when the answer carries a crop to start it with.
            if (added.crop)
                pushPage(context, new AddPlantScreen({.initialPlotIds = {},
                                                      .initialCrop = added.crop,
                                                      .initialVariety = std::nullopt,
                                                      .fromNativeSuggestion = true},
                                                     &container));
        },
        [failed](const Failure&) { failed(); });
}

} // namespace

void addNativeToCatalogFlow(QWidget* context, ProviderContainer& container, const FloraNativePlant& plant) {
    // The dialog runs an event loop in which the view can be destroyed; the QPointer then turns
    // null and the flow stops.
    QPointer<QWidget> view(context);
    const auto choice = askNativeAdd(context->window(), plant);
    if (!choice || *choice == NativeAddChoice::cancel || !view)
        return;
    // The plant and the choice are copied into the callback because the caller's reference need
    // not last until the answer. The container is held by reference and must outlive it.
    whenAnswered(
        context, container.read(faceProvider<PlantsApi>())->allCrops(),
        [context, &container, plant, choice = *choice](const std::vector<Crop>& crops) {
            QPointer<QWidget> view(context);
            std::optional<QString> existing;
            if (const auto match = findPlausibleCropMatch(crops, plant.commonName)) {
                DialogDedupePresenter presenter(view);
                const auto useExisting = presenter.askCrop(plant.commonName, *match);
                // An empty answer means dismissed or view gone, and nothing is written. False goes
                // on with no existing id; true passes on the id of the match.
                if (!useExisting || !view)
                    return;
                if (*useExisting)
                    existing = match->id;
            }
            storeNative(context, container, plant, choice, existing);
        },
        [](const Failure&) {
            showSnackBarNow(SnackBarMessenger::root(),
                            AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotReadCatalog());
        });
}

} // namespace vd
