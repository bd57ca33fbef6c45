#include "shared/photos/photo_source_sheet.h"

#include "l10n/app_localizations.h"
#include "shared/bottom_sheet.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {
QPushButton* sourceRow(const QString& icon, const QString& text, const char* name, QWidget* parent) {
    auto* row = new QPushButton(Icons::icon(icon, 24), text, parent);
    row->setObjectName(QString::fromLatin1(name));
    row->setFlat(true);
    row->setIconSize(QSize(24, 24));
    row->setMinimumHeight(48);
    row->setFont(typeFont(TypeRole::bodyLarge));
    row->setProperty("role", QStringLiteral("listRow"));
    return row;
}
} // namespace

PhotoSourceSheet::PhotoSourceSheet(const ImagePicker& picker, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("photoSourceSheet"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::xs);
    const bool hasCamera = picker.hasSource(ImagePicker::Source::camera);
    m_camera = sourceRow(QStringLiteral("photo_camera"),
                         hasCamera ? texts.photosTakePhoto()
                                   : texts.photosTakePhoto() + QStringLiteral(" — ") + texts.photosNoCamera(),
                         "photoSourceCamera", this);
    m_camera->setEnabled(hasCamera);
    m_gallery =
        sourceRow(QStringLiteral("photo_library"), texts.photosPickFromGallery(), "photoSourceGallery", this);
    layout->addWidget(m_camera);
    layout->addWidget(m_gallery);
    connect(m_camera, &QPushButton::clicked, this, [this] { Q_EMIT chosen(ImagePicker::Source::camera); });
    connect(m_gallery, &QPushButton::clicked, this, [this] { Q_EMIT chosen(ImagePicker::Source::gallery); });
}

std::optional<ImagePicker::Source> showPhotoSourceSheet(QWidget* context, const ImagePicker& picker) {
    auto* content = new PhotoSourceSheet(picker);
    BottomSheet sheet(content, context);
    std::optional<ImagePicker::Source> choice;
    QObject::connect(content, &PhotoSourceSheet::chosen, &sheet, [&](ImagePicker::Source source) {
        choice = source;
        sheet.accept();
    });
    sheet.exec();
    return choice;
}

} // namespace vd
