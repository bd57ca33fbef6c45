/*
 * Turns a photo of a plant into a crop with the help of PlantNet, as a chain of steps: read the
 * stored key or ask for one, pick a photo, send it under a time limit, show the matches and have
 * the plants service supply the crop for the chosen one. Each step starts the next from its answer
 * or else calls stop, which clears m_running and emits finished; a new exit path must do the same,
 * or later starts are ignored. Sheets and pending answers let other events run, so m_context is
 * tested again after them.
 */
#include "features/plants/plant_identification.h"

#include "data/helpers/redact_secrets.h"
#include "data/services/api_keys/public/api_keys_api.h"
#include "data/services/plant_names/public/plant_names_api.h"
#include "data/services/plants/public/plants_api.h"
#include "features/plants/plant_dialogs.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "l10n/app_localizations.h"
#include "platform/secret_store.h"
#include "shared/answered.h"
#include "shared/api_keys/needs_key_sheet.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/loading_dialog.h"
#include "shared/photos/file_dialog_image_picker.h"
#include "shared/photos/photo_source_sheet.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/type_label.h"

#include <QException>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>

namespace vd {

namespace {

constexpr int kDefaultTimeLimitMs = 90'000;
// Shared by all runs: the timer takes it when a request starts, and failureText reads it again to
// word its message.
std::atomic_int g_timeLimitMs{kDefaultTimeLimitMs};

// A clickable row of the results sheet.
class MatchRow : public QFrame {
public:
    MatchRow(const PlantNetMatch& match, std::function<void()> onClick, QWidget* parent)
        : QFrame(parent)
        , m_onClick(std::move(onClick)) {
        const auto& s = activeColorScheme();
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("matchRow"));
        setProperty("corner", radius::small);
        setHoverLayer(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(spacing::s, spacing::s, spacing::s, spacing::s);
        row->setSpacing(spacing::l);
        // The score is a fraction of one and is compared unrounded, while the badge shows a
        // rounded percentage: 0.876 reads 88 and is highlighted, but 0.496 reads 50 and is not.
        const bool strong = match.score >= 0.5;
        auto* badge = styledLabel(QString::number(static_cast<int>(std::lround(match.score * 100))),
                                  TypeRole::labelLarge, this);
        badge->setObjectName(QStringLiteral("scoreBadge"));
        badge->setProperty("highlighted", strong);
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(40, 40);
        setSurfaceRole(badge, strong ? SurfaceRole::primaryContainer : SurfaceRole::containerHigh, 20);
        setLabelColor(badge, strong ? s.onPrimaryContainer : s.onSurface);
        row->addWidget(badge);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        const auto common = match.bestCommonName();
        auto* title = styledLabel(common.value_or(match.scientificName), TypeRole::bodyLarge, this);
        title->setObjectName(QStringLiteral("matchTitle"));
        title->setWordWrap(true);
        texts->addWidget(title);
        // With a common name the title shows that and the scientific name goes below; without one
        // the scientific name moves up and the family takes its place. An empty text gets no
        // label, which avoids a blank line.
        const QString subtitleText = common ? match.scientificName : match.family;
        if (!subtitleText.isEmpty()) {
            auto* subtitle = styledLabel(subtitleText, TypeRole::bodyMedium, this, s.outline);
            subtitle->setObjectName(QStringLiteral("matchSubtitle"));
            QFont italic = subtitle->font();
            italic.setItalic(true);
            subtitle->setFont(italic);
            subtitle->setWordWrap(true);
            texts->addWidget(subtitle);
        }
        row->addLayout(texts, 1);
    }

protected:
    // Qt delivers the release to where the press began even if the pointer has moved on, so the
    // rect test lets the user cancel by dragging off the row.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QFrame::mouseReleaseEvent(event);
        if (rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

PlantNetResultsSheet::PlantNetResultsSheet(const PlantNetResult& result, QWidget* parent)
    : QWidget(parent) {
    const auto& t = plantTexts();
    const auto& s = activeColorScheme();
    setObjectName(QStringLiteral("plantNetResults"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    column->addWidget(styledLabel(t.plantsTopMatches(), TypeRole::titleLarge, this));
    // Shown only when the reply carries a count.
    if (result.remainingIdentificationRequests) {
        auto* left = styledLabel(t.plantsIdentificationsLeft(*result.remainingIdentificationRequests),
                                 TypeRole::bodySmall, this, s.outline);
        left->setObjectName(QStringLiteral("identificationsLeft"));
        column->addWidget(left);
    }
    // Fewer matches than kShown give fewer rows, so the indices below stay within the list.
    const int shown = std::min<int>(kShown, static_cast<int>(result.matches.size()));
    // The signal carries the position in result.matches, so rows must keep the order of that list
    // for receivers to look up the right match.
    for (int i = 0; i < shown; ++i)
        column->addWidget(new MatchRow(
            result.matches[static_cast<std::size_t>(i)], [this, i] { Q_EMIT picked(i); }, this));
    auto* none = textButton(t.plantsNoneOfThese(), this);
    none->setObjectName(QStringLiteral("noneOfTheseButton"));
    connect(none, &QPushButton::clicked, this, &PlantNetResultsSheet::noneOfThese);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(none);
    column->addLayout(buttons);
}

// Blocks until the sheet closes. "None of these" and closing the sheet both give an empty answer,
// so callers can't tell them apart.
std::optional<PlantNetMatch> showPlantNetResultsSheet(QWidget* parent, const PlantNetResult& result) {
    auto* content = new PlantNetResultsSheet(result);
    BottomSheet sheet(content, parent);
    std::optional<PlantNetMatch> chosen;
    // `result` is read at the time of the click, so it has to stay alive and unchanged until exec
    // returns.
    QObject::connect(content, &PlantNetResultsSheet::picked, &sheet, [&](int index) {
        chosen = result.matches[static_cast<std::size_t>(index)];
        sheet.accept();
    });
    QObject::connect(content, &PlantNetResultsSheet::noneOfThese, &sheet, &QDialog::reject);
    sheet.exec();
    return chosen;
}

// The context widget is also the QObject parent, so this object is destroyed with it. The services
// are fetched once here and the container is not kept.
PlantIdentification::PlantIdentification(QWidget* context, ProviderContainer& container, CropChosen onCrop)
    : QObject(context)
    , m_context(context)
    , m_keys(container.read(faceProvider<ApiKeysApi>()))
    , m_names(container.read(faceProvider<PlantNamesApi>()))
    , m_plants(container.read(faceProvider<PlantsApi>()))
    , m_onCrop(std::move(onCrop)) {}

int PlantIdentification::timeLimitMs() {
    return g_timeLimitMs;
}
// Zero or a negative value brings back the default. A request already under way keeps the timer it
// started with.
void PlantIdentification::setTimeLimitMs(int ms) {
    g_timeLimitMs = ms > 0 ? ms : kDefaultTimeLimitMs;
}

// Picks the text for a failed identification, from the most specific cause to the most general.
// The time-out is tested first because it ends the request by cancelling it, which would otherwise
// be reported as some other failure.
QString PlantIdentification::failureText(const Failure& failure, bool timedOut) {
    const auto& t = plantTexts();
    if (timedOut)
        return t.plantsPlantNetTimedOut(static_cast<int>(std::ceil(timeLimitMs() / 1000.0)));
    // The service's own refusal (PlantNetException) reads as its text, like any other error.
    if (const auto& network = failure.network; network && network->source == NetworkFailure::Source::http) {
        // Other HTTP failures match neither test and fall through to the general text at the end.
        if (network->isOffline())
            return t.plantsCouldNotReachPlantNet();
        if (network->httpKind == HttpError::Kind::badBody)
            return t.plantsPlantNetUnreadable();
    } else if (failure.detail == FailureDetail::photoUnreadable) {
        return t.plantsPhotoUnreadable();
    }
    // The detailed text is preferred over the message. It passes through redactSecrets because the
    // request is made with the user's key, which an error text could repeat.
    const QString text = failure.errorText.isEmpty() ? failure.message : failure.errorText;
    return text.isEmpty() ? t.plantsPlantNetUnreadable() : redactSecrets(text);
}

// A call during a run, or after the context is gone, does nothing and emits no finished signal.
void PlantIdentification::start() {
    if (m_running || !m_context)
        return;
    m_running = true;
    readKey(true);
}

namespace {
bool noKeyring(const Failure& failure) {
    return failure.detail == FailureDetail::keyringMissing;
}
} // namespace

// `askWhenMissing` is true on the first pass and false after the key sheet, so a key that still
// can't be found ends the run instead of opening the sheet again and again.
void PlantIdentification::readKey(bool askWhenMissing) {
    whenAnswered(this, m_keys->key(ApiProvider::plantnet),
                 [this, askWhenMissing](Result<std::optional<QString>> stored) {
                     if (!stored.ok()) {
                         // No keyring at all is not a key that failed to read: say what is missing.
                         showSnackBarNow(SnackBarMessenger::root(), noKeyring(stored.failure())
                                                                        ? plantTexts().plantsKeyStoreMissing()
                                                                        : plantTexts().plantsKeyUnreadable());
                         return stop();
                     }
                     const std::optional<QString>& key = stored.value();
                     // An empty stored key counts as none.
                     if (key && !key->isEmpty())
                         return withKey(*key);
                     if (!askWhenMissing)
                         return stop();
                     askForKey();
                 });
}

void PlantIdentification::askForKey() {
    // A desktop without a keyring could not keep the key asked for: say what is missing instead.
    whenAnswered(this, m_keys->presence(), [this](Result<std::map<ApiProvider, bool>> keys) {
        // Only a missing keyring ends the run here; after any other failure of this query the
        // sheet is still offered.
        if (!keys.ok() && noKeyring(keys.failure())) {
            showSnackBarNow(SnackBarMessenger::root(), plantTexts().plantsKeyStoreMissing());
            return stop();
        }
        // Asked once; the key just saved is read back before going on.
        if (m_context && showNeedsKeySheet(m_context->window(), ApiProvider::plantnet) && m_context)
            return readKey(false);
        // Reached when the context is gone or the sheet closed without a key to go on with.
        stop();
    });
}

void PlantIdentification::withKey(const QString& key) {
    if (!m_context)
        return stop();
    ImagePicker& from = FileDialogImagePicker::current();
    const auto source = showPhotoSourceSheet(m_context->window(), from);
    // The context is tested again because the sheet ran an event loop in which its widget may have
    // been closed.
    if (!source || !m_context)
        return stop();
    std::optional<QString> picked;
    // A source that can't be used is reported by exception, whose text is shown as it is; a picker
    // closed without a choice gives an empty optional and ends the run silently.
    try {
        picked = from.pickImage(m_context->window(), *source);
    } catch (const ImageSourceUnavailable& e) {
        showSnackBarNow(SnackBarMessenger::root(), QString::fromStdString(e.what()));
        return stop();
    }
    if (!picked || !m_context)
        return stop();
    runIdentify(*picked, key);
}

void PlantIdentification::runIdentify(const QString& imagePath, const QString& key) {
    m_progress = showLoadingDialog(m_context->window(), plantTexts().plantsIdentifying());
    // The token and the flag are shared, since the handlers below use them after this function has
    // returned.
    auto cancel = std::make_shared<HttpCancelToken>();
    auto timedOut = std::make_shared<std::atomic_bool>(false);
    auto* limit = new QTimer(this);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, this, [cancel, timedOut] {
        *timedOut = true;
        // Comes after setting the flag, so that the failure this cancel brings about is already
        // known as a time-out when its text is chosen.
        cancel->cancel();
    });
    limit->start(timeLimitMs());
    whenAnswered(this, m_names->identifyPlant(imagePath, key, cancel),
                 [this, limit, timedOut](Result<PlantNetResult> done) {
                     // Stopped before anything else, as the results sheet below runs an event loop
                     // in which the timer could still fire.
                     limit->stop();
                     limit->deleteLater();
                     // The loading dialog goes first, so that no message or sheet opens while it
                     // is up.
                     if (m_progress)
                         m_progress->finish();
                     std::optional<PlantNetResult> result;
                     if (done.ok()) {
                         result = done.value();
                     } else {
                         SnackBar bar;
                         bar.text =
                             plantTexts().plantsIdentificationFailed(failureText(done.failure(), *timedOut));
                         bar.durationMs = 8000;
                         showSnackBarNow(SnackBarMessenger::root(), bar);
                         return stop();
                     }
                     // An answer without matches is a success for the service, but leaves nothing
                     // to choose from.
                     if (result->matches.empty()) {
                         showSnackBarNow(SnackBarMessenger::root(), plantTexts().plantsNoMatches());
                         return stop();
                     }
                     // If the context has gone during the request, no sheet opens and the empty
                     // choice leads to stop.
                     const auto chosen =
                         m_context ? showPlantNetResultsSheet(m_context->window(), *result) : std::nullopt;
                     if (chosen && m_context)
                         return takeMatch(*chosen);
                     stop();
                 });
}

// Last step of the chain; both handlers end in stop.
void PlantIdentification::takeMatch(const PlantNetMatch& match) {
    // The look-up and the new crop run on the data thread, one after the other, so a second
    // identification of the same plant finds the crop the first one made.
    whenAnswered(
        this, m_plants->takeIdentifiedCrop(match.scientificName, match.bestCommonName()),
        [this](const UserCropAdded& taken) {
            // The call can be answered and still bring no crop, which is told apart from the
            // failure handled below.
            if (!taken.ok())
                showSnackBarNow(SnackBarMessenger::root(), plantTexts().plantsIdentifiedCropFailed());
            else if (m_context)
                m_onCrop(*taken.crop);
            // Comes after the callback, so listeners of finished find the crop already handed
            // over.
            stop();
        },
        [this](const Failure& failure) {
            showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure));
            stop();
        });
}

// Clears the flag before the signal, so a slot connected to finished can call start again at once.
void PlantIdentification::stop() {
    m_running = false;
    Q_EMIT finished();
}

} // namespace vd
