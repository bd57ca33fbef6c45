#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// What a harvest-use entry is for: a crop's produce, or an animal output.
enum class OutputKind { egg, honey, beeswax, produce };
enum class UseMethod {
    canning,
    jamsJellies,
    pickling,
    fermenting,
    freezing,
    drying,
    curing,
    storing,
    making
};
// Preservation entries bring the jar-size and source caveats; craft entries make things.
enum class UseTier { preservation, craft };
// Written from the page itself, or taken from the publisher's index of tested methods.
enum class EntryProvenance { pageRead, publisherIndex };
enum class SourceSite { nchfp, usuExtension, psuExtension, umnExtension };

inline size_t qHash(OutputKind kind, size_t seed = 0) {
    return ::qHash(static_cast<int>(kind), seed);
}

// One tested way to use or keep a harvest, pointing to the publisher's page that documents it.
struct HarvestUse {
    QString title;
    UseMethod method = UseMethod::canning;
    QString path; // on the site, beginning with "/"
    QStringList keywords;
    QStringList excludedKeywords;
    SourceSite site = SourceSite::nchfp;
    UseTier tier = UseTier::preservation;
    OutputKind output = OutputKind::produce;
    EntryProvenance provenance = EntryProvenance::publisherIndex;
    std::optional<QString> upstream; // the publication behind the page and its month
    std::optional<QString> note;     // one sentence under the title

    QString sourceUrl() const;
    QString sourceName() const;
};

// A country's food-safety authority, shown beside the US methods.
struct NationalAuthority {
    QString name;
    QString link;
    QString note;
};

// The publisher's web address (a setting: "services/harvestUses.<site>/baseUrl") and its name.
QString harvestUseSiteRoot(SourceSite site);
QString harvestUseSiteName(SourceSite site);

// The crop entries whose keywords match the crop name and whose exclusions do not, in catalogue
// order; nothing for an inedible look-alike ("prickly pear" has no pear uses).
std::vector<HarvestUse> harvestUsesForCrop(const QString& cropName);
// The egg, honey and beeswax entries whose output is in the set, in catalogue order.
std::vector<HarvestUse> harvestUsesForOutputs(const QSet<OutputKind>& outputs);
// Every word of the keyword is a whole word of the crop name ("bean" does not match "Green Beans").
bool cropMatchesKey(const QString& cropName, const QString& keyword);
bool needsPreservationCaveat(const std::vector<HarvestUse>& uses);
// Present, not empty and, upper-cased, not "US".
bool isKnownNonUsCountry(const std::optional<QString>& countryCode);
std::optional<NationalAuthority> nationalAuthorityFor(const std::optional<QString>& countryCode);

// The whole catalogue, for the content checks: the output entries, then the crop entries.
const std::vector<HarvestUse>& harvestUseOutputEntries();
const std::vector<HarvestUse>& harvestUseCropEntries();
const QStringList& harvestUseInedibleLookAlikes();

} // namespace vd
