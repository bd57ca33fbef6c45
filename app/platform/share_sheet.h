#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vd {

// What is handed to the share sheet: files already written, their type and a subject line.
struct ShareRequest {
    QStringList filePaths{};
    QString mimeType{};
    QString subject{};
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
};

} // namespace vd
