/*
 * Looks for duplicate varieties, asks the user which groups to merge and which variety to keep,
 * and passes the answer to the catalogue. The sheet keeps its choices in maps keyed by group key,
 * apart from the widgets, so cards can be rebuilt without losing them. Each card adds a refresher
 * that redraws it from those maps, and showState runs them all after a tick or survivor changes.
 * showVarietyMergeSheet wraps the sheet in a modal dialog, and maybeShowVarietyMergePrompt runs
 * the sequence of look-up, question and merge at most once per program run. The registration at
 * the end ties it to the home page.
 */
#include "features/plants/catalogue/variety_merge_prompt.h"

#include "data/helpers/crash_log.h"
#include "data/services/catalogue/public/catalogue_api.h"
#include "features/home/home_tab_pages.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/provider_container.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// A function-local static returned by reference, so the prompt and the testing reset work on the
// same flag.
bool& promptRan() {
    static bool ran = false;
    return ran;
}

// The group is named after its crop and first variety, for instance "Tomato: Roma". A group
// without varieties shows the crop name and the colon.
QString titleOf(const VarietyMergeGroup& group) {
    return group.crop().name + QStringLiteral(": ") +
           (group.varieties().empty() ? QString() : group.varieties().front().name);
}

} // namespace

// Sets up the frame around the cards. The confirm button is created without text because
// setGroups, called last, ends in showState, which writes the count on it; m_cards and m_confirm
// must both exist by then.
VarietyMergeSheet::VarietyMergeSheet(std::vector<VarietyMergeGroup> groups, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("varietyMergeSheet"));
    const auto& t = plantTexts();
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setSpacing(spacing::m);
    column->addWidget(styledLabel(t.varietyMergeTitle(), TypeRole::titleLarge, this));
    auto* explanation =
        typeLabel(t.varietyMergeExplanation(), TypeRole::bodyMedium, s.onSurfaceVariant, this);
    column->addWidget(explanation);
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(spacing::m);
    column->addLayout(m_cards);
    column->addWidget(typeLabel(t.varietyMergeFootnote(), TypeRole::bodySmall, s.onSurfaceVariant, this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* later = textButton(t.varietyMergeNotNow(), this);
    later->setObjectName(QStringLiteral("mergeNotNow"));
    connect(later, &QPushButton::clicked, this, &VarietyMergeSheet::notNow);
    buttons->addWidget(later);
    m_confirm = filledButton(QString(), this);
    m_confirm->setObjectName(QStringLiteral("mergeConfirm"));
    connect(m_confirm, &QPushButton::clicked, this, &VarietyMergeSheet::confirmed);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    setGroups(std::move(groups));
}

// Replaces the cards and can be called again while the sheet is open. New groups start ticked,
// with the suggested survivor or, failing that, the first variety.
void VarietyMergeSheet::setGroups(std::vector<VarietyMergeGroup> groups) {
    m_groups = std::move(groups);
    // Topped up only: what the user chose for a group stays.
    for (const auto& group : m_groups) {
        if (!m_merge.contains(group.key()))
            m_merge.insert(group.key(), true);
        if (!m_survivor.contains(group.key()) && !group.varieties().empty())
            m_survivor.insert(group.key(), group.suggestedSurvivor() ? group.suggestedSurvivor()->id
                                                                     : group.varieties().front().id);
    }
    // The refreshers hold raw pointers to widgets of the old cards, so they are dropped before
    // those cards are deleted.
    m_refreshers.clear();
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Four groups are shown in full; from five on, each card gets an expander and starts closed.
    const bool collapsible = m_groups.size() >= 5;
    for (const auto& group : m_groups)
        m_cards->addWidget(buildCard(group, collapsible));
    showState();
}

// A key that was not stored yields false, so a card is closed until it has been opened. The prefix
// has to match the one used in setOpen and in the expander's handler.
bool VarietyMergeSheet::isOpen(const QString& key) const {
    return m_open.value(QStringLiteral("variety-merge-") + key);
}

// Stores the state first, then brings an existing expander into line. Changing the expander emits
// toggled, whose handler redraws the card; a key with no expander is just remembered.
void VarietyMergeSheet::setOpen(const QString& key, bool open) {
    m_open.insert(QStringLiteral("variety-merge-") + key, open);
    for (auto* expander : findChildren<QToolButton*>(QStringLiteral("mergeGroupExpand")))
        if (expander->property("groupKey").toString() == key && expander->isChecked() != open)
            expander->setChecked(open);
}

QString VarietyMergeSheet::describe(const VarietyMergeGroup& group, const Variety& variety) const {
    const auto& t = plantTexts();
    return variety.name + QStringLiteral(" · ") +
           (variety.source == SourceKind::user ? t.varietyMergeSourceYourEntry()
                                               : t.varietyMergeSourceCatalog()) +
           QStringLiteral(" · ") + t.varietyMergePlantingCount(group.plantingCountOf(variety.id));
}

// Looks the name up by id and gives an empty string when the id is not in the group, which the
// caller treats as no line to show.
QString VarietyMergeSheet::survivorLine(const VarietyMergeGroup& group, const QString& survivorId) const {
    for (const Variety& v : group.varieties())
        if (v.id == survivorId)
            return plantTexts().varietyMergeKeeps(v.name);
    return {};
}

// Builds one card with its tick, optional expander, text and survivor choice, and leaves the text
// and visibility to the refresher. Initial checked states are set before the signals are
// connected, so building a card does not write to the maps or redraw a half-built sheet.
QWidget* VarietyMergeSheet::buildCard(const VarietyMergeGroup& group, bool collapsible) {
    const auto& s = activeColorScheme();
    const QString key = group.key();
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("mergeGroupCard"));
    setSurfaceRole(card, SurfaceRole::containerHigh);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    column->setSpacing(spacing::xs);
    auto* header = new QHBoxLayout;
    auto* tick = new QCheckBox(titleOf(group), card);
    tick->setObjectName(QStringLiteral("mergeGroupCheck"));
    tick->setProperty("groupKey", key);
    tick->setChecked(m_merge.value(key));
    header->addWidget(tick, 1);
    QToolButton* expander = nullptr;
    if (collapsible) {
        expander = new QToolButton(card);
        expander->setObjectName(QStringLiteral("mergeGroupExpand"));
        expander->setCheckable(true);
        expander->setAutoRaise(true);
        expander->setProperty("groupKey", key);
        expander->setChecked(isOpen(key));
        header->addWidget(expander);
    }
    column->addLayout(header);
    auto* subtitle = typeLabel(QString(), TypeRole::bodySmall, s.onSurfaceVariant, card);
    column->addWidget(subtitle);

    auto* choice = new QWidget(card);
    auto* choiceColumn = new QVBoxLayout(choice);
    choiceColumn->setContentsMargins(spacing::l, 0, 0, 0);
    choiceColumn->addWidget(
        typeLabel(plantTexts().varietyMergeKeepWhich(), TypeRole::labelMedium, s.onSurface, choice));
    auto* radios = new QButtonGroup(choice);
    for (const Variety& v : group.varieties()) {
        auto* radio = new QRadioButton(describe(group, v), choice);
        radio->setObjectName(QStringLiteral("mergeSurvivor_") + v.id);
        radio->setChecked(m_survivor.value(key) == v.id);
        radios->addButton(radio);
        const QString id = v.id;
        // Picking another radio button emits toggled twice, off for the old one and on for the
        // new. Acting on "on" alone gives one update per pick.
        connect(radio, &QRadioButton::toggled, this, [this, key, id](bool on) {
            if (on)
                setSurvivor(key, id);
        });
        choiceColumn->addWidget(radio);
    }
    column->addWidget(choice);

    QStringList descriptions;
    for (const Variety& v : group.varieties())
        descriptions << describe(group, v);
    // With a suggested survivor the card just states the outcome; without one the user picks from
    // the radio buttons.
    const bool suggested = group.suggestedSurvivor().has_value();
    // Captures by value, including a copy of the group, because it runs long after buildCard has
    // returned. The tick and the survivor are read from the maps on each run, so it shows the
    // current choice.
    auto refresh = [=, this] {
        const bool ticked = m_merge.value(key);
        const bool open = !collapsible || (expander && expander->isChecked());
        // A card without an expander has two forms. With a suggestion it lists the varieties and
        // the one kept, ticked or not; without one it hides the text and shows the radio buttons
        // while ticked.
        if (!collapsible) {
            subtitle->setText(suggested ? descriptions.join(u'\n') + u'\n' +
                                              survivorLine(group, group.suggestedSurvivor()->id)
                                        : QString());
            subtitle->setVisible(suggested);
            choice->setVisible(!suggested && ticked);
        } else {
            const QString line = ticked ? survivorLine(group, m_survivor.value(key)) : QString();
            QString text = line;
            // The line naming the survivor shows even on a closed card, as long as it is ticked.
            // Opening adds the descriptions, except on a ticked card without a suggestion, where
            // the radio buttons already carry them. A closed, unticked card ends up with no text
            // and hides the label.
            if (open && (suggested || !ticked))
                text = (line.isEmpty() ? QString() : line + u'\n') + descriptions.join(u'\n');
            subtitle->setText(text);
            subtitle->setVisible(!text.isEmpty());
            choice->setVisible(open && !suggested && ticked);
            expander->setArrowType(open ? Qt::UpArrow : Qt::DownArrow);
        }
    };
    m_refreshers.push_back(refresh);
    connect(tick, &QCheckBox::toggled, this, [this, key](bool on) { setTicked(key, on); });
    if (expander)
        connect(expander, &QToolButton::toggled, this, [this, key, refresh](bool open) {
            // Remembered by key so that a card rebuilt by setGroups comes back as the user left
            // it. Refreshing this one card is enough, since opening it does not affect the count
            // on the confirm button.
            m_open.insert(QStringLiteral("variety-merge-") + key, open);
            refresh();
        });
    return card;
}

