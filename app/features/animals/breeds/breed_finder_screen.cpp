/*
 * Filters one bird kind's breeds by the traits the user picks and lists the matches. A chip or
 * switch copies m_query, changes one field and hands the copy to setQuery, which stores it, sets
 * the controls to match and rebuilds the rows. Changing the kind goes through setKind instead,
 * which subscribes to another breed list and keeps the filters. Data from the provider lands in
 * m_breeds and ends in showResults as well, so the rows are drawn from m_breeds and m_query
 * together. The controls must exist before syncControls runs, which is why the constructor leaves
 * it and watchKind to the end.
 */
#include "features/animals/breeds/breed_finder_screen.h"

#include "data/services/animals/public/poultry_breed_kinds.h"
#include "features/animals/breed_providers.h"
#include "features/animals/breed_texts.h"
#include "features/animals/breeds/breed_facet.h"
#include "features/animals/breeds/breed_list_tile.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/scrolling_column.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& finderTexts() {
    return AppLocalizations::ofOrTemplate();
}

// One facet's chips: the label and the value each stands for, "Any" (none) first.
template <class T> struct FinderChoices {
    QStringList labels;
    std::vector<std::optional<T>> values;
    // Has to go in first: an unset filter is an empty optional, and indexOf relies on index 0
    // standing for it.
    void addAny(const QString& label) {
        labels << label;
        values.emplace_back();
    }
    void add(const QString& label, const T& value) {
        labels << label;
        values.emplace_back(value);
    }
    // Gives the chip to check for a query value; a value without a chip falls back to 0, the "Any"
    // chip. With the laying choices an empty value is 0, 150 is 1, 200 is 2 and 280 is 4.
    int indexOf(const std::optional<T>& value) const {
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] == value)
                return int(i);
        return 0;
    }
};

// The label is translated for display, while the value is the fixed key that goes into the query,
// so a translation does not alter what is filtered.
FinderChoices<QString> textChoices(std::initializer_list<std::pair<QString, const char*>> chips) {
    FinderChoices<QString> c;
    c.addAny(finderTexts().breedAny());
    for (const auto& [label, value] : chips)
        c.add(label, QString::fromLatin1(value));
    return c;
}

FinderChoices<QString> colourChoices() {
    const auto& t = finderTexts();
    const auto c = textChoices({{t.breedColorWhite(), "white"},
                                {t.breedColorBrown(), "brown"},
                                {t.breedColorDarkBrown(), "dark brown"},
                                {t.breedColorBlueGreen(), "blue or green"}});
    return c;
}

FinderChoices<int> layingChoices() {
    const auto c = [] {
        FinderChoices<int> out;
        out.addAny(finderTexts().breedAny());
        for (int n : {150, 200, 250, 280})
            out.add(finderTexts().breedPerYear(n), n);
        return out;
    }();
    return c;
}

FinderChoices<QString> purposeChoices() {
    const auto& t = finderTexts();
    const auto c = textChoices({{t.breedChipEggs(), "egg"},
                                {t.breedPurposeMeat(), "meat"},
                                {t.breedPurposeDual(), "dual"},
                                {t.breedPurposeOrnamental(), "ornamental"}});
    return c;
}

FinderChoices<QString> temperamentChoices() {
    const auto& t = finderTexts();
    const auto c = textChoices({{t.breedChipCalm(), "calm"}, {t.breedChipActive(), "active"}});
    return c;
}

FinderChoices<QString> broodyChoices() {
    const auto& t = finderTexts();
    const auto c = textChoices({{t.breedChipBroody(), "often"}, {t.breedChipRarelyBroody(), "rarely"}});
    return c;
}

FinderChoices<QString> sizeChoices() {
    const auto& t = finderTexts();
    static const auto c = textChoices(
        {{t.breedChipLight(), "light"}, {t.breedChipMedium(), "medium"}, {t.breedChipHeavy(), "heavy"}});
    return c;
}

// The values index m_facets, so their order must be the order in which the constructor calls its
// facet helper. A new facet needs its place in both, or syncControls would check chips in the
// wrong group.
enum FinderFacet { colourFacet, layingFacet, purposeFacet, temperamentFacet, broodyFacet, sizeFacet };

