#include "features/plants/candidate_plantings_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/plants/public/plants_api.h"
#include "features/plants/edit_plant_screen.h"
#include "features/plants/plant_dialogs.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_list_screen.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/in_window_dialog.h"
#include "shared/navigator.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

const FutureProvider<std::vector<PlantingCandidate>> candidatesProvider(
    QStringLiteral("candidatesProvider"),
    [](Ref& ref) { return valueOrError(ref.watch(faceProvider<PlantsApi>())->candidates()); },
    Lifetime::autoDispose);

namespace {

QString nameOf(const InatObservation& o) {
    return o.commonName && !o.commonName->isEmpty() ? *o.commonName : o.scientificName;
}

std::optional<bool> askDuplicate(QWidget* parent, const QString& cropName,
                                 const std::vector<Planting>& plantings) {
    const auto& t = plantTexts();
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("duplicateDialog"));
    dialog.setMaximumWidth(560);
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l);
    column->setSpacing(spacing::s);
    column->addWidget(styledLabel(t.plantsDuplicateTitle(), TypeRole::headlineSmall, &dialog));
    auto* lead = styledLabel(t.plantsDuplicateLead(static_cast<int>(plantings.size()), cropName),
                             TypeRole::bodyMedium, &dialog);
    lead->setWordWrap(true);
    column->addWidget(lead);
    for (const Planting& p : plantings)
        column->addWidget(
            styledLabel(t.plantsDuplicateStarted(DateFormats::yMMMd(asPropertyTime(p.startedDate))),
                        TypeRole::bodySmall, &dialog));
    auto* question = styledLabel(t.plantsDuplicateQuestion(), TypeRole::bodyMedium, &dialog);
    question->setWordWrap(true);
    column->addWidget(question);
    auto* anyway = filledButton(t.plantsAddAnyway(), &dialog);
    auto* cancel = addDialogButtons(dialog, column, anyway);
    std::optional<bool> answer;
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
        answer = false;
        dialog.reject();
    });
    QObject::connect(anyway, &QPushButton::clicked, &dialog, [&] {
        answer = true;
        dialog.accept();
    });
    dialog.exec();
    return answer;
}

QWidget* candidateCard(const PlantingCandidate& c, QWidget* parent, CandidatePlantingsScreen* screen) {
    const auto& s = activeColorScheme();
    const auto& t = plantTexts();
    const InatObservation& o = c.observation;
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("candidate_") + o.id);
    setSurfaceRole(card, SurfaceRole::container);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    column->setSpacing(spacing::xs);
    auto* title = styledLabel(nameOf(o), TypeRole::titleMedium, card);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    auto* latin = styledLabel(o.scientificName, TypeRole::bodySmall, card, s.outline);
    QFont italic = latin->font();
    italic.setItalic(true);
    latin->setFont(italic);
    column->addWidget(latin);
    auto* when = new QHBoxLayout;
    when->setSpacing(spacing::xs);
    when->addWidget(Icons::label(QStringLiteral("calendar_today"), 16, s.outline, card));
    when->addWidget(
        styledLabel(DateFormats::yMMMd(asPropertyTime(o.observedOn)), TypeRole::bodySmall, card, s.outline));
    if (o.latitude && o.longitude) {
        when->addSpacing(spacing::s);
        when->addWidget(Icons::label(QStringLiteral("place"), 16, s.outline, card));
        QString coords = plantTexts().plantsCoordinates(QString::number(*o.latitude, 'f', 4),
                                                        QString::number(*o.longitude, 'f', 4));
        if (o.obscured)
            coords += t.plantsObscured();
        auto* place = styledLabel(coords, TypeRole::bodySmall, card, s.outline);
        place->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        when->addWidget(place, 1);
    } else {
        when->addStretch(1);
    }
    column->addLayout(when);
    auto* tag = new QLabel(c.crop ? t.plantsMatchesCrop(c.crop->name) : t.plantsNewCropFromInat(), card);
    tag->setFont(typeFont(TypeRole::labelMedium));
    // One line as wide as its text: a wrapped label would guess a narrow width and break early.
    tag->setMinimumWidth(0);
    setChipRole(tag, c.crop ? SurfaceRole::primaryContainer : SurfaceRole::surfaceVariant, 6);
    tag->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    column->addWidget(tag, 0, Qt::AlignLeading);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* skip = textButton(t.plantsSkip(), card);
    skip->setObjectName(QStringLiteral("skipButton"));
    auto* add = filledButton(t.plantsAddAsPlanting(), card, QStringLiteral("add"));
    add->setObjectName(QStringLiteral("addButton"));
    actions->addWidget(skip);
    actions->addWidget(add);
    column->addLayout(actions);
    QPointer<CandidatePlantingsScreen> guard(screen);
    QObject::connect(skip, &QPushButton::clicked, card, [guard, c] {
        if (guard)
            guard->skip(c);
    });
    QObject::connect(add, &QPushButton::clicked, card, [guard, c] {
        if (guard)
            guard->add(c);
    });
    return card;
}

} // namespace

