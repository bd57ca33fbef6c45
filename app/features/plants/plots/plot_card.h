#pragma once

#include "data/services/plants/public/plants_api.h"
#include "data/services/plots/public/plot_card_planting.h"
#include "shared/providers/providers.h"

#include <QFrame>
#include <memory>

class QLabel;

namespace vd {

class ElidedLabel;

// One plot in the plots view: its photo or kind icon, name, kind, area, GPS mark and what grows
// there. The view hands it new rows; a click anywhere opens the plot.
class PlotCard : public QFrame {
    Q_OBJECT
public:
    PlotCard(const Zone& plot, ProviderContainer& container, QWidget* parent = nullptr);
    ~PlotCard() override;

    const Zone& plot() const { return m_plot; }
    void setPlot(const Zone& plot);
    // None while the plantings load or failed: the two summary lines are left empty.
    void setPlantings(const std::optional<std::vector<PlotCardPlanting>>& plantings);

    // "Bed · 32 sqft · 12 plants · 📍 GPS"
    static QString summaryText(const Zone& plot, std::int64_t plants = 0);

Q_SIGNALS:
    void opened(const QString& plotId);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showThumbnail();

    Zone m_plot;
    ProviderContainer& m_container;
    std::unique_ptr<ProviderSubscription> m_photos;
    std::optional<QString> m_thumbPath;
    bool m_loaded = false;
    std::int64_t m_plantCount = 0;
    QLabel* m_thumb;
    ElidedLabel* m_name;
    QLabel* m_summary;
    QLabel* m_plantings;
};

} // namespace vd
