#include "features/tasks/reminder_actions.h"

#include "data/api/apis.h"
#include "data/errors.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/redact_secrets.h"
#include "data/helpers/units.h"
#include "data/services/animals/animals_api.h"
#include "data/services/apiary/apiary_api.h"
#include "data/services/fertilizer/public/fertilizer_api.h"
#include "data/services/planning/planning_api.h"
#include "data/services/reminders/reminders_api.h"
#include "data/services/settings/public/settings_api.h"
#include "data/services/tasks/reminder_action_kind.h"
#include "data/services/tasks/tasks_api.h"
#include "features/home/home_tab_pages.h"
#include "features/tasks/quick_forms/log_fertilizer_sheet.h"
#include "features/tasks/quick_forms/mark_refilled_dialog.h"
#include "features/tasks/task_write.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/awaiting.h"
#include "shared/chores/watered_sheet.h"
#include "shared/dialog_layout.h"
#include "shared/fertilizer/log_fertilizer_sheet_opener.h"
#include "shared/in_window_dialog.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/providers/app_providers.h"
#include "shared/snack_bar.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QCoro/QCoroFuture>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

using ApisRef = std::shared_ptr<const Apis>;

void snack(const QString& text) {
    showSnackBarNow(SnackBarMessenger::root(), text);
}

// The animal areas' form for a new record of the flock or the animal.
Page* flockRecordPage(RecordPage page, const QString& id, ProviderContainer* c) {
    const auto& open = HomeTabPages::recordPage(page);
    if (!open)
        throw StateError(QStringLiteral("The animal forms are not available."));
    return open(id, c);
}

// The apiary's new inspection of the hive.
Page* hiveInspectionPage(const QString& hiveId, ProviderContainer* c) {
    const auto& open = HomeTabPages::recordPage(RecordPage::hiveInspection);
    if (!open)
        throw StateError(QStringLiteral("The inspection form is not available."));
    return open(hiveId, c);
}

// The apiary's new honey harvest of the hive.
Page* hiveHarvestPage(const QString& hiveId, ProviderContainer* c) {
    const auto& open = HomeTabPages::recordPage(RecordPage::honeyHarvest);
    if (!open)
        throw StateError(QStringLiteral("The honey harvest form is not available."));
    return open(hiveId, c);
}

// A page titled `title` around `body`.
Page* titledPage(const QString& title, QWidget* body) {
    auto* page = new Page(title);
    page->setBody(body);
    return page;
}

// Each read and write below runs on the data thread; what it throws reaches the caller of the
// action. No closures or awaiters are made inside a co_await expression: GCC 12 destroys such
// temporaries twice.
QCoro::Task<UnitSystem> profileUnits(ApisRef apis) {
    auto reading = valueOrThrow(apis->settings->activeProfile());
    const auto profile = co_await reading;
    co_return profile ? UnitSystem(profile->units) : std::nullopt;
}

QCoro::Task<std::int64_t> logRows(ApisRef apis, WorkLog log, QString id) {
    auto counting = valueOrThrow(apis->tasks->logCount(log, id));
    co_return co_await counting;
}

// Counts the target's rows of the log, opens the page, and says whether the count grew once it
// closed (a form closes only after its row was written, and the count is read after it).
QCoro::Task<bool> pushAndDetectLog(QPointer<QWidget> context, Page* page, ApisRef apis, WorkLog log,
                                   QString id) {
    std::int64_t before = 0;
    try {
        auto counting = logRows(apis, log, id);
        before = co_await counting;
    } catch (...) {
        delete page;
        throw;
    }
    if (!context) {
        delete page;
        co_return false;
    }
    co_await pushAndWait(context, page);
    auto counting = logRows(apis, log, id);
    const std::int64_t after = co_await counting;
    co_return after > before;
}

QCoro::Task<bool> runSingleTarget(QPointer<QWidget> context, ProviderContainer* c, ApisRef apis, Reminder r) {
    if (!r.targetId)
        co_return true;
    auto reading = valueOrThrow(apis->tasks->ruleKindOf(r));
    const std::optional<RuleKind> kind = co_await reading;
    if (!context)
        co_return false;
    const QString id = *r.targetId;
    switch (r.targetType.value_or(EntityType::reminder)) {
    case EntityType::hive:
        if (kind == RuleKind::productionDue)
            co_return co_await pushAndDetectLog(context, hiveHarvestPage(id, c), apis, WorkLog::honeyHarvest,
                                                id);
        co_return co_await pushAndDetectLog(context, hiveInspectionPage(id, c), apis, WorkLog::hiveInspection,
                                            id);
    case EntityType::flock:
        if (kind == RuleKind::productionDue)
            co_return co_await pushAndDetectLog(context, flockRecordPage(RecordPage::eggLog, id, c), apis,
                                                WorkLog::eggLog, id);
        co_return co_await pushAndDetectLog(context, flockRecordPage(RecordPage::flockEvent, id, c), apis,
                                            WorkLog::flockEvent, id);
    case EntityType::livestock:
        co_return co_await pushAndDetectLog(context, flockRecordPage(RecordPage::livestockEvent, id, c), apis,
                                            WorkLog::livestockEvent, id);
    default:
        co_return true;
    }
}

