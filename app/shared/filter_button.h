#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace vd {

// The round "tune" button beside a search field, with the number of filters switched on in a
// small badge at its corner (hidden at none).
class FilterButton : public QWidget {
    Q_OBJECT
public:
    FilterButton(const QString& tooltip, const QString& buttonName, const QString& badgeName,
                 QWidget* parent = nullptr);

    QToolButton* button() const { return m_button; }
    QLabel* badge() const { return m_badge; }
    void setCount(int count);

private:
    QToolButton* m_button;
    QLabel* m_badge;
};

} // namespace vd
