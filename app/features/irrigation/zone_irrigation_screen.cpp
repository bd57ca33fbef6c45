/*
 * Edits one irrigation zone, either as a page of its own or embedded in another page. load()
 * fetches the editor's data, buildForm() creates the form on the first success, and showZone()
 * fills it. save() gathers the fields with readEdit(), has IrrigationZoneRules check them and
 * writes them, after which finishSave() takes over the stored zone and closes a standalone page.
 * m_zone and m_setup hold what is stored, the widgets what is typed. Most answers arrive later, so
 * code that runs after one has to allow for a newer request or a closed page.
 */
#include "features/irrigation/zone_irrigation_screen.h"
#include "l10n/app_localizations.h"

#include "data/fertigation_unit_key.h"
#include "data/helpers/friendly_error.h"
#include "data/services/irrigation/public/irrigation_api.h"
#include "data/services/irrigation/public/irrigation_zone_rules.h"
#include "features/irrigation/fertigation_fields.h"
#include "features/irrigation/zone_member_picker.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/confirm_async.h"
#include "shared/error_box.h"
#include "shared/fertigation/mark_refilled_dialog.h"
#include "shared/navigator.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/segmented_button.h"
#include "shared/settings_rows.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/toggle_switch.h"
#include "shared/ui_metrics.h"
#include "shared/unsaved_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// Indexes into m_stack. The constructor adds the first two pages and buildForm() adds the form
// later, so the form has to stay last.
enum ZonePage { kZoneLoading, kZoneLoadError, kZoneForm };

// save() compares a refusal with this text to decide how long to show it.
QString fertigationRequired() {
    return AppLocalizations::ofOrTemplate().irrigationFertigationRequired();
}

// Sets the order in the drop-down. IrrigationType::none is left out: the list has its own entry
// for a zone without a system, and showZone() deals with a stored none.
constexpr IrrigationType kSystems[] = {IrrigationType::drip, IrrigationType::soakerHose,
                                       IrrigationType::sprinkler, IrrigationType::microSpray,
                                       IrrigationType::handWater};

QString systemLabel(IrrigationType type) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (type) {
    case IrrigationType::drip:
        return t.irrigationDripIrrigation();
    case IrrigationType::soakerHose:
        return t.irrigationSoakerHose();
    case IrrigationType::sprinkler:
        return t.irrigationSprinkler();
    case IrrigationType::microSpray:
        return t.irrigationMicroSprayMist();
    case IrrigationType::handWater:
        return t.irrigationHandWatering();
    case IrrigationType::none:
        break;
    }
    // Reached for none. With no default case, a compiler that warns about switches can point at a
    // newly added system here.
    return {};
}

QString mulchLabel(MulchType mulch) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (mulch) {
    case MulchType::none:
        return t.irrigationNoneBareSoil();
    case MulchType::light:
        return t.irrigationLightOrganic();
    case MulchType::moderate:
        return t.irrigationModerateOrganic();
    case MulchType::heavy:
        return t.irrigationHeavyOrganic();
    case MulchType::plastic:
        return t.irrigationPlasticLandscapeFabric();
    }
    return {};
}

// The caller passes all three texts ready made, so `many` already contains the number. Zero and
// one have wordings of their own.
QString countLabel(int n, const QString& none, const QString& one, const QString& many) {
    if (n == 0)
        return none;
    if (n == 1)
        return one;
    return many;
}

QLabel* zoneCaption(const QString& text, QWidget* parent) {
    return plainTextLabel(text, TypeRole::labelLarge, activeColorScheme().onSurfaceVariant, parent);
}

// A labelled full-width drop-down.
QWidget* dropDown(const QString& label, QComboBox* combo, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    column->addWidget(zoneCaption(label, box));
    combo->setMinimumHeight(40); // level with the outlined fields around it
    column->addWidget(combo);
    return box;
}

// An empty value looks up -1, which is the data of the "unspecified" entry and so selects it. A
// value the list doesn't hold makes findData() return -1, and that clears the selection.
template <class E> void selectData(QComboBox* combo, std::optional<E> value) {
    combo->setCurrentIndex(combo->findData(value ? enumIndex(*value) : -1));
}

// The reverse of selectData(). No selection and the entry with data -1 both come back as
// std::nullopt. Other data is cast straight to the enum, so the stored number has to be the enum's
// own value.
template <class E> std::optional<E> chosen(const QComboBox* combo) {
    const int data = combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
    if (data < 0)
        return std::nullopt;
    return static_cast<E>(data);
}

