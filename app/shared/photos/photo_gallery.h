#pragma once

// The photos of one record inside its screen: a header with the count and "Add", then a strip
// of thumbnails (or "No photos yet"). A click opens a photo full screen; a long press, a
// right-click or Delete asks to delete it. All storage goes through PhotoService; the strip
// follows the photos table, so a saved or deleted photo shows at once. Usage:
//   layout->addWidget(new PhotoGallery(EntityType::hive, hive.id, this));
// The record need not be stored yet (a form passes the id it will save under).

#include "data/enums.h"
#include "data/services/photos/public/photos_api.h"
#include "platform/image_picker.h"
#include "shared/providers/consumer_ref.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace vd {

class PhotosApi;
class PhotoStripModel;
class SnackBarMessenger;

class PhotoGallery : public QWidget {
    Q_OBJECT
public:
    PhotoGallery(EntityType targetType, QString targetId, QWidget* parent = nullptr,
                 ProviderContainer* container = nullptr);
    ~PhotoGallery() override;

    // The add flow with a source already chosen (the add sheet's answer).
    void addPhoto(ImagePicker::Source source);
    // Asks "Delete this photo?" and deletes on yes.
    void confirmAndDelete(const Photo& photo);
    void openFullScreen(const Photo& photo);

    PhotoStripModel* model() const { return m_model; }
    QListView* strip() const { return m_strip; }
    // Where the gallery's snack bars go (the root messenger when none is set).
    void setMessenger(SnackBarMessenger* messenger);

Q_SIGNALS:
    // An add or delete finished: saved tells whether a photo was stored (tests and callers that care).
    void photoSaved(bool saved);
    void photoDeleted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void showPhotos(const AsyncValue<std::vector<Photo>>& state);
    void runAddFlow();
    void snack(const QString& text, int durationMs = 1000);
    std::shared_ptr<PhotosApi> photos() const;

    EntityType m_type;
    QString m_id;
    ConsumerRef m_ref;
    QPointer<SnackBarMessenger> m_messenger;
    QLabel* m_count = nullptr;
    QPushButton* m_add = nullptr;
    QStackedWidget* m_states = nullptr;
    QLabel* m_error = nullptr;
    QListView* m_strip = nullptr;
    PhotoStripModel* m_model = nullptr;
    QTimer* m_longPress = nullptr;
    QPersistentModelIndex m_pressed;
    bool m_longPressFired = false;
};

} // namespace vd
