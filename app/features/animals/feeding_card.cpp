#include "features/animals/feeding_card.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/animals/public/animals_api.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/date_picker.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/sheet_answer.h"
#include "shared/source_links.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

const Family<StreamProvider<std::optional<QString>>, QString> currentFeedProvider(
    QStringLiteral("currentFeedProvider"),
    [](Ref& ref, const QString& key) {
        const qsizetype colon = key.indexOf(u':');
        const FeedDomain domain = enumFromName<FeedDomain>(key.left(colon)).value_or(FeedDomain::bird);
        return ref.watch(faceProvider<AnimalsApi>())->watchCurrentFeed(domain, key.mid(colon + 1));
    },
    Lifetime::autoDispose);

namespace {

const AppLocalizations& feedTexts() {
    return AppLocalizations::ofOrTemplate();
}

QString feedKey(FeedDomain domain, const QString& id) {
    return enumName(domain) + u':' + id;
}

// The feed types a sheet offers: the programme's, or every one of the domain.
std::vector<AnimalFeedType> feedOptionsOf(FeedDomain domain,
                                          const std::optional<AnimalFeedingProgram>& program, bool all) {
    if (!all && program) {
        auto types = feedTypesFor(*program);
        if (!types.empty())
            return types;
    }
    std::vector<AnimalFeedType> out;
    for (const QString& name : feedTypeNames(domain))
        out.push_back(*feedTypeNamed(domain, name));
    return out;
}

// Empties a layout and the layouts in it, their widgets going too.
void clearFeedingLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the card at once: it goes with the next turn of the event loop.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout* inner = item->layout())
            clearFeedingLayout(inner);
        delete item;
    }
}

QString feedTypeName(const AnimalFeedType& type) {
    return std::visit([](auto value) { return enumName(value); }, type);
}

// The feed log sheet's content.
class FeedLogSheet : public QWidget {
    Q_OBJECT
public:
    FeedLogSheet(std::shared_ptr<AnimalsApi> animals, FeedDomain domain, QStringList targetIds,
                 std::optional<AnimalFeedingProgram> program)
        : m_animals(std::move(animals))
        , m_domain(domain)
        , m_targets(std::move(targetIds))
        , m_program(program)
        , m_day(propertyNow().date()) {
        setObjectName(QStringLiteral("feedLogSheet"));
        const auto& t = feedTexts();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(spacing::xl, spacing::s, spacing::xl, spacing::xl);
        column->setSpacing(spacing::m);
        column->addWidget(typeLabel(t.feedLogTitle(), TypeRole::titleLarge, {}, this));
        column->addWidget(
            typeLabel(t.feedLogType(), TypeRole::labelLarge, activeColorScheme().onSurfaceVariant, this));
        m_types = new ChoiceDropDown(this);
        m_types->setObjectName(QStringLiteral("feedLogType"));
        m_types->setMinimumHeight(40);
        column->addWidget(m_types);
        connect(m_types, &ChoiceDropDown::chosen, this, [this](int) { sync(); });
        if (m_program) {
            m_showAll = textButton(t.feedLogShowAll(), this);
            m_showAll->setObjectName(QStringLiteral("feedLogShowAll"));
            auto* row = new QHBoxLayout;
            row->addWidget(m_showAll);
            row->addStretch(1);
            column->addLayout(row);
            connect(m_showAll, &QPushButton::clicked, this, [this] {
                m_all = !m_all;
                fillTypes();
            });
        }
        m_when = textButton(QString(), this, QStringLiteral("event"));
        m_when->setObjectName(QStringLiteral("feedLogWhen"));
        auto* whenRow = new QHBoxLayout;
        whenRow->addWidget(m_when);
        whenRow->addStretch(1);
        column->addLayout(whenRow);
        connect(m_when, &QPushButton::clicked, this, [this] {
            if (const auto day = pickDate(window(), m_day, QDate(2010, 1, 1), propertyNow().date())) {
                m_day = *day;
                showDay();
            }
        });
        m_notes = new OutlinedField(t.feedLogNotes(), this);
        m_notes->setObjectName(QStringLiteral("feedLogNotes"));
        column->addWidget(m_notes);
        m_error = typeLabel(QString(), TypeRole::bodyMedium, activeColorScheme().error, this);
        m_error->setObjectName(QStringLiteral("feedLogError"));
        m_error->hide();
        column->addWidget(m_error);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* cancel = textButton(t.feedLogCancel(), this);
        cancel->setObjectName(QStringLiteral("feedLogCancel"));
        m_save = filledButton(t.feedLogSave(), this, QStringLiteral("check"));
        m_save->setObjectName(QStringLiteral("feedLogSave"));
        buttons->addWidget(cancel);
        buttons->addWidget(m_save);
        column->addLayout(buttons);
        connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT finished(false); });
        connect(m_save, &QPushButton::clicked, this, &FeedLogSheet::save);
        fillTypes();
        showDay();
    }