// Accepts nothing but a whole number with optional spaces around it: " 15 " gives 15, while "",
// "1.5" and "15 min" give std::nullopt. No range is checked here.
std::optional<std::int64_t> zoneWholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

QStringList toList(const std::vector<QString>& ids) {
    return QStringList(ids.begin(), ids.end());
}

std::vector<QString> toVector(const QStringList& ids) {
    return {ids.begin(), ids.end()};
}

// The shared refill dialog over the editor; `logged` runs once a refill was stored.
QCoro::Task<> markRefilled(QPointer<QWidget> context, QPointer<ProviderContainer> container,
                           FertigationSetup setup, std::optional<FertigationRecommendation> plan,
                           std::function<void()> logged) {
    // The parameters are taken by value so that they live in the coroutine while the dialog is
    // open. The editor may be closed in that time, and `logged` uses it, hence the look at context
    // after the wait.
    auto dialog = showMarkRefilledDialog(context.data(), container.data(), std::move(setup), std::move(plan));
    if (co_await dialog && context)
        logged();
}

} // namespace

QString ZoneIrrigationScreen::soilLabel(SoilType soil) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (soil) {
    case SoilType::sandy:
        return t.irrigationSandy();
    case SoilType::sandyLoam:
        return t.irrigationSandyLoam();
    case SoilType::loam:
        return t.irrigationLoam();
    case SoilType::clayLoam:
        return t.irrigationClayLoam();
    case SoilType::clay:
        return t.irrigationClay();
    case SoilType::raisedBedMix:
        return t.irrigationRaisedBedsTopsoilCompost();
    case SoilType::mixed:
        return t.irrigationMixGroundRaisedBeds();
    }
    return {};
}

// Builds just the loading and error pages; the form has to wait for the units, plots and plants
// that load() brings. An embedded editor gets no title, bar or bar actions, which is why later
// code tests m_deleteAction and m_saveAction before using them.
ZoneIrrigationScreen::ZoneIrrigationScreen(ZoneEditorOptions options, ProviderContainer* container,
                                           QWidget* parent)
    : Page(QString(), parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_options(std::move(options)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("zoneIrrigationScreen"));
    // Titled from the start, so no bar around it shows another page's title while the zone loads.
    if (!m_options.embedded)
        setTitle(m_options.zone || m_options.zoneId ? t.irrigationEditZone() : t.irrigationAddZone());
    const ColorScheme& s = activeColorScheme();
    m_stack = new QStackedWidget(this);
    auto* loading = new QWidget(m_stack);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_stack->addWidget(loading);

    auto* failed = new QWidget(m_stack);
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->addStretch(1);
    m_loadError = plainTextLabel({}, TypeRole::bodyLarge, s.error, failed, QStringLiteral("zoneLoadError"));
    m_loadError->setAlignment(Qt::AlignCenter);
    failedColumn->addWidget(m_loadError);
    auto* retry = outlinedButton(t.irrigationRetry(), failed, QStringLiteral("refresh"));
    retry->setObjectName(QStringLiteral("zoneRetryButton"));
    failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failedColumn->addStretch(1);
    m_stack->addWidget(failed);
    connect(retry, &QPushButton::clicked, this, &ZoneIrrigationScreen::load);
    setBody(m_stack);

    if (m_options.embedded) {
        setAppBarVisible(false);
    } else {
        auto* remove = iconButton(QStringLiteral("delete_outline"), t.irrigationDeleteZone(),
                                  QStringLiteral("deleteZoneButton"), this);
        connect(remove, &QToolButton::clicked, this, [this] { confirmDelete(); });
        // showZone() reveals it once a stored zone is known, as a new one has nothing to delete.
        remove->hide();
        m_deleteAction = remove;
        addAction(remove);
        auto* tick =
            iconButton(QStringLiteral("check"), t.irrigationSave(), QStringLiteral("saveZoneAction"), this);
        connect(tick, &QToolButton::clicked, this, &ZoneIrrigationScreen::save);
        m_saveAction = tick;
        addAction(tick);
    }
    load();
}

ZoneIrrigationScreen::~ZoneIrrigationScreen() = default;

