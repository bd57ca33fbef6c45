#include "shared/photos/photo_gallery.h"

#include "data/helpers/friendly_error.h"
#include "data/services/photos/public/photos_api.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/image_decode.h"
#include "shared/navigator.h"
#include "shared/photos/file_dialog_image_picker.h"
#include "shared/photos/full_screen_photo_page.h"
#include "shared/photos/photo_source_sheet.h"
#include "shared/photos/photo_strip_model.h"
#include "shared/photos/photo_thumb_delegate.h"
#include "shared/photos/photos_providers.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/row_actions/confirm_delete_dialog.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vd {

namespace {
constexpr int kStateHeight = 100;
constexpr int kStripHeight = 90;
constexpr int kThumbGap = 6;
constexpr int kLongPressMs = 500;

enum GalleryPage { galleryLoading, galleryError, galleryEmpty, galleryStrip };

QWidget* centredInGallery(QWidget* inner, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner, 0, Qt::AlignCenter);
    return box;
}

QWidget* emptyBox(QWidget* parent) {
    const ColorScheme& scheme = activeColorScheme();
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("photosEmpty"));
    setOutlineRole(box, OutlineRole::variant, radius::small);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 18, 0, 18);
    layout->setSpacing(spacing::xs);
    layout->addWidget(Icons::label(QStringLiteral("add_a_photo"), 24, scheme.outline, box), 0,
                      Qt::AlignHCenter);
    auto* text = new QLabel(AppLocalizations::ofOrTemplate().photosEmpty(), box);
    text->setObjectName(QStringLiteral("photosEmptyText"));
    text->setFont(typeFont(TypeRole::bodySmall));
    setLabelColor(text, scheme.outline);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    return box;
}
} // namespace

PhotoGallery::PhotoGallery(EntityType targetType, QString targetId, QWidget* parent,
                           ProviderContainer* container)
    : QWidget(parent)
    , m_type(targetType)
    , m_id(std::move(targetId))
    , m_ref(container) {
    setObjectName(QStringLiteral("photoGallery"));
    buildUi();
    m_ref.listen(photosForTargetProvider({m_type, m_id}),
                 [this](const AsyncValue<std::vector<Photo>>& state) { showPhotos(state); });
}

PhotoGallery::~PhotoGallery() = default;

void PhotoGallery::buildUi() {
    const auto& texts = AppLocalizations::ofOrTemplate();
    const ColorScheme& scheme = activeColorScheme();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::s);

    auto* header = new QHBoxLayout;
    header->setSpacing(spacing::s);
    auto* title = new QLabel(texts.photosHeader(), this);
    title->setObjectName(QStringLiteral("photosHeader"));
    title->setFont(typeFont(TypeRole::labelLarge));
    header->addWidget(title);
    header->addStretch();
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("photosCount"));
    m_count->setFont(typeFont(TypeRole::bodySmall));
    setLabelColor(m_count, scheme.outline);
    m_count->hide();
    header->addWidget(m_count);
    m_add = kitButton(ButtonRole::outlined, texts.photosAdd(), this, QStringLiteral("add_a_photo"),
                      QStringLiteral("photosAdd"));
    header->addWidget(m_add);
    layout->addLayout(header);
    connect(m_add, &QPushButton::clicked, this, &PhotoGallery::runAddFlow);

    m_states = new QStackedWidget(this);
    m_states->setObjectName(QStringLiteral("photosStates"));
    m_states->addWidget(centredInGallery(new ProgressRing(m_states, 24, 3), m_states));
    m_error = new QLabel(m_states);
    m_error->setObjectName(QStringLiteral("photosError"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    m_states->addWidget(m_error);
    m_states->addWidget(emptyBox(m_states));

    m_model = new PhotoStripModel(this);
    m_strip = new QListView(m_states);
    m_strip->setObjectName(QStringLiteral("photosStrip"));
    m_strip->setModel(m_model);
    m_strip->setItemDelegate(new PhotoThumbDelegate(m_strip));
    m_strip->setFlow(QListView::LeftToRight);
    m_strip->setWrapping(false);
    m_strip->setSpacing(kThumbGap / 2);
    m_strip->setUniformItemSizes(true);
    m_strip->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setFrameShape(QFrame::NoFrame);
    m_strip->setSelectionMode(QAbstractItemView::SingleSelection);
    m_strip->setContextMenuPolicy(Qt::NoContextMenu);
    m_strip->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_strip->viewport()->installEventFilter(this);
    m_strip->installEventFilter(this);
    m_states->addWidget(m_strip);
    layout->addWidget(m_states);
    m_states->setCurrentIndex(galleryLoading);
    m_states->setFixedHeight(kStateHeight);

    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        if (!m_pressed.isValid())
            return;
        m_longPressFired = true;
        confirmAndDelete(m_model->photoAt(m_pressed.row()));
    });
    connect(m_strip, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (!m_longPressFired && index.isValid())
            openFullScreen(m_model->photoAt(index.row()));
    });
}

