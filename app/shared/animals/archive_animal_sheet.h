#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace vd {

// What happened to an animal that leaves the herd or flock, and on which day (noon of that date).
struct ArchiveAnimalChoice {
    ArchivedReason reason;
    QDateTime date;
};

using ArchivedReasonLabel = std::function<QString(ArchivedReason)>;

// The sheet's content: "What happened?", five reasons, the day (today at first, never before the
// animal was acquired nor after today) and Save, enabled once a reason is chosen.
class ArchiveAnimalSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr ArchivedReason kReasons[] = {ArchivedReason::deceased, ArchivedReason::predated,
                                                  ArchivedReason::escaped, ArchivedReason::sold,
                                                  ArchivedReason::gaveAway};

    ArchiveAnimalSheet(const QDateTime& acquiredDate, const ArchivedReasonLabel& label,
                       QWidget* parent = nullptr);

    std::optional<ArchivedReason> reason() const { return m_reason; }
    const QDateTime& date() const { return m_date; }
    QDate earliestDate() const { return m_earliest; }
    // A day picked on the calendar (held between the earliest day and today).
    void setDate(const QDate& day);

Q_SIGNALS:
    void saved(const vd::ArchiveAnimalChoice& choice);

private:
    void pickDay();
    void showDate();

    std::optional<ArchivedReason> m_reason;
    QDateTime m_date;
    QDate m_earliest;
    QLabel* m_dateText = nullptr;
    QPushButton* m_save = nullptr;
};

// Opens the sheet; nothing when it is dismissed.
std::optional<ArchiveAnimalChoice> showArchiveAnimalSheet(QWidget* context, const QDateTime& acquiredDate,
                                                          const ArchivedReasonLabel& label);

} // namespace vd