// Also the retry button's handler. The zone comes from the options, given whole or by id; with
// neither, the editor starts a new one.
void ZoneIrrigationScreen::load() {
    m_stack->setCurrentIndex(kZoneLoading);
    if (!m_container)
        return;
    const ZoneEditorOptions& o = m_options;
    // The pickers' lists go into the form when it is built, so they are requested only while there
    // is no form. A retry after a failed first load still asks for them.
    const bool withPickers = !m_formPage;
    whenAnswered(
        this,
        m_container->read(faceProvider<IrrigationApi>())
            ->editorData(o.zone, o.zoneId, o.propertyId, withPickers),
        [this](const ZoneEditorData& loaded) {
            m_zone = loaded.zone;
            // From here on a missing zone means a new one, which decides the title, the delete
            // action and the calibration reset.
            m_isNew = !m_zone;
            // Has to be read before buildForm(), which sets m_formPage.
            const bool first = !m_formPage;
            if (first)
                buildForm(loaded.units, loaded.plots, loaded.plants);
            // Fills the fields before tracking starts, so tracking begins with the loaded values
            // in place.
            showZone(loaded.members);
            // A zone typed and not saved is asked about before the page or the window closes.
            if (first && !m_options.embedded)
                trackUnsavedInput(this, [this] { return saveForLeaving(); });
            // Must follow buildForm(), since before it the stack has no page at this index.
            m_stack->setCurrentIndex(kZoneForm);
        },
        [this](const Failure& failure) {
            m_loadError->setText(
                AppLocalizations::ofOrTemplate().irrigationZoneNotLoaded(friendlyError(failure)));
            m_stack->setCurrentIndex(kZoneLoadError);
        });
}

