/*
 * Lets the user pick plant priorities in order of importance and stores them.
 * showRecommendationPrefsSheet is the way in: it reads the stored choice and the native species
 * count, puts a RecommendationPrefsSheet into a bottom sheet and waits for it to close. In the
 * sheet, m_selected is the one record of the choice, and its order is the ranking; a click goes
 * through toggle, which changes that list, and refreshChips, which redraws the chips from it. The
 * finished signal closes the bottom sheet, and its flag becomes the coroutine's answer.
 */
#include "shared/recommendations/recommendation_prefs_sheet.h"
#include "l10n/app_localizations.h"

#include "data/services/recommendation/public/recommendation_api.h"
#include "shared/answered.h"
#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QCoro/QCoroFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {
// Natives are offered once iNaturalist knows this many native species at the place.
constexpr int kNativesUnlockAt = 15;
} // namespace

QString plantPriorityLabel(PlantPriority priority) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (priority) {
    case PlantPriority::edibles:
        return t.recPrefsEdibles();
    case PlantPriority::natives:
        return t.recPrefsNatives();
    case PlantPriority::ornamentalPollinator:
        return t.recPrefsOrnamentalPollinator();
    case PlantPriority::perennials:
        return t.recPrefsPerennials();
    case PlantPriority::annuals:
        return t.recPrefsAnnuals();
    case PlantPriority::lowWater:
        return t.recPrefsLowWater();
    }
    // Reached only by a value outside the enumerators. With no default case the compiler can warn
    // when a new priority has no label.
    return {};
}

// m_selected takes over the stored order as it is, so the first chips drawn already carry their
// rank.
RecommendationPrefsSheet::RecommendationPrefsSheet(const RecommendationPrefsData& loaded,
                                                   bool nativesAvailable, SaveFn save, QWidget* parent)
    : QWidget(parent)
    , m_selected(loaded.priorities)
    , m_save(std::move(save)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("recommendationPrefsSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::xl, spacing::s, spacing::xl, spacing::l);
    column->setSpacing(spacing::m);
    auto* title = new QLabel(t.recCardTuneSuggestions(), this);
    title->setFont(typeFont(TypeRole::titleLarge));
    alignToReadingEdge(title);
    column->addWidget(title);
    auto* help = new QLabel(t.recPrefsWhatMattersMostClick(), this);
    help->setWordWrap(true);
    help->setFont(typeFont(TypeRole::bodySmall));
    setLabelColor(help, activeColorScheme().outline);
    alignToReadingEdge(help);
    column->addWidget(help);

    auto* chipsHost = new QWidget(this);
    auto* flow = new FlowLayout(chipsHost, spacing::s, spacing::s);
    for (const PlantPriority p : enumValues<PlantPriority>()) {
        if (p == PlantPriority::natives && !nativesAvailable)
            continue; // a stored natives priority stays selected and is saved again
        auto* chip = new QPushButton(chipsHost);
        chip->setObjectName(QStringLiteral("priorityChip_") + enumName(p));
        chip->setProperty("role", QStringLiteral("chip"));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, p] { toggle(p); });
        flow->addWidget(chip);
        // Holds just the chips on offer, so refreshChips needs no test for natives.
        m_chips.emplace(p, chip);
    }
    column->addWidget(chipsHost);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = kitButton(ButtonRole::text, t.datePickerCancel(), this, {}, QStringLiteral("prefsCancel"));
    auto* saveButton = kitButton(ButtonRole::filled, t.archiveSave(), this, {}, QStringLiteral("prefsSave"));
    m_saveButton = saveButton;
    actions->addWidget(cancel);
    actions->addWidget(saveButton);
    column->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT finished(false); });
    connect(saveButton, &QPushButton::clicked, this, &RecommendationPrefsSheet::save);
    refreshChips();
}