void VarietyMergeSheet::setTicked(const QString& key, bool ticked) {
    m_merge.insert(key, ticked);
    showState();
}

// The survivor is kept even while its group is unticked, so ticking the group again brings back
// the earlier pick.
void VarietyMergeSheet::setSurvivor(const QString& key, const QString& varietyId) {
    m_survivor.insert(key, varietyId);
    showState();
}

// Counts over the current groups and not over m_merge, which may still hold keys from groups of an
// earlier setGroups call. Three groups with one unticked give 2.
int VarietyMergeSheet::tickedCount() const {
    int count = 0;
    for (const auto& group : m_groups)
        count += m_merge.value(group.key()) ? 1 : 0;
    return count;
}

// Maps the key of each ticked group to the id of the variety to keep. Unticked groups are left
// out, so being absent means "do not merge".
VarietyMergeDecision VarietyMergeSheet::decision() const {
    VarietyMergeDecision out;
    for (const auto& group : m_groups)
        if (m_merge.value(group.key()))
            out[group.key()] = m_survivor.value(group.key());
    return out;
}

void VarietyMergeSheet::showState() {
    for (const auto& refresh : m_refreshers)
        refresh();
    m_confirm->setText(buttonText(plantTexts().varietyMergeConfirm(tickedCount())));
}

