/*
 * Moves the household to a new place in three steps: find the address, choose what comes along,
 * confirm. The steps are pages of one stack, and they share m_resolved (the new place), m_options
 * (what can be moved) and m_selection (what is ticked). toCarryStep loads the options and fills
 * the second step, the checkboxes there write into m_selection, and refreshConfirm turns all three
 * into the summary. execute then runs the move as a coroutine that suspends several times, so it
 * must check after each wait that the screen still exists. m_busy keeps a second load or move from
 * starting meanwhile.
 */
#include "features/locations/relocation_screen.h"

#include "data/errors.h"
#include "data/services/locations/public/places_api.h"
#include "l10n/app_localizations.h"
#include "shared/address_lookup_form.h"
#include "shared/answered.h"
#include "shared/confirm_async.h"
#include "shared/dialog_layout.h"
#include "shared/error_box.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/lookup_failure_text.h"
#include "shared/navigator.h"
#include "shared/place_finder.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/rounded_box.h"
#include "shared/scrolling_column.h"
#include "shared/snack_bar.h"
#include "shared/style_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QCheckBox>
#include <QCoro/QCoroFuture>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {

// Returns the scroll area and hands the inner layout back through column. Callers get the content
// widget from column->parentWidget() and must parent their labels and rows to that, not to the
// scroll area.
QScrollArea* relocationColumn(QWidget* parent, QVBoxLayout*& column) {
    return makeScrollingColumn(parent, column, QMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l),
                               spacing::m);
}

// The two buttons under a step: the text one at the start, the filled one at the end.
QHBoxLayout* relocationButtonRow(QPushButton* back, QWidget* forward) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(spacing::xl, 0, spacing::xl, 0);
    // Either button may be null. The stretch between them is added regardless, so a lone forward
    // button still sits at the end of the row.
    if (back)
        row->addWidget(back);
    row->addStretch(1);
    if (forward)
        row->addWidget(forward);
    return row;
}

// A checkbox with a secondary line under it; the icon, when given, leads.
QWidget* relocationCheckRow(const QString& title, const QString& subtitle, const QString& icon, bool checked,
                            const QString& objectName, QWidget* parent, std::function<void(bool)> toggled) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::s);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    auto* box = new QCheckBox(title, row);
    box->setObjectName(objectName);
    // Set before the connection below, so building a row does not call toggled and write the
    // selection back.
    box->setChecked(checked);
    // The row is the context object: once it is deleted in a rebuild, its handler is disconnected
    // with it.
    QObject::connect(box, &QCheckBox::toggled, row, std::move(toggled));
    texts->addWidget(box);
    if (!subtitle.isEmpty()) {
        auto* sub = plainTextLabel(subtitle, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, row);
        sub->setContentsMargins(spacing::xl, 0, 0, 0);
        texts->addWidget(sub);
    }
    layout->addLayout(texts, 1);
    if (!icon.isEmpty())
        layout->addWidget(Icons::label(icon, 20, activeColorScheme().primary, row), 0, Qt::AlignTop);
    return row;
}

// A refused move is reported as having no active place; every other failure is shown with its
// reason.
QString relocationFailureText(const Failure& failure) {
    if (failure.kind == FailureKind::refused)
        return AppLocalizations::ofOrTemplate().relocationNoActivePlace();
    return AppLocalizations::ofOrTemplate().relocationMoveFailed(failureReason(failure));
}

} // namespace

