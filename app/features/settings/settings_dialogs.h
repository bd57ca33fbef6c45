#pragma once

// The dialogs behind the settings rows. Each is awaited without a nested event loop and answers
// nothing when it is closed without a pick (Escape, Cancel, the window's close button).

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

class QWidget;

namespace vd {

// One option of a choice dialog: a tick (primary colour) when it is the current value, else an
// invisible one of the same size so the labels line up.
struct ChoiceOption {
    QString label;
    QString detail{}; // a second line in small text; none when empty
    bool ticked = false;
    QString objectName{};
};

// Title, an optional text above the options, the options (scrolling when many); the index of the
// option tapped.
QCoro::Task<std::optional<int>> askChoice(QWidget* parent, QString title, QString intro,
                                          std::vector<ChoiceOption> options, QString objectName);

// One text field with the keyboard focus; "Save" answers its text trimmed at both ends.
QCoro::Task<std::optional<QString>> askText(QWidget* parent, QString title, QString initial,
                                            QString objectName);

// Two days of the year, each a month and a day: the last spring frost and the first fall frost.
struct FrostDatesAnswer {
    QDate lastSpring;
    QDate firstFall;
};
struct FrostDatesTexts {
    QString title, intro, spring, fall, cancel, save;
};
QCoro::Task<std::optional<FrostDatesAnswer>> askFrostDates(QWidget* parent, FrostDatesTexts texts,
                                                           QDate spring, QDate fall, QString objectName);

// A 24-hour time.
QCoro::Task<std::optional<QTime>> askTime(QWidget* parent, QString title, QTime initial, QString objectName);

} // namespace vd
