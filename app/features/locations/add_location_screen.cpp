/*
 * Leads the user through four stacked pages and sends one request to PlacesApi at the end.
 * PlaceFinder reports a place to placeFound(), which keeps it in m_resolved and copies it into the
 * wizard state that the irrigation and outline pages share through the container. Name and kind
 * stay in this screen, while outline, watering and soil come back from the wizard state. create()
 * joins both sources, and showCreated() refreshes the providers before it returns to the root
 * page. m_busy and m_createdId keep repeated presses from adding a second place.
 */
#include "features/locations/add_location_screen.h"

#include "data/api/profile_types.h"
#include "data/services/locations/public/places_api.h"
#include "data/services/properties/public/property_naming.h"
#include "l10n/app_localizations.h"
#include "shared/address_lookup_form.h"
#include "shared/answered.h"
#include "shared/busy_overlay.h"
#include "shared/dialog_layout.h"
#include "shared/error_box.h"
#include "shared/lookup_failure_text.h"
#include "shared/navigator.h"
#include "shared/outlined_field.h"
#include "shared/place_finder.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/setup/irrigation_step.h"
#include "shared/setup/polygon_step.h"
#include "shared/setup/property_kind_choice.h"
#include "shared/setup/wizard_controller.h"
#include "shared/snack_bar.h"
#include "shared/style_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {

// Folds missing and blank text into nullopt, so callers can chain fallbacks with value_or(): "  "
// gives nullopt, " Oak " gives "Oak".
std::optional<QString> trimmedText(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

// A scrolling column padded like the wizard's pages.
QScrollArea* scrollingColumn(QWidget* parent, QVBoxLayout*& column) {
    return makeScrollingColumn(parent, column, QMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l),
                               spacing::m);
}

} // namespace

QString AddLocationScreen::addedLabel(const QString& typedName, const ResolvedLocation& location,
                                      PropertyKind kind) {
    // The first usable text wins: typed name, then locality, then the default name of the kind. A
    // typed "  " with locality "Bern" gives "Bern".
    const QString label =
        trimmedText(typedName).value_or(trimmedText(location.locality).value_or(defaultPropertyName(kind)));
    return AppLocalizations::ofOrTemplate().locationsAdded(label);
}

AddLocationScreen::AddLocationScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().locationsAddTitle(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("addLocationScreen"));
    // Every visit starts from the wizard's defaults: nothing of an earlier one leaks in.
    m_container->invalidate(wizardControllerProvider);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_progress = new QProgressBar(body);
    m_progress->setObjectName(QStringLiteral("stepProgress"));
    // The bar counts steps from 1, so it is never empty: setStep() shows 1 of 4 on the address
    // page and 4 of 4 on the outline.
    m_progress->setRange(0, kStepCount);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    setStyleRole(m_progress, StyleRole::thin); // drawn by the theme
    layout->addWidget(m_progress);

    // Like the wizard, the content is a centred column at most 720 px wide.
    auto* centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    m_steps = new QStackedWidget(body);
    m_steps->setMaximumWidth(720);
    centred->addWidget(m_steps, 1);
    layout->addLayout(centred, 1);

    ProviderContainer& c = *m_container;
    // The pages must be added in the order of the Step enum, because setStep() uses the enum value
    // as the stack index.
    m_steps->addWidget(buildAddressStep());
    m_steps->addWidget(buildDetailsStep());
    // The first callback goes forward, the second back. The outline page below follows the same
    // order, with create() as its way forward.
    m_steps->addWidget(
        new IrrigationStep({[this] { setStep(outline); }, [this] { setStep(details); }}, c, m_steps));
    m_outline = new PolygonStep({[this] { create(); }, [this] { setStep(irrigation); }}, c, m_steps);
    m_steps->addWidget(m_outline);
    m_overlay = new BusyOverlay(m_outline);
    setBody(body);
    // Comes last because setStep() needs the progress bar and the filled stack.
    setStep(address);
}

AddLocationScreen::~AddLocationScreen() = default;

