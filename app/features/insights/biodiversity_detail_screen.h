#pragma once

#include "data/services/insights/public/biodiversity_card_data.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <array>
#include <vector>

class QVBoxLayout;

namespace vd {

class AppLocalizations;

// The benchmark's top-1 %, top-10 %, top-25 % and median values: positions round((n − 1) × f)
// of the values sorted largest first (halves away from zero); all 0 for an empty benchmark.
std::array<int, 4> benchmarkReferences(const std::vector<int>& benchmark);
// "Top 1%" … "Below median" / "Above median" for the user's species count.
QString benchmarkBand(const AppLocalizations& t, int speciesCount, const std::array<int, 4>& references);

// "Biodiversity": the score with its formula, the rank against the county's top observers, the
// breakdown with its species, the trophic spread and the last 30 days' observations.
class BiodiversityDetailScreen : public Page {
    Q_OBJECT
public:
    explicit BiodiversityDetailScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    QString text() const;

private:
    void rebuild();
    void addSpeciesList(QVBoxLayout* column, const QString& title, const std::vector<SpeciesEntry>& species,
                        const QString& emptyText, const QColor& colour, bool invasive);
    ConsumerRef m_ref;
    QWidget* m_content;
};

} // namespace vd
