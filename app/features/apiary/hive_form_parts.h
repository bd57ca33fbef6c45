#pragma once

#include "data/enums/enum_support.h"
#include "shared/choice_drop_down.h"

#include <QDate>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace vd {

class Page;
struct Failure;

// What the add and edit hive screens build the same way.

// The SAVE action (disabled until the hive has a name; the caller connects it), the scrolling
// column of the form and its hidden error line at the top.
struct HiveFormFrame {
    QPushButton* save = nullptr;
    QLabel* error = nullptr;
    QScrollArea* scroll = nullptr;
    QVBoxLayout* column = nullptr;
    QWidget* content = nullptr;
};
HiveFormFrame buildHiveFormFrame(Page* page);

// A labelled drop-down added to the form's column.
ChoiceDropDown* addHiveFormChoice(const QString& label, const char* name, QVBoxLayout* column,
                                  QWidget* parent);

// The hive type drop-down, one item a type.
ChoiceDropDown* addHiveTypeChoice(QVBoxLayout* column, QWidget* parent);

// The "established" button: it shows `date` and picks a new one, up to today, into it (the
// dialog over `screen`). `date` must outlive the button.
QPushButton* addHiveEstablishedButton(QDate& date, QWidget* screen, QVBoxLayout* column, QWidget* parent);

// The enum value behind the drop-down's current item; none for the "not recorded" item (-1).
template <class E> std::optional<E> pickedHiveEnum(ChoiceDropDown* choice) {
    const int i = choice->currentData().toInt();
    if (i < 0)
        return std::nullopt;
    return enumValues<E>()[static_cast<std::size_t>(i)];
}

// The text trimmed; none when blank.
std::optional<QString> trimmedHiveText(const QString& text);

// The error line says why a write failed.
void showHiveWriteFailure(QLabel* error, const Failure& failure);

} // namespace vd
