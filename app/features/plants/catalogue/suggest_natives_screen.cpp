#include "features/plants/catalogue/suggest_natives_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/helpers/region_rules.h"
#include "data/services/natives/public/native_suggestions.h"
#include "data/services/natives/public/natives_api.h"
#include "features/plants/catalogue/catalogue_providers.h"
#include "features/plants/catalogue/native_add_flow.h"
#include "features/plants/catalogue/native_plant_detail_screen.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/clamped_label.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/provider_container.h"
#include "shared/theme.h"
#include "shared/toggle_switch.h"
#include "shared/type_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {

QLabel* italicLabel(const QString& text, const QColor& colour, QWidget* parent) {
    auto* label = typeLabel(text, TypeRole::bodySmall, colour, parent);
    QFont italic = label->font();
    italic.setItalic(true);
    label->setFont(italic);
    return label;
}

// One plant of the list: a tap opens its detail; the trailing part says it is in the catalogue
// or offers "Add".
class NativeTile : public QFrame {
public:
    NativeTile(const FloraNativePlant& plant, std::function<void()> onOpen, std::function<void()> onAdd,
               QWidget* parent)
        : QFrame(parent)
        , m_onOpen(std::move(onOpen)) {
        const auto& t = AppLocalizations::ofOrTemplate();
        const auto& s = activeColorScheme();
        setObjectName(QStringLiteral("nativeTile"));
        setProperty("separator", QStringLiteral("bottom")); // a line under the row, from the theme
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(spacing::s, spacing::s, spacing::s, spacing::s);
        row->setSpacing(spacing::m);
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(typeLabel(plant.commonName, TypeRole::titleMedium, s.onSurface, this));
        if (plant.scientificName)
            column->addWidget(italicLabel(*plant.scientificName, s.onSurfaceVariant, this));
        QStringList traits;
        if (const auto habit = plant.growthHabitDisplay())
            traits << *habit;
        if (!plant.floweringSeasons.isEmpty())
            traits << plant.floweringSeasons.join(QStringLiteral(", "));
        if (!traits.isEmpty())
            column->addWidget(
                typeLabel(traits.join(QStringLiteral(" · ")), TypeRole::bodySmall, s.onSurfaceVariant, this));
        if (plant.description) {
            auto* description = new ClampedLabel(2, *plant.description, this);
            description->setFont(typeFont(TypeRole::bodySmall));
            setLabelColor(description, s.onSurfaceVariant);
            column->addWidget(description);
        }
        row->addLayout(column, 1);
        m_owned = Icons::label(QStringLiteral("check_circle"), 24, s.primary, this);
        m_owned->setObjectName(QStringLiteral("nativeOwned"));
        m_owned->setToolTip(t.plantsCatalogueAlreadyCatalog());
        row->addWidget(m_owned, 0, Qt::AlignVCenter);
        m_add = outlinedButton(t.plantsAdd(), this);
        m_add->setObjectName(QStringLiteral("nativeAdd"));
        setCompact(m_add);
        connect(m_add, &QPushButton::clicked, this, [onAdd = std::move(onAdd)] { onAdd(); });
        row->addWidget(m_add, 0, Qt::AlignVCenter);
    }
    void setOwned(bool owned) {
        m_owned->setVisible(owned);
        m_add->setVisible(!owned);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onOpen();
    }

private:
    std::function<void()> m_onOpen;
    QLabel* m_owned;
    QPushButton* m_add;
};

} // namespace

SuggestNativesScreen::SuggestNativesScreen(bool hideOwnedAtStart, ProviderContainer* container,
                                           QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().plantsCatalogueSuggestNatives(), parent)
    , m_container(container ? *container : *ProviderContainer::current())
    , m_ref(&m_container)
    , m_missingOnly(hideOwnedAtStart) {
    setObjectName(QStringLiteral("suggestNativesScreen"));
    buildUi();
    m_ref.listen(cropNameKeysProvider, [this](const AsyncValue<QSet<QString>>& keys) {
        if (keys.hasValue())
            m_cropKeys = keys.value();
        applyFilter();
    });
    m_ref.listen(userProfileProvider,
                 [this](const AsyncValue<std::optional<UserProfileData>>&) { showProfile(); });
}

