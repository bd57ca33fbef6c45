/*
 * Shows one native plant, first from the record it was given and again when the detail fetch
 * answers. buildUi makes the lasting frame once, a scroll area above a button bar, and showPlant
 * fills it with a new sheet drawn from m_plant, m_userZone and the fetch fields. Whoever changes
 * one of these sets it first and then calls showPlant, which updates nothing in place. The add
 * button passes the record held at that moment to the add flow.
 */
#include "features/plants/catalogue/native_plant_detail_screen.h"

#include "data/helpers/region_rules.h"
#include "data/services/natives/public/native_suggestions.h"
#include "data/services/natives/public/natives_api.h"
#include "features/plants/catalogue/catalogue_pill.h"
#include "features/plants/catalogue/native_add_flow.h"
#include "features/plants/catalogue/network_image_view.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/flow_layout.h"
#include "shared/image_decode.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/provider_container.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {

QLabel* sectionHeading(const QString& text, QWidget* parent) {
    return new SectionTitle(text, parent);
}

// The preferred picture wins, then the first of the list; with neither, the page has no hero
// image.
std::optional<QString> heroUrl(const FloraNativePlant& plant) {
    if (plant.preferredImageUrl)
        return plant.preferredImageUrl;
    if (!plant.images.isEmpty())
        return plant.images.first();
    return std::nullopt;
}

} // namespace

// A numeric id goes before the symbol. An empty symbol counts as none, so no fetch is made with a
// blank identifier.
std::optional<QString> NativePlantDetailScreen::identifierOf(const FloraNativePlant& plant) {
    if (plant.id)
        return QString::number(*plant.id);
    if (plant.usdaSymbol && !plant.usdaSymbol->isEmpty())
        return plant.usdaSymbol;
    return std::nullopt;
}

// The Page base is initialised before the members, so it reads plant.commonName before m_plant
// moves the record away. With no container passed there must be a current one, and either must
// outlive the screen, which keeps a reference.
NativePlantDetailScreen::NativePlantDetailScreen(FloraNativePlant plant, bool inCatalogue,
                                                 ProviderContainer* container, QWidget* parent)
    : Page(plant.commonName, parent)
    , m_container(container ? *container : *ProviderContainer::current())
    , m_ref(&m_container)
    , m_plant(std::move(plant))
    , m_inCatalogue(inCatalogue) {
    setObjectName(QStringLiteral("nativePlantDetailScreen"));
    // Must come before the listener and the fetch: both can end in showPlant, which needs the
    // content widget and column made here.
    buildUi();
    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
        // Stays empty while the profile is loading, has failed or does not exist; the zone pill
        // then has no user zone to compare with.
        std::optional<QString> zone;
        if (profile.hasValue() && profile.value())
            zone = usdaZoneForEngine(profile.value()->hardinessZone, profile.value()->latitude,
                                     profile.value()->longitude);
        // Other profile edits leave the zone the same and so do not rebuild the page or its image
        // views.
        if (zone != m_userZone) {
            m_userZone = zone;
            showPlant();
        }
    });
    fetchDetail();
}

void NativePlantDetailScreen::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget(scroll);
    m_outerColumn = new QVBoxLayout(m_content);
    m_outerColumn->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    scroll->setWidget(m_content);
    outer->addWidget(scroll, 1);

    // The bar sits beside the scroll area, not in it, so the button stays in view however long the
    // text is.
    auto* bar = new QWidget(page);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(spacing::l, spacing::s, spacing::l, spacing::m);
    if (m_inCatalogue) {
        auto* owned = outlinedButton(t.plantsCatalogueAlreadyCatalog(), bar, QStringLiteral("check_circle"));
        owned->setObjectName(QStringLiteral("nativeDetailOwned"));
        owned->setEnabled(false);
        barRow->addWidget(owned, 1);
    } else {
        auto* add = filledButton(t.plantsCatalogueAddCatalog(), bar, QStringLiteral("add"));
        add->setObjectName(QStringLiteral("nativeDetailAdd"));
        connect(add, &QPushButton::clicked, this, &NativePlantDetailScreen::addToCatalogue);
        barRow->addWidget(add, 1);
    }
    outer->addWidget(bar);
    setBody(page);
    showPlant();
}