// Called once per editor. A later load refills these widgets through showZone(), but the units and
// the lists of plots and plants stay as they were given here.
void ZoneIrrigationScreen::buildForm(Units units, const std::vector<PickerItem>& plots,
                                     const std::vector<PickerItem>& plants) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        m_stack, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, 720);
    scroll->setObjectName(QStringLiteral("zoneForm"));
    // Doubles as the sign that the form exists: load() and save() both test it.
    m_formPage = scroll;
    QWidget* content = column->parentWidget();

    m_error = new ErrorBox(content);
    m_error->setObjectName(QStringLiteral("zoneSaveError"));
    column->addWidget(m_error);

    m_name = new OutlinedField(t.irrigationZoneName(), content);
    m_name->setMaxChars(OutlinedField::kNameMaxChars);
    m_name->edit()->setObjectName(QStringLiteral("zoneNameField"));
    m_name->setHint(t.irrigationEGFrontBed());
    column->addWidget(m_name);

    m_system = new ChoiceDropDown(content);
    m_system->setObjectName(QStringLiteral("zoneSystemCombo"));
    // Has to stay the first entry, because showZone() picks index 0 for a new zone. Its data of -1
    // reads back as no system.
    m_system->addItem(t.irrigationNotConfiguredYet(), -1);
    for (const IrrigationType type : kSystems)
        m_system->addItem(systemLabel(type), enumIndex(type));
    column->addWidget(dropDown(t.irrigationSystem(), m_system, content));
    // activated is emitted for a choice made by the user and not for setCurrentIndex(), so
    // showZone() calls showSystem() itself.
    connect(m_system, QOverload<int>::of(&QComboBox::activated), this, [this] { showSystem(); });

    // The schedule, shown while a system is chosen.
    m_schedule = new QWidget(content);
    m_schedule->setObjectName(QStringLiteral("zoneScheduleBlock"));
    auto* schedule = new QVBoxLayout(m_schedule);
    schedule->setContentsMargins(0, 0, 0, 0);
    schedule->setSpacing(spacing::m);
    schedule->addWidget(zoneCaption(t.irrigationHowScheduleSet(), m_schedule));
    // The order matters: index 0 means days per week and 1 means every N days, both in the handler
    // below and in showZone().
    m_modeChoice =
        new SegmentedButton({{QStringLiteral("Days/week"), {}, QStringLiteral("daysPerWeekSegment")},
                             {t.irrigationEveryNDays(), {}, QStringLiteral("everyNDaysSegment")}},
                            m_schedule);
    m_modeChoice->setFillsWidth(true);
    schedule->addWidget(m_modeChoice);
    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(spacing::m);
    m_minutes = new OutlinedField(t.irrigationMinPerRun(), m_schedule);
    m_minutes->edit()->setObjectName(QStringLiteral("minutesField"));
    m_minutes->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_frequency = new OutlinedField(t.irrigationDaysWeek(), m_schedule);
    m_frequency->edit()->setObjectName(QStringLiteral("frequencyField"));
    m_frequency->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    numbers->addWidget(m_minutes, 1);
    numbers->addWidget(m_frequency, 1);
    schedule->addLayout(numbers);
    connect(m_modeChoice, &SegmentedButton::chosen, this, [this](int index) {
        // Set before the field is cleared. Clearing emits textChanged, which refreshes the
        // nitrogen check, and that check should already see the new mode.
        m_mode = index == 0 ? IrrigationFrequencyMode::daysPerWeek : IrrigationFrequencyMode::everyNDays;
        // A 3 typed as days per week would mean something else as every 3 days, so the number is
        // not carried over.
        m_frequency->edit()->clear();
        m_frequency->setLabel(index == 0 ? AppLocalizations::ofOrTemplate().irrigationDaysWeek()
                                         : AppLocalizations::ofOrTemplate().irrigationEveryNDays());
    });
    schedule->addWidget(zoneCaption(t.irrigationSessionsPerWateringDay(), m_schedule));
    // Here the index is one less than the number of runs: scheduleDraft() and readEdit() add 1, so
    // the first segment gives 1 and the second 2.
    m_runsPerDay = new SegmentedButton({{t.irrigationSingle(), {}, QStringLiteral("singleRunSegment")},
                                        {t.irrigationAmPm(), {}, QStringLiteral("splitRunSegment")}},
                                       m_schedule);
    m_runsPerDay->setFillsWidth(true);
    schedule->addWidget(m_runsPerDay);

    // The box and its texts share one widget so that showZone() can hide them together for a new
    // zone.
    m_recalibrateTile = new QWidget(m_schedule);
    auto* recalibrate = new QHBoxLayout(m_recalibrateTile);
    recalibrate->setContentsMargins(0, 0, 0, 0);
    recalibrate->setSpacing(spacing::s);
    m_recalibrate = new QCheckBox(m_recalibrateTile);
    m_recalibrate->setObjectName(QStringLiteral("recalibrateCheck"));
    recalibrate->addWidget(m_recalibrate, 0, Qt::AlignTop);
    auto* recalibrateText = new QVBoxLayout;
    recalibrateText->setSpacing(spacing::xs);
    recalibrateText->addWidget(
        plainTextLabel(t.irrigationRecalibrateAdvisorSchedule(), TypeRole::bodyLarge, {}, m_recalibrateTile));
    recalibrateText->addWidget(plainTextLabel(t.irrigationResetsBaselineAdvisorScales(), TypeRole::bodySmall,
                                              s.onSurfaceVariant, m_recalibrateTile));
    recalibrate->addLayout(recalibrateText, 1);
    schedule->addWidget(m_recalibrateTile);

    m_soil = new ChoiceDropDown(m_schedule);
    m_soil->setObjectName(QStringLiteral("zoneSoilCombo"));
    m_soil->addItem(t.irrigationUnspecified(), -1);
    for (const SoilType soil : enumValues<SoilType>())
        m_soil->addItem(soilLabel(soil), enumIndex(soil));
    schedule->addWidget(dropDown(t.irrigationSoil(), m_soil, m_schedule));
    m_mulch = new ChoiceDropDown(m_schedule);
    m_mulch->setObjectName(QStringLiteral("zoneMulchCombo"));
    m_mulch->addItem(t.irrigationUnspecified(), -1);
    for (const MulchType mulch : enumValues<MulchType>())
        m_mulch->addItem(mulchLabel(mulch), enumIndex(mulch));
    schedule->addWidget(dropDown(t.irrigationMulch(), m_mulch, m_schedule));
    column->addWidget(m_schedule);

    m_enabled = new SettingsSwitchRow(t.irrigationZoneEnabled(), t.irrigationTurnOffPauseReminders(), content,
                                      QStringLiteral("zoneEnabled"));
    column->addWidget(m_enabled);

    column->addWidget(settingsDivider(content));
    column->addWidget(settingsSectionHeader(t.irrigationPlotsZone(), content));
    // The text function looks the translations up again instead of capturing t, since the picker
    // can call it long after buildForm() has returned.
    m_plots = new ZoneMemberPicker(
        plots, t.irrigationPlotsZone(),
        [](int n) {
            return countLabel(n, AppLocalizations::ofOrTemplate().irrigationPickPlots(),
                              AppLocalizations::ofOrTemplate().irrigationOnePlotSelected(),
                              AppLocalizations::ofOrTemplate().irrigationPlotsSelected(n));
        },
        content);
    m_plots->setObjectName(QStringLiteral("plotPickerButton"));
    column->addWidget(m_plots, 0, Qt::AlignLeading);
    auto* noPlots = plainTextLabel(t.irrigationNoPlotsYet(), TypeRole::bodySmall, s.onSurfaceVariant, content,
                                   QStringLiteral("noPlotsText"));
    column->addWidget(noPlots);
    // Either the picker or the note is visible. A hidden picker still exists, so its selection can
    // be read without a special case.
    m_plots->setVisible(!plots.empty());
    noPlots->setVisible(plots.empty());

    column->addWidget(settingsSectionHeader(t.irrigationPlantsZoneOutsideAny(), content));
    m_plants = new ZoneMemberPicker(
        plants, t.irrigationPlantsZone(),
        [](int n) {
            return countLabel(n, AppLocalizations::ofOrTemplate().irrigationPickPlants(),
                              AppLocalizations::ofOrTemplate().irrigationOnePlantSelected(),
                              AppLocalizations::ofOrTemplate().irrigationPlantsSelected(n));
        },
        content);
    m_plants->setObjectName(QStringLiteral("plantPickerButton"));
    column->addWidget(m_plants, 0, Qt::AlignLeading);
    auto* noPlants = plainTextLabel(t.irrigationNoStandalonePlantsPlants(), TypeRole::bodySmall,
                                    s.onSurfaceVariant, content, QStringLiteral("noPlantsText"));
    column->addWidget(noPlants);
    m_plants->setVisible(!plants.empty());
    noPlants->setVisible(plants.empty());

    column->addWidget(settingsDivider(content));
    column->addWidget(settingsSectionHeader(t.irrigationFertigation(), content));
    m_fertigation = new SettingsSwitchRow(t.irrigationInlineInjectorZone(), QString(), content,
                                          QStringLiteral("fertigationEnabled"));
    column->addWidget(m_fertigation);
    connect(m_fertigation, &SettingsSwitchRow::toggled, this, [this] { showSystem(); });
    // The fields are given a function, not values, so they read the schedule as it is typed at the
    // moment they need it.
    m_fertigationFields = new FertigationFields(
        units, [this] { return scheduleDraft(); }, content);
    column->addWidget(m_fertigationFields);
    m_fertigationFields->setMarkRefilledAvailable(true);
    connect(m_fertigationFields, &FertigationFields::markRefilledClicked, this, [this] {
        // A refill is logged against a stored setup, so nothing happens for a zone that has none.
        if (!m_setup || !m_container)
            return;
        // Works from the saved zone and setup, not from what is being typed. The returned task is
        // not awaited: a QCoro task starts at once and carries on after its handle is dropped.
        markRefilled(this, m_container, *m_setup, FertigationFields::savedPlan(m_zone, *m_setup), [this] {
            showRefillPlan();
            showSnackBarNow(SnackBarMessenger::root(),
                            AppLocalizations::ofOrTemplate().irrigationRefillLogged());
        });
    });
    // These four inputs are the ones scheduleDraft() reads, so a new field in the draft needs a
    // connection here as well.
    const auto scheduleChanged = [this] { m_fertigationFields->refreshNitrogenCheck(); };
    connect(m_minutes->edit(), &QLineEdit::textChanged, this, scheduleChanged);
    connect(m_frequency->edit(), &QLineEdit::textChanged, this, scheduleChanged);
    // Connected after the handler that sets m_mode. Qt calls slots in the order of their
    // connection, so the check runs with the new mode. It is needed besides textChanged, which
    // stays silent when the frequency field was already empty.
    connect(m_modeChoice, &SegmentedButton::chosen, this, scheduleChanged);
    connect(m_runsPerDay, &SegmentedButton::chosen, this, scheduleChanged);
    // The coverage estimate depends on both selections, so a change in either asks for a new one.
    const auto picksChanged = [this] { readEstimate(); };
    connect(m_plots, &ZoneMemberPicker::changed, this, picksChanged);
    connect(m_plants, &ZoneMemberPicker::changed, this, picksChanged);

    m_saveButton = filledButton(t.irrigationSave(), content);
    m_saveButton->setObjectName(QStringLiteral("saveZoneButton"));
    connect(m_saveButton, &QPushButton::clicked, this, &ZoneIrrigationScreen::save);
    column->addWidget(m_saveButton, 0, Qt::AlignTrailing);
    column->addStretch(1);
    // Third into the stack, which gives it the index kZoneForm.
    m_stack->addWidget(scroll);
}

