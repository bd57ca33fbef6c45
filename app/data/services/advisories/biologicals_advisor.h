#pragma once

#include "data/services/advisories/public/biocontrol_entry.h"
#include "data/services/advisories/public/biologicals_for_crop.h"

#include <QString>
#include <mutex>
#include <optional>
#include <vector>

namespace vd {

// Biological products from the shipped catalogue: which inoculants and biofungicides suit a
// crop, which biocontrols act on a pest. The catalogue is read on the first question and kept for
// the life of the advisor; a question that cannot read it throws SeedFileError and keeps nothing.
// Safe to share between threads.
class BiologicalsAdvisor {
public:
    static constexpr const char* kFile = "assets/seed/biologicals.json";

    BiologicalsAdvisor() = default;
    BiologicalsAdvisor(const BiologicalsAdvisor&) = delete;
    BiologicalsAdvisor& operator=(const BiologicalsAdvisor&) = delete;

    // Only the most specific matches: the entries whose longest target found as a whole word in
    // the crop name (ignoring case) is the longest of all; ties all kept, in catalogue order.
    BiologicalsForCrop forCrop(const QString& cropName);
    // Every biocontrol with a keyword that occurs anywhere in the lower-cased pest name.
    std::vector<BiocontrolEntry> biocontrolsForPest(const QString& pestName);

    // The score of one entry's targets against a lower-cased name: the length of the longest
    // target found there between word boundaries, 0 for none.
    static qsizetype matchScore(const QString& lowerName, const QStringList& targets);

private:
    struct Catalogue {
        std::vector<BiocontrolEntry> biocontrols;
        std::vector<InoculantEntry> inoculants;
        std::vector<BiofungicideEntry> biofungicides;
    };
    const Catalogue& load();
    static Catalogue parse();

    std::mutex m_mutex;
    std::optional<Catalogue> m_catalogue;
};

} // namespace vd