void PhotoGallery::setMessenger(SnackBarMessenger* messenger) {
    m_messenger = messenger;
}

std::shared_ptr<PhotosApi> PhotoGallery::photos() const {
    return m_ref.hasContainer() ? m_ref.container().read(faceProvider<PhotosApi>()) : nullptr;
}

void PhotoGallery::showPhotos(const AsyncValue<std::vector<Photo>>& state) {
    if (state.hasError() && !state.hasValue()) {
        m_error->setText(friendlyError(state.errorPtr()));
        m_states->setCurrentIndex(galleryError);
        m_states->setFixedHeight(kStateHeight);
        m_count->hide();
        return;
    }
    if (!state.hasValue()) {
        m_states->setCurrentIndex(galleryLoading);
        m_states->setFixedHeight(kStateHeight);
        return;
    }
    const auto& photos = state.value();
    m_model->setDecodeWidth(decodeWidthFor(this, PhotoThumbDelegate::kSide));
    m_model->setPhotos(photos);
    m_count->setVisible(!photos.empty());
    m_count->setText(QString::number(photos.size()));
    if (photos.empty()) {
        m_states->setCurrentIndex(galleryEmpty);
        m_states->setFixedHeight(m_states->widget(galleryEmpty)->sizeHint().height());
    } else {
        m_states->setCurrentIndex(galleryStrip);
        m_states->setFixedHeight(kStripHeight + kThumbGap);
    }
}

void PhotoGallery::snack(const QString& text, int durationMs) {
    SnackBar bar;
    bar.text = text;
    bar.durationMs = durationMs;
    bar.showCloseButton = false;
    showSnackBarNow(m_messenger ? m_messenger.data() : SnackBarMessenger::root(), bar);
}

void PhotoGallery::runAddFlow() {
    const auto source = showPhotoSourceSheet(this, FileDialogImagePicker::current());
    if (source)
        addPhoto(*source);
}

void PhotoGallery::addPhoto(ImagePicker::Source source) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    QPointer<PhotoGallery> self(this);
    snack(texts.photosSaving());
    std::optional<QString> picked;
    try {
        picked = FileDialogImagePicker::current().pickImage(this, source);
    } catch (const ImageSourceUnavailable& unavailable) {
        if (self)
            snack(QString::fromUtf8(unavailable.what()), 4000);
        return;
    }
    if (!self || !picked)
        return;
    auto photos = this->photos();
    if (!photos)
        return;
    whenAnswered(this, photos->addImageFile(*picked, m_id, m_type),
                 [this](const Result<std::optional<Photo>>& answer) {
                     const bool saved = answer.ok() && answer.value().has_value();
                     snack(saved ? AppLocalizations::ofOrTemplate().photosSaved()
                                 : AppLocalizations::ofOrTemplate().photosSaveFailed(),
                           saved ? 1000 : 4000);
                     Q_EMIT photoSaved(saved);
                 });
}

void PhotoGallery::confirmAndDelete(const Photo& photo) {
    QPointer<PhotoGallery> self(this);
    if (!confirmDeleteDialog(this, QString(), AppLocalizations::ofOrTemplate().photosDeleteTitle()) || !self)
        return;
    auto photos = this->photos();
    if (!photos)
        return;
    whenAnswered(
        this, photos->deletePhoto(photo), [this] { Q_EMIT photoDeleted(); },
        [this](const Failure&) { snack(AppLocalizations::ofOrTemplate().photosDeleteFailed(), 4000); });
}

void PhotoGallery::openFullScreen(const Photo& photo) {
    auto* page = new FullScreenPhotoPage(photo);
    connect(page, &FullScreenPhotoPage::deleteRequested, this,
            [this](const Photo& p) { QTimer::singleShot(0, this, [this, p] { confirmAndDelete(p); }); });
    Navigator* navigator = nullptr;
    for (QWidget* w = parentWidget(); w && !navigator; w = w->parentWidget())
        navigator = qobject_cast<Navigator*>(w);
    if (!navigator)
        navigator = Navigator::root();
    if (navigator) {
        navigator->push(page);
        return;
    }
    // Outside any navigator (a dialog): a window of its own.
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->resize(window()->size());
    page->show();
}

bool PhotoGallery::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_strip->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_longPressFired = false;
            m_pressed = m_strip->indexAt(mouse->position().toPoint());
            if (mouse->button() == Qt::RightButton && m_pressed.isValid()) {
                confirmAndDelete(m_model->photoAt(m_pressed.row()));
                return true;
            }
            if (m_pressed.isValid())
                m_longPress->start();
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::Leave:
            m_longPress->stop();
            break;
        case QEvent::MouseMove:
            if (m_pressed.isValid() &&
                m_strip->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != m_pressed)
                m_longPress->stop();
            break;
        default:
            break;
        }
    } else if (watched == m_strip && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_strip->currentIndex();
        if (current.isValid() && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
            confirmAndDelete(m_model->photoAt(current.row()));
            return true;
        }
        if (current.isValid() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            openFullScreen(m_model->photoAt(current.row()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vd