// Wires the form, the finder and the Next button together. A request disables Next, the end of the
// search enables it again, a found place shows it and a lost place hides it. The handlers read
// m_addressNext when a signal arrives, so it may be created after the connections.
QWidget* AddLocationScreen::buildAddressStep() {
    QVBoxLayout* column = nullptr;
    auto* scroll = scrollingColumn(m_steps, column);
    scroll->setObjectName(QStringLiteral("addressStep"));
    QWidget* content = column->parentWidget();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    column->addWidget(plainTextLabel(t.locationsAddPrompt(), TypeRole::bodyLarge,
                                     activeColorScheme().onSurfaceVariant, content));
    m_form = new AddressLookupForm(content);
    column->addWidget(m_form);
    m_finder = new PlaceFinder(m_form, t.placeSubjectThatLocation());
    connect(m_finder, &PlaceFinder::found, this, &AddLocationScreen::placeFound);
    // A place from an earlier search may still be held here; disabling Next keeps the user from
    // going on with it while a new search runs.
    connect(m_form, &AddressLookupForm::lookUpRequested, this, [this] { m_addressNext->setEnabled(false); });
    connect(m_form, &AddressLookupForm::positionRequested, this,
            [this] { m_addressNext->setEnabled(false); });
    connect(m_finder, &PlaceFinder::ended, this, [this] { m_addressNext->setEnabled(true); });
    connect(m_finder, &PlaceFinder::lost, this, [this] {
        // The place is held twice, here and in the wizard state, and both copies must go together.
        // With m_resolved empty, neither the Next handler nor create() goes on.
        m_resolved.reset();
        m_addressNext->hide();
        if (m_container)
            m_container->notifier(wizardControllerProvider).clearLocation();
    });
    m_addressNext = dialogButton(t.locationsNext(), "filled", "addressNextButton", content);
    m_addressNext->hide();
    connect(m_addressNext, &QPushButton::clicked, this, [this] {
        // Checks the state itself and does not rely on the button being hidden or disabled at the
        // right moment.
        if (m_resolved && !m_form->isBusy())
            setStep(details);
    });
    column->addWidget(m_addressNext, 0, Qt::AlignRight);
    column->addStretch(1);
    return scroll;
}

QWidget* AddLocationScreen::buildDetailsStep() {
    auto* page = new QWidget(m_steps);
    page->setObjectName(QStringLiteral("detailsStep"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, spacing::l);
    QVBoxLayout* column = nullptr;
    auto* scroll = scrollingColumn(page, column);
    QWidget* content = column->parentWidget();
    const ColorScheme& s = activeColorScheme();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    column->addWidget(
        plainTextLabel(t.locationsDetailsIntro(), TypeRole::bodySmall, s.onSurfaceVariant, content));
    auto* nameField = new OutlinedField(t.locationsNameLabel(), content);
    nameField->setMaxChars(OutlinedField::kNameMaxChars);
    nameField->setHint(t.locationsNameHint());
    m_name = nameField->edit();
    m_name->setObjectName(QStringLiteral("placeNameField"));
    column->addWidget(nameField);
    column->addSpacing(spacing::s);
    column->addWidget(plainTextLabel(t.locationsKindHeading(), TypeRole::titleMedium, {}, content));
    m_kindChoice = new PropertyKindChoice(content);
    // Until the user picks a kind, m_kind keeps its initial value, garden. create() sends m_kind,
    // not the kind in the wizard state.
    connect(m_kindChoice, &PropertyKindChoice::kindChosen, this,
            [this](PropertyKind kind) { m_kind = kind; });
    column->addWidget(m_kindChoice);
    m_detailsError = new ErrorBox(content);
    column->addWidget(m_detailsError);
    column->addStretch(1);
    outer->addWidget(scroll, 1);

    auto* next = dialogButton(t.locationsNext(), "filled", "detailsNextButton", page);
    next->setMinimumHeight(40);
    connect(next, &QPushButton::clicked, this, [this] {
        // The kind enters the wizard state before the irrigation page is shown, so that page can
        // already find it there.
        m_container->notifier(wizardControllerProvider).setPropertyKind(m_kind);
        setStep(irrigation);
    });
    auto* back = dialogButton(t.locationsBack(), "text", "detailsBackButton", page);
    connect(back, &QPushButton::clicked, this, [this] { setStep(address); });
    // Both buttons sit in the outer layout, below the scroll area, and so stay visible while the
    // fields scroll. Next comes above Back.
    for (QPushButton* b : {next, back}) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(spacing::xl, 0, spacing::xl, 0);
        row->addWidget(b);
        outer->addLayout(row);
    }
    return page;
}

