#pragma once

#include "data/services/animals/public/poultry_breed.h"
#include "shared/providers/async_value.h"
#include "shared/type_label.h"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace vd {

// A list of one kind's breeds in its three states: a ring while they load, a message (a failed
// read, or no breed matching the search), or a row per breed kept by the filter.
class BreedListStates : public QWidget {
    Q_OBJECT
public:
    using Filter = std::function<std::vector<Breed>(const std::vector<Breed>&)>;
    using RowMaker = std::function<QWidget*(const Breed&, QWidget* holder)>;

    BreedListStates(TypeRole messageRole, const QString& messageName, QString noMatch, Filter filter,
                    RowMaker makeRow, QWidget* parent = nullptr);

    // Loading again: the rows shown so far stay until the breeds come.
    void showLoading();
    void showState(const AsyncValue<std::vector<Breed>>& state);
    // The loaded breeds through the filter again (the search changed).
    void showRows();

private:
    void clearRows();
    void showMessage(const QString& text);

    QString m_noMatch;
    Filter m_filter;
    RowMaker m_makeRow;
    QStackedLayout* m_states;
    QLabel* m_message;
    QVBoxLayout* m_rows;
    std::vector<Breed> m_breeds;
    bool m_loaded = false;
};

} // namespace vd