Q_SIGNALS:
    void finished(bool saved);

private:
    void fillTypes() {
        const auto& t = feedTexts();
        const QString kept = m_types->currentData().toString();
        m_types->clear();
        for (const AnimalFeedType& type : feedOptionsOf(m_domain, m_program, m_all))
            m_types->addItem(feedTypeLabel(type), feedTypeName(type));
        // A choice no longer offered is dropped.
        m_types->setCurrentIndex(kept.isEmpty() ? -1 : m_types->findData(kept));
        if (m_showAll)
            m_showAll->setText(m_all ? t.feedLogPlanOnly() : t.feedLogShowAll());
        sync();
    }
    void showDay() {
        m_when->setText(feedTexts().feedLogWhen(DateFormats::formatIn(
            feedTexts().localeName(), QDateTime(m_day, QTime(12, 0)), DateFormats::Skeleton::yMMMd)));
    }
    void sync() { m_save->setEnabled(!m_saving && m_types->currentIndex() >= 0); }
    void save() {
        if (m_saving || m_types->currentIndex() < 0 || !m_animals)
            return;
        m_saving = true;
        sync();
        m_error->hide();
        // The picked day at the time of day now, so a later change the same day still wins.
        const QDateTime at = propertyDateTime(m_day, propertyNow().time());
        const QString notes = m_notes->edit()->text().trimmed();
        auto saving = m_animals->logFeedChange(m_domain, m_targets, m_types->currentData().toString(), at,
                                               notes.isEmpty() ? std::nullopt : std::optional(notes));
        whenAnswered(this, std::move(saving), [this](Result<int> done) {
            m_saving = false;
            sync();
            if (done.ok()) {
                Q_EMIT finished(true);
                return;
            }
            m_error->setText(feedTexts().feedLogFailed(writeFailedText(done.failure())));
            m_error->show();
        });
    }

    std::shared_ptr<AnimalsApi> m_animals;
    FeedDomain m_domain;
    QStringList m_targets;
    std::optional<AnimalFeedingProgram> m_program;
    QDate m_day;
    bool m_all = false;
    bool m_saving = false;
    ChoiceDropDown* m_types = nullptr;
    QPushButton* m_showAll = nullptr;
    QPushButton* m_when = nullptr;
    OutlinedField* m_notes = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
};

// The plan sheet's content: one tile per programme, then "Use the default".
class FeedPlanSheet : public QWidget {
    Q_OBJECT
public:
    FeedPlanSheet(const FeedingCardOptions& options) {
        setObjectName(QStringLiteral("feedPlanSheet"));
        const auto& t = feedTexts();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(spacing::l, spacing::s, spacing::l, spacing::l);
        column->setSpacing(spacing::xs);
        column->addWidget(typeLabel(t.feedingPlanSheetTitle(), TypeRole::titleLarge, {}, this));
        int index = 0;
        for (const AnimalFeedingProgram program : options.planOptions) {
            const bool chosen = options.planIsExplicit && options.program == program;
            auto* tile = makeListTile({.icon = chosen ? QStringLiteral("check") : QString(),
                                       .title = feedPlanLabel(program),
                                       .objectName = QStringLiteral("feedPlanOption%1").arg(index++)},
                                      this);
            column->addWidget(tile);
            connect(tile, &QPushButton::clicked, this, [this, program] { Q_EMIT answered(program); });
        }
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        setLabelColor(divider, activeColorScheme().outlineVariant);
        column->addWidget(divider);
        auto* fallback = makeListTile({.title = t.feedingUseDefault(),
                                       .subtitle = t.feedingUseDefaultHint(),
                                       .objectName = QStringLiteral("feedPlanDefault")},
                                      this);
        column->addWidget(fallback);
        connect(fallback, &QPushButton::clicked, this, [this] { Q_EMIT answered(std::nullopt); });
    }

Q_SIGNALS:
    void answered(std::optional<vd::AnimalFeedingProgram> program);
};

} // namespace