// Only switches the view and checks nothing; conditions for leaving a page belong in the button
// handlers.
void AddLocationScreen::setStep(int step) {
    m_step = step;
    m_progress->setValue(step + 1);
    m_steps->setCurrentIndex(step);
}

void AddLocationScreen::placeFound(const ResolvedLocation& location, bool fromDevice) {
    m_resolved = location;
    // A position from the device comes without a typed address, so the field takes the found one.
    // After a typed search the user's own text stays.
    if (fromDevice)
        m_form->setAddressText(location.displayName);
    // The locality names the place unless the user typed a name.
    if (m_name->text().trimmed().isEmpty() && trimmedText(location.locality))
        m_name->setText(*trimmedText(location.locality));
    m_form->showPlace(location.displayName, location.latitude, location.longitude,
                      location.hardinessZone
                          ? std::optional<QString>(
                                AppLocalizations::ofOrTemplate().placeHardinessZone(*location.hardinessZone))
                          : std::nullopt);
    m_addressNext->show();
    // Must carry the same place as m_resolved: the following pages receive the container, not this
    // screen's copy.
    m_container->notifier(wizardControllerProvider)
        .setLocation(location.displayName, location.countryCode, location.extremeMinTempC,
                     location.hardinessZone, location.latitude, location.longitude);
}

// Keeps the flag that create() tests, the overlay and the outline page in step; change them only
// through here.
void AddLocationScreen::setBusy(bool busy) {
    m_busy = busy;
    m_overlay->setBusy(busy);
    m_outline->setEnabled(!busy);
}

void AddLocationScreen::create() {
    // m_busy stops a second request while one is under way. m_container is a QPointer and turns
    // null if the container is destroyed first.
    if (!m_resolved || m_busy || !m_container)
        return;
    setBusy(true);
    const WizardData& d = m_container->read(wizardControllerProvider);
    // Place, kind and name come from this screen, the rest from the wizard state. The name goes
    // out as typed, without trimming.
    AddLocationRequest request{
        .location = *m_resolved,
        .kind = m_kind,
        .name = m_name->text(),
        .polygon = outlinePairs(d.polygon),
        .irrigationType = d.irrigationType,
        .irrigationMinutesPerRun = d.irrigationMinutesPerRun,
        .irrigationRunsPerWeek = d.irrigationRunsPerWeek,
        .soilType = d.soilType,
    };
    // Once the place exists, a second press only refreshes: it never adds the place twice.
    if (m_createdId)
        return showCreated();
    whenAnswered(
        this, m_container->read(faceProvider<PlacesApi>())->add(request),
        [this](const AddLocationResult& added) {
            // Stored before the refresh starts. If that refresh fails, the next press finds the id
            // and skips add().
            m_createdId = added.propertyId;
            showCreated();
        },
        [this](const Failure& failure) { createFailed(failure); });
}

// Serves both a failed add and a failed refresh. It lifts the busy state so the user can press
// again, and leaves m_createdId as it is.
void AddLocationScreen::createFailed(const Failure& failure) {
    setBusy(false);
    showSnackBarNow(SnackBarMessenger::root(),
                    placeFailureText(failure, AppLocalizations::ofOrTemplate().placeSubjectNewLocation()));
    Q_EMIT createEnded(false);
}

void AddLocationScreen::showCreated() {
    // Built before the refresh and captured by value, so the message does not depend on what the
    // fields hold afterwards.
    const QString label = addedLabel(m_name->text(), *m_resolved, m_kind);
    QPointer<AddLocationScreen> self(this);
    // The continuation takes the QFuture itself and not its value, so it also runs when the
    // refresh has failed. The busy state is not lifted on success, which blocks further presses
    // until the page is popped.
    refreshAfterBulkDataChange(*m_container).then(this, [self, label](QFuture<Unit> refreshed) {
        if (!self)
            return;
        try {
            // The future has already finished, so this does not block; it rethrows a stored
            // exception, which then ends in createFailed().
            refreshed.waitForFinished();
        } catch (...) {
            return self->createFailed(failureOf(std::current_exception()));
        }
        showSnackBarNow(SnackBarMessenger::root(), label);
        Q_EMIT self->createEnded(true);
        // Back on the home screen, which now shows the new place.
        if (Navigator* navigator = self->navigator())
            navigator->popToRoot();
    });
}

} // namespace vd