// Without an identifier the given record stays as it is, and detailSettled is not emitted.
void NativePlantDetailScreen::fetchDetail() {
    const auto identifier = identifierOf(m_plant);
    if (!identifier)
        return;
    m_fetching = true;
    whenAnswered(this, m_container.read(faceProvider<NativesApi>())->speciesDetail(*identifier),
                 [this](Result<NativeDetailFetch> answer) {
                     // A failed call is turned into a fetch result with no plant and a problem
                     // text, so that one path below handles both outcomes.
                     NativeDetailFetch result =
                         answer ? std::move(answer).value()
                                : NativeDetailFetch{
                                      std::nullopt,
                                      AppLocalizations::ofOrTemplate().plantsCatalogueCouldNotLoadDetailed()};
                     m_fetching = false;
                     // Replaced only when a full record came; otherwise the page keeps the earlier
                     // one and adds the problem text. The two are separate, so a result may bring
                     // a plant and a problem.
                     if (result.plant)
                         m_plant = std::move(*result.plant);
                     m_fetchFailed = result.problem.has_value();
                     m_fetchText = result.problem.value_or(QString());
                     showPlant();
                     // Emitted after the rebuild, so a receiver that calls shown() gets the record
                     // now on screen.
                     Q_EMIT detailSettled();
                 });
}

