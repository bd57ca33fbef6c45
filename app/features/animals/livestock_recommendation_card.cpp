/*
 * Builds a collapsible card of ranked livestock suggestions, plus the sheet that edits the
 * preferences behind the ranking. A reload reads the active property, asks the recommendation API
 * for a ranking and, when the answer to the newest request arrives, stores it in m_recs and
 * remakes the section widgets from it. An empty or failed answer hides the whole card. Headline
 * and breed buttons push guide screens through the home tab's pages, and the tune button opens the
 * sheet and passes reload() as its follow-up. Collapsing only hides the body, so it neither drops
 * nor requests a ranking.
 */
#include "features/animals/livestock_recommendation_card.h"

#include "data/services/recommendation/public/rec_texts.h"
#include "data/services/recommendation/public/recommendation_api.h"
#include "features/animals/animal_prefs_sheet.h"
#include "features/animals/livestock_breed_guide_screen.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/recommendations/rec_why_chip.h"
#include "shared/segmented_button.h"
#include "shared/sheet_answer.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/toggle_switch.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& stockRecTexts() {
    return AppLocalizations::ofOrTemplate();
}

// Changes the first character alone and leaves the rest as it came: "dual purpose" becomes "Dual
// purpose". Empty text is returned as it is.
QString stockRecCapitalised(const QString& text) {
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// The tuning sheet: purpose, small-holder and heritage switches.
class LivestockPrefsSheet : public AnimalPrefsSheet {
    Q_OBJECT
public:
    LivestockPrefsSheet(const LivestockPrefsData& loaded, std::shared_ptr<RecommendationApi> recommendation)
        : AnimalPrefsSheet(QStringLiteral("livestockPrefs"), std::move(recommendation)) {
        const auto& t = stockRecTexts();
        const ColorScheme& s = activeColorScheme();
        QVBoxLayout* column = this->column();
        column->addWidget(typeLabel(t.stockPrefsPurpose(), TypeRole::labelLarge, s.onSurfaceVariant, this));
        m_purpose =
            new SegmentedButton({{t.stockPrefsAny(), QString(), QStringLiteral("livestockPrefsAny")},
                                 {t.stockPrefsDairy(), QString(), QStringLiteral("livestockPrefsDairy")},
                                 {t.stockPrefsMeat(), QString(), QStringLiteral("livestockPrefsMeat")},
                                 {t.stockPrefsFiber(), QString(), QStringLiteral("livestockPrefsFiber")}},
                                this);
        m_purpose->setObjectName(QStringLiteral("livestockPrefsPurpose"));
        // The stored enum value is used directly as a segment index, so the segments above must
        // stay in the order of LivestockPurposePref, with "any" at 0. write() relies on the same
        // order when it casts the index back.
        m_purpose->setCurrent(int(loaded.purpose));
        column->addWidget(m_purpose, 0, Qt::AlignLeading);
        m_smallholder = addSwitch(column, t.stockPrefsSmallholder(), t.stockPrefsSmallholderHint(),
                                  loaded.smallholder, "livestockPrefsSmallholder");
        m_heritage = addSwitch(column, t.stockPrefsHeritage(), t.stockPrefsHeritageHint(),
                               loaded.wantHeritage, "livestockPrefsHeritage");
        // Comes last so that whatever the base adds to the column follows the purpose and the two
        // switches.
        addButtons();
    }

protected:
    // Starts from a default LivestockPrefsData and fills it from the controls as they stand at
    // this moment. A field added to that type must also be set here, or each save would send its
    // default.
    QFuture<Result<void>> write() override {
        LivestockPrefsData next;
        // A negative index, meaning no current segment, becomes 0 and is saved as "any" instead of
        // being cast to a value outside the enum.
        next.purpose = static_cast<LivestockPurposePref>(std::max(0, m_purpose->current()));
        next.smallholder = m_smallholder->isChecked();
        next.wantHeritage = m_heritage->isChecked();
        return recommendation().saveLivestockPrefs(next);
    }

private:
    // Title and hint share the stretchable left part of the row, so the switch stays at the far
    // end whatever the length of the texts. The caller keeps the returned pointer to read the
    // state in write(); the sheet owns the widget.
    ToggleSwitch* addSwitch(QVBoxLayout* column, const QString& title, const QString& hint, bool on,
                            const char* name) {
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(typeLabel(title, TypeRole::bodyLarge, {}, this));
        texts->addWidget(typeLabel(hint, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, this));
        row->addLayout(texts, 1);
        auto* toggle = new ToggleSwitch(this);
        toggle->setObjectName(QString::fromLatin1(name));
        // The visible title is a separate label, so the switch needs the name itself for a screen
        // reader to announce it.
        toggle->setAccessibleName(title);
        toggle->setChecked(on);
        row->addWidget(toggle, 0, Qt::AlignVCenter);
        column->addLayout(row);
        return toggle;
    }

    SegmentedButton* m_purpose = nullptr;
    ToggleSwitch* m_smallholder = nullptr;
    ToggleSwitch* m_heritage = nullptr;
};

} // namespace