void SuggestNativesScreen::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    m_body = new QStackedWidget(this);
    auto* loading = new QWidget(m_body);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_body->addWidget(loading);
    m_message = new QWidget(m_body);
    m_body->addWidget(m_message);

    auto* loaded = new QWidget(m_body);
    auto* column = new QVBoxLayout(loaded);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, 0);
    column->setSpacing(spacing::s);
    auto* headerRow = new QHBoxLayout;
    m_header = typeLabel(QString(), TypeRole::titleMedium, s.onSurface, loaded);
    m_header->setObjectName(QStringLiteral("nativesHeader"));
    headerRow->addWidget(m_header, 1);
    m_count = typeLabel(QString(), TypeRole::labelMedium, s.onSurfaceVariant, loaded, true);
    m_count->setObjectName(QStringLiteral("nativesCount"));
    headerRow->addWidget(m_count);
    column->addLayout(headerRow);
    m_search = new QLineEdit(loaded);
    m_search->setObjectName(QStringLiteral("nativesSearch"));
    m_search->setPlaceholderText(t.plantsCatalogueSearchNameLatinFamily());
    m_search->addAction(Icons::icon(QStringLiteral("search"), 20, s.outline), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(40);
    connect(m_search, &QLineEdit::textChanged, this, &SuggestNativesScreen::applyFilter);
    column->addWidget(m_search);
    auto* switchRow = new QHBoxLayout;
    switchRow->addWidget(
        typeLabel(t.plantsCatalogueHidePlantsHave(), TypeRole::bodyLarge, s.onSurface, loaded), 1);
    m_hideOwned = new ToggleSwitch(loaded);
    m_hideOwned->setObjectName(QStringLiteral("hideOwnedSwitch"));
    m_hideOwned->setChecked(m_missingOnly);
    connect(m_hideOwned, &ToggleSwitch::toggled, this, [this](bool on) {
        m_missingOnly = on;
        applyFilter();
    });
    switchRow->addWidget(m_hideOwned);
    column->addLayout(switchRow);
    auto* divider = new QFrame(loaded);
    divider->setFrameShape(QFrame::HLine);
    setLabelColor(divider, s.outlineVariant);
    column->addWidget(divider);
    m_listStates = new QStackedWidget(loaded);
    auto* scroll = new QScrollArea(m_listStates);
    scroll->setObjectName(QStringLiteral("nativesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_tiles = new QWidget(scroll);
    m_tileColumn = new QVBoxLayout(m_tiles);
    m_tileColumn->setContentsMargins(0, 0, 0, spacing::l);
    m_tileColumn->setSpacing(0);
    m_tileColumn->addStretch(1);
    scroll->setWidget(m_tiles);
    m_listStates->addWidget(scroll);
    m_listStates->addWidget(emptyStatePane(QStringLiteral("nativesNoneShown"), QStringLiteral("search_off"),
                                           48, t.plantsCatalogueNoPlantsShow(),
                                           t.plantsCatalogueTurnOffHidePlants(), m_listStates, 420));
    column->addWidget(m_listStates, 1);
    m_body->addWidget(loaded);
    setBody(m_body);
}

void SuggestNativesScreen::showMessage(const QString& icon, const QString& title, const QString& body,
                                       const QString& name) {
    auto* pane = emptyStatePane(name, icon, 56, title, body, m_body, 460);
    m_body->insertWidget(1, pane);
    m_body->removeWidget(m_message);
    m_message->deleteLater();
    m_message = pane;
    m_body->setCurrentIndex(1);
    // Queued: the answer may be known while the screen is still being built.
    QMetaObject::invokeMethod(this, &SuggestNativesScreen::settled, Qt::QueuedConnection);
}

void SuggestNativesScreen::showProfile() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (m_started)
        return;
    const auto& profile = m_container.read(userProfileProvider);
    // While the profile loads (or failed) the place counts as inside the United States.
    if (profile.hasValue() && !profile.isLoading()) {
        const auto& data = profile.value();
        if (!data || hardinessScaleFor(data->latitude, data->longitude) != HardinessScale::usda) {
            m_started = true;
            showMessage(QStringLiteral("public_off"), t.plantsCatalogueAvailableUsOnly(),
                        t.plantsCatalogueFloraapisNativePlantSearch(), QStringLiteral("nativesOutsideUs"));
            return;
        }
    }
    m_started = true;
    loadState();
}

void SuggestNativesScreen::loadState() {
    m_body->setCurrentIndex(0);
    whenAnswered(this, m_container.read(faceProvider<NativesApi>())->stateCode(),
                 [this](const Result<std::optional<QString>>& answer) {
                     if (!answer) {
                         showMessage(
                             QStringLiteral("error_outline"),
                             AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotReadState(),
                             friendlyError(answer.failure(),
                                           AppLocalizations::ofOrTemplate().plantsCatalogueYourState()),
                             QStringLiteral("nativesStateFailed"));
                         return;
                     }
                     const std::optional<QString> state = answer.value();
                     if (!state) {
                         showMessage(QStringLiteral("location_off"),
                                     AppLocalizations::ofOrTemplate().plantsCatalogueNoStateFileYet(),
                                     AppLocalizations::ofOrTemplate().plantsCatalogueWeUseStateFrom(),
                                     QStringLiteral("nativesNoState"));
                         return;
                     }
                     fetch(*state);
                 });
}

void SuggestNativesScreen::fetch(const QString& state) {
    m_state = state;
    m_body->setCurrentIndex(0);
    whenAnswered(this, m_container.read(faceProvider<NativesApi>())->nativesOfState(state),
                 [this](Result<NativesFetch> answer) {
                     NativesFetch result =
                         answer ? std::move(answer).value()
                                : NativesFetch{
                                      {}, friendlyError(answer.failure(), QStringLiteral("suggestions"))};
                     if (result.problem) {
                         showMessage(QStringLiteral("cloud_off"),
                                     AppLocalizations::ofOrTemplate().plantsCatalogueCouldntLoadSuggestions(),
                                     *result.problem, QStringLiteral("nativesFailed"));
                         return;
                     }
                     m_plants = std::move(result.plants);
                     showPlants();
                 });
}

void SuggestNativesScreen::showPlants() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_header->setText(t.plantsCatalogueNativesState(m_state));
    for (QWidget* tile : m_tileWidgets)
        tile->deleteLater();
    m_tileWidgets.clear();
    for (std::size_t i = 0; i < m_plants.size(); ++i) {
        auto* tile = new NativeTile(
            m_plants[i], [this, i] { openPlant(m_plants[i]); },
            [this, i] { addNativeToCatalogFlow(this, m_container, m_plants[i]); }, m_tiles);
        m_tileColumn->insertWidget(m_tileColumn->count() - 1, tile);
        m_tileWidgets.push_back(tile);
    }
    m_body->setCurrentIndex(2);
    applyFilter();
    Q_EMIT settled();
}

