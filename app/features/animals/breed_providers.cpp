#include "features/animals/breed_providers.h"

#include "data/services/animals/public/animals_api.h"
#include "data/services/animals/public/poultry_api.h"
#include "shared/providers/face_provider.h"

namespace vd {

namespace {

const PoultryApi& poultryApiOf(Ref& ref) {
    return *ref.watch(faceProvider<PoultryApi>());
}

} // namespace

const StreamProvider<std::vector<Breed>> allBreedsProvider(QStringLiteral("allBreedsProvider"), [](Ref& ref) {
    return poultryApiOf(ref).watchBreeds();
});

const Family<StreamProvider<std::vector<Breed>>, QString>
    breedsForKindProvider(QStringLiteral("breedsForKindProvider"), [](Ref& ref, const QString& kind) {
        return poultryApiOf(ref).watchBreedsOfKind(kind);
    });

const Family<StreamProvider<std::optional<Breed>>, QString>
    breedByIdProvider(QStringLiteral("breedByIdProvider"),
                      [](Ref& ref, const QString& id) { return poultryApiOf(ref).watchBreed(id); });

const Family<StreamProvider<std::optional<Breed>>, QString>
    breedByNameProvider(QStringLiteral("breedByNameProvider"), [](Ref& ref, const QString& name) {
        return poultryApiOf(ref).watchBreedNamed(name);
    });

const Family<StreamProvider<std::vector<Bird>>, QString> pedigreeBirdOffspringProvider(
    QStringLiteral("pedigreeBirdOffspringProvider"),
    [](Ref& ref, const QString& id) { return ref.watch(faceProvider<AnimalsApi>())->watchBirdOffspring(id); },
    Lifetime::autoDispose);

} // namespace vd