// Writes the loaded zone, its members and its fertigation setup into the form. The dependent parts
// are refreshed at the end, once the widgets they read have their values.
void ZoneIrrigationScreen::showZone(const IrrigationZoneMembers& members) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_options.embedded)
        setTitle(m_isNew ? t.irrigationAddZone()
                         : (m_zone->name.isEmpty() ? t.irrigationEditZone() : m_zone->name));
    if (m_deleteAction)
        m_deleteAction->setVisible(!m_isNew);
    m_recalibrateTile->setVisible(!m_isNew);
    if (m_zone) {
        const IrrigationZone& z = *m_zone;
        m_name->edit()->setText(z.name);
        if (z.irrigationType == IrrigationType::none)
            m_system->setCurrentIndex(-1); // stored as none: nothing the list offers
        else
            selectData(m_system, z.irrigationType);
        m_minutes->edit()->setText(z.irrigationMinutesPerRun ? QString::number(*z.irrigationMinutesPerRun)
                                                             : QString());
        // A stored interval decides the mode. An interval of 3 days shows "every N days" with 3;
        // no interval and 2 runs per week shows "days per week" with 2.
        m_mode = z.irrigationIntervalDays ? IrrigationFrequencyMode::everyNDays
                                          : IrrigationFrequencyMode::daysPerWeek;
        m_modeChoice->setCurrent(m_mode == IrrigationFrequencyMode::daysPerWeek ? 0 : 1);
        m_frequency->setLabel(m_mode == IrrigationFrequencyMode::daysPerWeek ? t.irrigationDaysWeek()
                                                                             : t.irrigationEveryNDays());
        const auto frequency = z.irrigationIntervalDays ? z.irrigationIntervalDays : z.irrigationRunsPerWeek;
        // Written after the mode, because the handler for a mode change empties this field.
        m_frequency->edit()->setText(frequency ? QString::number(*frequency) : QString());
        // No stored number counts as one run, and two or more select the second segment.
        m_runsPerDay->setCurrent(z.irrigationRunsPerDay.value_or(1) >= 2 ? 1 : 0);
        selectData(m_soil, z.soilType);
        selectData(m_mulch, z.mulchType);
        m_enabled->setChecked(z.isEnabled);
        // Ticked beforehand when the zone has no calibration to keep.
        m_recalibrate->setChecked(!z.irrigationCalibrationMinutes);
    } else {
        // A new zone starts on the "not configured" entry, so showSystem() below hides the
        // schedule until a system is chosen.
        m_system->setCurrentIndex(0);
        m_enabled->setChecked(true);
        m_recalibrate->setChecked(true);
    }
    m_plots->setSelected(toList(members.plotIds));
    m_plants->setSelected(toList(members.plantIds));
    m_setup = members.fertigationSetup;
    m_fertigation->setChecked(m_setup.has_value());
    // Without a setup the fields are not loaded, and the switch, off by then, keeps them hidden.
    if (m_setup)
        m_fertigationFields->load(*m_setup);
    readEstimate();
    showZoneCrops();
    // Reads both the system and the fertigation switch, so it comes after both are set.
    showSystem();
    showRefillPlan();
}