void clearFinderRows(QVBoxLayout* rows) {
    // takeAt hands over the layout item but not its widget, so both are disposed of here. The
    // widgets go through deleteLater, which waits for the event loop; hiding them first keeps old
    // rows from showing beside the new ones until then.
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace

QString BreedFinderScreen::header(const BreedQuery& query, int count) {
    return query.isActive() ? finderTexts().breedFinderMatches(count) : finderTexts().breedFinderAll(count);
}

BreedFinderScreen::BreedFinderScreen(ProviderContainer* container, QWidget* parent)
    : Page(finderTexts().breedFinderTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("breedFinderScreen"));
    const auto& t = finderTexts();
    const ColorScheme& s = activeColorScheme();
    m_reset = textButton(t.breedFinderReset(), this);
    m_reset->setObjectName(QStringLiteral("breedFinderReset"));
    connect(m_reset, &QPushButton::clicked, this, [this] { setQuery(BreedQuery::empty()); });
    addAction(m_reset);

    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        this, column, QMargins(spacing::l, spacing::m, spacing::l, spacing::xl), spacing::m, 760);
    // The layout comes back through the column argument; the widget it lies on becomes the parent
    // of the controls below, so they scroll with it.
    QWidget* content = column->parentWidget();

    QStringList kindLabels;
    for (const auto& k : poultryBreedKinds())
        kindLabels << BreedTexts::kindLabel(k.key);
    m_kindFacet = new BreedFacet(t.breedFinderBirdType(), kindLabels, QStringLiteral("finderKind"), content);
    // The kind chips have no "Any", so chip i is entry i of poultryBreedKinds() and the labels
    // above must be built in that same order.
    connect(m_kindFacet, &BreedFacet::chosen, this,
            [this](int i) { setKind(poultryBreedKinds().at(std::size_t(i)).key); });
    column->addWidget(m_kindFacet);
    auto* hint = plainTextLabel(t.breedFinderHint(), TypeRole::bodyMedium, s.onSurfaceVariant, content,
                                QStringLiteral("breedFinderHint"));
    hint->setWordWrap(true);
    column->addWidget(hint);

    // Each onChosen gets a copy of the query and the chip index and returns the changed copy. The
    // inner lambda outlives this constructor, so it captures onChosen by value and reads m_query
    // at the time of the tap; picking a colour thus keeps a purpose chosen earlier.
    const auto facet = [&](const QString& label, const QStringList& chips, const char* name, auto onChosen) {
        auto* f = new BreedFacet(label, chips, QString::fromLatin1(name), content);
        connect(f, &BreedFacet::chosen, this, [this, onChosen](int i) { setQuery(onChosen(m_query, i)); });
        column->addWidget(f);
        m_facets.push_back(f);
    };
    facet(t.breedFinderEggColor(), colourChoices().labels, "finderColour", [](BreedQuery q, int i) {
        // Index 0 yields an empty optional, which clears this filter; index 1 yields "white".
        q.eggColorGroup = colourChoices().values.at(std::size_t(i));
        return q;
    });
    facet(t.breedFinderLaysAtLeast(), layingChoices().labels, "finderLaying", [](BreedQuery q, int i) {
        q.minEggsPerYear = layingChoices().values.at(std::size_t(i));
        return q;
    });
    facet(t.breedFinderPurpose(), purposeChoices().labels, "finderPurpose", [](BreedQuery q, int i) {
        q.purpose = purposeChoices().values.at(std::size_t(i));
        return q;
    });
    facet(t.breedFinderTemperament(), temperamentChoices().labels, "finderTemperament",
          [](BreedQuery q, int i) {
              q.temperament = temperamentChoices().values.at(std::size_t(i));
              return q;
          });
    facet(t.breedFinderBroodiness(), broodyChoices().labels, "finderBroody", [](BreedQuery q, int i) {
        q.broody = broodyChoices().values.at(std::size_t(i));
        return q;
    });
    facet(t.breedFinderSize(), sizeChoices().labels, "finderSize", [](BreedQuery q, int i) {
        q.size = sizeChoices().values.at(std::size_t(i));
        return q;
    });

    m_heritage = new BreedSwitchRow(t.breedFinderHeritage(), {}, QStringLiteral("finderHeritage"), content);
    connect(m_heritage, &BreedSwitchRow::toggled, this, [this](bool on) {
        BreedQuery q = m_query;
        q.heritageOnly = on;
        setQuery(q);
    });
    column->addWidget(m_heritage);
    m_bantams = new BreedSwitchRow(t.breedFinderBantams(), t.breedFinderBantamsHint(),
                                   QStringLiteral("finderBantams"), content);
    connect(m_bantams, &BreedSwitchRow::toggled, this, [this](bool on) {
        BreedQuery q = m_query;
        q.bantamFriendly = on;
        setQuery(q);
    });
    column->addWidget(m_bantams);

    auto* divider = new QFrame(content);
    divider->setFixedHeight(1);
    setSurfaceRole(divider, SurfaceRole::outlineVariant, 0);
    column->addWidget(divider);

    m_loading = new QProgressBar(content);
    m_loading->setObjectName(QStringLiteral("breedFinderLoading"));
    // A range of 0 to 0 makes the bar a busy indicator with no percentage.
    m_loading->setRange(0, 0);
    m_loading->setTextVisible(false);
    m_loading->setFixedHeight(4);
    column->addWidget(m_loading);
    m_error =
        plainTextLabel(QString(), TypeRole::bodyMedium, s.error, content, QStringLiteral("breedFinderError"));
    m_error->setWordWrap(true);
    column->addWidget(m_error);
    m_header = plainTextLabel(QString(), TypeRole::titleMedium, s.primary, content,
                              QStringLiteral("breedFinderHeader"));
    column->addWidget(m_header);

    m_nothing = new QFrame(content);
    m_nothing->setObjectName(QStringLiteral("breedFinderNothing"));
    setSurfaceRole(m_nothing, SurfaceRole::container);
    auto* nothingRow = new QHBoxLayout(m_nothing);
    nothingRow->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    nothingRow->setSpacing(spacing::l);
    nothingRow->addWidget(Icons::label(QStringLiteral("search_off"), 28, s.onSurfaceVariant, m_nothing), 0,
                          Qt::AlignTop);
    auto* nothingTexts = new QVBoxLayout;
    nothingTexts->setSpacing(2);
    nothingTexts->addWidget(plainTextLabel(t.breedFinderNothing(), TypeRole::titleMedium, {}, m_nothing));
    auto* nothingHint =
        plainTextLabel(t.breedFinderNothingHint(), TypeRole::bodyMedium, s.onSurfaceVariant, m_nothing);
    nothingHint->setWordWrap(true);
    nothingTexts->addWidget(nothingHint);
    nothingRow->addLayout(nothingTexts, 1);
    column->addWidget(m_nothing);

    auto* list = new QWidget(content);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(spacing::xs);
    column->addWidget(list);
    column->addStretch(1);
    setBody(scroll);

    syncControls();
    watchKind();
}