// Blocks until the sheet closes. Nullopt means the user put it off or dismissed it, which differs
// from a decision with no groups in it, given by confirming with nothing ticked. The decision is
// taken before accept, while the sheet's content is certainly still there.
std::optional<VarietyMergeDecision> showVarietyMergeSheet(QWidget* parent,
                                                          std::vector<VarietyMergeGroup> groups) {
    auto* content = new VarietyMergeSheet(std::move(groups));
    BottomSheet sheet(content, parent);
    sheet.setObjectName(QStringLiteral("varietyMergeBottomSheet"));
    std::optional<VarietyMergeDecision> answer;
    QObject::connect(content, &VarietyMergeSheet::notNow, &sheet, &QDialog::reject);
    QObject::connect(content, &VarietyMergeSheet::confirmed, &sheet, [&] {
        answer = content->decision();
        sheet.accept();
    });
    sheet.exec();
    return answer;
}

void maybeShowVarietyMergePrompt(QWidget* context, std::shared_ptr<CatalogueApi> catalogue) {
    // Without a catalogue it returns before the flag is set, so a later call can still run the
    // prompt.
    if (promptRan() || !catalogue)
        return;
    // Set before the look-up starts and not when it ends: a second call during the wait does
    // nothing, and a failed look-up is not tried again in this run.
    promptRan() = true;
    QPointer<QWidget> view(context);
    whenAnswered(
        context, catalogue->varietyDuplicates(),
        [view, catalogue](Result<std::vector<VarietyMergeGroup>> found) {
            // The look-up runs without the user having asked for it, so a failure goes to the log
            // with no message. A failed merge, which the user did confirm, is both logged and
            // shown.
            if (!found) {
                CrashLog::instance().log(QStringLiteral("Variety merge prompt"), found.failure().errorText);
                return;
            }
            const std::vector<VarietyMergeGroup> groups = std::move(found).value();
            if (groups.empty() || !view)
                return;
            // The groups are copied into the sheet because mergeVarieties needs the same list
            // together with the decision.
            const auto decision = showVarietyMergeSheet(view->window(), groups);
            if (!decision)
                return;
            // Checked a second time because the sheet ran an event loop, during which the home
            // widget may have been destroyed.
            if (!view)
                return;
            whenAnswered(
                view, catalogue->mergeVarieties(groups, *decision),
                [](int merged) {
                    // A merge that changed nothing returns 0 and shows no message.
                    if (merged > 0)
                        showSnackBarNow(SnackBarMessenger::root(), plantTexts().varietyMergeDone(merged));
                },
                [](const Failure& failure) {
                    CrashLog::instance().log(QStringLiteral("Variety merge prompt"), failure.errorText);
                    showSnackBarNow(SnackBarMessenger::root(),
                                    AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotMergeVarieties());
                });
        });
}

// Lets the next call run the prompt again within the same process.
void resetVarietyMergePromptForTesting() {
    promptRan() = false;
}

namespace {
// The constant exists for its initialiser, which registers the callback during static
// initialisation. The container is looked up when the callback runs and not at registration, when
// there may be none yet; if it is still missing then, the prompt is skipped and its flag stays
// unset.
const bool kVarietyMergeMounted = HomeTabPages::mountAfterFirstFrame([](QWidget* home) {
    if (auto* container = ProviderContainer::current())
        maybeShowVarietyMergePrompt(home, container->read(faceProvider<CatalogueApi>()));
});
} // namespace

} // namespace vd
