#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace vd {

// A list's search field (search icon, clear button) and, at its end, its sort choice. Tells
// every change of the text and of the chosen sort's value.
class SearchSortBar : public QWidget {
    Q_OBJECT
public:
    SearchSortBar(const QString& placeholder, const QString& searchName, const QString& sortName,
                  QWidget* parent = nullptr);

    // Appends a sort choice; the first one added is chosen.
    void addSort(const QString& label, int value);
    QLineEdit* searchField() const { return m_search; }
    QComboBox* sortBox() const { return m_sort; }

Q_SIGNALS:
    void queryChanged(const QString& text);
    void sortChanged(int value);

private:
    QLineEdit* m_search;
    QComboBox* m_sort;
};

} // namespace vd
