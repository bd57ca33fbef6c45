#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vd {

// The open-file dialog of the import, for one CSV or XLSX file. Tests put their own in.
class ImportFileChooser {
public:
    using Chooser = std::function<std::optional<QString>(QWidget* parent)>;
    // The chosen path, or nothing when the user cancelled.
    static std::optional<QString> choose(QWidget* parent);
    static void setForTesting(Chooser chooser); // an empty one restores the dialog
};

} // namespace vd