// A snapshot of the typed schedule for the fertigation fields. An empty or unreadable number
// becomes 0 here, whereas readEdit() keeps it empty.
FertigationDraft ZoneIrrigationScreen::scheduleDraft() const {
    FertigationDraft d;
    d.minutesPerRun = int(zoneWholeNumber(m_minutes->edit()->text()).value_or(0));
    d.frequency = int(zoneWholeNumber(m_frequency->edit()->text()).value_or(0));
    d.mode = m_mode;
    d.runsPerDay = m_runsPerDay->current() + 1;
    return d;
}

void ZoneIrrigationScreen::readEstimate() {
    if (!m_container)
        return;
    // Several picks in a row start several requests. If picks 4 and 5 are both under way, the
    // answer to 4 finds m_estimates at 5 and is ignored, so the estimate shown belongs to the
    // latest selection.
    const int asked = ++m_estimates;
    whenAnswered(
        this,
        m_container->read(faceProvider<IrrigationApi>())
            ->coverageEstimateSqft(toVector(m_plots->selected()), int(m_plants->selected().size())),
        [this, asked](std::optional<double> sqft) {
            if (asked == m_estimates) // the picks did not change meanwhile
                m_fertigationFields->showEstimate(sqft);
        },
        [this, asked](const Failure&) {
            if (asked == m_estimates) // no estimate; the field still takes a typed value
                m_fertigationFields->showEstimate(std::nullopt);
        });
}

void ZoneIrrigationScreen::showZoneCrops() {
    // What is saved on the zone, read once per load and save rather than per keystroke.
    if (!m_zone || !m_container) {
        // A new zone has no saved crops, so the fields get empty lists.
        m_fertigationFields->setZoneCrops({}, {});
        return;
    }
    // A failed read changes nothing: the crops set before stay in use and no message appears.
    whenAnswered(
        this, m_container->read(faceProvider<IrrigationApi>())->zoneCrops(m_zone->id),
        [this](ZoneCrops crops) {
            m_fertigationFields->setZoneCrops(std::move(crops.uses), std::move(crops.rates));
        },
        [](const Failure&) {});
}

