#pragma once

#include "data/services/plant_names/public/plantnet_result.h"
#include "data/services/plants/public/new_user_crop.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace vd {

class ApiKeysApi;
class LoadingDialog;
class PlantNamesApi;
class PlantsApi;
class ProviderContainer;

// The top candidates of an identification: at most five rows with the score badge, the common
// (else scientific) name and, in italics, the scientific (else family) name; "None of these".
class PlantNetResultsSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShown = 5;
    explicit PlantNetResultsSheet(const PlantNetResult& result, QWidget* parent = nullptr);

Q_SIGNALS:
    void picked(int index);
    void noneOfThese();
};

// The chosen candidate, or nothing for "None of these" or a dismissed sheet.
std::optional<PlantNetMatch> showPlantNetResultsSheet(QWidget* parent, const PlantNetResult& result);

// The add-plant form's "Identify a living plant (photo)": the user's Pl@ntNet key (asked for
// through the key sheet when missing), a photo from the camera or the pictures, the call with
// its progress dialog and overall time limit, the results sheet, and the crop the pick names
// (an existing one, else a new user crop). Every step after a wait goes on only while the
// context widget lives; the object is its child.
class PlantIdentification : public QObject {
    Q_OBJECT
public:
    using CropChosen = std::function<void(const Crop&)>;

    // Reads the keys, plant-name and plants faces of `container` once, here.
    PlantIdentification(QWidget* context, ProviderContainer& container, CropChosen onCrop);

    // The whole step; does nothing while one is running.
    void start();
    bool isRunning() const { return m_running; }

    // The limit on the call as a whole (90 s); tests shorten it.
    static int timeLimitMs();
    static void setTimeLimitMs(int ms);

    // The snack-bar text of a failed call: never a key or a query string.
    static QString failureText(const Failure& failure, bool timedOut);

Q_SIGNALS:
    // The step ended, whichever way.
    void finished();

private:
    void readKey(bool askWhenMissing);
    void askForKey();
    void withKey(const QString& key);
    void runIdentify(const QString& imagePath, const QString& key);
    void takeMatch(const PlantNetMatch& match);
    void stop();

    QPointer<QWidget> m_context;
    std::shared_ptr<ApiKeysApi> m_keys;
    std::shared_ptr<PlantNamesApi> m_names;
    std::shared_ptr<PlantsApi> m_plants;
    CropChosen m_onCrop;
    QPointer<LoadingDialog> m_progress;
    bool m_running = false;
};

} // namespace vd
