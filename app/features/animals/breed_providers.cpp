#include "features/animals/breed_providers.h"

#include "data/api/apis.h"
#include "shared/providers/app_providers.h"

namespace vd {

namespace {

const BreedsApi& breedsApiOf(Ref& ref) {
    return *ref.watch(apisProvider)->breeds;
}

} // namespace

const StreamProvider<std::vector<Breed>> allBreedsProvider(QStringLiteral("allBreedsProvider"), [](Ref& ref) {
    return breedsApiOf(ref).watchAll();
});

const Family<StreamProvider<std::vector<Breed>>, QString>
    breedsForKindProvider(QStringLiteral("breedsForKindProvider"),
                          [](Ref& ref, const QString& kind) { return breedsApiOf(ref).watchForKind(kind); });

const Family<StreamProvider<std::optional<Breed>>, QString>
    breedByIdProvider(QStringLiteral("breedByIdProvider"),
                      [](Ref& ref, const QString& id) { return breedsApiOf(ref).watchById(id); });

const Family<StreamProvider<std::optional<Breed>>, QString>
    breedByNameProvider(QStringLiteral("breedByNameProvider"),
                        [](Ref& ref, const QString& name) { return breedsApiOf(ref).watchByName(name); });

const Family<StreamProvider<std::vector<Bird>>, QString> pedigreeBirdOffspringProvider(
    QStringLiteral("pedigreeBirdOffspringProvider"),
    [](Ref& ref, const QString& id) { return breedsApiOf(ref).watchBirdOffspring(id); },
    Lifetime::autoDispose);

} // namespace vd
