#pragma once

#include "data/stream/query_stream.h"
#include "features/plants/plots/plot_section_card.h"
#include "shared/providers/providers.h"

#include <QStringList>
#include <memory>

class QVBoxLayout;

namespace vd {

// "ROTATION": the families that grew in the plot too recently to be grown there again, with the
// extension source. Hidden while nothing is due; follows the plot's plantings.
class RotationHistoryCard : public PlotSectionCard {
    Q_OBJECT
public:
    RotationHistoryCard(const QString& plotId, ProviderContainer& container, QWidget* parent = nullptr);

    const QStringList& lines() const { return m_lines; }
    // The source's page: the extension's address is a setting.
    static QString sourceUrl();

private:
    void showLines();

    std::shared_ptr<QueryStream<QStringList>> m_stream;
    QStringList m_lines;
    QVBoxLayout* m_list;
};

} // namespace vd