int SuggestNativesScreen::shownCount() const {
    int shown = 0;
    for (QWidget* tile : m_tileWidgets)
        shown += tile->isVisibleTo(m_tiles) ? 1 : 0;
    return shown;
}

void SuggestNativesScreen::applyFilter() {
    if (m_tileWidgets.size() != m_plants.size())
        return;
    const QString term = m_search->text().trimmed().toLower();
    int shown = 0;
    for (std::size_t i = 0; i < m_plants.size(); ++i) {
        const bool owned = isInCatalogue(m_plants[i], m_cropKeys);
        auto* tile = static_cast<NativeTile*>(m_tileWidgets[i]);
        tile->setOwned(owned);
        const bool visible = (!m_missingOnly || !owned) && nativeMatchesSearch(m_plants[i], term);
        tile->setVisible(visible);
        shown += visible ? 1 : 0;
    }
    m_count->setText(QStringLiteral("%1 / %2").arg(shown).arg(m_plants.size()));
    m_listStates->setCurrentIndex(shown > 0 ? 0 : 1);
}

void SuggestNativesScreen::openPlant(const FloraNativePlant& plant) {
    pushPage(this, new NativePlantDetailScreen(plant, isInCatalogue(plant, m_cropKeys), &m_container));
}

} // namespace vd
