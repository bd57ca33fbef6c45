/*
 * Turns a breed into a clickable row that opens its detail page.
 */
#include "features/animals/breeds/breed_list_tile.h"

#include "features/animals/breed_texts.h"
#include "features/animals/breeds/breed_detail_screen.h"
#include "features/home/home_tab_pages.h"
#include "shared/list_tile.h"

#include <QPushButton>

namespace vd {

QPushButton* makeBreedListTile(const Breed& breed, ProviderContainer* container, QWidget* parent) {
    auto* tile = makeListTile({{},
                               breed.name,
                               BreedTexts::subtitle(breed),
                               QStringLiteral("breed_") + breed.id,
                               SurfaceRole::container},
                              parent);
    // The id is copied because the breed passed in may be gone by the time of a click: the finder
    // passes elements of a local vector. With the tile as context, the connection ends with it.
    QObject::connect(tile, &QPushButton::clicked, tile, [tile, id = breed.id, container] {
        HomeTabPages::pushFrom(tile, new BreedDetailScreen(id, container));
    });
    return tile;
}

} // namespace vd
