#pragma once

#include "data/services/sync/public/pair_link.h"

#include "shared/in_window_dialog.h"
#include "shared/link_routes.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vd {

// "Send a copy of your data?" for a pairing link. Cancel is the default button. The code of the
// link is not shown: the user types the code that the receiving device shows, and only a match
// enables the two send buttons, so a link from elsewhere cannot make a copy leave unnoticed.
// Without a way to send (`canSend` false) it says so and offers Cancel alone.
class PairConfirmationDialog : public InWindowDialog {
    Q_OBJECT
public:
    PairConfirmationDialog(const ParsedPair& pair, bool canSend, QWidget* parent = nullptr);
    PairAction action() const { return m_action; }
    bool codeMatches() const;

private:
    void choose(PairAction action);
    void showCodeState();

    ParsedPair m_pair;
    PairAction m_action = PairAction::cancel;
    QLineEdit* m_code = nullptr;
    QPushButton* m_keys = nullptr;
    QPushButton* m_backup = nullptr;
};

} // namespace vd
