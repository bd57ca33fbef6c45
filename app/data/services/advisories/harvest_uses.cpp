#include "data/services/advisories/public/harvest_uses.h"

#include "platform/service_settings.h"

#include <QRegularExpression>
#include <array>

namespace vd {

namespace {

struct SiteInfo {
    const char* setting;
    const char* defaultRoot;
    const char* name;
};
// In the order of SourceSite.
constexpr std::array<SiteInfo, 4> kSites{{
    {"harvestUses.nchfp", "https://nchfp.uga.edu", "NCHFP"},
    {"harvestUses.usuExtension", "https://extension.usu.edu", "USU Extension"},
    {"harvestUses.psuExtension", "https://extension.psu.edu", "Penn State Extension"},
    {"harvestUses.umnExtension", "https://extension.umn.edu", "UMN Extension"},
}};

struct CropRow {
    const char* title;
    UseMethod method;
    const char* path;
    const char* const* keywords;
    const char* const* excluded;
    SourceSite site;
    EntryProvenance provenance;
    const char* upstream;
    const char* note;
};

// Keyword lists, each ending with nullptr. A list names the crops of its rows; exclusions name the
// words of look-alike crops that must not match. The cherry rows stay off "cherry tomato": cherry
// canning adds no acid, and tomatoes need it. The snap-bean, garden-pea and sweet-corn rows stay
// off lima, fava and winged beans, pigeon and southern peas and field corn, whose methods differ.
// clang-format off
constexpr const char* k1[] = {"artichoke", nullptr};
constexpr const char* k2[] = {"jerusalem", "sunchoke", "chinese", nullptr};
constexpr const char* k3[] = {"jerusalem artichoke", "sunchoke", nullptr};
constexpr const char* k4[] = {"asparagus", nullptr};
constexpr const char* k5[] = {"bean", "beans", "green bean", "snap bean", "wax bean", nullptr};
constexpr const char* k6[] = {"hyacinth", "adzuki", "mung", "tepary", "castor", "lima", "fava", "winged", nullptr};
constexpr const char* k7[] = {"bean", "beans", "green bean", nullptr};
constexpr const char* k8[] = {"lima bean", "butter bean", nullptr};
constexpr const char* k9[] = {"lima bean", "butter bean", "pinto bean", nullptr};
constexpr const char* k10[] = {"dry bean", "dried bean", "soup bean", nullptr};
constexpr const char* k11[] = {"beet", "beets", "beetroot", nullptr};
constexpr const char* k12[] = {"broccoli", nullptr};
constexpr const char* k13[] = {"brussels sprout", "brussels sprouts", "brussel sprouts", nullptr};
constexpr const char* k14[] = {"cauliflower", "brussels sprout", "brussels sprouts", "brussel sprouts", nullptr};
constexpr const char* k15[] = {"cabbage", "napa cabbage", "chinese cabbage", nullptr};
constexpr const char* k16[] = {"cabbage", nullptr};
constexpr const char* k17[] = {"cauliflower", nullptr};
constexpr const char* k18[] = {"kohlrabi", nullptr};
constexpr const char* k19[] = {"carrot", "carrots", nullptr};
constexpr const char* k20[] = {"celery", nullptr};
constexpr const char* k21[] = {"corn", "sweet corn", "sweetcorn", nullptr};
constexpr const char* k22[] = {"field", nullptr};
constexpr const char* k23[] = {"popcorn", nullptr};
constexpr const char* k24[] = {"cucumber", "cucumbers", nullptr};
constexpr const char* k25[] = {"cucumber", "cucumbers", "gherkin", nullptr};
constexpr const char* k26[] = {"eggplant", "aubergine", nullptr};
constexpr const char* k27[] = {"garlic", nullptr};
constexpr const char* k28[] = {"onion", "onions", nullptr};
constexpr const char* k29[] = {"onion", "onions", "pearl onion", nullptr};
constexpr const char* k30[] = {"spinach", "kale", "collard", "collards", "chard", "mustard greens", nullptr};
constexpr const char* k31[] = {"basil", "parsley", "cilantro", "oregano", "thyme", "sage", "mint", "peppermint", "spearmint", "rosemary", "dill", "tarragon", "chives", nullptr};
constexpr const char* k32[] = {"basil", nullptr};
constexpr const char* k33[] = {"mint", "peppermint", "spearmint", nullptr};
constexpr const char* k34[] = {"horseradish", nullptr};
constexpr const char* k35[] = {"jicama", nullptr};
constexpr const char* k36[] = {"chayote", nullptr};
constexpr const char* k37[] = {"mushroom", "mushrooms", nullptr};
constexpr const char* k38[] = {"okra", nullptr};
constexpr const char* k39[] = {"pea", "peas", "english pea", "garden pea", nullptr};
constexpr const char* k40[] = {"pigeon", "southern", nullptr};
constexpr const char* k41[] = {"snow pea", "sugar snap pea", "snap pea", nullptr};
constexpr const char* k42[] = {"cowpea", "field pea", "blackeye pea", "black eyed pea", nullptr};
constexpr const char* k43[] = {"pepper", "peppers", "bell pepper", "sweet pepper", nullptr};
constexpr const char* k44[] = {"szechuan", "sichuan", nullptr};
constexpr const char* k45[] = {"hot pepper", "chili", "chilli", "chile", "jalapeno", "habanero", "cayenne", nullptr};
constexpr const char* k46[] = {"jalapeno", nullptr};
constexpr const char* k47[] = {"pepper", "peppers", "hot pepper", nullptr};
constexpr const char* k48[] = {"potato", "potatoes", nullptr};
constexpr const char* k49[] = {"sweet", nullptr};
constexpr const char* k50[] = {"sweet potato", "sweet potatoes", nullptr};
constexpr const char* k51[] = {"summer squash", "zucchini", "courgette", "crookneck", "pattypan", nullptr};
constexpr const char* k52[] = {"zucchini", "courgette", "summer squash", nullptr};
constexpr const char* k53[] = {"summer squash", "zucchini", "courgette", nullptr};
constexpr const char* k54[] = {"winter squash", "pumpkin", "butternut", "acorn squash", nullptr};
constexpr const char* k55[] = {"winter squash", "butternut", "acorn squash", nullptr};
constexpr const char* k56[] = {"pumpkin", nullptr};
constexpr const char* k57[] = {"turnip", "turnips", "parsnip", "parsnips", nullptr};
constexpr const char* k58[] = {"rutabaga", "swede", nullptr};
constexpr const char* k59[] = {"tomato", "tomatoes", nullptr};
constexpr const char* k60[] = {"tomato", "tomatoes", "green tomato", nullptr};
constexpr const char* k61[] = {"tomatillo", "tomatillos", nullptr};
constexpr const char* k62[] = {"sunflower", nullptr};
constexpr const char* k63[] = {"peanut", "peanuts", "groundnut", nullptr};
constexpr const char* k64[] = {"apple", "apples", nullptr};
constexpr const char* k65[] = {"crabapple", "crab apple", nullptr};
constexpr const char* k66[] = {"peach", "peaches", nullptr};
constexpr const char* k67[] = {"peach", "peaches", "nectarine", "nectarines", nullptr};
constexpr const char* k68[] = {"nectarine", "nectarines", nullptr};
constexpr const char* k69[] = {"apricot", "apricots", nullptr};
constexpr const char* k70[] = {"plum", "plums", "damson", nullptr};
constexpr const char* k71[] = {"cherry", "cherries", nullptr};
constexpr const char* k72[] = {"tomato", nullptr};
constexpr const char* k73[] = {"cherry", "cherries", "sour cherry", "tart cherry", nullptr};
constexpr const char* k74[] = {"cherry", "cherries", "sweet cherry", nullptr};
constexpr const char* k75[] = {"pear", "pears", nullptr};
constexpr const char* k76[] = {"asian pear", nullptr};
constexpr const char* k77[] = {"quince", nullptr};
constexpr const char* k78[] = {"blackberry", "blackberries", "blueberry", "blueberries", "currant", "currants", "dewberry", "gooseberry", "gooseberries", "huckleberry", "loganberry", "mulberry", "mulberries", "raspberry", "raspberries", nullptr};
constexpr const char* k79[] = {"strawberry", "strawberries", nullptr};
constexpr const char* k80[] = {"raspberry", "raspberries", nullptr};
constexpr const char* k81[] = {"raspberry", "raspberries", "blackberry", "blackberries", "boysenberry", "loganberry", nullptr};
constexpr const char* k82[] = {"blackberry", "blackberries", "dewberry", nullptr};
constexpr const char* k83[] = {"blackberry", "blackberries", nullptr};
constexpr const char* k84[] = {"blueberry", "blueberries", "huckleberry", nullptr};
constexpr const char* k85[] = {"blueberry", "blueberries", nullptr};
constexpr const char* k86[] = {"currant", "currants", nullptr};
constexpr const char* k87[] = {"gooseberry", "gooseberries", nullptr};
constexpr const char* k88[] = {"mulberry", "mulberries", nullptr};
constexpr const char* k89[] = {"cranberry", "cranberries", nullptr};
constexpr const char* k90[] = {"grape", "grapes", nullptr};
constexpr const char* k91[] = {"muscadine", "scuppernong", nullptr};
constexpr const char* k92[] = {"fig", "figs", nullptr};
constexpr const char* k93[] = {"rhubarb", nullptr};
constexpr const char* k94[] = {"rhubarb", "strawberry", nullptr};
constexpr const char* k95[] = {"orange", "oranges", "grapefruit", nullptr};
constexpr const char* k96[] = {"orange", "oranges", "grapefruit", "lemon", "lime", "citrus", "mandarin", nullptr};
constexpr const char* k97[] = {"orange", "oranges", "grapefruit", "lemon", "lime", "citrus", nullptr};
constexpr const char* k98[] = {"orange", "oranges", nullptr};
constexpr const char* k99[] = {"melon", "cantaloupe", "muskmelon", "honeydew", nullptr};
constexpr const char* k100[] = {"cantaloupe", "muskmelon", nullptr};
constexpr const char* k101[] = {"watermelon", nullptr};
constexpr const char* k102[] = {"persimmon", "persimmons", nullptr};
constexpr const char* k103[] = {"pomegranate", "pomegranates", nullptr};
constexpr const char* k104[] = {"loquat", "loquats", nullptr};
constexpr const char* k105[] = {"banana", "bananas", "plantain", nullptr};
constexpr const char* k106[] = {"avocado", "avocados", nullptr};
constexpr const char* k107[] = {"mango", "mangos", "mangoes", nullptr};
constexpr const char* k108[] = {"pineapple", nullptr};
constexpr const char* k109[] = {"guava", "guavas", nullptr};
constexpr const char* k110[] = {"papaya", "papayas", nullptr};
constexpr const char* k111[] = {"coconut", nullptr};
constexpr const char* k112[] = {"date", "dates", nullptr};
constexpr const char* k113[] = {"mayhaw", nullptr};
constexpr const char* k114[] = {"elderberry", "elderberries", nullptr};
constexpr const char* k115[] = {"blueberry", "blueberries", "currant", "currants", nullptr};
constexpr const char* k116[] = {"blueberry", "blueberries", "peach", "peaches", nullptr};
constexpr const char* k117[] = {"grape", "grapes", "plum", "plums", nullptr};
constexpr const char* k118[] = {"strawberry", "strawberries", "kiwi", "kiwifruit", nullptr};
constexpr const char* k119[] = {"butia", "jelly palm", "pindo palm", nullptr};
constexpr const char* k120[] = {"peach", "peaches", "pineapple", nullptr};
constexpr const char* k121[] = {"apple", "apples", "peach", "peaches", "plum", "plums", "apricot", "apricots", "strawberry", "strawberries", "pear", "pears", "grape", "grapes", nullptr};
constexpr const char* kNone[] = {nullptr};

// clang-format off
constexpr CropRow kCropRows[] = {
    {"Freezing artichokes", UseMethod::freezing, "/how/freeze/vegetable/freezing-artichokes/", k1, k2, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Artichoke (Jerusalem) pickles", UseMethod::pickling, "/how/pickle/vegetable-pickles/artichoke-jerusalem-pickles/", k3, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Asparagus, spears or pieces", UseMethod::canning, "/how/can/canning-vegetables-and-vegetable-products/asparagus-spear-or-pieces/", k4, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing asparagus", UseMethod::freezing, "/how/freeze/vegetable/freezing-asparagus/", k4, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled asparagus", UseMethod::pickling, "/how/pickle/vegetable-pickles/pickled-asparagus/", k4, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Beans, snap and Italian — green and wax", UseMethod::canning, "/how/can/", k5, k6, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing beans: green, snap, or wax", UseMethod::freezing, "/how/freeze/", k5, k6, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Dilled beans", UseMethod::pickling, "/how/pickle/", k7, k6, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Beans, fresh lima — shelled", UseMethod::canning, "/how/can/", k8, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing beans: lima, butter, or pinto", UseMethod::freezing, "/how/freeze/", k9, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Beans or peas — shelled, dried, all varieties", UseMethod::canning, "/how/can/", k10, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Beets — whole, cubed, or sliced", UseMethod::canning, "/how/can/", k11, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing beets", UseMethod::freezing, "/how/freeze/", k11, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled beets", UseMethod::pickling, "/how/pickle/", k11, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing broccoli", UseMethod::freezing, "/how/freeze/", k12, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing brussels sprouts", UseMethod::freezing, "/how/freeze/", k13, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled cauliflower or brussels sprouts", UseMethod::pickling, "/how/pickle/", k14, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing cabbage or Chinese cabbage", UseMethod::freezing, "/how/freeze/", k15, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Sauerkraut", UseMethod::fermenting, "/how/ferment/", k16, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, "The classic use for a cabbage glut."},
    {"Freezing cauliflower", UseMethod::freezing, "/how/freeze/", k17, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing kohlrabi", UseMethod::freezing, "/how/freeze/", k18, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Carrots — sliced or diced", UseMethod::canning, "/how/can/", k19, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing carrots", UseMethod::freezing, "/how/freeze/", k19, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled carrots", UseMethod::pickling, "/how/pickle/", k19, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing celery", UseMethod::freezing, "/how/freeze/", k20, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Corn — whole kernel", UseMethod::canning, "/how/can/", k21, k22, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing corn", UseMethod::freezing, "/how/freeze/", k21, k22, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled corn relish", UseMethod::pickling, "/how/pickle/", k21, k22, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Popcorn", UseMethod::drying, "/how/dry/", k23, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Quick fresh-pack dill pickles", UseMethod::pickling, "/how/pickle/", k24, kNone, SourceSite::nchfp, EntryProvenance::pageRead, "USDA AIB-539, rev. 2015", "Makes 7–9 pints."},
    {"Bread-and-butter pickles", UseMethod::pickling, "/how/pickle/", k24, kNone, SourceSite::nchfp, EntryProvenance::pageRead, "USDA AIB-539, rev. 2009", "Makes about 8 pints."},
    {"Sweet gherkin pickles", UseMethod::pickling, "/how/pickle/", k25, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Dill pickles (fermented)", UseMethod::fermenting, "/how/ferment/", k24, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickle relish", UseMethod::pickling, "/how/pickle/", k24, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing eggplant", UseMethod::freezing, "/how/freeze/", k26, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing garlic in oil", UseMethod::freezing, "/how/freeze/", k27, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing onions", UseMethod::freezing, "/how/freeze/", k28, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled pearl onions", UseMethod::pickling, "/how/pickle/", k29, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Spinach and other greens", UseMethod::canning, "/how/can/", k30, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing greens (including spinach)", UseMethod::freezing, "/how/freeze/", k30, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing fresh herbs", UseMethod::freezing, "/how/freeze/", k31, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Drying herbs", UseMethod::drying, "/how/dry/", k31, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing pesto", UseMethod::freezing, "/how/freeze/", k32, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Mint jelly", UseMethod::jamsJellies, "/how/make-jam-jelly/", k33, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled horseradish sauce", UseMethod::pickling, "/how/pickle/", k34, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Bread and butter pickled jicama", UseMethod::pickling, "/how/pickle/", k35, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing chayote squash", UseMethod::freezing, "/how/freeze/", k36, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Mushrooms — whole or sliced", UseMethod::canning, "/how/can/", k37, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing mushrooms", UseMethod::freezing, "/how/freeze/", k37, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Marinated whole mushrooms", UseMethod::pickling, "/how/pickle/", k37, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Okra", UseMethod::canning, "/how/can/", k38, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing okra", UseMethod::freezing, "/how/freeze/", k38, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled dilled okra", UseMethod::pickling, "/how/pickle/", k38, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Peas, green or English — shelled", UseMethod::canning, "/how/can/", k39, k40, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing green peas", UseMethod::freezing, "/how/freeze/", k39, k40, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing edible pea pods", UseMethod::freezing, "/how/freeze/", k41, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing blackeye or field peas", UseMethod::freezing, "/how/freeze/", k42, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Peppers", UseMethod::canning, "/how/can/", k43, k44, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing bell or sweet peppers", UseMethod::freezing, "/how/freeze/", k43, k44, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled bell peppers", UseMethod::pickling, "/how/pickle/", k43, k44, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing hot peppers", UseMethod::freezing, "/how/freeze/", k45, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled hot peppers", UseMethod::pickling, "/how/pickle/", k45, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled jalapeño rings", UseMethod::pickling, "/how/pickle/", k46, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Golden pepper jelly", UseMethod::jamsJellies, "/how/make-jam-jelly/", k47, k44, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Potatoes, white — cubed or whole", UseMethod::canning, "/how/can/", k48, k49, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing new Irish potatoes", UseMethod::freezing, "/how/freeze/", k48, k49, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Potatoes, sweet — pieces or whole", UseMethod::canning, "/how/can/", k50, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing sweet potatoes", UseMethod::freezing, "/how/freeze/", k50, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing summer squash", UseMethod::freezing, "/how/freeze/", k51, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pickled bread-and-butter zucchini", UseMethod::pickling, "/how/pickle/", k52, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Summer squash relish", UseMethod::pickling, "/how/pickle/", k53, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Winter squash and pumpkins — cubed", UseMethod::canning, "/how/can/", k54, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, "Cubed only — the page warns not to mash or purée."},
    {"Freezing winter squash", UseMethod::freezing, "/how/freeze/", k55, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing pumpkin", UseMethod::freezing, "/how/freeze/", k56, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pumpkin seeds", UseMethod::drying, "/how/dry/", k56, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing turnips or parsnips", UseMethod::freezing, "/how/freeze/", k57, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing rutabagas", UseMethod::freezing, "/how/freeze/", k58, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Crushed tomatoes", UseMethod::canning, "/how/can/", k59, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Whole or halved tomatoes (packed in water)", UseMethod::canning, "/how/can/", k59, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Standard tomato sauce", UseMethod::canning, "/how/can/", k59, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Tomato acidification directions", UseMethod::canning, "/how/can/", k59, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, "Read this first — tomatoes sit on the acidity borderline."},
    {"Freezing tomatoes", UseMethod::freezing, "/how/freeze/", k59, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing green tomatoes", UseMethod::freezing, "/how/freeze/", k60, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Kosher style dill green tomato pickles", UseMethod::pickling, "/how/pickle/", k60, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, "A use for the end-of-season green fruit."},
    {"Tomatillos (packed in water)", UseMethod::canning, "/how/can/", k61, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Tangy tomatillo relish", UseMethod::pickling, "/how/pickle/", k61, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Sunflower seeds", UseMethod::drying, "/how/dry/", k62, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Peanuts", UseMethod::drying, "/how/dry/", k63, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Apples — sliced", UseMethod::canning, "/how/can/", k64, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Applesauce", UseMethod::canning, "/how/can/", k64, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Apple butter", UseMethod::canning, "/how/can/", k64, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing apples", UseMethod::freezing, "/how/freeze/", k64, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Apple jelly without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k64, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Apple chutney", UseMethod::pickling, "/how/pickle/", k64, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Crabapple jelly without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k65, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Spiced crabapples", UseMethod::pickling, "/how/pickle/", k65, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Peaches — halved or sliced", UseMethod::canning, "/how/can/", k66, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing peaches or nectarines", UseMethod::freezing, "/how/freeze/", k67, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Peach jam with pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k66, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Nectarines — halved or sliced", UseMethod::canning, "/how/can/", k68, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Apricots — halved or sliced", UseMethod::canning, "/how/can/", k69, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing apricots", UseMethod::freezing, "/how/freeze/", k69, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Apricot jam without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k69, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Plums — halved or whole", UseMethod::canning, "/how/can/", k70, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing plums", UseMethod::freezing, "/how/freeze/", k70, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Plum jam without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k70, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Cherries — whole", UseMethod::canning, "/how/can/", k71, k72, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing cherries: sour", UseMethod::freezing, "/how/freeze/", k73, k72, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing cherries: sweet", UseMethod::freezing, "/how/freeze/", k74, k72, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Cherry jam with pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k71, k72, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pears — halved", UseMethod::canning, "/how/can/", k75, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pears, Asian", UseMethod::canning, "/how/can/", k76, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing pears", UseMethod::freezing, "/how/freeze/", k75, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pear preserves", UseMethod::jamsJellies, "/how/make-jam-jelly/", k75, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pear pickles", UseMethod::pickling, "/how/pickle/", k75, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Quince jelly without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k77, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Berries — whole", UseMethod::canning, "/how/can/", k78, kNone, SourceSite::nchfp, EntryProvenance::pageRead, nullptr, nullptr},
    {"Freezing strawberries", UseMethod::freezing, "/how/freeze/", k79, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Strawberry jam with pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k79, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Strawberry preserves", UseMethod::jamsJellies, "/how/make-jam-jelly/", k79, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing raspberries", UseMethod::freezing, "/how/freeze/", k80, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Berry jams without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k81, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing blackberries or dewberries", UseMethod::freezing, "/how/freeze/", k82, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Blackberry jam with pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k83, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing blueberries or huckleberries", UseMethod::freezing, "/how/freeze/", k84, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Blueberry-spice jam with pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k85, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing currants", UseMethod::freezing, "/how/freeze/", k86, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing gooseberries", UseMethod::freezing, "/how/freeze/", k87, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Mulberry jelly with powdered pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k88, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Cranberries", UseMethod::canning, "/how/can/", k89, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing cranberries", UseMethod::freezing, "/how/freeze/", k89, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Grape juice", UseMethod::canning, "/how/can/", k90, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing grapes", UseMethod::freezing, "/how/freeze/", k90, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Grape jelly with powdered pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k90, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Muscadine or scuppernong jelly without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k91, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Figs", UseMethod::canning, "/how/can/", k92, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing figs", UseMethod::freezing, "/how/freeze/", k92, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Fig preserves", UseMethod::jamsJellies, "/how/make-jam-jelly/", k92, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Fig pickles", UseMethod::pickling, "/how/pickle/", k92, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Rhubarb — stewed", UseMethod::canning, "/how/can/", k93, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing rhubarb", UseMethod::freezing, "/how/freeze/", k93, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Strawberry-rhubarb jelly with pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k94, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Grapefruit and orange sections", UseMethod::canning, "/how/can/", k95, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing citrus fruits", UseMethod::freezing, "/how/freeze/", k96, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Citrus marmalade", UseMethod::jamsJellies, "/how/make-jam-jelly/", k97, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Orange marmalade", UseMethod::jamsJellies, "/how/make-jam-jelly/", k98, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing melons", UseMethod::freezing, "/how/freeze/", k99, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Cantaloupe pickles", UseMethod::pickling, "/how/pickle/", k100, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Watermelon rind pickles", UseMethod::pickling, "/how/pickle/", k101, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, "Uses the rind, which usually goes in the compost."},
    {"Watermelon rind preserves", UseMethod::jamsJellies, "/how/make-jam-jelly/", k101, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing persimmons", UseMethod::freezing, "/how/freeze/", k102, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing pomegranates", UseMethod::freezing, "/how/freeze/", k103, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Loquat jelly without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k104, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing loquats", UseMethod::freezing, "/how/freeze/", k104, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing bananas", UseMethod::freezing, "/how/freeze/", k105, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing avocados", UseMethod::freezing, "/how/freeze/", k106, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing mangos", UseMethod::freezing, "/how/freeze/", k107, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Mango chutney", UseMethod::pickling, "/how/pickle/", k107, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Pineapple", UseMethod::canning, "/how/can/", k108, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing pineapple", UseMethod::freezing, "/how/freeze/", k108, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing guavas", UseMethod::freezing, "/how/freeze/", k109, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Papaya", UseMethod::canning, "/how/can/", k110, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing fresh coconut", UseMethod::freezing, "/how/freeze/", k111, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Freezing dates", UseMethod::freezing, "/how/freeze/", k112, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Mayhaw jelly without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k113, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Elderberries the safe way", UseMethod::storing, "/cottage-food-connection/elderberries-safe-way", k114, kNone, SourceSite::umnExtension, EntryProvenance::pageRead, "University of Minnesota Extension, Cottage Food Connection, June 2026", "Read first — raw elderberries, stems and leaves are not safe."},
    {"Safe elderberry jelly recipe for canning", UseMethod::jamsJellies, "/safe-elderberry-jelly-recipe-for-canning", k114, kNone, SourceSite::psuExtension, EntryProvenance::pageRead, "Penn State Extension, updated June 2026", "Research-tested — elderberry pH varies too much to improvise."},
    {"Apple marmalade", UseMethod::jamsJellies, "/how/make-jam-jelly/", k64, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Apple conserve", UseMethod::jamsJellies, "/how/make-jam-jelly/", k64, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Apricot-orange conserve", UseMethod::jamsJellies, "/how/make-jam-jelly/", k69, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Blackberry jelly without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k83, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Blueberry-currant jam without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k115, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Blueberry-peach jam (spiced) without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k116, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Cherry jelly with powdered pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k71, k72, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Corncob jelly with pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k21, k22, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, "Uses the cobs after the kernels are off."},
    {"Cranberry conserve", UseMethod::jamsJellies, "/how/make-jam-jelly/", k89, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Cranberry marmalade", UseMethod::jamsJellies, "/how/make-jam-jelly/", k89, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Fig jam without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k92, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Grape jam without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k90, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Grape conserve", UseMethod::jamsJellies, "/how/make-jam-jelly/", k90, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Grape-plum jelly with pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k117, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Mayhaw-pepper jelly with pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k113, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Peach-orange marmalade", UseMethod::jamsJellies, "/how/make-jam-jelly/", k66, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Plum jelly without pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k70, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Plum preserves", UseMethod::jamsJellies, "/how/make-jam-jelly/", k70, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Plum conserve", UseMethod::jamsJellies, "/how/make-jam-jelly/", k70, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Strawberry jelly with powdered pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k79, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Strawberry-kiwi jam with pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k118, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Tomato jam (spiced) with pectin", UseMethod::jamsJellies, "/how/make-jam-jelly/", k59, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Tomato marmalade", UseMethod::jamsJellies, "/how/make-jam-jelly/", k59, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Butia palm fruit jelly", UseMethod::jamsJellies, "/how/make-jam-jelly/", k119, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Reduced-sugar peach-pineapple spread", UseMethod::jamsJellies, "/how/make-jam-jelly/", k120, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Refrigerated apple spread, reduced sugar", UseMethod::jamsJellies, "/how/make-jam-jelly/", k65, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Refrigerated grape spread, reduced sugar", UseMethod::jamsJellies, "/how/make-jam-jelly/", k91, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
    {"Fruit leathers", UseMethod::drying, "/how/dry/", k121, kNone, SourceSite::nchfp, EntryProvenance::publisherIndex, nullptr, nullptr},
};
// clang-format on

struct OutputRow {
    const char* title;
    UseMethod method;
    const char* path;
    SourceSite site;
    UseTier tier;
    OutputKind output;
    EntryProvenance provenance;
    const char* upstream;
    const char* note;
};

// clang-format off
constexpr OutputRow kOutputRows[] = {
    {"Storing eggs safely", UseMethod::storing, "/preserve-the-harvest/research/storing-eggs-safely", SourceSite::usuExtension, UseTier::preservation, OutputKind::egg, EntryProvenance::pageRead, "Utah State University Extension fact sheet, September 2023", "The safe options are refrigeration, freezing and freeze-drying."},
    {"Pickled eggs", UseMethod::pickling, "/how/pickle/pickled-eggs/pickled-eggs/", SourceSite::nchfp, UseTier::preservation, OutputKind::egg, EntryProvenance::publisherIndex, nullptr, "Keep these refrigerated \u2014 they are not shelf stable."},
    {"Processing and using beeswax", UseMethod::making, "/beekeeping/research/processing-and-using-beeswax", SourceSite::usuExtension, UseTier::craft, OutputKind::beeswax, EntryProvenance::pageRead, "Utah State University Extension fact sheet, September 2024", "Rendering, filtering and storing wax, then candles, wraps, lip balm and lotion bars."},
    {"Making products with honey", UseMethod::making, "/beekeeping/research/making-products-with-honey-skincare-and-food-recipes", SourceSite::usuExtension, UseTier::craft, OutputKind::honey, EntryProvenance::pageRead, "Utah State University Extension fact sheet, July 2025", "Creamed honey, skincare, preserves and baking."},
};
// clang-format on

// Compared whole with the normalised crop name. "fowering kale" is kept beside the corrected
// spelling for names typed that way.
const char* const kInedibleLookAlikes[] = {
    "duck potato fasciculata",
    "duck potato lancifolia",
    "duck potato lancifolia subsp media",
    "duck potato latifolia",
    "potato dandelion",
    "grape hyacinth",
    "grape hyacinth atlanticum",
    "oregon grape",
    "oregon grape x",
    "bog rosemary",
    "cumberland rosemary",
    "gray rosemary",
    "russian sage",
    "texas sage",
    "white sage",
    "baby sage",
    "mountain mint",
    "mountain mint incanum",
    "mountain mint muticum",
    "mountain mint tenuifolium",
    "loomis mountain mint",
    "soup mint",
    "society garlic",
    "wood garlic",
    "dill daisy",
    "pink banana",
    "peach leaved bellflower",
    "butterfly pea",
    "partridge pea",
    "sweet pea",
    "sweet pea latifolius",
    "maximilian sunflower",
    "ox eye sunflower",
    "tithonia mexican sunflower",
    "fowering kale",
    "flowering kale",
    "wax gourd winter melon",
    "flowering crabapple",
    "balsam apple",
    "apple pear",
    "prickly pear",
    "common prickly pear",
    "tulip prickly pear",
    "southeastern prickly pear cactus",
    "tzimbalo melon pear",
    "ground cherry",
    "clammy ground cherry",
    "cornelian cherry",
    "corn salad mache",
    "corn salad m che",
    "indian cucumber root",
    "crosne chinese artichoke",
    "litchi tomato",
    "natal plum",
    "bitter melon",
    "jelly melon",
    "wax gourd",
    "climbing fig",
    "willow leaf fig",
    "fig benjamina",
    "banjo fig",
    "hardy orange",
    "ogeechee lime",
    "wild carrot",
    "lemon balm",
    "lemon thyme",
    "lemon verbena",
    "lemon verbena citriodora",
    "pineapple sage",
};

struct AuthorityRow {
    const char* code;
    const char* name;
    const char* setting;
    const char* defaultHost;
    const char* path;
    const char* note;
};
constexpr std::array<AuthorityRow, 3> kAuthorities{{
    {"CA", "Health Canada", "harvestUses.authorityCA", "https://www.canada.ca",
     "/en/health-canada/services/general-food-safety-tips/home-canning-safety.html",
     "Government of Canada guidance on tested recipes and pressure canning."},
    {"GB", "Food Standards Agency", "harvestUses.authorityGB", "https://www.gov.uk",
     "/government/publications/botulism-clostridium-botulinum/botulism-clostridium-botulinum",
     "Reducing botulism risk when preserving at home."},
    {"DE", "Bundeszentrum f\u00fcr Ern\u00e4hrung", "harvestUses.authorityDE", "https://www.bzfe.de",
     "/kueche-und-alltag/kochen/haltbarkeit-von-lebensmitteln",
     "Publishes different advice on preserving without a pressure canner."},
}};

std::optional<QString> optionalUseText(const char* text) {
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

QStringList listOf(const char* const* words) {
    QStringList out;
    for (; *words; ++words)
        out << QString::fromUtf8(*words);
    return out;
}

// Lower-cased; every run of characters other than a-z and 0-9 is a separator (accented letters
// too, so "mâche" gives "m" and "che").
QStringList wordsOf(const QString& text) {
    static const QRegularExpression kSeparators(QStringLiteral("[^a-z0-9]+"));
    return text.toLower().split(kSeparators, Qt::SkipEmptyParts);
}

// A crop entry with its keywords split into words once.
struct Matchable {
    std::vector<QStringList> keywordWords;
    std::vector<QStringList> excludedWords;
};

bool anyMatches(const QSet<QString>& nameWords, const std::vector<QStringList>& keys) {
    for (const QStringList& key : keys) {
        if (key.isEmpty())
            continue;
        if (std::all_of(key.begin(), key.end(), [&](const QString& w) { return nameWords.contains(w); }))
            return true;
    }
    return false;
}

const std::vector<Matchable>& matchables() {
    static const std::vector<Matchable> all = [] {
        std::vector<Matchable> out;
        for (const HarvestUse& use : harvestUseCropEntries()) {
            Matchable m;
            for (const QString& k : use.keywords)
                m.keywordWords.push_back(wordsOf(k));
            for (const QString& k : use.excludedKeywords)
                m.excludedWords.push_back(wordsOf(k));
            out.push_back(std::move(m));
        }
        return out;
    }();
    return all;
}

const QSet<QString>& inedibleNames() {
    static const QSet<QString> names = [] {
        QSet<QString> out;
        for (const QString& n : harvestUseInedibleLookAlikes())
            out.insert(n);
        return out;
    }();
    return names;
}

} // namespace

QString harvestUseSiteRoot(SourceSite site) {
    const SiteInfo& info = kSites[static_cast<std::size_t>(site)];
    QString root =
        ServiceSettings::baseUrl(QString::fromLatin1(info.setting), QString::fromLatin1(info.defaultRoot))
            .toString();
    while (root.endsWith(u'/'))
        root.chop(1);
    return root;
}

QString harvestUseSiteName(SourceSite site) {
    return QString::fromLatin1(kSites[static_cast<std::size_t>(site)].name);
}

QString HarvestUse::sourceUrl() const {
    return harvestUseSiteRoot(site) + path;
}

QString HarvestUse::sourceName() const {
    return harvestUseSiteName(site);
}

const std::vector<HarvestUse>& harvestUseOutputEntries() {
    static const std::vector<HarvestUse> all = [] {
        std::vector<HarvestUse> out;
        for (const OutputRow& r : kOutputRows)
            out.push_back(HarvestUse{QString::fromUtf8(r.title),
                                     r.method,
                                     QString::fromUtf8(r.path),
                                     {},
                                     {},
                                     r.site,
                                     r.tier,
                                     r.output,
                                     r.provenance,
                                     optionalUseText(r.upstream),
                                     optionalUseText(r.note)});
        return out;
    }();
    return all;
}

const std::vector<HarvestUse>& harvestUseCropEntries() {
    static const std::vector<HarvestUse> all = [] {
        std::vector<HarvestUse> out;
        out.reserve(std::size(kCropRows));
        for (const CropRow& r : kCropRows)
            out.push_back(HarvestUse{QString::fromUtf8(r.title), r.method, QString::fromUtf8(r.path),
                                     listOf(r.keywords), listOf(r.excluded), r.site, UseTier::preservation,
                                     OutputKind::produce, r.provenance, optionalUseText(r.upstream),
                                     optionalUseText(r.note)});
        return out;
    }();
    return all;
}

const QStringList& harvestUseInedibleLookAlikes() {
    static const QStringList all = [] {
        QStringList out;
        for (const char* n : kInedibleLookAlikes)
            out << QString::fromUtf8(n);
        return out;
    }();
    return all;
}

bool cropMatchesKey(const QString& cropName, const QString& keyword) {
    const QStringList key = wordsOf(keyword);
    const QStringList name = wordsOf(cropName);
    const QSet<QString> nameWords(name.begin(), name.end());
    return anyMatches(nameWords, {key});
}

std::vector<HarvestUse> harvestUsesForCrop(const QString& cropName) {
    const QStringList words = wordsOf(cropName);
    if (words.isEmpty() || inedibleNames().contains(words.join(u' ')))
        return {};
    const QSet<QString> nameWords(words.begin(), words.end());
    const std::vector<HarvestUse>& entries = harvestUseCropEntries();
    const std::vector<Matchable>& keys = matchables();
    std::vector<HarvestUse> out;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (anyMatches(nameWords, keys[i].keywordWords) && !anyMatches(nameWords, keys[i].excludedWords))
            out.push_back(entries[i]);
    return out;
}

std::vector<HarvestUse> harvestUsesForOutputs(const QSet<OutputKind>& outputs) {
    std::vector<HarvestUse> out;
    for (const HarvestUse& use : harvestUseOutputEntries())
        if (outputs.contains(use.output))
            out.push_back(use);
    return out;
}

bool needsPreservationCaveat(const std::vector<HarvestUse>& uses) {
    return std::any_of(uses.begin(), uses.end(),
                       [](const HarvestUse& u) { return u.tier == UseTier::preservation; });
}

bool isKnownNonUsCountry(const std::optional<QString>& countryCode) {
    return countryCode && !countryCode->trimmed().isEmpty() &&
           countryCode->trimmed().toUpper() != QLatin1String("US");
}

std::optional<NationalAuthority> nationalAuthorityFor(const std::optional<QString>& countryCode) {
    if (!countryCode)
        return std::nullopt;
    const QString code = countryCode->trimmed().toUpper();
    for (const AuthorityRow& a : kAuthorities) {
        if (code != QLatin1String(a.code))
            continue;
        QString host =
            ServiceSettings::baseUrl(QString::fromLatin1(a.setting), QString::fromLatin1(a.defaultHost))
                .toString();
        while (host.endsWith(u'/'))
            host.chop(1);
        return NationalAuthority{QString::fromUtf8(a.name), host + QString::fromLatin1(a.path),
                                 QString::fromUtf8(a.note)};
    }
    return std::nullopt;
}

} // namespace vd
