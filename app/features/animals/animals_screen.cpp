#include "features/animals/animals_screen.h"

#include "features/animals/breeds/flock_planning_guide_screen.h"
#include "features/animals/cross_animal_breeding_stock_screen.h"
#include "features/animals/livestock_list_screen.h"
#include "features/animals/livestock_providers.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/animals/livestock_labels.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/plain_text_label.h"
#include "shared/scrolling_column.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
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

const AppLocalizations& hubTexts() {
    return AppLocalizations::ofOrTemplate();
}

void clearHubLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace

AnimalsScreen::AnimalsScreen(const UserProfileData& profile, ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_ref(container ? container : ProviderContainer::current())
    , m_profile(profile) {
    setObjectName(QStringLiteral("animalsScreen"));
    const auto& t = hubTexts();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        this, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, 760);
    outer->addWidget(scroll);
    QWidget* content = column->parentWidget();
    if (m_profile.hasChickens) {
        auto* poultry = makeListTile({QStringLiteral("egg"), t.animalsPoultry(), t.animalsPoultrySubtitle(),
                                      QStringLiteral("animalsPoultryCard"), SurfaceRole::container},
                                     content);
        // The flock page is whatever the poultry area mounts on the Flock tab.
        poultry->setVisible(HomeTabPages::isMounted(HomeTab::flock));
        connect(poultry, &QPushButton::clicked, this, [this] {
            auto* page = new Page(hubTexts().animalsFlockTitle());
            if (QWidget* flock = HomeTabPages::create(HomeTab::flock, m_profile, page))
                page->setBody(flock);
            HomeTabPages::pushFrom(this, page);
        });
        column->addWidget(poultry);
        auto* breeds = makeListTile({QStringLiteral("menu_book"), t.breedHubTitle(), t.breedHubSubtitle(),
                                     QStringLiteral("animalsPoultryBreeds"), SurfaceRole::container},
                                    content);
        connect(breeds, &QPushButton::clicked, this, [this] {
            HomeTabPages::pushFrom(this, new FlockPlanningGuideScreen(m_ref.containerOrNull()));
        });
        column->addWidget(breeds);
    }
    if (m_profile.hasOtherAnimals) {
        auto* holder = new QWidget(content);
        m_livestock = new QVBoxLayout(holder);
        m_livestock->setContentsMargins(0, 0, 0, 0);
        column->addWidget(holder);
        m_ref.listen(livestockCountsByKindProvider, [this](const AsyncValue<AsyncValue<LivestockCounts>>& v) {
            if (v.hasValue())
                showCounts(v.value());
        });
    }
    // The breeding stock of every animal kept, bees included.
    auto* stock = makeListTile({QStringLiteral("account_tree"), t.animalsBreedingStockTitle(),
                                t.animalsParentageBreedingTraitsBees(),
                                QStringLiteral("animalsBreedingStock"), SurfaceRole::container},
                               content);
    connect(stock, &QPushButton::clicked, this, [this] {
        HomeTabPages::pushFrom(this, new CrossAnimalBreedingStockScreen(m_ref.containerOrNull()));
    });
    column->addWidget(stock);
    column->addStretch(1);
}

void AnimalsScreen::showCounts(const AsyncValue<LivestockCounts>& counts) {
    clearHubLayout(m_livestock);
    const auto& t = hubTexts();
    const ColorScheme& s = activeColorScheme();
    QWidget* holder = m_livestock->parentWidget();
    const auto openList = [this](std::optional<LivestockKind> kind) {
        HomeTabPages::pushFrom(this, new LivestockListScreen(kind, false, m_ref.containerOrNull()));
    };
    if (counts.hasError() || !counts.hasValue()) {
        auto* card = new QFrame(holder);
        card->setObjectName(QStringLiteral("animalsLivestockLoading"));
        setSurfaceRole(card, SurfaceRole::container);
        auto* box = new QVBoxLayout(card);
        box->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
        if (counts.hasError()) {
            box->addWidget(plainTextLabel(t.livestockListError(), TypeRole::bodyMedium, s.error, card));
        } else {
            auto* bar = new QProgressBar(card);
            bar->setRange(0, 0);
            bar->setTextVisible(false);
            bar->setFixedHeight(4);
            box->addWidget(bar);
        }
        m_livestock->addWidget(card);
        return;
    }
    if (counts.value().empty()) {
        auto* card = makeListTile({QStringLiteral("pets"), t.animalsLivestock(), t.animalsLivestockSubtitle(),
                                   QStringLiteral("animalsLivestockCard"), SurfaceRole::container},
                                  holder);
        connect(card, &QPushButton::clicked, this, [openList] { openList(std::nullopt); });
        m_livestock->addWidget(card);
        return;
    }
    auto* card = new QFrame(holder);
    card->setObjectName(QStringLiteral("animalsLivestockCounts"));
    setSurfaceRole(card, SurfaceRole::container);
    auto* box = new QVBoxLayout(card);
    box->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    box->setSpacing(spacing::xs);
    auto* header = new QHBoxLayout;
    header->addWidget(Icons::label(QStringLiteral("pets"), 22, s.primary, card));
    header->addWidget(typeLabel(t.animalsLivestock(), TypeRole::titleMedium, {}, card, true), 1);
    box->addLayout(header);
    for (const auto& [kind, count] : counts.value()) {
        auto* row = makeListTile({LivestockLabels::kindIcon(kind), LivestockLabels::kindPlural(kind),
                                  QString::number(count), QStringLiteral("animalsKind_") + enumName(kind)},
                                 card);
        connect(row, &QPushButton::clicked, this, [openList, kind] { openList(kind); });
        box->addWidget(row);
    }
    auto* all = textButton(t.animalsAddOrBrowse(), card, QStringLiteral("add"));
    all->setObjectName(QStringLiteral("animalsAddOrBrowse"));
    connect(all, &QPushButton::clicked, this, [openList] { openList(std::nullopt); });
    box->addWidget(all, 0, Qt::AlignLeading);
    m_livestock->addWidget(card);
}

} // namespace vd
