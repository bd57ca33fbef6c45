#include "desktop_share_sheet.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <stdexcept>

void DesktopShareSheet::share(QWidget* parent, const vd::ShareRequest& request) {
    if (request.filePaths.isEmpty())
        return;
    QMessageBox box(parent);
    box.setWindowTitle(request.subject);
    box.setText(request.subject);
    box.setInformativeText(QFileInfo(request.filePaths.front()).fileName());
    QPushButton* save = box.addButton(QStringLiteral("Save a copy…"), QMessageBox::AcceptRole);
    QPushButton* open = box.addButton(QStringLiteral("Open"), QMessageBox::ActionRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == open) {
        for (const QString& path : request.filePaths)
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
                throw std::runtime_error("No application opens this file.");
        return;
    }
    if (box.clickedButton() != save)
        return;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    for (const QString& path : request.filePaths) {
        const QString target = QFileDialog::getSaveFileName(
            parent, request.subject, QDir(downloads).filePath(QFileInfo(path).fileName()));
        if (target.isEmpty())
            return;
        if (QFile::exists(target))
            QFile::remove(target);
        if (!QFile::copy(path, target))
            throw std::runtime_error("The file could not be saved there.");
    }
}
