#pragma once

#include "data/enums.h"
#include "data/services/plants/public/plants_api.h"
#include "shared/date_picker.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vd {

// "Cancel" and `confirm` at the trailing edge, below the rest of `column`; named "cancelButton" and
// "confirmButton". Connecting them is the caller's.
QPushButton* addDialogButtons(QDialog& dialog, QVBoxLayout* column, QPushButton* confirm);
// The same with Cancel rejecting and `confirm` accepting; runs the dialog and answers whether it was
// accepted.
bool runConfirmDialog(QDialog& dialog, QVBoxLayout* column, QPushButton* confirm);

// A destructive question: title, explanation, "Cancel" and a filled button in the error colour.
// Only that button answers true. Buttons are named "cancelButton" and "confirmButton".
bool confirmDestructive(QWidget* parent, const QString& title, const QString& body,
                        const QString& confirmText);
// The same with a filled primary button.
bool confirmAction(QWidget* parent, const QString& title, const QString& body, const QString& confirmText);

// A sheet with a bold title and one row per reason; none when closed otherwise.
std::optional<ArchivedReason> pickArchiveReason(QWidget* parent, const QString& title,
                                                const std::vector<ArchivedReason>& reasons);

// "Plots": one checkbox per plot; the confirm button ("Done" or "Save") answers the ticked ids in
// the order they were ticked (ids of the first selection that are not offered stay in it).
std::optional<QStringList> pickPlots(QWidget* parent, const std::vector<Zone>& plots,
                                     const QStringList& selected, const QString& confirmText);

// How many of the planting's plants (only asked above one) and why.
std::optional<std::pair<std::int64_t, ArchivedReason>>
pickNoLongerGrowingDetails(QWidget* parent, std::int64_t currentQuantity,
                           const std::vector<ArchivedReason>& reasons);

} // namespace vd