// Gives std::nullopt both for the "not configured" entry and for a cleared selection, which is how
// a zone stored with none appears.
std::optional<IrrigationType> ZoneIrrigationScreen::chosenSystem() const {
    return chosen<IrrigationType>(m_system);
}

// Derives what is visible from the chosen system and the fertigation switch, and is called
// whenever either changes. Without a system the switch is disabled but keeps its tick, so choosing
// a system again brings the fertigation fields back.
void ZoneIrrigationScreen::showSystem() {
    const auto system = chosenSystem();
    const bool hasSystem = system && *system != IrrigationType::none;
    m_schedule->setVisible(hasSystem);
    m_fertigation->toggle()->setEnabled(hasSystem);
    m_fertigationFields->setVisible(hasSystem && m_fertigation->isChecked());
    // Passed on even when the fields are hidden, so they are up to date when they appear.
    m_fertigationFields->setSystem(system);
}

// Without a setup the fields are told at once and nothing is read. Otherwise the date of the last
// refill is fetched first.
void ZoneIrrigationScreen::showRefillPlan() {
    if (!m_setup || !m_container) {
        m_fertigationFields->showRefillPlan(m_zone, m_setup, std::nullopt);
        return;
    }
    // Copied into the callback so that the answer is shown with the zone and setup it was asked
    // for, even if a save replaces the members meanwhile.
    const auto zone = m_zone;
    const auto setup = m_setup;
    const auto show = [this, zone, setup](const std::optional<QDateTime>& last) {
        m_fertigationFields->showRefillPlan(zone, setup, last);
    };
    whenAnswered(this, m_container->read(faceProvider<IrrigationApi>())->lastRefillAt(setup->id), show,
                 [show](const Failure&) { show(std::nullopt); }); // the line is left out
}

// Collects the form into one value without judging it; save() has it checked. Numbers that can't
// be read stay empty instead of turning into 0.
ZoneEdit ZoneIrrigationScreen::readEdit() const {
    ZoneEdit edit;
    edit.zoneId = m_zone ? std::optional(m_zone->id) : std::nullopt;
    // A stored zone keeps the property it belongs to, and the one from the options serves new
    // zones.
    edit.propertyId = m_zone ? m_zone->propertyId : m_options.propertyId;
    edit.name = m_name->edit()->text();
    edit.irrigationType = chosenSystem();
    edit.minutesPerRun = zoneWholeNumber(m_minutes->edit()->text());
    edit.frequency = zoneWholeNumber(m_frequency->edit()->text());
    edit.mode = m_mode;
    edit.runsPerDay = m_runsPerDay->current() + 1;
    // A new zone resets the calibration whatever the box says, as the box is hidden then.
    edit.resetCalibration = m_isNew || m_recalibrate->isChecked();
    edit.soilType = chosen<SoilType>(m_soil);
    edit.mulchType = chosen<MulchType>(m_mulch);
    edit.isEnabled = m_enabled->isChecked();
    edit.plotIds = toVector(m_plots->selected());
    edit.plantIds = toVector(m_plants->selected());
    // With the switch off, fertigation stays empty while the id of a stored setup is still sent
    // below. That lets the receiver tell a zone whose setup was switched off from one that had
    // none.
    if (m_fertigation->isChecked())
        edit.fertigation = m_fertigationFields->edit();
    edit.fertigationSetupId = m_setup ? std::optional(m_setup->id) : std::nullopt;
    return edit;
}

void ZoneIrrigationScreen::notify(const QString& text, int durationMs) {
    SnackBar bar;
    bar.text = text;
    bar.durationMs = durationMs;
    showSnackBarNow(SnackBarMessenger::root(), bar);
}

// m_saving makes save() return early, and the disabled buttons show it.
void ZoneIrrigationScreen::setSaving(bool saving) {
    m_saving = saving;
    // One write per press; the buttons come back when it failed.
    if (m_saveButton)
        m_saveButton->setEnabled(!saving);
    if (m_saveAction)
        m_saveAction->setEnabled(!saving);
}

