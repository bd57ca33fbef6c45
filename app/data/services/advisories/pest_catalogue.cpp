#include "data/services/advisories/pest_catalogue.h"

#include <initializer_list>

namespace vd {

namespace {

struct Pest {
    qint64 taxonId;
    const char* name;
    std::initializer_list<const char*> hosts;
    const char* carries;
    const char* taxonClass;
};

constexpr const char* kInsect = "Insecta";

std::vector<PestCatalogEntry> buildPestCatalogue() {
    const std::initializer_list<Pest> pests{
        {52381, "Aphids", {}, "general-mosaic-virus", kInsect},
        {243745, "Green peach aphid", {"peach", "pepper", "tomato", "potato"}, nullptr, kInsect},
        {53859, "Potato aphid", {"potato", "tomato"}, nullptr, kInsect},
        {243744, "Silverleaf whitefly", {"tomato", "pepper", "squash", "bean"}, nullptr, kInsect},
        {409155, "Greenhouse whitefly", {"tomato", "pepper", "cucumber"}, nullptr, kInsect},
        {243760,
         "Western flower thrips",
         {"pepper", "tomato", "onion"},
         "tomato-spotted-wilt-virus",
         kInsect},
        {271262, "Onion thrips", {"onion", "garlic", "leek"}, nullptr, kInsect},
        {224420, "Tomato hornworm", {"tomato", "pepper", "eggplant"}, nullptr, kInsect},
        {61505, "Tobacco hornworm", {"tomato", "pepper", "eggplant"}, nullptr, kInsect},
        {55626, "Imported cabbageworm", {"cabbage", "broccoli", "kale", "cauliflower"}, nullptr, kInsect},
        {202789, "Cabbage looper", {"cabbage", "broccoli", "lettuce", "kale"}, nullptr, kInsect},
        {126765, "Diamondback moth", {"cabbage", "broccoli", "kale", "cauliflower"}, nullptr, kInsect},
        {118492, "Corn earworm", {"corn", "tomato", "bean"}, nullptr, kInsect},
        {132468, "Fall armyworm", {"corn", "bean"}, nullptr, kInsect},
        {154287,
         "Striped cucumber beetle",
         {"cucumber", "squash", "melon", "pumpkin"},
         "cucurbit-bacterial-wilt",
         kInsect},
        {55487,
         "Spotted cucumber beetle",
         {"cucumber", "squash", "melon", "bean"},
         "cucurbit-bacterial-wilt",
         kInsect},
        {84778, "Colorado potato beetle", {"potato", "eggplant", "tomato"}, nullptr, kInsect},
        {67760, "Japanese beetle", {}, nullptr, kInsect},
        {219319, "Mexican bean beetle", {"bean"}, nullptr, kInsect},
        {178465, "Flea beetles", {"eggplant", "kale", "arugula", "potato"}, nullptr, kInsect},
        {1410301, "Squash vine borer", {"squash", "pumpkin", "zucchini"}, nullptr, kInsect},
        {142981, "European corn borer", {"corn", "pepper"}, nullptr, kInsect},
        {81923, "Brown marmorated stink bug", {}, nullptr, kInsect},
        {141725, "Southern green stink bug", {"tomato", "bean", "corn"}, nullptr, kInsect},
        {56756, "Harlequin bug", {"cabbage", "kale", "broccoli"}, nullptr, kInsect},
        {84507, "Tarnished plant bug", {"strawberry", "pepper", "bean"}, nullptr, kInsect},
        {466703, "Cabbage root maggot", {"cabbage", "broccoli", "radish", "turnip"}, nullptr, kInsect},
        {203333, "Two-spotted spider mite", {}, nullptr, "Arachnida"},
        {143660, "Squash bug", {"squash", "zucchini", "pumpkin", "cucumber", "melon"}, nullptr, kInsect},
        {154559,
         "Squash lady beetle",
         {"squash", "zucchini", "pumpkin", "cucumber", "melon"},
         nullptr,
         kInsect},
        {126218, "Pickleworm", {"squash", "cucumber", "melon", "pumpkin"}, nullptr, kInsect},
        {324726, "Spotted lanternfly", {"grape", "apple", "peach", "pear", "cherry"}, nullptr, kInsect},
        {126276, "Black cutworm", {}, nullptr, kInsect},
        {124432, "Milky slug", {}, nullptr, "Mollusca"},
        {480298, "Garden snail", {}, nullptr, "Mollusca"},
        {127309, "Asparagus beetle", {"asparagus"}, nullptr, kInsect},
        {216533, "Bean leaf beetle", {"bean"}, nullptr, kInsect},
        {226718, "Black vine weevil", {"strawberry", "grape"}, nullptr, kInsect},
        {130504, "Rose chafer", {"rose", "grape", "raspberry"}, nullptr, kInsect},
        {61256, "Eastern leaf-footed bug", {"tomato", "bean", "okra", "pepper"}, nullptr, kInsect},
        {154551, "Leaf-footed bug", {"tomato", "bean", "okra", "pepper"}, nullptr, kInsect},
        {485010, "Green stink bug", {"tomato", "bean", "pepper", "okra"}, nullptr, kInsect},
        {203303, "Potato leafhopper", {"potato", "bean"}, nullptr, kInsect},
        {224357, "Aster leafhopper", {"carrot", "lettuce", "celery"}, nullptr, kInsect},
        {387425, "Carrot rust fly", {"carrot", "parsnip", "celery"}, nullptr, kInsect},
        {347587, "Onion maggot", {"onion", "garlic", "leek"}, nullptr, kInsect},
        {125889, "Vegetable leafminer", {"spinach", "chard", "tomato", "bean", "beet"}, nullptr, kInsect},
        {63523, "Grasshoppers", {}, nullptr, kInsect},
        {1470430, "European earwig", {}, nullptr, kInsect},
        {47153, "Codling moth", {"apple", "pear"}, nullptr, kInsect},
        {366909, "Apple maggot", {"apple", "pear", "cherry"}, nullptr, kInsect},
        {217517, "Plum curculio", {"peach", "plum", "apple", "cherry"}, nullptr, kInsect},
        {311582,
         "Spotted wing drosophila",
         {"raspberry", "strawberry", "cherry", "grape", "blueberry"},
         nullptr,
         kInsect},
        {143277, "Peachtree borer", {"peach", "plum", "cherry"}, nullptr, kInsect},
        {1507298, "Oriental fruit moth", {"peach", "apple", "pear", "plum"}, nullptr, kInsect},
        {60922, "Scale insects", {"apple", "peach", "rose", "grape"}, nullptr, kInsect},
        {49574, "Mealybugs", {"tomato", "pepper", "rose"}, nullptr, kInsect},
        {483621, "Roseslug", {"rose"}, nullptr, kInsect},
        {56189, "Meadow spittlebug", {"strawberry", "rose", "bean"}, nullptr, kInsect},
        {53248, "Wireworms", {"potato", "carrot", "corn", "bean"}, nullptr, kInsect},
        {130081, "Red palm weevil", {"date palm", "palm"}, nullptr, kInsect},
        {717712, "Dubas bug", {"date palm", "palm"}, nullptr, kInsect},
        {332007, "Tomato leafminer (Tuta absoluta)", {"tomato", "potato", "eggplant"}, nullptr, kInsect},
    };
    std::vector<PestCatalogEntry> out;
    out.reserve(pests.size());
    for (const Pest& p : pests) {
        PestCatalogEntry e;
        e.taxonId = p.taxonId;
        e.name = QString::fromUtf8(p.name);
        for (const char* h : p.hosts)
            e.hostCrops << QString::fromLatin1(h);
        if (p.carries)
            e.carriesDiseaseId = QString::fromLatin1(p.carries);
        e.taxonClass = QString::fromLatin1(p.taxonClass);
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace

const std::vector<PestCatalogEntry>& pestCatalogue() {
    static const std::vector<PestCatalogEntry> catalogue = buildPestCatalogue();
    return catalogue;
}

const PestCatalogEntry* findPestByTaxon(qint64 taxonId) {
    for (const PestCatalogEntry& e : pestCatalogue())
        if (e.taxonId == taxonId)
            return &e;
    return nullptr;
}

} // namespace vd
