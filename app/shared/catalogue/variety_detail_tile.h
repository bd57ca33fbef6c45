#pragma once

#include "data/services/catalogue/public/variety_facts.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace vd {

// A compact, expandable row for one variety in a crop's list: its name and a one-line summary,
// on demand its notes, grow facts and vendor; optionally an add-to-plan toggle.
class VarietyDetailTile : public QWidget {
    Q_OBJECT
public:
    VarietyDetailTile(Variety variety, bool selectable, bool selected,
                      std::function<void(bool)> onToggle = {}, QWidget* parent = nullptr);

    bool expandable() const;
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // "70 days  ·  18 in spacing"; empty without either.
    static QString summary(const Variety& variety);
    // "Temp 70°F", "Depth 1/4 in", the sun, the sprouting time, "Frost hardy" / "Not frost hardy".
    static QStringList factLabels(const Variety& variety);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Variety m_variety;
    bool m_expanded = false;
    QLabel* m_arrow = nullptr;
    QWidget* m_more = nullptr;
};

} // namespace vd
