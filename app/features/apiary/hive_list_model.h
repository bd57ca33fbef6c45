#pragma once

#include "data/services/apiary/public/hive_list_window.h"

#include <QAbstractListModel>
#include <optional>
#include <vector>

namespace vd {

// One row of the hive list: a yard's header or a hive with its card, once read.
struct HiveListRow {
    // A header's yard key (empty for "Unassigned") and count; headers carry no hive.
    std::optional<HiveListSection> header{};
    HiveListItem hive{};
    std::optional<HiveCardSummary> card{};
    bool cardFailed = false;
    bool isHeader() const { return header.has_value(); }
    // What the row stands for, the same across reads: its yard or its hive.
    QString key() const;
    friend bool operator==(const HiveListRow&, const HiveListRow&) = default;
};

// The hive list's rows as far as the list has read them. A new list of rows moves rows (inserts
// and removals of the part that changed, dataChanged for rows that stay and changed), so the view
// keeps its place and a card whose summary changes is repainted, not laid out again.
class HiveListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles {
        HeaderRole = Qt::UserRole + 1, // bool
        HiveIdRole,
        LinesRole,       // the card's three lines, one per line
        ChipTextRole,    // empty: no chip
        ChipUrgencyRole, // "red" or "amber"
        ChipToolTipRole, // the full label of every reason, one per line
        SectionCountRole // a header's "· n"
    };
    explicit HiveListModel(QObject* parent = nullptr);

    void setRows(std::vector<HiveListRow> rows);
    const HiveListRow& row(int index) const { return m_rows[static_cast<std::size_t>(index)]; }
    int hiveCount() const { return m_hives; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The card's lines: type and breed, queen, last inspection.
    static QString linesOf(const HiveListRow& row);

private:
    std::vector<HiveListRow> m_rows;
    int m_hives = 0;
};

} // namespace vd
