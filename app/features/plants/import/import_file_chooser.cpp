#include "features/plants/import/import_file_chooser.h"

#include <QFileDialog>
#include <QLabel>
#include <QScrollArea>

namespace vd {

namespace {
ImportFileChooser::Chooser& override() {
    static ImportFileChooser::Chooser chooser;
    return chooser;
}
} // namespace

std::optional<QString> ImportFileChooser::choose(QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (override())
        return override()(parent);
    const QString path = QFileDialog::getOpenFileName(parent, t.plantsImportUploadFile(), QString(),
                                                      t.plantsImportPlantListsCsvXlsx());
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

void ImportFileChooser::setForTesting(Chooser chooser) {
    override() = std::move(chooser);
}

} // namespace vd