QCoro::Task<bool> runBundle(QPointer<QWidget> context, ProviderContainer*, ApisRef apis, Reminder r) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    switch (r.targetType.value_or(EntityType::reminder)) {
    case EntityType::hive: {
        // The Hives tab's list, in a page of its own, showing the hives the reminder stands for
        // (those still due), each with its last inspection and chip; all hives are a tap away.
        auto listing = valueOrThrow(apis->tasks->bundleHiveIds(r));
        const QStringList due = co_await listing;
        if (!context)
            co_return false;
        const auto& listOf = HomeTabPages::hiveListOf();
        QWidget* hives = listOf && !due.isEmpty()
                             ? listOf(due, nullptr)
                             : HomeTabPages::create(HomeTab::hives, UserProfileData{}, nullptr);
        if (!hives)
            throw StateError(QStringLiteral("The hive list is not available."));
        co_await pushAndWait(context, titledPage(texts.quickHivesPage(), hives));
        auto checking = valueOrThrow(apis->tasks->anyHiveOverdue(r));
        co_return !co_await checking;
    }
    case EntityType::flock: {
        // The flock page of the Flock tab, in a page of its own.
        QWidget* flock = HomeTabPages::create(HomeTab::flock, UserProfileData{}, nullptr);
        if (!flock)
            throw StateError(QStringLiteral("The flock page is not available."));
        co_await pushAndWait(context, titledPage(texts.quickFlockPage(), flock));
        auto checking = valueOrThrow(apis->tasks->anyFlockUnloggedToday());
        co_return !co_await checking;
    }
    default:
        co_return true;
    }
}

QCoro::Task<bool> runFertilize(QPointer<QWidget> context, ProviderContainer* c, ApisRef apis, Reminder r) {
    auto reading = valueOrThrow(apis->fertilizer->reminderTargets(r));
    std::vector<FertTarget> targets = co_await reading;
    if (!context)
        co_return false;
    // A feed reminder for one planting opens with its stage's note ("First fruit set: Balanced …").
    std::optional<QString> suggestion;
    if (reminderDedupeKey(r).value_or(QString()).startsWith(QLatin1String("feedstage-")) && r.targetId &&
        r.body)
        suggestion = r.body->section(QStringLiteral("\n\n"), 0, 0);
    // The plant screens' sheet, with its target picker and products, when they registered it.
    if (const auto& opener = logFertilizerSheetOpener()) {
        auto sheet = opener(context, c, targets, suggestion);
        co_return co_await sheet;
    }
    co_return co_await showLogFertilizerSheet(context, c, targets, suggestion);
}

// The rain-fed plants short of water this week, largest need first; none when the balance cannot
// be had (offline with nothing cached, no coordinates): the sheet then offers the whole garden.
QCoro::Task<std::vector<WaterPlantOption>> rainfedOptions(ApisRef apis) {
    auto future = apis->reminders->rainfedShortfalls();
    const Result<std::vector<RainfedDeficitPlant>> plants = co_await future;
    std::vector<WaterPlantOption> options;
    if (!plants.ok()) {
        // Logged only; the sheet still opens with the whole garden.
        CrashLog::instance().log(QStringLiteral("Task rain-fed plants"),
                                 redactSecrets(exceptionText(plants.failure().cause)));
        co_return options;
    }
    for (const RainfedDeficitPlant& plant : plants.value())
        options.push_back({plant.plantingId, plant.label, plant.state.deficitIn});
    co_return options;
}

QCoro::Task<bool> runWatering(QPointer<QWidget> context, ApisRef apis) {
    auto readingUnits = profileUnits(apis);
    const UnitSystem units = co_await readingUnits;
    const std::vector<WaterPlantOption> options = co_await rainfedOptions(apis);
    if (!context)
        co_return false;
    const auto result = co_await askWatered(context, options, units.value_or(Units::imperial));
    if (!result)
        co_return false;
    const QStringList scope = result->scope.value_or(QStringList());
    const std::optional<double> depth = result->depthInches;
    auto writing = valueOrThrow(apis->tasks->logWatering(scope, depth));
    co_await writing;
    if (context)
        snack(AppLocalizations::ofOrTemplate().quickWateredLogged());
    co_return true;
}