void NativePlantDetailScreen::showPlant() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    setTitle(m_plant.commonName);
    // The page is rebuilt whole when the full record arrives: a new sheet replaces the old one.
    if (m_sheet) {
        // deleteLater() waits for the event loop, so the old sheet is hidden at once; otherwise
        // both would take up room in the column until then. Deleting it later also spares a widget
        // that may still be handling an event.
        m_sheet->hide();
        m_sheet->deleteLater();
    }
    m_sheet = new QWidget(m_content);
    m_outerColumn->addWidget(m_sheet);
    m_column = new QVBoxLayout(m_sheet);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(spacing::m);
    QWidget* const content = m_sheet;
    // The content width less both side margins, but at least 320, as the widget may not have its
    // final size when the first sheet is built.
    const int width = std::max(320, m_content->width() - 2 * spacing::l);
    const auto hero = heroUrl(m_plant);
    if (hero) {
        auto* image = new NetworkImageView(content);
        image->setObjectName(QStringLiteral("nativeHeroImage"));
        // Keeps a shape of 1.6 to 1: a width of 480 gives a height of 300, and the minimum of 320
        // gives 200. The height is set when the sheet is built and does not follow a later resize.
        image->setFixedHeight(int(width / 1.6));
        image->setUrl(*hero, decodeWidthFor(this, width));
        m_column->addWidget(image);
    }
    if (m_plant.scientificName) {
        auto* latin = typeLabel(*m_plant.scientificName, TypeRole::titleMedium, s.onSurfaceVariant, content);
        QFont italic = latin->font();
        italic.setItalic(true);
        latin->setFont(italic);
        m_column->addWidget(latin);
    }
    auto* badgesHost = new QWidget(content);
    auto* badges = new FlowLayout(badgesHost, spacing::s, spacing::s);
    badges->setContentsMargins(0, 0, 0, 0);
    if (m_plant.nativity) {
        // The status is free text, so the word is searched for in any letter case; a match gets
        // the error colour.
        const bool invasive = m_plant.nativity->toLower().contains(QLatin1String("invasive"));
        badges->addWidget(cataloguePill(
            *m_plant.nativity, invasive ? SurfaceRole::errorContainer : SurfaceRole::primaryContainer,
            QStringLiteral("nativityChip"), badgesHost));
    }
    if (m_plant.family)
        badges->addWidget(cataloguePill(*m_plant.family, SurfaceRole::containerHighest,
                                        QStringLiteral("familyChip"), badgesHost));
    if (const auto zone = floraZoneLabel(m_plant)) {
        // The answer has three states. It is compared with true and false explicitly, so that an
        // undecided fit gets a neutral pill and is not shown as a mismatch.
        const auto fits = zoneFits(m_plant, m_userZone);
        if (fits == true)
            badges->addWidget(cataloguePill(t.plantsCatalogueZoneFits(*zone), SurfaceRole::containerHighest,
                                            QStringLiteral("zoneChip"), badgesHost));
        else if (fits == false)
            badges->addWidget(
                cataloguePill(*zone, SurfaceRole::errorContainer, QStringLiteral("zoneChip"), badgesHost));
        else
            badges->addWidget(
                cataloguePill(*zone, SurfaceRole::containerHighest, QStringLiteral("zoneChip"), badgesHost));
    }
    // An empty host would still take a place and its spacing in the column, so it is hidden.
    badgesHost->setVisible(badges->count() > 0);
    m_column->addWidget(badgesHost);
    if (!m_plant.otherCommonNames.isEmpty())
        m_column->addWidget(
            typeLabel(t.plantsCatalogueAlsoCalled(m_plant.otherCommonNames.join(QStringLiteral(", "))),
                      TypeRole::bodySmall, s.onSurfaceVariant, content));
    if (m_fetching) {
        auto* line = typeLabel(t.plantsCatalogueLoadingDetailedCareInfo(), TypeRole::bodySmall,
                               s.onSurfaceVariant, content);
        line->setObjectName(QStringLiteral("nativeDetailLoading"));
        m_column->addWidget(line);
    } else if (m_fetchFailed) {
        auto* line = typeLabel(m_fetchText, TypeRole::bodySmall, s.error, content);
        line->setObjectName(QStringLiteral("nativeDetailError"));
        QFont italic = line->font();
        italic.setItalic(true);
        line->setFont(italic);
        m_column->addWidget(line);
    }
    // Adds the heading and its text together, so a missing text leaves no lone heading.
    auto prose = [&](const QString& heading, const std::optional<QString>& text) {
        if (!text)
            return;
        m_column->addWidget(sectionHeading(heading.toUpper(), content));
        m_column->addWidget(typeLabel(*text, TypeRole::bodyMedium, s.onSurface, content));
    };
    prose(t.plantsCatalogueNativeDescription(), m_plant.description);
    prose(t.plantsCatalogueNativeHabitat(), m_plant.habitat);
    prose(t.plantsCatalogueNativeDetails(), m_plant.details);

    // Collected before anything is drawn, so the section heading appears only if at least one
    // property has a value.
    std::vector<std::pair<QString, QString>> properties;
    auto property = [&](const QString& label, const std::optional<QString>& value) {
        if (value && !value->isEmpty())
            properties.emplace_back(label, *value);
    };
    // Turns an empty list into no value, which `property` then skips; "red" and "white" become
    // "red, white".
    auto joined = [](const QStringList& list) {
        return list.isEmpty() ? std::nullopt : std::optional<QString>(list.join(QStringLiteral(", ")));
    };
    property(t.plantsCatalogueNativeHabit(), m_plant.growthHabitDisplay());
    property(t.plantsCatalogueNativeBlooms(), bloomText(m_plant));
    property(t.plantsCatalogueNativeFlowerColor(), joined(m_plant.flowerColors));
    property(t.plantsCatalogueNativeFruitColor(), joined(m_plant.fruitColors));
    property(t.plantsCatalogueNativeLeafColor(), joined(m_plant.leafColors));
    property(t.plantsCatalogueNativeLight(), joined(m_plant.lightRequirements));
    property(t.plantsCatalogueNativeSoilMoisture(), joined(m_plant.soilMoisture));
    property(t.plantsCatalogueNativeWaterUse(), joined(m_plant.waterUse));
    if (!properties.empty()) {
        m_column->addWidget(sectionHeading(t.plantsCatalogueNativeProperties().toUpper(), content));
        for (const auto& [label, value] : properties) {
            auto* row = new QHBoxLayout;
            row->setSpacing(spacing::s);
            auto* name = typeLabel(label, TypeRole::bodyMedium, s.onSurfaceVariant, content);
            // Each row is a layout of its own, so a fixed label width is what lines the values up.
            // The top alignment keeps a label beside the first line of a value that wraps.
            name->setFixedWidth(110);
            row->addWidget(name, 0, Qt::AlignTop);
            row->addWidget(typeLabel(value, TypeRole::bodyMedium, s.onSurface, content), 1);
            m_column->addLayout(row);
        }
    }
    // Leaves out blank addresses and the picture already used as hero. With images a and b and b
    // preferred, the strip shows only a; with a as the only image and no preferred one, there is
    // no strip.
    QStringList gallery;
    for (const QString& url : m_plant.images)
        if (!url.isEmpty() && url != hero.value_or(QString()))
            gallery << url;
    if (!gallery.isEmpty()) {
        auto* strip = new QScrollArea(content);
        strip->setObjectName(QStringLiteral("nativeGallery"));
        // Leaves 16 pixels beyond the height of a tile; with the vertical bar off, the strip
        // scrolls sideways.
        strip->setFixedHeight(120 + 16);
        strip->setFrameShape(QFrame::NoFrame);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* stripContent = new QWidget(strip);
        auto* stripRow = new QHBoxLayout(stripContent);
        stripRow->setContentsMargins(0, 0, 0, 0);
        stripRow->setSpacing(spacing::s);
        for (const QString& url : gallery) {
            auto* tile = new NetworkImageView(stripContent);
            tile->setFixedSize(120, 120);
            tile->setUrl(url, decodeWidthFor(this, 120));
            stripRow->addWidget(tile);
        }
        stripRow->addStretch(1);
        // Set after the tiles are in: this scroll area does not resize its widget, so the content
        // takes its size from its layout at this point.
        strip->setWidget(stripContent);
        m_column->addWidget(strip);
    }
    if (m_plant.usdaSymbol)
        m_column->addWidget(typeLabel(t.plantsCatalogueUsdaSymbol(*m_plant.usdaSymbol), TypeRole::bodySmall,
                                      s.onSurfaceVariant, content));
    m_column->addStretch(1);
}

void NativePlantDetailScreen::addToCatalogue() {
    // The flow copies the record once its first dialog is answered, so a fetch that settles later
    // does not change what is added.
    addNativeToCatalogFlow(this, m_container, m_plant);
}

} // namespace vd
