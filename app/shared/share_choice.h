#pragma once

#include "platform/share_sheet.h"

#include <optional>

class QWidget;

namespace vd {

// Hands the files to the system's share sheet. A sheet that wants the choice made (the desktop's)
// is asked first, in the window with the kit's dialog, whether to save a copy or open the file,
// and then opens no box of its own; a saved copy is offered under `request.suggestedName`.
// Cancelling does nothing. Throws when there is no share sheet or the files could not be handed on.
void shareWithChoice(QWidget* parent, ShareRequest request);

// The question alone: none when cancelled.
std::optional<ShareChoice> askShareChoice(QWidget* parent, const QString& title, const QString& fileName);

} // namespace vd