QCoro::Task<bool> runFertigation(QPointer<QWidget> context, ProviderContainer* c, ApisRef apis, Reminder r) {
    if (!r.targetId)
        co_return true;
    const QString zone = *r.targetId;
    auto reading = valueOrThrow(apis->fertilizer->fertigationSetup(zone));
    const auto setup = co_await reading;
    if (setup && context)
        co_return co_await showMarkRefilledDialog(context, c, *setup);
    co_return true;
}

QCoro::Task<bool> logCompost(QPointer<QWidget> context, ApisRef apis, std::optional<QString> binId,
                             CompostEventType type, QString message) {
    if (!binId)
        co_return true;
    const QString bin = *binId;
    auto writing = valueOrThrow(apis->tasks->logCompost(bin, type));
    co_await writing;
    if (context)
        snack(message);
    co_return true;
}

// The "Internal temperature" dialog; the typed value in °F, none when cancelled or not a number.
QCoro::Task<std::optional<double>> askCompostTemperature(QWidget* context, UnitSystem units) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    auto* dialog = new InWindowDialog(context);
    dialog->setObjectName(QStringLiteral("compostTemperatureDialog"));
    auto* layout = messageDialogLayout(dialog, texts.quickCompostTempTitle());
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("compostTemperature"));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* label = new QLabel(units == Units::metric ? texts.quickCompostTempCelsius()
                                                    : texts.quickCompostTempFahrenheit(),
                             dialog);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    auto* cancel = dialogButton(texts.tasksCancel(), "text", "compostTemperatureCancel", dialog);
    auto* log = dialogButton(texts.quickLog(), "filled", "compostTemperatureLog", dialog);
    layout->addLayout(dialogButtonRow({cancel, log}));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(log, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, &QDialog::accept);
    field->setFocus();
    QString typed;
    QObject::connect(dialog, &QDialog::accepted, dialog, [&typed, field] { typed = field->text(); });
    if (co_await execAsync(dialog) != QDialog::Accepted)
        co_return std::nullopt;
    co_return parseTempToF(typed, units);
}

QCoro::Task<bool> logCompostTemp(QPointer<QWidget> context, ApisRef apis, std::optional<QString> binId) {
    if (!binId)
        co_return true;
    auto readingUnits = profileUnits(apis);
    const UnitSystem units = co_await readingUnits;
    if (!context)
        co_return false;
    const auto tempF = co_await askCompostTemperature(context, units);
    if (!tempF)
        co_return false;
    const QString bin = *binId;
    const double degrees = *tempF;
    auto writing = valueOrThrow(apis->tasks->logCompost(bin, CompostEventType::temperatureCheck, degrees));
    co_await writing;
    co_return true;
}

QCoro::Task<bool> runSuccession(QPointer<QWidget> context, ProviderContainer* c, ApisRef apis, Reminder r) {
    if (!r.targetId)
        co_return true;
    const QString planting = *r.targetId;
    auto reading = valueOrThrow(apis->tasks->successionSowing(planting));
    const auto sowing = co_await reading;
    if (!sowing)
        co_return true;
    const auto& addPlanting = HomeTabPages::addSuccessionPlanting();
    if (!context || !addPlanting)
        co_return false;
    auto saved = std::make_shared<bool>(false);
    Page* page = addPlanting(*sowing, c, [saved] { *saved = true; });
    co_await pushAndWait(context, page);
    co_return *saved;
}

// Without the plan-year screen in this build, one line says so.
QCoro::Task<bool> showPlanningUnavailable(QPointer<QWidget> context) {
    if (!context)
        co_return false;
    const auto& texts = AppLocalizations::ofOrTemplate();
    auto* body = new QLabel(texts.quickPlanningUnavailable());
    body->setObjectName(QStringLiteral("planningUnavailable"));
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    body->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    co_await pushAndWait(context, titledPage(texts.quickPlanningTitle(), body));
    co_return false;
}

QCoro::Task<QStringList> dueZoneIds(ApisRef apis) {
    const QDateTime now = propertyNow();
    auto reading = valueOrThrow(apis->planning->rotationDueZoneIds(now));
    co_return co_await reading;
}

// The plan's plots tab with the plots due for rotation in view; done once none is due any more.
QCoro::Task<bool> runRotationPlan(QPointer<QWidget> context, ApisRef apis) {
    const auto& open = HomeTabPages::planYearPage();
    if (!open)
        co_return co_await showPlanningUnavailable(context);
    auto reading = dueZoneIds(apis);
    const QStringList due = co_await reading;
    if (!context)
        co_return false;
    Page* page = open(1, due);
    co_await pushAndWait(context, page);
    auto readingAgain = dueZoneIds(apis);
    const QStringList stillDue = co_await readingAgain;
    co_return stillDue.isEmpty();
}

// The plan's timeline tab; looking at it is the work.
QCoro::Task<bool> runPlotCapacity(QPointer<QWidget> context) {
    const auto& open = HomeTabPages::planYearPage();
    if (!open)
        co_return co_await showPlanningUnavailable(context);
    if (!context)
        co_return false;
    Page* page = open(2, {});
    co_await pushAndWait(context, page);
    co_return true;
}

} // namespace

