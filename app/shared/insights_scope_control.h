#pragma once

// The panel at the top of the insights and reports screens that chooses what they show: every
// location or one. A header row ("Showing" and, while folded, the current choice) folds and
// unfolds it; unfolded it offers "All locations" and a chip per active location. With fewer than
// two locations it stays hidden. Usage:
//   column->addWidget(new InsightsScopeControl(this));                 // 8 px below it
//   column->addWidget(new InsightsScopeControl(this, nullptr, {}));    // inside own margins

#include "data/api/profile_types.h"
#include "shared/providers/consumer_ref.h"
#include "shared/providers/insights_scope.h"

#include <QMargins>
#include <QWidget>
#include <vector>

class QAbstractButton;
class QPushButton;

namespace vd {

class InsightsScopeControl : public QWidget {
    Q_OBJECT
public:
    explicit InsightsScopeControl(QWidget* parent = nullptr, ProviderContainer* container = nullptr,
                                  QMargins outerPadding = QMargins(0, 0, 0, 8));

    // What the folded header names: "All locations", a location's name or "This location".
    QString currentLabel() const { return m_label; }
    bool isCollapsed() const { return m_collapsed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showPlaces(std::vector<Property> places);
    void showScope(const InsightsScope& scope);
    void showCollapsed(bool collapsed);
    void rebuildChips();
    void refresh();

    ConsumerRef m_ref;
    QMargins m_outer;
    QAbstractButton* m_header = nullptr;
    QWidget* m_chips = nullptr;
    std::vector<QPushButton*> m_chipButtons;
    std::vector<Property> m_places;
    InsightsScope m_scope = InsightsScope::all();
    bool m_collapsed = false;
    QString m_label;
};

} // namespace vd
