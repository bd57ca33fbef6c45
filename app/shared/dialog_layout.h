#pragma once

// The parts every message dialog of the kit is made of, so they all line up the same way:
//   auto* layout = messageDialogLayout(this, tr("Delete this entry?"));  // margins, headline
//   layout->addWidget(dialogText(message, this));
//   layout->addLayout(dialogButtonRow({dialogButton(tr("Cancel"), "text", "cancel", this), ...}));
// Button roles are those of the theme: "filled", "danger", "text", "outlined".

#include <QString>
#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vd {

// Modal, 320 to 560 px wide, with the title as window title and as headline; "dialogTitle".
QVBoxLayout* messageDialogLayout(QDialog* dialog, const QString& title);
// Wrapped plain text in the body style.
QLabel* dialogText(const QString& text, QWidget* parent,
                   const QString& objectName = QStringLiteral("dialogMessage"));
QPushButton* dialogButton(const QString& text, const char* role, const char* objectName, QWidget* parent);
// The buttons at the trailing edge.
QHBoxLayout* dialogButtonRow(std::initializer_list<QPushButton*> buttons);

} // namespace vd
