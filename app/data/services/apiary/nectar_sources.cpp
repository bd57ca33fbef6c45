/*
 * Holds two fixed lists of nectar sources and picks from them what to suggest while a name is
 * being typed. The floral class decides which list is searched, and the typed text is matched
 * against common and botanical names alike. Matches come out in list order up to a cap, so the
 * order of the tables is also the order of the suggestions.
 */
#include "data/services/apiary/public/nectar_sources.h"

#include <array>

namespace vd {

namespace {

constexpr std::array<NectarSource, 3> kHoneydewSources{{
    {"Fir honeydew", "Abies", true},
    {"Oak honeydew", "Quercus", true},
    {"Pine honeydew", "Pinus", true},
}};

// Kept in alphabetical order of the common name, ignoring spaces, because suggestions are not
// sorted later. The size in the type has to change with the list: one entry too many does not
// compile.
constexpr std::array<NectarSource, 48> kFloralSources{{
    {"Alfalfa", "Medicago sativa", false},
    {"Aster", "Symphyotrichum", false},
    {"Avocado", "Persea americana", false},
    {"Basswood (linden)", "Tilia", false},
    {"Blackberry", "Rubus", false},
    {"Black locust (acacia)", "Robinia pseudoacacia", false},
    {"Blueberry", "Vaccinium", false},
    {"Buckwheat", "Fagopyrum esculentum", false},
    {"Chestnut", "Castanea", false},
    {"Clover", "Trifolium", false},
    {"Cotton", "Gossypium", false},
    {"Cranberry", "Vaccinium macrocarpon", false},
    {"Eucalyptus", "Eucalyptus", false},
    {"Fireweed", "Chamerion angustifolium", false},
    {"Gallberry", "Ilex glabra", false},
    {"Goldenrod", "Solidago", false},
    {"Heather", "Calluna vulgaris", false},
    {"Knapweed (star thistle)", "Centaurea", false},
    {"Lavender", "Lavandula", false},
    {"Leatherwood", "Eucryphia lucida", false},
    {"Manuka", "Leptospermum scoparium", false},
    {"Meadowfoam", "Limnanthes alba", false},
    {"Mesquite", "Prosopis", false},
    {"Orange blossom (citrus)", "Citrus", false},
    {"Palmetto (saw palmetto)", "Serenoa repens", false},
    {"Rosemary", "Salvia rosmarinus", false},
    {"Sage", "Salvia", false},
    {"Sourwood", "Oxydendrum arboreum", false},
    {"Sunflower", "Helianthus annuus", false},
    {"Tulip poplar", "Liriodendron tulipifera", false},
    {"Tupelo", "Nyssa ogeche", false},
    // Our own additions from here, in the same order.
    {"Turnip", "Brassica rapa", false},
    {"Ulmo", "Eucryphia cordifolia", false},
    {"Umbrella tree", "Schefflera actinophylla", false},
    {"Vetch", "Vicia", false},
    {"Viper's bugloss", "Echium vulgare", false},
    {"Virginia creeper", "Parthenocissus quinquefolia", false},
    {"Vitex (chaste tree)", "Vitex agnus-castus", false},
    {"Wattle", "Acacia", false},
    {"White melilot", "Melilotus albus", false},
    {"White sage", "Salvia apiana", false},
    {"Wild buckwheat", "Eriogonum", false},
    {"Wild raspberry", "Rubus idaeus", false},
    {"Wild thyme", "Thymus serpyllum", false},
    {"Willow", "Salix", false},
    {"Yellow box", "Eucalyptus melliodora", false},
    {"Yellow melilot", "Melilotus officinalis", false},
    {"Ziziphus (sidr)", "Ziziphus spina-christi", false},
}};

} // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const NectarSource> NectarSources::honeydew() {
    return kHoneydewSources;
}

std::span<const NectarSource> NectarSources::floral() {
    return kFloralSources;
}

std::vector<NectarSource> NectarSources::suggestions(std::optional<FloralClass> floralClass,
                                                     const QString& typed) {
    const QString query = typed.trimmed().toLower();
    // No class at all, like every class other than honeydew, searches the floral list.
    const auto candidates = floralClass == FloralClass::honeydew ? honeydew() : floral();
    std::vector<NectarSource> out;
    for (const NectarSource& source : candidates) {
        if (out.size() == kMaxSuggestions)
            break;
        // An empty query matches every source, so an untouched field offers the start of the list.
        // Typing "salvia" finds Rosemary, Sage and White sage, the first through its botanical
        // name alone.
        if (query.isEmpty() || QString::fromUtf8(source.commonName).toLower().contains(query) ||
            QString::fromUtf8(source.botanicalName).toLower().contains(query))
            out.push_back(source);
    }
    // A sole match whose common name is already typed in full has nothing left to offer: "clover"
    // gives an empty list. "sage" still gives Sage and White sage, and a full botanical name keeps
    // its suggestion.
    if (out.size() == 1 && QString::fromUtf8(out.front().commonName).toLower() == query)
        out.clear();
    return out;
}

} // namespace vd