QString feedPlanLabel(AnimalFeedingProgram program) {
    const auto& t = feedTexts();
    using A = AnimalFeedingProgram;
    switch (program) {
    case A::chickenLayer3Stage:
        return t.feedPlanChickenLayer3Stage();
    case A::chickenLayerCombined:
        return t.feedPlanChickenLayerCombined();
    case A::chickenAllFlock:
        return t.feedPlanChickenAllFlock();
    case A::chickenMeat:
        return t.feedPlanChickenMeat();
    case A::chickenBreeder:
        return t.feedPlanChickenBreeder();
    case A::duckLayer:
        return t.feedPlanDuckLayer();
    case A::turkeyMeat:
        return t.feedPlanTurkeyMeat();
    case A::quailBobwhiteLayer:
        return t.feedPlanQuailBobwhiteLayer();
    case A::quailCoturnixLayer:
        return t.feedPlanQuailCoturnixLayer();
    case A::gooseMeat:
        return t.feedPlanGooseMeat();
    case A::goatDairy:
        return t.feedPlanGoatDairy();
    case A::goatMeat:
        return t.feedPlanGoatMeat();
    case A::sheepMeat:
        return t.feedPlanSheepMeat();
    case A::pigMarket:
        return t.feedPlanPigMarket();
    case A::cattleBeef:
        return t.feedPlanCattleBeef();
    case A::dairyHeifer:
        return t.feedPlanDairyHeifer();
    case A::rabbitMeat:
        return t.feedPlanRabbitMeat();
    }
    return enumName(program);
}

QString feedTypeLabel(const AnimalFeedType& feedType) {
    const auto& t = feedTexts();
    if (const auto* poultry = std::get_if<PoultryFeedType>(&feedType)) {
        using P = PoultryFeedType;
        switch (*poultry) {
        case P::starter:
            return t.feedTypeStarter();
        case P::starterGrower:
            return t.feedTypeStarterGrower();
        case P::grower:
            return t.feedTypeGrower();
        case P::developer:
            return t.feedTypeDeveloper();
        case P::finisher:
            return t.feedTypeFinisher();
        case P::layer:
            return t.feedTypeLayer();
        case P::breeder:
            return t.feedTypeBreeder();
        case P::allFlock:
            return t.feedTypeAllFlock();
        case P::maintenance:
            return t.feedTypeMaintenance();
        case P::other:
            return t.feedTypeOther();
        }
    }
    using L = LivestockFeedType;
    switch (std::get<LivestockFeedType>(feedType)) {
    case L::milk:
        return t.feedTypeMilk();
    case L::creep:
        return t.feedTypeCreep();
    case L::starter:
        return t.feedTypeStarter();
    case L::grower:
        return t.feedTypeGrower();
    case L::finisher:
        return t.feedTypeFinisher();
    case L::developer:
        return t.feedTypeDeveloper();
    case L::breeder:
        return t.feedTypeBreeder();
    case L::lactation:
        return t.feedTypeLactation();
    case L::maintenance:
        return t.feedTypeMaintenance();
    case L::other:
        return t.feedTypeOther();
    }
    return {};
}

QString feedLabelFromName(FeedDomain domain, const QString& name) {
    if (const auto type = feedTypeNamed(domain, name))
        return feedTypeLabel(*type);
    return name;
}

FeedingCard::FeedingCard(FeedingCardOptions options, ProviderContainer* container, QWidget* parent)
    : QFrame(parent)
    , m_options(std::move(options))
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("feedingCard"));
    setSurfaceRole(this, SurfaceRole::container);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    m_column->setSpacing(spacing::s);
    rebuild();
}

FeedingCard::~FeedingCard() = default;

void FeedingCard::setOptions(FeedingCardOptions options) {
    m_options = std::move(options);
    rebuild();
}