// Removing a pick moves the later ones up a rank, and a new pick goes last. From edibles,
// perennials, low water, a click on annuals drops perennials and appends annuals, giving edibles
// 1, low water 2, annuals 3.
void RecommendationPrefsSheet::toggle(PlantPriority priority) {
    const auto it = std::find(m_selected.begin(), m_selected.end(), priority);
    if (it != m_selected.end()) {
        m_selected.erase(it);
    } else {
        if (priority == PlantPriority::perennials)
            std::erase(m_selected, PlantPriority::annuals);
        if (priority == PlantPriority::annuals)
            std::erase(m_selected, PlantPriority::perennials);
        m_selected.push_back(priority);
    }
    refreshChips();
}

// A checkable button flips itself on a click, before toggle runs. Setting the state from
// m_selected here also unchecks the chip that an exclusive pick has pushed out.
void RecommendationPrefsSheet::refreshChips() {
    const auto& t = AppLocalizations::ofOrTemplate();
    for (const auto& [p, chip] : m_chips) {
        const auto it = std::find(m_selected.begin(), m_selected.end(), p);
        const bool on = it != m_selected.end();
        const QString label = plantPriorityLabel(p);
        chip->setChecked(on);
        // The rank is the position in m_selected plus one, as the list counts from 0. A stored
        // natives pick without a chip keeps its place in that count.
        chip->setText(
            buttonText(on ? t.recPrefsPickedPriority(int(it - m_selected.begin()) + 1, label) : label));
    }
}

void RecommendationPrefsSheet::save() {
    if (!m_saveButton->isEnabled())
        return; // the last press is still being written
    // The disabled button doubles as the mark of a running write, which the test above reads. Only
    // a failure enables it again; after a success the sheet is finished.
    m_saveButton->setEnabled(false);
    whenAnswered(
        this, m_save(RecommendationPrefsData{.priorities = m_selected}), [this] { Q_EMIT finished(true); },
        [this](const Failure& failure) {
            m_saveButton->setEnabled(true);
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
        });
}

QCoro::Task<bool> showRecommendationPrefsSheet(QWidget* context, ProviderContainer* container) {
    // The widget can be destroyed while the coroutine is suspended, so it is tracked from before
    // the first co_await, and the raw context pointer is not used after it.
    QPointer<QWidget> alive(context);
    if (!container)
        container = ProviderContainer::current();
    // With neither a given nor a current container there is nothing to read from, and the answer
    // is the same as for Cancel.
    if (!container)
        co_return false;
    const auto recommendation = container->read(faceProvider<RecommendationApi>());
    auto reading = recommendation->plantPrefsAndNativeCount();
    const auto read = co_await reading;
    if (!read.ok()) {
        showSnackBarNow(SnackBarMessenger::root(), readFailedText(read.failure()));
        co_return false;
    }
    // A reference into read, which lives in the coroutine's frame and so outlasts the later
    // co_await.
    const RecommendationPrefsData& loaded = read.value().first;
    const int natives = read.value().second;
    // Checked after the read and before the window is asked for; a null context ends here too.
    if (!alive)
        co_return false;
    // With 14 native species the natives chip is left out, with 15 it is offered. The save
    // function captures recommendation itself, so it does not lean on this coroutine's locals.
    auto* content = new RecommendationPrefsSheet(loaded, natives >= kNativesUnlockAt,
                                                 [recommendation](const RecommendationPrefsData& data) {
                                                     return recommendation->savePlantPrefs(data);
                                                 });
    auto* sheet = new BottomSheet(content, alive->window());
    sheet->setObjectName(QStringLiteral("recommendationPrefsBottomSheet"));
    QObject::connect(content, &RecommendationPrefsSheet::finished, sheet,
                     [sheet](bool saved) { sheet->done(saved ? QDialog::Accepted : QDialog::Rejected); });
    // Closing the sheet in some way that does not give Accepted counts as not saved.
    const int code = co_await execAsync(sheet);
    co_return code == QDialog::Accepted;
}

} // namespace vd
