#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vd {

// What to do with the files, when the program has already asked in its own window.
enum class ShareChoice { saveCopy, open };

// What is handed to the share sheet: files already written, their type and a subject line.
struct ShareRequest {
    QStringList filePaths{};
    QString mimeType{};
    QString subject{};
    // None: the plug-in asks the user itself.
    std::optional<ShareChoice> choice{};
    // The name a saved copy is offered under ("Finance report 2025 2026-12-18.pdf"); empty: the
    // file's own.
    QString suggestedName{};
    friend bool operator==(const ShareRequest&, const ShareRequest&) = default;
};

// The system's share sheet: lets the user save, print or open the files elsewhere. The host's
// plug-in offers "save a copy" and "open with"; tests record what was shared.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Returns once the user has chosen (cancelling is not a failure); throws when the files could
    // not be handed on.
    virtual void share(QWidget* parent, const ShareRequest& request) = 0;
    // Whether the program asks "save a copy or open" in its own window before sharing (a desktop
    // without a system share sheet); a sheet that offers the choice itself answers false.
    virtual bool wantsChoice() const { return false; }
};

} // namespace vd