void BreedFinderScreen::setKind(const QString& kind) {
    // Choosing the same kind again must not drop the loaded breeds and go through the loading
    // state.
    if (kind == m_kind)
        return;
    m_kind = kind;
    syncControls();
    watchKind();
}

// Filtering works on the breeds already held, so no new subscription is made. The syncControls
// call can't come back here, since the facets and switch rows emit nothing when set from code.
void BreedFinderScreen::setQuery(const BreedQuery& query) {
    m_query = query;
    syncControls();
    showResults();
}

// The old kind's breeds are dropped and the loading state drawn before listening starts, so
// chickens don't stay listed under another kind. A fresh ConsumerRef replaces the previous one, so
// m_kindRef belongs to the current kind alone.
void BreedFinderScreen::watchKind() {
    m_breeds = AsyncValue<std::vector<Breed>>::loading();
    showResults();
    m_kindRef = std::make_unique<ConsumerRef>(m_ref.containerOrNull());
    m_kindRef->listen(breedsForKindProvider(m_kind), [this](const AsyncValue<std::vector<Breed>>& v) {
        m_breeds = v;
        showResults();
    });
}

// Brings the controls in line with m_kind and m_query, whether a tap or a caller of the public
// setters changed them. A kind missing from the list leaves the first kind chip checked.
void BreedFinderScreen::syncControls() {
    int kindIndex = 0;
    for (std::size_t i = 0; i < poultryBreedKinds().size(); ++i)
        if (poultryBreedKinds()[i].key == m_kind)
            kindIndex = int(i);
    m_kindFacet->setCurrent(kindIndex);
    m_facets[colourFacet]->setCurrent(colourChoices().indexOf(m_query.eggColorGroup));
    m_facets[layingFacet]->setCurrent(layingChoices().indexOf(m_query.minEggsPerYear));
    m_facets[purposeFacet]->setCurrent(purposeChoices().indexOf(m_query.purpose));
    m_facets[temperamentFacet]->setCurrent(temperamentChoices().indexOf(m_query.temperament));
    m_facets[broodyFacet]->setCurrent(broodyChoices().indexOf(m_query.broody));
    m_facets[sizeFacet]->setCurrent(sizeChoices().indexOf(m_query.size));
    m_heritage->setChecked(m_query.heritageOnly);
    m_bantams->setChecked(m_query.bantamFriendly);
    m_reset->setVisible(m_query.isActive());
}

void BreedFinderScreen::showResults() {
    clearFinderRows(m_rows);
    // An error counts as a failure only when there is no value to show; if the state carries both,
    // the list is shown.
    const bool failed = m_breeds.hasError() && !m_breeds.hasValue();
    m_loading->setVisible(!failed && !m_breeds.hasValue());
    m_error->setVisible(failed);
    if (failed)
        m_error->setText(readFailedText(m_breeds.errorPtr()));
    // While loading or after a failure there is nothing to count, so the header and the no-match
    // panel are hidden; otherwise an empty result would be claimed before the data is in.
    if (!m_breeds.hasValue()) {
        m_header->hide();
        m_nothing->hide();
        return;
    }
    // The header count, the no-match panel and the rows all come from this one list, so they
    // cannot disagree.
    std::vector<Breed> fits;
    for (const auto& b : m_breeds.value())
        if (m_query.matches(b))
            fits.push_back(b);
    m_header->setText(header(m_query, int(fits.size())));
    m_header->show();
    m_nothing->setVisible(fits.empty());
    QWidget* holder = m_rows->parentWidget();
    for (const auto& b : fits)
        m_rows->addWidget(makeBreedListTile(b, m_ref.containerOrNull(), holder));
}

} // namespace vd