RelocationScreen::RelocationScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().relocationTitle(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("relocationScreen"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_progress = new QProgressBar(body);
    m_progress->setObjectName(QStringLiteral("stepProgress"));
    m_progress->setRange(0, kStepCount);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    setStyleRole(m_progress, StyleRole::thin);
    layout->addWidget(m_progress);

    auto* centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    // Created before the build functions run, because each of them uses m_steps as the parent of
    // its page.
    m_steps = new QStackedWidget(body);
    m_steps->setMaximumWidth(720);
    centred->addWidget(m_steps, 1);
    layout->addLayout(centred, 1);
    // The order matters: setStep uses the step number as the index into this stack, so the pages
    // must be added in the order of the step constants.
    m_steps->addWidget(buildAddressStep());
    m_steps->addWidget(buildCarryStep());
    m_steps->addWidget(buildConfirmStep());
    setBody(body);
    setStep(address);
}

QWidget* RelocationScreen::buildAddressStep() {
    QVBoxLayout* column = nullptr;
    auto* scroll = relocationColumn(m_steps, column);
    scroll->setObjectName(QStringLiteral("addressStep"));
    QWidget* content = column->parentWidget();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    column->addWidget(plainTextLabel(t.relocationPrompt(), TypeRole::bodyLarge,
                                     activeColorScheme().onSurfaceVariant, content));
    m_form = new AddressLookupForm(content);
    column->addWidget(m_form);
    m_finder = new PlaceFinder(m_form, t.placeSubjectThatLocation());
    connect(m_finder, &PlaceFinder::found, this, &RelocationScreen::placeFound);
    // A lookup in progress may replace m_resolved, so Next is blocked until the finder reports its
    // end. The button is created further down, but the handler reads the member only when the
    // signal arrives.
    connect(m_form, &AddressLookupForm::lookUpRequested, this, [this] { m_addressNext->setEnabled(false); });
    connect(m_form, &AddressLookupForm::positionRequested, this,
            [this] { m_addressNext->setEnabled(false); });
    connect(m_finder, &PlaceFinder::ended, this, [this] { m_addressNext->setEnabled(!m_busy); });
    // Next is visible only while there is a place to go on with: placeFound sets the result and
    // shows the button, this handler undoes both.
    connect(m_finder, &PlaceFinder::lost, this, [this] {
        m_resolved.reset();
        m_addressNext->hide();
    });
    m_addressNext = dialogButton(t.locationsNext(), "filled", "addressNextButton", content);
    m_addressNext->hide();
    connect(m_addressNext, &QPushButton::clicked, this, &RelocationScreen::toCarryStep);
    column->addWidget(m_addressNext, 0, Qt::AlignRight);
    column->addStretch(1);
    return scroll;
}

QWidget* RelocationScreen::buildCarryStep() {
    auto* page = new QWidget(m_steps);
    page->setObjectName(QStringLiteral("carryStep"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, spacing::l);
    QVBoxLayout* column = nullptr;
    auto* scroll = relocationColumn(page, column);
    // Kept as members because the list in this step is filled later, when the options have
    // arrived, and is then rebuilt from scratch each time.
    m_carryContent = column->parentWidget();
    m_carryColumn = column;
    outer->addWidget(scroll, 1);
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    auto* back = dialogButton(t.locationsBack(), "text", "carryBackButton", page);
    // Going back only changes the visible page; the place found and the ticks made so far stay in
    // their members.
    connect(back, &QPushButton::clicked, this, [this] { setStep(address); });
    auto* next = dialogButton(t.locationsNext(), "filled", "carryNextButton", page);
    connect(next, &QPushButton::clicked, this, [this] { setStep(confirm); });
    outer->addLayout(relocationButtonRow(back, next));
    return page;
}

// Empties the column and fills it again from m_options and m_selection. The checkboxes hold no
// state of their own worth keeping: every tick is written to m_selection at once, so a rebuilt row
// comes back as the user left it.
void RelocationScreen::rebuildCarryList() {
    while (QLayoutItem* item = m_carryColumn->takeAt(0)) {
        // The layout item does not own its widget, so both are released separately. The widget has
        // to wait for deleteLater, because the in-ground toggle calls this function from its own
        // click and must outlive that signal.
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (!m_options)
        return;
    const RelocationOptions& o = *m_options;
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    QWidget* content = m_carryContent;
    QVBoxLayout* column = m_carryColumn;
    column->addWidget(plainTextLabel(t.relocationLeftBehind(o.propertyName), TypeRole::bodySmall,
                                     s.onSurfaceVariant, content, QStringLiteral("leftBehindLine")));
    // An apiary without hives still gets the row, with a hive count of 0. One tick covers hives
    // and apiaries together.
    if (o.hiveCount > 0 || o.apiaryCount > 0)
        column->addWidget(relocationCheckRow(t.relocationHives(), t.relocationHiveCount(o.hiveCount), {},
                                             m_selection.carryApiaries, QStringLiteral("carryHives"), content,
                                             [this](bool on) { m_selection.carryApiaries = on; }));
    // Whether the row appears depends on the flocks, while the number in it counts birds: 2 flocks
    // with 15 birds in all give one row that says 15.
    if (o.flockCount > 0)
        column->addWidget(relocationCheckRow(t.relocationPoultry(), t.relocationBirdCount(o.birdCount), {},
                                             m_selection.carryFlocks, QStringLiteral("carryPoultry"), content,
                                             [this](bool on) { m_selection.carryFlocks = on; }));
    if (o.livestockCount > 0)
        column->addWidget(relocationCheckRow(t.relocationLivestock(),
                                             t.relocationAnimalCount(o.livestockCount), {},
                                             m_selection.carryLivestock, QStringLiteral("carryLivestock"),
                                             content, [this](bool on) { m_selection.carryLivestock = on; }));
    if (o.fertigationSetupCount > 0)
        column->addWidget(relocationCheckRow(t.relocationEquipment(), {}, {}, m_selection.carryFertigation,
                                             QStringLiteral("carryEquipment"), content,
                                             [this](bool on) { m_selection.carryFertigation = on; }));
    // Each handler copies the plot's id. The loop variable refers into m_options, which is
    // replaced when the options are loaded again.
    for (const MovablePlot& plot : o.movablePlots)
        column->addWidget(relocationCheckRow(plot.name, t.relocationWholePlot(), QStringLiteral("water_drop"),
                                             m_selection.plotIds.contains(plot.id),
                                             QStringLiteral("carryPlot_") + plot.id, content,
                                             [this, id = plot.id](bool on) {
                                                 if (on)
                                                     m_selection.plotIds.insert(id);
                                                 else
                                                     m_selection.plotIds.remove(id);
                                             }));
    // Used for both groups below, so potted and in-ground plantings end up in the same id set, and
    // the move request does not tell them apart by group.
    const auto plantingRow = [this, content](const MovablePlanting& planting) {
        return relocationCheckRow(planting.label, {}, {}, m_selection.plantingIds.contains(planting.id),
                                  QStringLiteral("carryPlanting_") + planting.id, content,
                                  [this, id = planting.id](bool on) {
                                      if (on)
                                          m_selection.plantingIds.insert(id);
                                      else
                                          m_selection.plantingIds.remove(id);
                                  });
    };
    const auto divider = [content] {
        auto* line = new QFrame(content);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        return line;
    };
    // Looks through the list first, so that a group without plantings gets neither a divider nor a
    // heading. Any kind other than inGround counts as potted: one inGround planting and two of
    // other kinds set both flags.
    bool anyPotted = false, anyInGround = false;
    for (const MovablePlanting& planting : o.plantings) {
        anyPotted = anyPotted || planting.kind != MovablePlantingKind::inGround;
        anyInGround = anyInGround || planting.kind == MovablePlantingKind::inGround;
    }
    if (anyPotted) {
        column->addWidget(divider());
        column->addWidget(plainTextLabel(t.relocationPottedHeading(), TypeRole::titleMedium, {}, content));
        for (const MovablePlanting& planting : o.plantings)
            if (planting.kind != MovablePlantingKind::inGround)
                column->addWidget(plantingRow(planting));
    }
    if (anyInGround) {
        column->addWidget(divider());
        auto* toggle = new QPushButton(
            Icons::icon(m_inGroundExpanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more")),
            t.relocationDiggingUp(), content);
        toggle->setObjectName(QStringLiteral("inGroundToggle"));
        setStyleRole(toggle, StyleRole::text);
        // The reversed direction puts the arrow after the text instead of before it. It is flipped
        // relative to the page, so it also holds in right-to-left languages.
        toggle->setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
        // Rebuilding the whole list replaces this button too, which is how it gets the other
        // arrow.
        connect(toggle, &QPushButton::clicked, this, [this] {
            m_inGroundExpanded = !m_inGroundExpanded;
            rebuildCarryList();
        });
        column->addWidget(toggle, 0, Qt::AlignLeading);
        // Folding the group only leaves out its rows. Plantings ticked in it stay in m_selection
        // and are still moved and counted.
        if (m_inGroundExpanded)
            for (const MovablePlanting& planting : o.plantings)
                if (planting.kind == MovablePlantingKind::inGround)
                    column->addWidget(plantingRow(planting));
    }
    column->addWidget(plainTextLabel(t.relocationStaying(o.plotsStayingCount, o.inGroundPlantingCount),
                                     TypeRole::bodySmall, s.onSurfaceVariant, content,
                                     QStringLiteral("stayingLine")));
    column->addStretch(1);
}

// Builds the summary with empty labels. Their texts depend on the options and ticks, so
// refreshConfirm writes them each time this step is entered.
QWidget* RelocationScreen::buildConfirmStep() {
    auto* page = new QWidget(m_steps);
    page->setObjectName(QStringLiteral("confirmStep"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, spacing::l);
    QVBoxLayout* column = nullptr;
    auto* scroll = relocationColumn(page, column);
    QWidget* content = column->parentWidget();
    const ColorScheme& s = activeColorScheme();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();

    // Makes one coloured box with an icon and two lines. The two labels are returned through the
    // reference parameters, which lets each call fill a different pair of members.
    const auto box = [content](const QColor& fill, const QString& icon, QLabel*& title, QLabel*& line,
                               const QString& titleName, const QString& lineName) {
        auto* frame = new RoundedBox(fill, 12, content);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
        row->setSpacing(spacing::m);
        row->addWidget(Icons::label(icon, 24, {}, frame), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(spacing::xs);
        title = plainTextLabel({}, TypeRole::titleMedium, {}, frame, titleName);
        line = plainTextLabel({}, TypeRole::bodySmall, {}, frame, lineName);
        texts->addWidget(title);
        texts->addWidget(line);
        row->addLayout(texts, 1);
        return frame;
    };
    column->addWidget(box(s.surfaceContainerHigh, QStringLiteral("inventory_2"), m_archiveTitle,
                          m_archiveLine, QStringLiteral("archiveTitle"), QStringLiteral("archiveLine")));
    column->addWidget(box(s.primaryContainer, QStringLiteral("eco"), m_newPlace, m_bringing,
                          QStringLiteral("newPlaceName"), QStringLiteral("bringingLine")));
    m_confirmError = new ErrorBox(content);
    m_confirmError->setObjectName(QStringLiteral("confirmError"));
    column->addWidget(m_confirmError);
    column->addStretch(1);
    outer->addWidget(scroll, 1);

    auto* moveHolder = new QWidget(page);
    auto* moveLayout = new QHBoxLayout(moveHolder);
    moveLayout->setContentsMargins(0, 0, 0, 0);
    m_move = dialogButton(t.relocationMove(), "filled", "moveButton", moveHolder);
    m_move->setMinimumHeight(40);
    // The ring is a child of the button and lies in no layout, so setBusy has to position it by
    // hand.
    m_moveSpinner = new ProgressRing(m_move, 18, 2);
    m_moveSpinner->hide();
    moveLayout->addWidget(m_move);
    // execute returns a coroutine task; the lambda starts it and drops the task, and the outcome
    // is reported through moveEnded.
    connect(m_move, &QPushButton::clicked, this, [this] { execute(); });
    m_confirmBack = dialogButton(t.locationsBack(), "text", "confirmBackButton", page);
    connect(m_confirmBack, &QPushButton::clicked, this, [this] { setStep(carry); });
    outer->addLayout(relocationButtonRow(m_confirmBack, moveHolder));
    return page;
}

// Adds up the plantings ticked one by one and those inside ticked plots. With 3 single plantings,
// a ticked plot of 4 and an unticked plot of 6 the result is 3 + 4 = 7.
int RelocationScreen::plantNumber() const {
    if (!m_options)
        return 0;
    int plants = static_cast<int>(m_selection.plantingIds.size());
    for (const MovablePlot& plot : m_options->movablePlots)
        if (m_selection.plotIds.contains(plot.id))
            plants += plot.plantingCount;
    return plants;
}

QString RelocationScreen::bringingLine() const {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    QStringList items;
    if (m_options) {
        const RelocationOptions& o = *m_options;
        // A tick alone is not enough; the count must be above zero too. An apiary without hives
        // can be ticked and moved, yet adds nothing to this line.
        if (m_selection.carryApiaries && o.hiveCount > 0)
            items << t.relocationBringHives(o.hiveCount);
        if (m_selection.carryFlocks && o.birdCount > 0)
            items << t.relocationBringBirds(o.birdCount);
        if (m_selection.carryLivestock && o.livestockCount > 0)
            items << t.relocationBringLivestock(o.livestockCount);
    }
    // Single plantings and those in whole plots appear as one number. With 2 hives, 7 plants and
    // nothing else ticked, the joined text has two parts separated by a comma.
    if (const int plants = plantNumber(); plants > 0)
        items << t.relocationBringPlants(plants);
    return t.relocationBringing(items.join(QStringLiteral(", ")));
}

// Reads the members afresh, because the user can go back, change a tick or the address, and return
// to this step.
void RelocationScreen::refreshConfirm() {
    if (!m_options)
        return;
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    m_archiveTitle->setText(t.relocationArchive(m_options->propertyName));
    m_archiveLine->setText(
        t.relocationReadOnly(m_options->plotsStayingCount, m_options->inGroundPlantingCount));
    m_newPlace->setText(m_resolved ? m_resolved->displayName : QString());
    m_bringing->setText(bringingLine());
}

void RelocationScreen::setStep(int step) {
    m_step = step;
    // Steps count from zero and the bar from one, so the first step already shows one part filled.
    m_progress->setValue(step + 1);
    m_steps->setCurrentIndex(step);
    // The summary is brought up to date on entry; nothing refreshes it while the ticks are being
    // changed.
    if (step == confirm)
        refreshConfirm();
}

void RelocationScreen::setBusy(bool busy) {
    m_busy = busy;
    m_addressNext->setEnabled(!busy && !m_form->isBusy());
    m_form->setBusy(busy);
    m_move->setEnabled(!busy);
    m_confirmBack->setEnabled(!busy);
    // The label is emptied while the ring turns in its place, and put back afterwards.
    m_move->setText(busy ? QString() : AppLocalizations::ofOrTemplate().relocationMove());
    // Half of the space left over on each axis: a button of 100 by 40 puts the corner of the 18
    // pixel ring at 41, 11. It is worked out on each call because the button's size is known only
    // after layout.
    m_moveSpinner->move((m_move->width() - 18) / 2, (m_move->height() - 18) / 2);
    m_moveSpinner->setVisible(busy);
}

void RelocationScreen::placeFound(const ResolvedLocation& location, bool fromDevice) {
    m_resolved = location;
    // Only a device position overwrites the field; an address the user typed is left as typed.
    if (fromDevice)
        m_form->setAddressText(location.displayName);
    m_form->showPlace(location.displayName, location.latitude, location.longitude,
                      location.hardinessZone
                          ? std::optional<QString>(
                                AppLocalizations::ofOrTemplate().placeHardinessZone(*location.hardinessZone))
                          : std::nullopt);
    m_addressNext->show();
}

void RelocationScreen::toCarryStep() {
    // Nothing happens without a found place, during another load, move or lookup, or after the
    // container is gone (the QPointer then reads null).
    if (!m_resolved || m_busy || m_form->isBusy() || !m_container)
        return;
    setBusy(true);
    // Removes the message of an earlier attempt before the new one starts.
    m_form->setError(std::nullopt);
    whenAnswered(
        this, m_container->read(faceProvider<PlacesApi>())->relocationOptions(),
        [this](const RelocationOptions& options) {
            setBusy(false);
            // Added to, never cleared: choices made before a trip back stay.
            for (const MovablePlanting& planting : options.plantings)
                if (planting.preselected)
                    m_selection.plantingIds.insert(planting.id);
            // All movable plots start ticked, whereas plantings do so only when they are marked as
            // preselected.
            for (const MovablePlot& plot : options.movablePlots)
                m_selection.plotIds.insert(plot.id);
            // The order counts: rebuildCarryList reads both m_options and m_selection, so both
            // must be complete before it runs, and the step is shown only once its list is there.
            m_options = options;
            rebuildCarryList();
            setStep(carry);
            Q_EMIT optionsLoaded(true);
        },
        [this](const Failure& failure) {
            setBusy(false);
            // The failure appears in the form, since the page is still on the address step; the
            // found place stays for another try.
            m_form->setError(
                failure.kind == FailureKind::refused
                    ? AppLocalizations::ofOrTemplate().relocationNoActivePlace()
                    : placeFailureText(failure, AppLocalizations::ofOrTemplate().placeSubjectThatLocation()));
            Q_EMIT optionsLoaded(false);
        });
}

// Gathers the request, looks up the season window, moves, asks once more if needed, refreshes the
// app's data and closes. Every ending after the first guard emits moveEnded, except when the
// screen is destroyed during a wait.
QCoro::Task<> RelocationScreen::execute() {
    if (!m_resolved || !m_options || m_busy || !m_container)
        co_return;
    // The screen can be deleted while the coroutine is suspended. After each co_await this pointer
    // is checked before any member is touched; a new wait needs the same check.
    QPointer<RelocationScreen> self(this);
    setBusy(true);
    m_confirmError->setError(std::nullopt);
    // Held in a local shared_ptr, so the service stays alive across the waits even if the screen
    // and its members go.
    const std::shared_ptr<PlacesApi> places = m_container->read(faceProvider<PlacesApi>());
    const AsyncValue<std::optional<UserProfileData>> profile = m_container->read(userProfileProvider);
    RelocationRequest request;
    // The new place takes over the kind from the profile; garden is the fallback when no profile
    // is loaded.
    request.kind = profile.hasValue() && profile.value() ? profile.value()->kind : PropertyKind::garden;
    // Place and selection are copied, so the same request can be sent a second time below without
    // reading the screen again.
    request.location = *m_resolved;
    request.selection = m_selection;
    // The window's look-up is network work: before the move, which runs in one transaction.
    auto windowFuture = places->seasonWindowAt(*m_resolved);
    const Result<std::optional<SeasonWindow>> window = co_await windowFuture;
    if (!self)
        co_return;
    // A failed look-up does not stop the move: the request simply goes out without a window. The
    // closing message mentions it if the result says none was saved.
    if (window)
        request.seasonWindow = window.value();

    auto moveFuture = places->relocate(request);
    Result<RelocationResult> moved = co_await moveFuture;
    if (!self)
        co_return;
    // There are three outcomes here: a failure, an answer that nothing was moved, and a finished
    // move. The middle one is not an error but leads to the question whether to go on without a
    // restore point.
    if (moved && !moved.value().moved) {
        const AppLocalizations& t = AppLocalizations::ofOrTemplate();
        const bool anyway =
            co_await askToConfirm(this, t.relocationRestorePointTitle(), t.relocationRestorePointText(),
                                  t.relocationMoveAnyway(), t.relocationCancel(), "restorePointQuestion");
        if (!self)
            co_return;
        // Declining leaves the confirm step usable and shows no error, because nothing has been
        // moved.
        if (!anyway) {
            setBusy(false);
            Q_EMIT moveEnded(false);
            co_return;
        }
        // The request is otherwise unchanged, so the second attempt moves exactly what the user
        // confirmed.
        request.moveWithoutRestorePoint = true;
        auto againFuture = places->relocate(request);
        moved = co_await againFuture;
        if (!self)
            co_return;
    }
    // Catches a failure of the first attempt as well as of the second.
    if (!moved) {
        setBusy(false);
        m_confirmError->setError(relocationFailureText(moved.failure()));
        Q_EMIT moveEnded(false);
        co_return;
    }
    const RelocationResult result = moved.value();
    // Awaited before the message and the return, so the page stays busy until the refresh is over.
    // On success setBusy(false) is never called, which keeps the move button disabled until the
    // screen closes.
    auto refreshed = refreshAfterBulkDataChange(*m_container);
    co_await refreshed;
    if (!self)
        co_return;
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    // One message built from up to three sentences: the number of plants moved, then a missing
    // season window, then a failure that came after the move. The last two do not undo the move,
    // so moveEnded still reports true.
    QStringList said{t.relocationMoved(result.plantsMoved)};
    if (!result.seasonWindowSaved)
        said << t.relocationNoSeasonWindow();
    if (result.afterMoveFailure)
        said << t.relocationAfterMoveFailed(*result.afterMoveFailure);
    showSnackBarNow(SnackBarMessenger::root(), said.join(QLatin1Char(' ')));
    // Emitted before leaving, while the screen is still in place for its receivers.
    Q_EMIT moveEnded(true);
    // Goes back to the root instead of one page, since the pages below may have been opened for
    // the old place.
    if (Navigator* navigator = this->navigator())
        navigator->popToRoot();
}

} // namespace vd
