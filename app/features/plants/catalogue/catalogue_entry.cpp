#include "features/plants/catalogue/catalogue_entry.h"

#include "features/plants/catalogue/catalog_browser_screen.h"
#include "features/plants/catalogue/seed_catalog_screen.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/navigator.h"

#include <QMenu>
#include <QPushButton>

namespace vd {

QWidget* catalogueEntryButton(QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* button = tonalButton(t.plantsCatalogueCatalog(), parent, QStringLiteral("menu_book"));
    button->setObjectName(QStringLiteral("openCatalogButton"));
    setCompact(button);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("catalogMenu"));
    menu->addAction(t.plantsCataloguePlantCatalog(), button,
                    [button] { pushPage(button, new CatalogBrowserScreen(false)); });
    menu->addAction(t.plantsCatalogueMyWishlist(), button,
                    [button] { pushPage(button, new CatalogBrowserScreen(true)); });
    menu->addAction(t.plantsCatalogueSeedCatalog(), button,
                    [button] { pushPage(button, new SeedCatalogScreen()); });
    setButtonMenu(button, menu);
    return button;
}

} // namespace vd