std::optional<QString> livestockRecFallbackLabel(const RecResult& result) {
    // The pointer form of any_cast gives null when the payload holds another type, where the
    // reference form would throw. Such a result simply gets no label.
    const auto* facts = std::any_cast<LivestockBreedFacts>(&result.candidate.payload);
    if (!facts)
        return std::nullopt;
    // Purpose wins over size. A breed with purpose "dairy" and size "small" gives "Dairy"; with
    // the purpose absent or empty, the size phrase is built around "Small"; with neither, there is
    // no label.
    if (facts->purpose && !facts->purpose->isEmpty())
        return stockRecCapitalised(*facts->purpose);
    if (facts->sizeClass && !facts->sizeClass->isEmpty())
        return stockRecTexts().stockRecSizeBreed(stockRecCapitalised(*facts->sizeClass));
    return std::nullopt;
}

LivestockRecommendationCard::LivestockRecommendationCard(ProviderContainer* container, QWidget* parent)
    : QFrame(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("livestockRecommendationCard"));
    setSurfaceRole(this, SurfaceRole::container);
    const auto& t = stockRecTexts();
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, spacing::s, spacing::s, spacing::s);
    column->setSpacing(spacing::s);
    auto* header = new QHBoxLayout;
    header->addWidget(Icons::label(QStringLiteral("auto_awesome"), 18, s.primary, this));
    auto* title = typeLabel(t.stockRecTitle(), TypeRole::titleSmall, {}, this, true);
    header->addWidget(title, 1);
    auto* tuneButton = new QToolButton(this);
    tuneButton->setObjectName(QStringLiteral("livestockRecTune"));
    tuneButton->setIcon(Icons::icon(QStringLiteral("tune"), 20, s.onSurfaceVariant));
    tuneButton->setToolTip(t.stockRecTune());
    tuneButton->setAccessibleName(t.stockRecTune());
    tuneButton->setAutoRaise(true);
    header->addWidget(tuneButton);
    m_expand = new QToolButton(this);
    m_expand->setObjectName(QStringLiteral("livestockRecExpand"));
    m_expand->setAutoRaise(true);
    header->addWidget(m_expand);
    column->addLayout(header);
    // Everything below the header lives in this one widget, so collapsing is a single visibility
    // change and the built sections survive it.
    m_body = new QWidget(this);
    m_sections = new QVBoxLayout(m_body);
    m_sections->setContentsMargins(0, 0, spacing::s, spacing::s);
    m_sections->setSpacing(spacing::m);
    column->addWidget(m_body);
    connect(tuneButton, &QToolButton::clicked, this, [this] { tune(); });
    connect(m_expand, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
    // Needs m_expand and m_body, so it must follow their creation. It also gives the expand button
    // its first icon, tooltip and accessible name.
    setCollapsed(true);
    // An explicit hide keeps the card hidden even when its parent is shown. It lasts until
    // rebuild() finds recommendations to display.
    hide();
    reload();
}

void LivestockRecommendationCard::setCollapsed(bool collapsed) {
    m_collapsed = collapsed;
    const auto& t = stockRecTexts();
    m_expand->setIcon(Icons::icon(collapsed ? QStringLiteral("expand_more") : QStringLiteral("expand_less"),
                                  22, activeColorScheme().onSurfaceVariant));
    m_expand->setToolTip(collapsed ? t.stockRecExpand() : t.stockRecCollapse());
    // The button shows only an icon, so its accessible name has to change together with the
    // tooltip: it names what the next click does, not the present state.
    m_expand->setAccessibleName(m_expand->toolTip());
    m_body->setVisible(!collapsed);
}

// Without a provider container there is nothing to ask, and a card in its initial state just stays
// hidden.
void LivestockRecommendationCard::reload() {
    if (!m_ref.hasContainer())
        return;
    const auto recommendation = m_ref.read(faceProvider<RecommendationApi>());
    std::optional<QString> place;
    const auto active = m_ref.readAsync(activePropertyIdProvider);
    // While the property id has no value yet, place stays empty and the ranking is requested
    // without a property.
    if (active.hasValue())
        place = active.value();
    // Numbers the requests so that a slow older answer can't overwrite a newer one. If two reloads
    // overlap, they carry 1 and 2; when answer 1 arrives, m_asked is already 2 and it is dropped.
    const int asked = ++m_asked;
    auto ranking = recommendation->livestockSuggestions(place);
    whenAnswered(this, std::move(ranking), [this, asked](Result<std::vector<LivestockKindRec>> ranked) {
        if (asked != m_asked)
            return;
        // Nothing to suggest, or no ranking: the card takes no space.
        m_recs = ranked.ok() ? ranked.value() : std::vector<LivestockKindRec>{};
        rebuild();
    });
}