void FeedingCard::rebuild() {
    clearFeedingLayout(m_column);
    const auto& t = feedTexts();
    const ColorScheme& s = activeColorScheme();
    m_column->addWidget(typeLabel(t.feedingCardTitle(), TypeRole::titleSmall, {}, this, true));

    auto* feedRow = new QHBoxLayout;
    feedRow->addWidget(
        typeLabel(t.feedingCurrentFeed(), TypeRole::bodyMedium, s.onSurfaceVariant, this, true));
    m_feedValue = typeLabel(QString(), TypeRole::bodyMedium, {}, this);
    m_feedValue->setObjectName(QStringLiteral("feedingCurrentFeed"));
    feedRow->addWidget(m_feedValue, 1);
    m_column->addLayout(feedRow);

    if (m_options.program) {
        auto* planRow = new QHBoxLayout;
        planRow->addWidget(
            typeLabel(t.feedingPlanRow(), TypeRole::bodyMedium, s.onSurfaceVariant, this, true));
        const QString label = feedPlanLabel(*m_options.program);
        auto* plan = typeLabel(m_options.planIsExplicit ? label : t.feedingPlanDefault(label),
                               TypeRole::bodyMedium, {}, this);
        plan->setObjectName(QStringLiteral("feedingPlan"));
        planRow->addWidget(plan, 1);
        if (m_options.planOptions.size() >= 2) {
            auto* change = textButton(t.feedingChange(), this);
            change->setObjectName(QStringLiteral("feedingChangePlan"));
            connect(change, &QPushButton::clicked, this, &FeedingCard::changePlan);
            planRow->addWidget(change);
        }
        m_column->addLayout(planRow);
    }
    if (!m_options.hasBirthDate) {
        auto* hint = typeLabel(t.feedingBirthDateHint(), TypeRole::bodySmall, s.onSurfaceVariant, this);
        hint->setObjectName(QStringLiteral("feedingBirthDateHint"));
        m_column->addWidget(hint);
    }
    auto* log = outlinedButton(t.feedingLogChange(), this, QStringLiteral("restaurant"));
    log->setObjectName(QStringLiteral("feedingLogChange"));
    auto* logRow = new QHBoxLayout;
    logRow->addWidget(log);
    logRow->addStretch(1);
    m_column->addLayout(logRow);
    connect(log, &QPushButton::clicked, this, [this] {
        // The current feed follows the table by itself after a save.
        const auto animals = m_container ? m_container->read(faceProvider<AnimalsApi>()) : nullptr;
        showFeedLogSheet(this, animals, m_options.domain, {m_options.targetId}, m_options.program);
    });
    if (m_options.program) {
        m_column->addWidget(typeLabel(t.feedingGuideline(), TypeRole::bodySmall, s.onSurfaceVariant, this));
        std::vector<SourceRef> sources;
        for (const QString& url : programSourceUrls(*m_options.program))
            sources.emplace_back(url);
        if (!sources.empty()) {
            auto* links = new SourceLinks(std::move(sources), this);
            links->setObjectName(QStringLiteral("feedingSources"));
            m_column->addWidget(links);
        }
    }
    follow();
    showFeed();
}

void FeedingCard::follow() {
    const QString key = feedKey(m_options.domain, m_options.targetId);
    if (!m_container || (m_feed && key == m_followed))
        return;
    m_followed = key;
    // The old text stays until the new animal's feed arrives.
    m_feed = m_container->listen(
        currentFeedProvider(key),
        [this](const AsyncValue<std::optional<QString>>& v) {
            m_current = v;
            showFeed();
        },
        true);
}

void FeedingCard::showFeed() {
    if (!m_feedValue)
        return;
    const auto& t = feedTexts();
    const ColorScheme& s = activeColorScheme();
    if (m_current.hasError()) {
        m_feedValue->setText(t.feedingLoadFailed(readFailedText(m_current.errorPtr())));
        setLabelColor(m_feedValue, s.error);
    } else if (!m_current.hasValue()) {
        m_feedValue->setText(t.feedingLoading());
        setLabelColor(m_feedValue, s.onSurface);
    } else if (!m_current.value()) {
        m_feedValue->setText(t.feedingNotLogged());
        setLabelColor(m_feedValue, s.outline);
    } else {
        m_feedValue->setText(feedLabelFromName(m_options.domain, *m_current.value()));
        setLabelColor(m_feedValue, s.onSurface);
    }
}

void FeedingCard::changePlan() {
    QPointer<FeedingCard> self(this);
    const auto choice = askInSheet(this, new FeedPlanSheet(m_options), &FeedPlanSheet::answered);
    if (!self || !choice)
        return;
    Q_EMIT planChosen(*choice);
}

std::optional<bool> showFeedLogSheet(QWidget* context, std::shared_ptr<AnimalsApi> animals, FeedDomain domain,
                                     QStringList targetIds, std::optional<AnimalFeedingProgram> program) {
    return askInSheet(context, new FeedLogSheet(std::move(animals), domain, std::move(targetIds), program),
                      &FeedLogSheet::finished);
}

} // namespace vd

#include "feeding_card.moc"
