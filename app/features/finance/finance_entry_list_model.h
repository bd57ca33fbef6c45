#pragma once

#include "data/api/result.h"
#include "data/services/finance/public/finance_ledger_key.h"

#include <QAbstractListModel>
#include <QFuture>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

// The ledger's entries as list rows, newest first, read one window at a time: the first when the
// list opens, the next as the view reaches the end (fetchMore), so a ledger of a million entries
// holds only what was scrolled through. A write re-reads only the entries it names: each moves,
// enters or leaves where it now stands among the rows read (one past the last row read waits for
// its window); a write that names none reads the windows read so far again, diffed by id, so a
// save repaints one row and the view keeps its place. One read runs at a time, in the order asked.
class FinanceEntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IsSaleRole = Qt::UserRole + 1, SubtitleRole, AmountRole, EntryIdRole };

    using Answer = QFuture<Result<std::vector<FinanceEntry>>>;
    // Where the rows come from (the finance façade): a window after a key (none: the first), and
    // the stored entries of some ids.
    struct Source {
        std::function<Answer(std::optional<FinanceLedgerKey> after, int limit)> window;
        std::function<Answer(QStringList ids)> withIds;
    };

    static constexpr int kWindow = 100;

    explicit FinanceEntryListModel(QObject* parent = nullptr);

    // Starts over from the first window of `source`.
    void setSource(Source source);
    // A write: re-reads the entries of `ids`, or with none every row read so far.
    void entriesChanged(const std::optional<QStringList>& ids);
    // Whether the first window has landed, and whether the last row of the ledger is read.
    bool isLoaded() const { return m_loaded; }
    bool isAtEnd() const { return m_atEnd; }
    // Whether a read is under way or waiting (tests).
    bool isBusy() const { return m_busy || hasWork(); }

    // The calendar the rows' days are read in (the active place's); repaints every row.
    void setZone(const QTimeZone& zone);
    const FinanceEntry& entryAt(int row) const { return m_entries.at(static_cast<std::size_t>(row)); }
    const std::vector<FinanceEntry>& entries() const { return m_entries; }

    // "+12.50 USD", "-3.00 EUR": the sign beside the amount in the entry's own currency.
    static QString amountText(const FinanceEntry& entry);
    // The day in the abbreviated month-day-year form, then the notes after a middle dot.
    static QString subtitleText(const FinanceEntry& entry, const QTimeZone& zone);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    // After every read that landed (the rows may or may not have changed).
    void settled();
    // A read failed; the rows read before stay.
    void failed(const Failure& failure);

private:
    enum class Work { reload, ids, next };

    bool hasWork() const;
    void startNext();
    void land(Work work, const Result<std::vector<FinanceEntry>>& answer, int limit, quint64 generation);
    // Puts the re-read entries of `ids` where they now stand among the rows read.
    void placeEntries(const QStringList& ids, const std::vector<FinanceEntry>& found);
    // Replaces the rows by `next`, diffed by id.
    void setEntries(std::vector<FinanceEntry> next);
    void appendWindow(std::vector<FinanceEntry> rows);
    int positionFor(const FinanceLedgerKey& key) const;

    Source m_source;
    std::vector<FinanceEntry> m_entries;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    bool m_loaded = false;
    bool m_atEnd = false;
    bool m_busy = false;
    bool m_reloadWanted = false;
    bool m_nextWanted = false;
    QStringList m_idsWanted;
    QStringList m_idsReading;
    // Bumped by setSource: an answer of an older source is dropped.
    quint64 m_generation = 0;
};

} // namespace vd
