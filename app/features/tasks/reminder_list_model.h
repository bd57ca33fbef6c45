#pragma once

#include "data/services/tasks/public/tasks_api.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

namespace vd {

// The reminders of one task list, in the order given. A new list is diffed by id into row
// removals, moves, insertions and changes, so the view keeps its scroll position and current row
// across a refresh. Beside the rows it keeps what the tiles show: which bodies are expanded, the
// highlighted reminder and the place names of the tags.
class ReminderListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { ReminderIdRole = Qt::UserRole + 1, StatusRole, ScheduledForRole };

    // Past the rows read, at most this many empty rows stand for the rest of a long list: a view
    // lays every row out before it paints one, and the rows past these are read as the list
    // scrolls on.
    static constexpr int kUnreadRowsShown = 1000;

    explicit ReminderListModel(QObject* parent = nullptr);

    void setReminders(std::vector<Reminder> reminders);
    // The first reminders of a list of `total`, read so far: the rows past them stand empty until
    // they are read (a long list is read a page at a time). The rows read are diffed as above.
    void setReminders(std::vector<Reminder> first, int total);
    // The first reminders of a list of `total`, the rest not read yet, set afresh (a long list
    // paints its first tiles before the rest is read).
    void setFirstReminders(std::vector<Reminder> first, int total);
    bool isPartial() const { return m_pending > 0; }
    // Rows of the list not read yet, shown or not.
    int unreadRows() const { return m_pending; }
    // The rows read so far.
    const std::vector<Reminder>& reminders() const { return m_rows; }
    // An empty reminder for a row not read yet.
    const Reminder& reminderAt(int row) const;
    int rowOf(const QString& reminderId) const;

    // Place names by reminder id; reminders without an entry show no tag.
    void setPropertyLabels(QHash<QString, QString> labels);
    QString propertyLabel(int row) const;

    void setHighlightId(const std::optional<QString>& id);
    const std::optional<QString>& highlightId() const { return m_highlightId; }
    bool isHighlighted(int row) const;

    bool isExpanded(int row) const;
    void toggleExpanded(int row);

    // Texts the tiles show beside the title (date line, Hijri flag), set by the list.
    void setShowHijri(bool show);
    bool showHijri() const { return m_showHijri; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

Q_SIGNALS:
    // A row's size may have changed (body expanded, tag added): the view lays it out again.
    void rowLayoutChanged(const QString& reminderId);
    // Many rows changed at once (their sizes too).
    void allRowsLayoutChanged();

private:
    void changedRow(int row);
    void setPendingRows(int pending);
    static int shownPending(int pending);
    void diffRows(std::vector<Reminder> next);

    std::vector<Reminder> m_rows;
    int m_pending = 0; // rows past m_rows not read yet (at most kUnreadRowsShown of them have rows)
    QHash<QString, QString> m_propertyLabels;
    QSet<QString> m_expanded;
    std::optional<QString> m_highlightId;
    bool m_showHijri = false;
};

} // namespace vd
