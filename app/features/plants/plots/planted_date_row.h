#pragma once

#include <QDate>
#include <QWidget>

class QPushButton;

namespace vd {

// "TRANSPLANTED ON" over a button showing the date; the button opens the date picker (from 2000
// to a year past today) and `picked` carries the choice. The placement sheets (bed sowed, mark
// planted) share it.
class PlantedDateRow : public QWidget {
    Q_OBJECT
public:
    PlantedDateRow(const QString& buttonName, const QDate& date, QWidget* parent);

    QDate date() const { return m_date; }
    // Shows the date; emits nothing.
    void setDate(const QDate& date);

Q_SIGNALS:
    void picked(const QDate& date);

private:
    QDate m_date;
    QPushButton* m_button;
};

} // namespace vd
