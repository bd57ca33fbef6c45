/*
 * Holds read-only feeding schedules for garden crops and hands them out by archetype, together
 * with the crop names that lead to an archetype and the links for the sources cited. A name from
 * the key list gives an archetype, and the archetype gives its stages: one table covers crops fed
 * along a growing cycle, the other covers plants fed around the calendar year. Literal rows pass
 * through small builders that turn them into the public stage types. Each table is a
 * function-local static, built on first use and constant afterwards, so the accessors work in any
 * order and return references. An archetype with no schedule of the requested kind yields an empty
 * list, not an error.
 */
#include "data/services/fertilizer/public/feeding_programs.h"

#include <map>

namespace vd {

namespace {

using E = FeedingEmphasis;
using A = FeedingArchetype;
// Closes the last row of each annual list with the constant that the public type defines for an
// open end, so no list has to invent a final number. Because this is constexpr, kOpenEnd has to
// stay a compile-time constant.
constexpr double kEnd = FeedingStage::kOpenEnd;

// Staging form of one annual stage, filled by position from the brace lists in annualTable().
// Grade, guidance and citation share a type, so swapping them in a row still compiles and only
// shows up as text in the wrong place. The pointers refer to string literals, which live as long
// as the program, so a row owns nothing and needs no cleanup.
struct AnnualRow {
    const char* label;
    // The first row of each list starts at 0 and each later row starts exactly where the one
    // before it ended, so the stages leave no gap. The cucurbit list runs 0 to 0.35, 0.35 to 0.5,
    // then 0.5 to kEnd. Moving a cut means editing two rows: the end of one and the start of the
    // next.
    double from;
    // A cut value belongs to two rows at once, so a lookup has to treat one end as exclusive. With
    // the lower end included and the upper end excluded, 0.35 falls in "Vining" alone; with both
    // ends included it would also match "Establishment / pre-vining".
    double to;
    // Entered by hand and not worked out from the grade text. The grade 5-10-10 stands under lowN
    // for root crops but under balanced for legumes, so whoever changes one of the two members has
    // to decide on the other as well.
    E emphasis;
    // Free text for display, not a value to parse. Some rows give a product and a rate, others
    // hold plain advice such as "Ease off nitrogen as the tops mature and bend over", and several
    // name alternatives for different crops or soils.
    const char* grade;
    const char* guidance;
    // Names the source with its title in double quotes. The first member of each factSheets()
    // entry is a verbatim piece of these citations, so rewording a title here can break the tie to
    // its link without any compile error.
    const char* citation;
};

// Counterpart of AnnualRow for plants that follow the calendar, with whole numbers as bounds.
// Brace initialisation forbids narrowing, so a fractional bound such as 0.5 typed into a seasonal
// row is rejected by the compiler instead of being cut to 0.
struct SeasonalRow {
    const char* label;
    // Counted from a zero point inside the year, so negative values lie before it. Each seasonal
    // list begins at -182, and the rows follow in rising order with each start equal to the
    // previous end, as in asparagus: -182, -35, 0, 50, 120.
    int from;
    // Each list ends at 183, and 183 minus -182 is 365, one year in days. With the upper end
    // excluded, the values -182 to 182 each fall in exactly one stage. The value 183 is then the
    // same point in the year as -182, since 183 - 365 = -182, so an offset has to be wrapped into
    // that range before it is looked up.
    int to;
    // E::none marks a stretch in which nothing is fed. Such stretches are written out as rows of
    // their own, which is how a list covers the whole year, and they still carry grade and
    // guidance text. Test this member to find out whether a stage calls for feeding; a filled-in
    // grade does not show that.
    E emphasis;
    const char* grade;
    const char* guidance;
    const char* citation;
};

// Converts literal rows into public stages, one for one and in the order given. Nothing is sorted
// or checked here: gaps, overlaps or rows out of order in the table would go straight through to
// callers.
std::vector<FeedingStage> annualStages(std::initializer_list<AnnualRow> rows) {
    std::vector<FeedingStage> out;
    // The aggregate is filled by position, so this order has to match the member order of
    // FeedingStage. The text needs fromUtf8 because it holds characters outside ASCII: "²" is the
    // two bytes C2 B2, which a Latin-1 conversion would show as "Â²". This also relies on the
    // compiler storing the literals as UTF-8.
    for (const auto& r : rows)
        out.push_back({QString::fromUtf8(r.label), r.from, r.to, r.emphasis, QString::fromUtf8(r.grade),
                       QString::fromUtf8(r.guidance), QString::fromUtf8(r.citation)});
    return out;
}

// Does for seasonal rows what annualStages does for annual ones. The two stay separate because
// both the row type and the resulting stage type differ, so a change to the shared text members
// has to be made in both builders.
std::vector<SeasonalFeedingStage> seasonalStages(std::initializer_list<SeasonalRow> rows) {
    std::vector<SeasonalFeedingStage> out;
    // Depends on the member order of SeasonalFeedingStage in the same way. The conversion makes
    // QStrings with their own storage, so the stages remain valid after the temporary initializer
    // list is gone.
    for (const auto& r : rows)
        out.push_back({QString::fromUtf8(r.label), r.from, r.to, r.emphasis, QString::fromUtf8(r.grade),
                       QString::fromUtf8(r.guidance), QString::fromUtf8(r.citation)});
    return out;
}

// Schedules for crops whose stages are measured along a growing cycle. The cuts between stages lie
// between 0.3 and 0.7, and the leafy greens have none: their single row, "Whole cycle", runs from
// 0 to kEnd. To add an archetype, give it a first row starting at 0, join the rows end to start,
// and close the last one with kEnd.
const std::map<A, std::vector<FeedingStage>>& annualTable() {
    // Built once, on the first call, and C++ guarantees that concurrent first calls wait for that
    // one construction. A map built from a list keeps the first entry for a key and silently drops
    // later ones, so extra stages for an archetype belong in its existing entry. Long texts are
    // split into adjacent literals that the compiler joins with nothing between them, so each
    // piece needs its own trailing space.
    static const std::map<A, std::vector<FeedingStage>> table{
        {A::fruitingCucurbit,
         annualStages({
             {"Establishment / pre-vining", 0, 0.35, E::lowN, "5-10-10 @ 30 lb / 1,000 ft² (preplant)",
              "Work a low-nitrogen base with plenty of phosphate and potash into the bed before seeding or "
              "transplanting. Young vines need roots first, not leaf.",
              "Clemson HGIC \"Watermelons\" — broadcast a complete, low-N fertilizer and work it in before "
              "planting."},
             {"Vining", 0.35, 0.5, E::nLead,
              "34-0-0 @ 1 lb / 100 ft of row, or calcium nitrate 15.5-0-0 @ 2 lb / 100 ft",
              "When the vines start to run, sidedress one band of nitrogen beside the row and water it in. "
              "This is the one stage where extra N pays off.",
              "Clemson HGIC \"Watermelons\"; NC State Extension (Franklin County) \"Watermelons in the Home "
              "Garden\" — sidedress nitrogen as the vines begin to run."},
             {"Fruit set & sizing", 0.5, kEnd, E::kLead,
              "Lean on the P-K already in the 5-10-10 base — avoid extra nitrogen",
              "After bloom, as fruit develops, ease off nitrogen — too much late N grows vine at the expense "
              "of "
              "fruit. The potassium and phosphate in the preplant base carry the crop now; a second light N "
              "sidedress only if growth is weak.",
              "Clemson HGIC \"Watermelons\" — once fruit sets, excess nitrogen favours vines over melons."},
         })},
        {A::fruitingSolanaceous,
         annualStages({
             {"Transplant establishment", 0, 0.4, E::balanced,
              "Soil-test preplant only — don't push nitrogen yet",
              "Set transplants into soil limed and fertilized by the soil test. Heavy nitrogen now gives big "
              "leafy plants that set fruit late.",
              "NC State Extension \"Growing Tomatoes in the Home Garden\" — fertilize by soil test before "
              "planting; hold sidedressing until fruit sets."},
             {"First fruit set", 0.4, 0.65, E::balanced,
              "8-8-8 or 10-10-10 @ 2–3 Tbsp per plant (or calcium nitrate 15.5-0-0 @ 1 lb / 100 ft²)",
              "When the first fruits are about golf-ball size, sidedress a balanced fertilizer a few inches "
              "from the stem and water it in.",
              "NC State Extension \"Growing Tomatoes in the Home Garden\"; Clemson HGIC \"Tomato\" — "
              "sidedress "
              "when the first fruits are about one inch across."},
             {"Ongoing production", 0.65, kEnd, E::balanced,
              "Repeat the balanced sidedress (8-8-8 / 10-10-10)",
              "Repeat the balanced sidedress every three to four weeks while plants keep setting fruit. Even "
              "watering matters as much as feeding for blossom-end rot.",
              "NC State Extension \"Growing Tomatoes in the Home Garden\" — repeat sidedressing through the "
              "harvest season."},
         })},
        {A::leafyN,
         annualStages({
             {"Whole cycle", 0, kEnd, E::nLead,
              "10-10-10 @ 10 lb / 1,000 ft² preplant, then calcium nitrate 15.5-0-0 sidedress (≈5 lb / "
              "1,000 ft², or 2 lb / 100 ft of row for lettuce)",
              "Leafy greens want steady nitrogen the whole way — no emphasis shift. Preplant a balanced "
              "grade, "
              "then sidedress nitrogen 3–4 weeks after planting (repeat 3–4 weeks later for longer-standing "
              "greens like collards).",
              "Clemson HGIC \"Collards\", \"Lettuce\" and \"Fertilizing Vegetables\" — a balanced preplant "
              "feed and a nitrogen sidedress a few weeks after planting."},
         })},
        {A::root,
         annualStages({
             {"Establishment", 0, 0.4, E::lowN, "5-10-10 @ 30 lb / 1,000 ft² (preplant)",
              "Mix a low-nitrogen, phosphate-rich base evenly into the seedbed. Lumps of fertilizer or fresh "
              "manure make forked, hairy roots.",
              "Clemson HGIC \"Carrot, Beet, Radish & Parsnip\" — broadcast a low-N fertilizer and work it in "
              "before sowing."},
             {"Root sizing", 0.4, kEnd, E::lowN,
              "One modest N sidedress — calcium nitrate 15.5-0-0 @ 2 lb / 100 ft, or 34-0-0 @ 1 lb / 100 ft "
              "when plants are 4″ tall",
              "Give one light nitrogen sidedress once the tops are about four inches tall, then stop. More N "
              "only grows leaves.",
              "Clemson HGIC \"Carrot, Beet, Radish & Parsnip\" — one sidedress of nitrogen when plants are "
              "about four inches tall."},
         })},
        {A::legume,
         annualStages({
             {"Establishment", 0, 0.45, E::balanced,
              "5-10-10 @ 13.5 lb / 1,000 ft² (3 lb / 100 ft²), preplant",
              "Beans fix much of their own nitrogen, so a light low-N base is enough. Work it in before "
              "sowing and keep it away from the seed.",
              "Clemson HGIC \"Bush & Pole-Type Snap Beans\" — a light application of a low-N fertilizer "
              "before "
              "planting."},
             {"Before first bloom", 0.45, kEnd, E::nLead,
              "One sidedress: 34-0-0 @ 1 lb / 100 ft of row, or calcium nitrate 15.5-0-0 @ 2 lb / 100 ft",
              "Sidedress once just before the first flowers open, and no more. Late nitrogen delays pods.",
              "Clemson HGIC \"Bush & Pole-Type Snap Beans\" — a single nitrogen sidedress before bloom."},
         })},
        {A::allium,
         annualStages({
             {"Establishment", 0, 0.3, E::balanced,
              "10-10-10 @ 9 lb / 1,000 ft² preplant (onion); 5-10-10 @ 25 lb / 1,000 ft² + sulfur for garlic",
              "Onions and garlic have short, shallow roots: mix the base into the top few inches where the "
              "roots will be.",
              "Clemson HGIC \"Onion, Leek, Shallot, & Garlic\" — broadcast and incorporate a complete "
              "fertilizer before planting."},
             {"Leaf growth & bulb initiation", 0.3, 0.7, E::nLead,
              "5-10-10 @ 12 lb / 1,000 ft² + 0.5 lb sulfur as bulbs start to swell, then calcium nitrate "
              "15.5-0-0 @ 12 lb / 1,000 ft² ~30 days later",
              "Each leaf now becomes a ring of the bulb, so feed the leaves: sidedress as bulbs begin to "
              "swell and again about a month later.",
              "Clemson HGIC \"Onion, Leek, Shallot, & Garlic\" — sidedress during leaf growth, before "
              "bulbing "
              "is well under way."},
             {"Bulbing & maturation", 0.7, kEnd, E::lowN,
              "Ease off nitrogen as the tops mature and bend over",
              "Stop feeding once the bulbs are sizing fast. Late nitrogen gives thick necks that store "
              "badly.",
              "Clemson HGIC \"Onion, Leek, Shallot, & Garlic\" — no nitrogen late in bulbing."},
         })},
        {A::brassicaHead,
         annualStages({
             {"Establishment", 0, 0.35, E::balanced,
              "10-10-10 @ 2.5 lb / 100 ft² (broccoli) or 5-10-10 @ 3 lb / 100 ft² (cabbage), preplant",
              "Cole crops are heavy feeders: work a complete fertilizer into the bed before transplanting "
              "and "
              "water transplants in well.",
              "Clemson HGIC \"Broccoli\" and \"Cabbage & Chinese Cabbage\" — a complete fertilizer worked in "
              "before setting plants."},
             {"Head development", 0.35, kEnd, E::nLead,
              "Calcium nitrate 15.5-0-0 @ 2 lb / 100 ft of row, 3–4 weeks after transplanting; repeat in "
              "sandy "
              "soil or after leaching rains",
              "Sidedress nitrogen three to four weeks after transplanting to size the heads. Repeat on sandy "
              "soil or after heavy rain washes it out.",
              "Clemson HGIC \"Broccoli\" and \"Cabbage & Chinese Cabbage\" — sidedress nitrogen a few weeks "
              "after transplanting."},
         })},
        {A::sweetCorn,
         annualStages({
             {"Establishment", 0, 0.3, E::lowN, "5-10-10 @ 30 lb / 1,000 ft² (preplant)",
              "Broadcast a low-N base before planting; corn's big nitrogen demand comes later, at knee "
              "height "
              "and tasseling.",
              "Clemson HGIC \"Sweet Corn\" — a complete fertilizer before planting, nitrogen later."},
             {"Growth through tasseling", 0.3, kEnd, E::nLead,
              "Calcium nitrate 15.5-0-0 @ 2 lb / 100 ft of row, monthly through the season",
              "Sidedress nitrogen when plants are knee high and again before tassels show. Corn short of N "
              "yellows from the lower leaves up.",
              "Clemson HGIC \"Sweet Corn\" — sidedress nitrogen through the season up to tasseling."},
         })},
        {A::tuberPotato,
         annualStages({
             {"At planting", 0, 0.45, E::balanced, "10-10-10 @ 1.5 lb / 100 ft² of garden",
              "Band or broadcast a complete fertilizer at planting, a few inches from the seed pieces so it "
              "doesn't burn them.",
              "UGA Extension \"Home Garden Potatoes\" (C 1011) — apply a complete fertilizer at planting."},
             {"Tuber bulking", 0.45, kEnd, E::balanced,
              "A second 10-10-10 @ 1.5 lb / 100 ft² once vines spread ~2 ft across; more up to 3 weeks "
              "before "
              "harvest",
              "Sidedress again when the vines are about two feet across, then hill soil over it. Stop about "
              "three weeks before digging.",
              "UGA Extension \"Home Garden Potatoes\" (C 1011) — a second application as the vines spread."},
         })},
        {A::sweetPotato,
         annualStages({
             {"Establishment", 0, 0.4, E::lowN,
              "5-10-10 @ 30 lb / 1,000 ft² preplant; a high-phosphorus starter when watering in the slips",
              "Sweet potatoes want potash and phosphate, little nitrogen. Too much N makes long vines and "
              "few, stringy roots.",
              "Clemson HGIC \"Sweetpotato\" — a low-N fertilizer before planting and a starter solution for "
              "the slips."},
             {"Vining & root sizing", 0.4, kEnd, E::lowN,
              "5-10-10 @ 4 lb / 100 ft of row before vines cover the row",
              "One more low-N feed beside the row before the vines close over it; after that, leave them be.",
              "Clemson HGIC \"Sweetpotato\" — sidedress a low-N grade before the vines cover the row."},
         })},
        {A::okra,
         annualStages({
             {"Establishment", 0, 0.4, E::balanced, "10-10-10 @ 25–50 lb / 1,000 ft² (preplant)",
              "Work a complete fertilizer into warm soil before sowing. Okra is slow until the weather is "
              "truly hot.",
              "Clemson HGIC \"Okra\" — broadcast a complete fertilizer before planting."},
             {"Podding & harvest", 0.4, kEnd, E::nLead,
              "Calcium nitrate 15.5-0-0 @ 3–6 lb / 1,000 ft² (1–2 lb / 100 ft of row) at 3–4 weeks and again "
              "at 6–8 weeks, then repeat through harvest",
              "Sidedress nitrogen after the first pods form and every few weeks while you keep picking, so "
              "plants keep growing and bearing.",
              "Clemson HGIC \"Okra\" — sidedress nitrogen through the harvest season."},
         })},
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // hold on to it, and to the stages inside it, without copying.
    return table;
}

// Schedules for plants that are fed at times of the year, asparagus among them. No archetype
// appears both here and in annualTable(), so for a given archetype at most one of the two public
// lookups returns stages. Every list here contains at least one E::none row, which means that
// finding a stage for a day does not by itself mean there is something to feed.
const std::map<A, std::vector<SeasonalFeedingStage>>& seasonalTable() {
    // Labels and guidance often name a month or a cut-off day in words, and that text is not
    // computed from the bounds. Shifting a bound such as the 90 that opens the last blueberry
    // stage leaves the wording as it was, so both have to be changed together. Duplicate keys are
    // dropped here too, with the first entry kept.
    static const std::map<A, std::vector<SeasonalFeedingStage>> table{
        {A::strawberry,
         seasonalStages({
             {"Late winter (pre-growth)", -182, -14, E::balanced,
              "10-10-10 @ 4 lb / 100 ft of row, broadcast over the bed",
              "Feed lightly in late winter, before new leaves push, so plants have food for the spring flush "
              "without soft growth that invites rot.",
              "Clemson HGIC \"Growing Strawberries in South Carolina\" — a late-winter application before "
              "growth starts."},
             {"Spring growth & fruiting", -14, 120, E::none, "No nitrogen during spring fruiting",
              "Hold off nitrogen while plants bloom and fruit: it softens berries and feeds grey mould.",
              "Clemson HGIC \"Growing Strawberries in South Carolina\" — no nitrogen during fruiting."},
             {"Renovation (late summer)", 120, 165, E::nLead,
              "Calcium nitrate 15.5-0-0 @ 3–4 lb / 100 ft of row",
              "After mowing and thinning the bed, feed nitrogen so the plants grow new crowns that carry "
              "next "
              "year's flowers.",
              "Clemson HGIC \"Growing Strawberries in South Carolina\" — fertilize at renovation."},
             {"Fall (winding down)", 165, 183, E::none, "No more feeding until late winter",
              "Let the plants harden for winter; no more feeding until late winter.",
              "Clemson HGIC \"Growing Strawberries in South Carolina\" — no late fall nitrogen."},
         })},
        {A::blueberry,
         seasonalStages({
             {"Dormant (winter)", -182, -7, E::none, "No feeding while dormant",
              "Dormant bushes take up nothing; fertilizer now only washes away. Check the soil pH instead.",
              "Clemson HGIC \"Blueberry\" — fertilize when growth begins, not in winter."},
             {"Spring growth onset", -7, 45, E::nLead,
              "An acid (azalea) fertilizer — 10-5-4 / 10-8-8 / 11-7-7 — ~1 cup per bearing plant in a 3 ft "
              "circle as spring growth begins",
              "Use an ACID-forming (ammonium) fertilizer — blueberries can't use nitrate nitrogen. Feed as "
              "spring growth starts.",
              "Clemson HGIC \"Blueberry\" — an azalea-type fertilizer as new growth begins."},
             {"Late spring / early summer", 45, 90, E::nLead,
              "Sidedress ~¼ cup ammonium sulfate per plant every 6 weeks — but stop after July 1",
              "Small, spread-out feeds of ammonium sulfate keep bushes growing; scatter it wide, not at the "
              "crown, and stop by early July.",
              "Clemson HGIC \"Blueberry\" — split ammonium sulfate feeds, none after July 1."},
             {"After July 1 — stop", 90, 183, E::none, "No more nitrogen this year",
              "Late nitrogen keeps shoots soft into the fall, and early frost kills them back.",
              "Clemson HGIC \"Blueberry\" — no fertilizer after early July."},
         })},
        {A::caneberry,
         seasonalStages({
             {"Dormant (winter)", -182, -14, E::none, "No feeding while dormant",
              "Prune and tidy the canes now; feeding waits for growth.",
              "Clemson HGIC \"Blackberry\" — fertilize in early spring as growth starts."},
             {"Early spring (growth starts)", -14, 60, E::balanced,
              "A complete fertilizer per your soil test — a 12 in circle around young plants, broadcast down "
              "the row on older ones",
              "Feed as buds break: a small circle around young plants, a band down the row for established "
              "ones.",
              "Clemson HGIC \"Blackberry\" — a complete fertilizer in early spring."},
             {"Just after harvest", 60, 130, E::balanced,
              "A second complete-fertilizer feed per your soil test",
              "A second feed right after picking supports the new canes that fruit next year.",
              "Clemson HGIC \"Blackberry\" — a second application after harvest."},
             {"Late season — stop", 130, 183, E::none, "No late-season nitrogen",
              "Let the canes harden off; late nitrogen invites winter injury.",
              "Clemson HGIC \"Blackberry\" — no late-season fertilizer."},
         })},
        {A::grape,
         seasonalStages({
             {"Dormant (winter)", -182, -21, E::none, "No feeding while dormant",
              "Prune while dormant; vines need no fertilizer until just before bud break.",
              "Clemson HGIC \"Bunch Grapes\" — fertilize in early spring."},
             {"Spring (before growth)", -21, 45, E::balanced,
              "2½ lb of 10-10-10 per bearing vine, in early spring",
              "Spread the fertilizer in a wide band around the vine a few weeks before bud break.",
              "Clemson HGIC \"Bunch Grapes\" — a complete fertilizer for bearing vines in early spring."},
             {"Late spring (only if weak)", 45, 90, E::balanced,
              "1 lb of 10-10-10 per vine in May — ONLY if growth is poor",
              "Only feed again if shoots are short and pale. Vigorous vines need nothing more and fruit "
              "better "
              "without it.",
              "Clemson HGIC \"Muscadine Grape\" — a second small feed only for weak vines."},
             {"Summer–fall — stop", 90, 183, E::none, "No more nitrogen this year",
              "Late feeding delays ripening and leaves wood unready for winter.",
              "Clemson HGIC \"Bunch Grapes\" — no fertilizer after late spring."},
         })},
        {A::pomeFruit,
         seasonalStages({
             {"Dormant (winter)", -182, -28, E::none, "No feeding while dormant",
              "Winter is for pruning and a soil test; the trees take up nothing now.",
              "Clemson HGIC \"Apple\" — fertilize in late winter to early spring."},
             {"Early spring (before bloom)", -28, 30, E::nLead,
              "10-10-10 for young trees; ammonium nitrate 33-0-0 for mature trees (~4–6 cups per tree). "
              "Judge "
              "by shoot growth: 10–15 in is ideal",
              "Feed a few weeks before bloom, spread under the whole canopy. Let last year's shoot growth "
              "tell "
              "you how much: long shoots mean less.",
              "Clemson HGIC \"Apple\" — one application before bloom, adjusted to shoot growth."},
             {"After spring — stop", 30, 183, E::none, "No more nitrogen this year",
              "Summer nitrogen feeds water sprouts and fire blight, not fruit.",
              "Clemson HGIC \"Apple\" — no fertilizer after spring."},
         })},
        {A::stoneFruit,
         seasonalStages({
             {"Dormant (winter)", -182, -14, E::none, "No feeding while dormant",
              "Dormant trees need no fertilizer; prune in late winter instead.",
              "Clemson HGIC \"Fertilization of Peach Trees\" — first feed at bloom."},
             {"Bloom to petal fall", -14, 45, E::balanced,
              "A complete fertilizer — 16-4-8, 12-6-6, 12-4-8 or 10-10-10",
              "Spread a complete fertilizer in a ring under the canopy as the trees bloom.",
              "Clemson HGIC \"Fertilization of Peach Trees\" — a complete fertilizer at bloom."},
             {"About two months later", 45, 135, E::balanced,
              "Second split feed (~May), and at postharvest if you pick",
              "Split the year's feeding: a second, smaller feed about two months after bloom, and one after "
              "picking on bearing trees.",
              "Clemson HGIC \"Fertilization of Peach Trees\" — split applications through early summer."},
             {"After mid-August — stop", 135, 183, E::none, "No fertilizer after August 15",
              "Stop by mid-August so the wood hardens before the first frost.",
              "Clemson HGIC \"Fertilization of Peach Trees\" — no fertilizer after mid-August."},
         })},
        {A::asparagus,
         seasonalStages({
             {"Dormant (winter)", -182, -35, E::none, "No feeding while dormant",
              "Cut down the brown ferns and weed the bed; the crowns are resting.",
              "Clemson HGIC \"Asparagus\" — feed in early spring and after harvest."},
             {"Very early spring (before spears)", -35, 0, E::lowN, "5-10-10 @ 5 lb / 100 ft of row",
              "Broadcast a low-N fertilizer over the bed before the first spears push through.",
              "Clemson HGIC \"Asparagus\" — an early-spring application before spears emerge."},
             {"Harvest (cutting spears)", 0, 50, E::none, "No feeding while you're cutting spears",
              "While you cut, the crown lives on its stored reserves; feeding now does little.",
              "Clemson HGIC \"Asparagus\" — no fertilizer during the cutting season."},
             {"After harvest (recharge the crown)", 50, 120, E::nLead,
              "Calcium nitrate 15.5-0-0 @ 1½ lb / 100 ft of row",
              "The most important feed: once you stop cutting, let the ferns grow and sidedress nitrogen. "
              "The "
              "ferns pump reserves back into the crown for next year's spears — skipping this slowly starves "
              "the bed.",
              "Clemson HGIC \"Asparagus\" — sidedress nitrogen after the last cutting."},
             {"Ferns maturing (fall)", 120, 183, E::none, "No more feeding — let the ferns brown",
              "Leave the ferns standing until they brown; they are still feeding the crown.",
              "Clemson HGIC \"Asparagus\" — no fall fertilizer."},
         })},
    };
    return table;
}

// Builds a search link from a title, so that a sheet is found by its words and not by a fixed page
// path. It does no network access and does not check that the search finds anything.
QString clemsonSearch(const char* title) {
    // Only spaces are converted: "Sweet Corn" becomes "Sweet+Corn". Nothing else is escaped, so a
    // title passed in must not contain characters with a meaning in a query, such as "&", which
    // would end the search term early. That is why the sheet "Cabbage & Chinese Cabbage" is
    // searched as "Cabbage Chinese Cabbage".
    return QStringLiteral("https://hgic.clemson.edu/?s=") + QString::fromUtf8(title).replace(u' ', u'+');
}

} // namespace

// Looks up the growing-cycle stages of an archetype. An empty result means there is no annual
// schedule for it, as with A::grape, whose stages are in the seasonal table; a caller that does
// not know the kind can try the other lookup next.
const std::vector<FeedingStage>& FeedingPrograms::annual(FeedingArchetype archetype) {
    // Static so that the fallback outlives the call. The function returns a reference, and a local
    // or temporary empty vector would be destroyed before the caller could read it.
    static const std::vector<FeedingStage> none;
    // Has to stay a reference. With a plain auto the whole map would be copied into a local, and
    // the vector returned below would die with that copy.
    const auto& t = annualTable();
    const auto it = t.find(archetype);
    // Both branches are const lvalues of the same vector type, so the conditional yields a
    // reference to one of them without copying. Writing an empty temporary in place of none would
    // turn the result into a temporary and leave the caller with a dangling reference.
    return it == t.end() ? none : it->second;
}

// Seasonal twin of annual(), with the same contract: an unlisted archetype gives an empty vector,
// and a listed one gives its stages in year order from -182 to 183. A.okra, for example, finds
// nothing here because its stages are annual.
const std::vector<SeasonalFeedingStage>& FeedingPrograms::seasonal(FeedingArchetype archetype) {
    static const std::vector<SeasonalFeedingStage> none;
    const auto& t = seasonalTable();
    // Uses find because the map is const, which rules out operator[], and because a missing
    // archetype is an ordinary result here; at() would throw for it.
    const auto it = t.find(archetype);
    return it == t.end() ? none : it->second;
}

// Flat list of crop names paired with archetypes. The names are all lower case, so a
// case-sensitive comparison needs its input lowered first. The order is not from most to least
// specific: "potato" comes before "sweet potato" and "cherry" before "ground cherry". A caller
// that searches for keys inside a longer name therefore has to prefer the longest match, or "sweet
// potato" would be taken for tuberPotato.
const std::vector<std::pair<QString, FeedingArchetype>>& FeedingPrograms::cropNameKeys() {
    // The lambda is called on the spot, so the flattening runs once, during the initialisation of
    // the static, and the result can be const even though it is filled in a loop.
    static const std::vector<std::pair<QString, FeedingArchetype>> keys = [] {
        // Grouping by archetype keeps each archetype from being repeated for every name. As this
        // is a vector and not a map, an archetype may occur twice: fruitingSolanaceous has a
        // second entry for "ground cherry", and both entries are kept. Each archetype used here
        // has a schedule in one of the two tables; a new one needs stages there too, or its names
        // will lead to empty lists.
        const std::vector<std::pair<A, std::vector<const char*>>> groups{
            {A::fruitingCucurbit,
             {"watermelon", "melon", "cantaloupe", "muskmelon", "honeydew", "cucumber",
              "summer squash / zucchini", "summer squash", "winter squash", "zucchini", "squash", "pumpkin",
              "gourd"}},
            {A::fruitingSolanaceous, {"tomato", "tomatillo", "pepper", "eggplant"}},
            {A::leafyN,
             {"lettuce", "spinach", "kale", "chard", "swiss chard", "arugula", "mustard", "mustard greens",
              "asian greens", "bok choy / asian greens", "bok choy", "collard", "collards", "mesclun",
              "salad mix"}},
            {A::root, {"carrot", "beet", "radish", "turnip", "parsnip", "rutabaga"}},
            {A::legume,
             {"bean", "bush bean", "pole bean", "snap bean", "green bean", "lima bean", "soybean", "edamame",
              "peas", "snap pea", "snow pea", "sugar snap pea", "english pea", "garden pea", "shelling pea",
              "field pea", "southern pea", "cowpea"}},
            {A::allium,
             {"onion", "green onion", "bunching onion", "scallion", "garlic", "leek", "shallot", "chive",
              "chives"}},
            {A::brassicaHead,
             {"cabbage", "chinese cabbage", "broccoli", "cauliflower", "brussels sprout", "brussels sprouts",
              "kohlrabi"}},
            {A::sweetCorn, {"corn", "sweet corn"}},
            {A::tuberPotato, {"potato", "irish potato"}},
            {A::sweetPotato, {"sweet potato", "sweetpotato"}},
            {A::okra, {"okra"}},
            {A::strawberry, {"strawberry"}},
            {A::blueberry, {"blueberry"}},
            {A::caneberry, {"raspberry", "blackberry", "bramble", "boysenberry", "marionberry", "dewberry"}},
            {A::grape, {"grape", "muscadine"}},
            {A::pomeFruit, {"apple", "crabapple", "pear"}},
            {A::stoneFruit, {"peach", "nectarine", "plum", "cherry", "apricot"}},
            {A::fruitingSolanaceous, {"ground cherry"}},
            {A::asparagus, {"asparagus"}},
        };
        std::vector<std::pair<QString, FeedingArchetype>> out;
        // Emits the names group by group in written order, so {"corn", "sweet corn"} becomes two
        // pairs that both carry sweetCorn. Repeated names are not filtered out. The Latin-1
        // conversion is enough because the names are plain ASCII; an accented name would need
        // fromUtf8, as in the stage builders.
        for (const auto& [archetype, names] : groups)
            for (const char* n : names)
                out.emplace_back(QString::fromLatin1(n), archetype);
        return out;
    }();
    return keys;
}

// Pairs a piece of citation text with the link for that source. Double quotes inside a key are
// part of the match: "Watermelons" with both quotes fits the sheet of exactly that title but not
// "Watermelons in the Home Garden", which has its own entry. The cabbage key has only the opening
// quote, so that it fits the longer title "Cabbage & Chinese Cabbage". A new source cited in
// either table needs an entry here to get a link.
const std::vector<FeedingPrograms::FactSheet>& FeedingPrograms::factSheets() {
    // Clemson's fact sheets are linked through the centre's own search, which finds a sheet by its
    // title even after the site is reorganised; UGA's publication numbers are stable addresses, and NC
    // State's sheets go through its search too.
    static const std::vector<FactSheet> sheets{
        {QStringLiteral("\"Watermelons\""), clemsonSearch("Watermelons")},
        {QStringLiteral("Watermelons in the Home Garden"),
         QStringLiteral("https://franklin.ces.ncsu.edu/?s=Watermelons+in+the+Home+Garden")},
        {QStringLiteral("Growing Tomatoes in the Home Garden"),
         QStringLiteral("https://www.ces.ncsu.edu/?s=Growing+Tomatoes+in+the+Home+Garden")},
        {QStringLiteral("\"Tomato\""), clemsonSearch("Tomato")},
        {QStringLiteral("\"Collards\""), clemsonSearch("Collards")},
        {QStringLiteral("\"Lettuce\""), clemsonSearch("Lettuce")},
        {QStringLiteral("\"Fertilizing Vegetables\""), clemsonSearch("Fertilizing Vegetables")},
        {QStringLiteral("Carrot, Beet, Radish"), clemsonSearch("Carrot Beet Radish Parsnip")},
        {QStringLiteral("Bush & Pole-Type Snap Beans"), clemsonSearch("Snap Beans")},
        {QStringLiteral("Onion, Leek, Shallot"), clemsonSearch("Onion Leek Shallot Garlic")},
        {QStringLiteral("\"Broccoli\""), clemsonSearch("Broccoli")},
        {QStringLiteral("\"Cabbage"), clemsonSearch("Cabbage Chinese Cabbage")},
        {QStringLiteral("\"Sweet Corn\""), clemsonSearch("Sweet Corn")},
        {QStringLiteral("Home Garden Potatoes"),
         QStringLiteral("https://extension.uga.edu/publications/detail.html?number=C1011")},
        {QStringLiteral("\"Sweetpotato\""), clemsonSearch("Sweetpotato")},
        {QStringLiteral("\"Okra\""), clemsonSearch("Okra")},
        {QStringLiteral("Growing Strawberries in South Carolina"),
         clemsonSearch("Growing Strawberries in South Carolina")},
        {QStringLiteral("\"Blueberry\""), clemsonSearch("Blueberry")},
        {QStringLiteral("\"Blackberry\""), clemsonSearch("Blackberry")},
        {QStringLiteral("\"Bunch Grapes\""), clemsonSearch("Bunch Grapes")},
        {QStringLiteral("\"Muscadine Grape\""), clemsonSearch("Muscadine Grape")},
        {QStringLiteral("\"Apple\""), clemsonSearch("Apple")},
        {QStringLiteral("Fertilization of Peach Trees"), clemsonSearch("Fertilization of Peach Trees")},
        {QStringLiteral("\"Asparagus\""), clemsonSearch("Asparagus")},
    };
    // One citation can contain several keys. The one for the cucurbit "Vining" stage names two
    // sheets and the one for leafy greens names three, so a lookup that stops at the first hit
    // would find only part of the sources.
    return sheets;
}

} // namespace vd