// Ends in one of three ways: a refusal by the rules, a failed write or a stored zone. Each of them
// sets m_saveEnded and emits saveEnded, which saveForLeaving() depends on. A call made during a
// running write, or before the form exists, does nothing.
void ZoneIrrigationScreen::save() {
    if (m_saving || !m_container || !m_formPage)
        return;
    const ZoneEdit edit = readEdit();
    if (const QString why = IrrigationZoneRules::refusal(edit); !why.isEmpty()) {
        // The message about missing fertigation data stays for five seconds, other refusals for
        // four.
        notify(why, why == fertigationRequired() ? 5000 : 4000);
        // Kept in the member as well as emitted, because a refusal ends inside save(), before
        // saveForLeaving() can wait for the signal.
        m_saveEnded = false;
        Q_EMIT saveEnded(false);
        return;
    }
    setSaving(true);
    // Shared by an answer that says the zone was not saved and by a call that failed outright. The
    // form keeps its input and the buttons work again, so the user can retry.
    const auto failed = [this](const QString& message) {
        m_saveEnded = false;
        Q_EMIT saveEnded(false);
        setSaving(false);
        m_error->setError(AppLocalizations::ofOrTemplate().irrigationSaveFailedMessage(message));
        notify(AppLocalizations::ofOrTemplate().irrigationSaveFailedMessage(message), 10000);
    };
    whenAnswered(
        this, m_container->read(faceProvider<IrrigationApi>())->saveZone(edit),
        [this, failed](const ZoneSaveOutcome& outcome) {
            if (!outcome.saved) {
                failed(outcome.message);
                return;
            }
            setSaving(false);
            m_error->setError(std::nullopt);
            // Has to come before finishSave(), which may close the page: input still counted as
            // unsaved would bring up the question about leaving.
            markInputSaved(this);
            m_saveEnded = true;
            Q_EMIT saveEnded(true);
            // Last, because it runs the owner's callback and may pop this page.
            finishSave(outcome);
        },
        [failed](const Failure& failure) { failed(friendlyError(failure)); });
}

// Runs save() and reports whether the page may close. The old outcome is cleared first, so a value
// found after the call can only come from this save.
QCoro::Task<bool> ZoneIrrigationScreen::saveForLeaving() {
    QPointer<ZoneIrrigationScreen> self(this);
    m_saveEnded.reset();
    save();
    // A refusal ends at once; a write answers later.
    if (m_saveEnded)
        co_return *m_saveEnded;
    // Waits for the write just started, or for one already running, in which case save() returned
    // without doing anything. If the page is gone after the wait, the answer is false.
    const bool saved = co_await qCoro(this, &ZoneIrrigationScreen::saveEnded);
    co_return self ? saved : false;
}

void ZoneIrrigationScreen::finishSave(const ZoneSaveOutcome& outcome) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Taken over first, so that a further save from an embedded editor updates this zone and setup
    // instead of creating new ones.
    m_zone = outcome.zone;
    m_setup = outcome.fertigationSetup;
    QPointer<ZoneIrrigationScreen> self(this);
    // The owner may destroy this editor inside the callback, so self is tested before another
    // member is touched.
    if (m_options.onSaved)
        m_options.onSaved();
    if (!self)
        return;
    // The saved plots and plants may differ from before, so the crops are read again.
    showZoneCrops();
    // An embedded editor stays open and confirms with a message; a standalone one leaves the
    // screen.
    if (m_options.embedded) {
        showRefillPlan();
        notify(t.irrigationSaved());
        return;
    }
    if (Navigator* nav = navigator())
        nav->pop();
}

// Asks first, then removes the zone and closes the page. The page can disappear during either
// wait, so self is tested after each before a member is used. An embedded editor and a zone not
// yet stored have nothing to delete here.
QCoro::Task<> ZoneIrrigationScreen::confirmDelete() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_zone || !m_container || m_options.embedded)
        co_return;
    QPointer<ZoneIrrigationScreen> self(this);
    auto question =
        askToConfirm(this, t.irrigationDeleteIrrigationZone(), t.irrigationRemovesZoneUnassignsAny(),
                     t.irrigationDelete(), t.irrigationCancel(), "deleteZoneDialog", "danger");
    const bool confirmed = co_await question;
    // m_zone is tested again because the question may have been open for a long time.
    if (!self || !confirmed || !m_zone)
        co_return;
    auto removing = m_container->read(faceProvider<IrrigationApi>())->removeZone(m_zone->id);
    const Result<void> removed = co_await removing;
    if (!removed.ok()) {
        // A failed removal leaves the page open with the reason in the error box, or ends quietly
        // if the page has closed.
        if (self)
            m_error->setError(AppLocalizations::ofOrTemplate().irrigationZoneWasNotDeleted(
                friendlyError(removed.failure())));
        co_return;
    }
    if (!self)
        co_return;
    // The same callback as after a save, since the owner's view of the zones is out of date in
    // both cases. It too may destroy the page, hence the test that follows.
    if (m_options.onSaved)
        m_options.onSaved();
    if (!self)
        co_return;
    if (Navigator* nav = navigator())
        nav->pop();
}

} // namespace vd