CandidatePlantingsScreen::CandidatePlantingsScreen(ProviderContainer* container, QWidget* parent)
    : Page(plantTexts().plantsCandidatesTitle(), parent)
    , m_container(container ? *container : *ProviderContainer::current()) {
    setObjectName(QStringLiteral("candidatePlantingsScreen"));
    const auto& s = activeColorScheme();
    const auto& t = plantTexts();
    m_states = new QStackedWidget(this);
    m_states->addWidget(loadingPane(m_states));
    m_message = stateMessage(m_states, s.outline);
    m_states->addWidget(m_message);
    auto* empty =
        emptyStatePane(QStringLiteral("candidatesEmptyState"), QStringLiteral("local_florist"), 64,
                       t.plantsCandidatesEmptyTitle(), t.plantsCandidatesEmptyBody(), m_states, 520);
    empty->layout()->setContentsMargins(spacing::xl, 0, spacing::xl, 0);
    m_states->addWidget(empty);
    auto* scroll = plainScrollArea(m_states);
    auto* list = new QWidget;
    m_cards = new QVBoxLayout(list);
    m_cards->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    m_cards->setSpacing(spacing::s);
    m_cards->addStretch(1);
    scroll->setWidget(centredColumn(list));
    m_states->addWidget(scroll);
    setBody(m_states);
    m_subscription = m_container.listen(candidatesProvider, [this](const auto&) { showCandidates(); });
    showCandidates();
}

CandidatePlantingsScreen::~CandidatePlantingsScreen() = default;

void CandidatePlantingsScreen::showCandidates() {
    const auto& state = m_container.read(candidatesProvider);
    if (state.isLoading() && !state.hasValue()) {
        m_states->setCurrentIndex(0);
        return;
    }
    if (state.hasError()) {
        m_message->setText(friendlyError(state.errorPtr()));
        m_states->setCurrentIndex(1);
        return;
    }
    while (m_cards->count() > 1) {
        QLayoutItem* item = m_cards->takeAt(0);
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    if (state.value().empty()) {
        m_states->setCurrentIndex(2);
        return;
    }
    int i = 0;
    for (const auto& c : state.value())
        m_cards->insertWidget(i++, candidateCard(c, m_cards->parentWidget(), this));
    m_states->setCurrentIndex(3);
}

void CandidatePlantingsScreen::refreshAll() {
    m_container.invalidate(candidatesProvider);
    m_container.invalidate(candidateCountProvider);
}

void CandidatePlantingsScreen::skip(const PlantingCandidate& candidate) {
    if (m_busy)
        return;
    m_busy = true;
    whenAnswered(
        this, m_container.read(faceProvider<PlantsApi>())->skipCandidate(candidate.observation.id),
        [this] {
            m_busy = false;
            refreshAll();
        },
        [this](const Failure& failure) {
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
            m_busy = false;
        });
}

void CandidatePlantingsScreen::add(const PlantingCandidate& candidate) {
    if (!PlantingCandidateRules::isGrowable(candidate.observation)) {
        showSnackBarNow(SnackBarMessenger::root(), plantTexts().plantsNotAPlant());
        return;
    }
    if (m_busy)
        return;
    if (!candidate.crop)
        return writeCandidate(candidate);
    m_busy = true;
    whenAnswered(
        this, m_container.read(faceProvider<PlantsApi>())->openPlantingsOf(candidate.crop->id),
        [this, candidate](const std::vector<Planting>& open) {
            m_busy = false;
            if (!open.empty()) {
                QPointer<CandidatePlantingsScreen> self(this);
                const auto answer = askDuplicate(window(), candidate.crop->name, open);
                if (!self || answer != true)
                    return;
            }
            writeCandidate(candidate);
        },
        [this](const Failure& failure) {
            m_busy = false;
            showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure));
        });
}

void CandidatePlantingsScreen::writeCandidate(const PlantingCandidate& candidate) {
    m_busy = true;
    // The note's text is made here: the texts belong to the UI thread.
    const QString number = QString::number(candidate.observation.inatId);
    const QString note = candidate.observation.obscured ? plantTexts().plantsInatNoteObscured(number)
                                                        : plantTexts().plantsInatNote(number);
    whenAnswered(
        this, m_container.read(faceProvider<PlantsApi>())->addCandidate(candidate, note),
        [this, candidate](const AddedObservation& result) {
            m_busy = false;
            showAdded(candidate, result.added.has_value(), result.item);
        },
        [this](const Failure& failure) {
            m_busy = false;
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
        });
}

void CandidatePlantingsScreen::showAdded(const PlantingCandidate& candidate, bool added,
                                         const std::optional<PlantingListItem>& item) {
    refreshAll();
    if (!added)
        return;
    if (!item) {
        showSnackBarNow(SnackBarMessenger::root(),
                        plantTexts().plantsAddedName(nameOf(candidate.observation)));
        return;
    }
    PlantingListItem edit = *item;
    edit.zoneNames.clear();
    pushPage(this, new EditPlantScreen(edit, &m_container));
}

} // namespace vd