QCoro::Task<bool> runReminderAction(QPointer<QWidget> context, ProviderContainer* container,
                                    Reminder reminder) {
    ProviderContainer* c = container ? container : ProviderContainer::current();
    ApisRef apis = c->read(apisProvider);
    const auto& texts = AppLocalizations::ofOrTemplate();
    if (const auto kind = reminderActionKind(reminder)) {
        switch (*kind) {
        case ReminderActionKind::succession:
            co_return co_await runSuccession(context, c, apis, reminder);
        case ReminderActionKind::compostTurn:
            co_return co_await logCompost(context, apis, reminder.targetId, CompostEventType::turned,
                                          texts.quickCompostTurned());
        case ReminderActionKind::compostWater:
            co_return co_await logCompost(context, apis, reminder.targetId, CompostEventType::watered,
                                          texts.quickCompostWatered());
        case ReminderActionKind::compostTemp:
            co_return co_await logCompostTemp(context, apis, reminder.targetId);
        case ReminderActionKind::fertigationRefill:
            co_return co_await runFertigation(context, c, apis, reminder);
        case ReminderActionKind::watering:
            co_return co_await runWatering(context, apis);
        case ReminderActionKind::rotationPlan:
            co_return co_await runRotationPlan(context, apis);
        case ReminderActionKind::plotCapacity:
            co_return co_await runPlotCapacity(context);
        }
    }
    const QString key = reminderDedupeKey(reminder).value_or(QString());
    if (isIntervalBundleKey(key))
        co_return context ? co_await runBundle(context, c, apis, reminder) : false;
    auto reading = valueOrThrow(apis->tasks->isFertilizeReminder(key));
    const bool fertilize = co_await reading;
    if (!context)
        co_return false;
    if (fertilize)
        co_return co_await runFertilize(context, c, apis, reminder);
    co_return co_await runSingleTarget(context, c, apis, reminder);
}

QCoro::Task<> completeFromNotification(std::shared_ptr<const Apis> apis, Reminder reminder) {
    const QDateTime now = Clock::now();
    auto writing = tryTaskWriteInBackground(QStringLiteral("done from a notification"),
                                            apis->tasks->complete({reminder.id}, now), taskActionFailed);
    co_await writing;
}

namespace {
// Where a tapped bundle reminder leads: the one active flock or hive it covers, if only one.
QCoro::Task<std::optional<QString>> onlyBundleTarget(ApisRef apis, Reminder reminder) {
    QStringList ids;
    if (reminder.targetType == EntityType::flock) {
        auto reading = valueOrThrow(apis->animals->bundleFlockIds()); // active ones of the active place
        ids = co_await reading;
    } else if (reminder.targetType == EntityType::hive) {
        auto reading = valueOrThrow(apis->apiary->activeHiveIds());
        ids = co_await reading;
    }
    co_return ids.size() == 1 ? std::optional(ids.front()) : std::nullopt;
}

QCoro::Task<> runNotificationTap(QPointer<QWidget> context, ProviderContainer* c, Reminder reminder) {
    ApisRef apis = c->read(apisProvider);
    const QString key = reminderDedupeKey(reminder).value_or(QString());
    if (isIntervalBundleKey(key) &&
        (reminder.targetType == EntityType::flock || reminder.targetType == EntityType::hive)) {
        auto finding = onlyBundleTarget(apis, reminder);
        if (const std::optional<QString> target = co_await finding) {
            const QString id = *target;
            if (!context)
                co_return;
            auto logging =
                reminder.targetType == EntityType::flock
                    ? pushAndDetectLog(context, flockRecordPage(RecordPage::eggLog, id, c), apis,
                                       WorkLog::eggLog, id)
                    : pushAndDetectLog(context, hiveInspectionPage(id, c), apis, WorkLog::hiveInspection, id);
            if (co_await logging)
                co_await completeFromNotification(apis, reminder);
            co_return;
        }
    }
    auto reading = valueOrThrow(apis->tasks->routesToAction(reminder));
    const bool routes = co_await reading;
    if (!routes || !context)
        co_return;
    const bool worked = co_await runReminderAction(context, c, reminder);
    if (worked)
        co_await completeFromNotification(apis, reminder);
}
} // namespace

QCoro::Task<> handleReminderNotificationTap(QPointer<QWidget> context, ProviderContainer* container,
                                            Reminder reminder) {
    ProviderContainer* c = container ? container : ProviderContainer::current();
    try {
        co_await runNotificationTap(context, c, reminder);
    } catch (...) {
        reportTaskWriteFailure(QStringLiteral("action from a notification"), std::current_exception(),
                               taskActionFailed);
    }
}

} // namespace vd
