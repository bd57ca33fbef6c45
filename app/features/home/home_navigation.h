#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <vector>

class QBoxLayout;
class QButtonGroup;

namespace vd {

// The shell's tab switcher in one of three shapes: a compact side rail (labels under the
// icons), an extended side rail (labels beside the icons) or a bottom bar.
class HomeNavigation : public QWidget {
    Q_OBJECT
public:
    enum class Shape { rail, extendedRail, bottomBar };
    struct Destination {
        QString icon;
        QString label;
    };

    explicit HomeNavigation(Shape shape, QWidget* parent = nullptr);

    Shape shape() const { return m_shape; }
    void setShape(Shape shape);
    void setDestinations(const std::vector<Destination>& destinations);
    void setCurrentIndex(int index);
    int currentIndex() const;
    int count() const { return static_cast<int>(m_items.size()); }
    // The destination's button (tests drive it).
    QAbstractButton* item(int index) const { return m_items.at(index); }

Q_SIGNALS:
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    Shape m_shape;
    QBoxLayout* m_layout;
    QButtonGroup* m_group;
    std::vector<QAbstractButton*> m_items;
};

} // namespace vd
