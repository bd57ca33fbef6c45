#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vd {

// Lets the user pick where a file goes, or a folder. Each answers nothing when cancelled.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // A file to save under, starting at `proposedPath`; the picker asks before an existing file
    // is replaced.
    virtual std::optional<QString> pickSaveFile(QWidget* parent, const QString& title,
                                                const QString& proposedPath) = 0;
    virtual std::optional<QString> pickFolder(QWidget* parent, const QString& title,
                                              const QString& start) = 0;
    // A file to open, of the given extensions (any file when empty); pickers that cannot open
    // files answer nothing.
    virtual std::optional<QString> pickOpenFile(QWidget* parent, const QString& title,
                                                const QStringList& extensions) {
        (void)parent;
        (void)title;
        (void)extensions;
        return std::nullopt;
    }
};

} // namespace vd