// Clears the old sections first and then builds one per entry of m_recs, so it can run any number
// of times.
void LivestockRecommendationCard::rebuild() {
    while (QLayoutItem* item = m_sections->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the card at once: it goes with the next turn of the event loop.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt() hands the layout item to the caller. Deleting the item doesn't delete the
        // widget, which is why the widget is released separately above.
        delete item;
    }
    setVisible(!m_recs.empty());
    const auto& t = stockRecTexts();
    const ColorScheme& s = activeColorScheme();
    for (const LivestockKindRec& rec : m_recs) {
        auto* section = new QWidget(m_body);
        section->setObjectName(QStringLiteral("livestockRecKind"));
        auto* box = new QVBoxLayout(section);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(spacing::xs);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        auto* headline = textButton(RecTexts::text(t, rec.headline), section,
                                    rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"));
        headline->setObjectName(QStringLiteral("livestockRecHeadline"));
        // A push button draws its icon at its leading edge. Reversing the direction moves the
        // chevron behind the words: in a left-to-right interface the button runs right to left and
        // the icon lands on the right.
        headline->setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight
                                                                          : Qt::RightToLeft);
        // The chevron after the words; the button at the start side of the interface.
        box->addWidget(headline, 0, startAlignment());
        // The kind is copied into the handler because rec refers to an element of m_recs, which
        // the next ranking replaces.
        connect(headline, &QPushButton::clicked, this, [this, kind = rec.kind] {
            HomeTabPages::pushFrom(this, new LivestockBreedGuideScreen(kind, m_ref.containerOrNull()));
        });
        if (rec.landFit) {
            auto* fit = typeLabel(t.stockRecLandFit(RecTexts::text(t, *rec.landFit)), TypeRole::bodySmall,
                                  s.onSurfaceVariant, section);
            fit->setObjectName(QStringLiteral("livestockRecLandFit"));
            box->addWidget(fit);
        }
        for (const RecResult& breed : rec.breeds) {
            auto* line = new QHBoxLayout;
            line->addWidget(Icons::label(QStringLiteral("circle"), 8, s.primary, section));
            auto* name = typeLabel(breed.candidate.name, TypeRole::bodyLarge, {}, section, true);
            name->setObjectName(QStringLiteral("livestockRecBreed"));
            line->addWidget(name, 1);
            auto* open = new QToolButton(section);
            open->setObjectName(QStringLiteral("livestockRecOpenBreed"));
            open->setIcon(Icons::icon(layoutDirection() == Qt::RightToLeft ? QStringLiteral("chevron_left")
                                                                           : QStringLiteral("chevron_right"),
                                      20, s.onSurfaceVariant));
            open->setToolTip(t.stockRecOpenBreed());
            open->setAccessibleName(t.stockRecOpenBreed());
            open->setAutoRaise(true);
            line->addWidget(open);
            // The id is copied for the same reason as the kind above, while the container is
            // looked up at the time of the click.
            connect(open, &QToolButton::clicked, this, [this, id = breed.candidate.id] {
                HomeTabPages::pushFrom(this, new LivestockBreedDetailScreen(id, m_ref.containerOrNull()));
            });
            box->addLayout(line);
            auto* chips = new QWidget(section);
            chips->setObjectName(QStringLiteral("livestockRecChips"));
            auto* flow = new FlowLayout(chips, spacing::xs, spacing::xs);
            flow->setContentsMargins(spacing::l, 0, 0, 0);
            // Kept in a local so that the loop and the emptiness check below work on the same
            // list.
            const auto shown = breed.chips();
            for (const RecSignal& signal : shown)
                flow->addWidget(new RecWhyChip(signal, chips));
            // The fallback stands in only when there are no chips at all. With no fallback either,
            // the holder is still added, just without content.
            if (shown.empty())
                if (const auto fallback = livestockRecFallbackLabel(breed)) {
                    auto* info = typeLabel(*fallback, TypeRole::labelSmall, s.onSurfaceVariant, chips, true);
                    info->setObjectName(QStringLiteral("livestockRecInfoChip"));
                    flow->addWidget(info);
                }
            box->addWidget(chips);
        }
        m_sections->addWidget(section);
    }
}

void LivestockRecommendationCard::tune() {
    if (!m_ref.hasContainer())
        return;
    const auto recommendation = m_ref.read(faceProvider<RecommendationApi>());
    // The sheet needs the loaded preferences for its initial state, so it is made in a callback
    // that receives them. That callback captures the API pointer by value because it can run after
    // tune() has returned.
    tuneAnimalPrefs<LivestockPrefsData>(
        this, recommendation->livestockPrefs(),
        [recommendation](const LivestockPrefsData& loaded) -> AnimalPrefsSheet* {
            return new LivestockPrefsSheet(loaded, recommendation);
        },
        [this] { reload(); });
}

} // namespace vd

#include "livestock_recommendation_card.moc"
