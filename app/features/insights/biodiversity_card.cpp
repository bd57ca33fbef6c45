#include "features/insights/biodiversity_card.h"

#include "data/services/insights/public/insights_api.h"
#include "data/services/properties/public/property_naming.h"
#include "features/home/home_tab_pages.h"
#include "features/insights/biodiversity_detail_screen.h"
#include "features/insights/insights_frame.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/dialogs.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/biodiversity_provider.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/insights_scope.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {

const AppLocalizations& bioTexts(const QWidget* w) {
    return AppLocalizations::ofOrTemplate(w);
}

// A bar with rounded ends filled to a fraction in the primary colour.
class BiodiversityScoreBar : public QWidget {
public:
    BiodiversityScoreBar(double fraction, QWidget* parent)
        : QWidget(parent)
        , m_fraction(std::clamp(fraction, 0.0, 1.0)) {
        setFixedHeight(8);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& c = activeColorScheme();
        p.setPen(Qt::NoPen);
        p.setBrush(c.surfaceContainerHigh);
        p.drawRoundedRect(rect(), 4, 4);
        if (m_fraction <= 0)
            return;
        const qreal w = width() * m_fraction;
        const QRectF bar = layoutDirection() == Qt::RightToLeft ? QRectF(width() - w, 0, w, height())
                                                                : QRectF(0, 0, w, height());
        p.setBrush(c.primary);
        p.drawRoundedRect(bar, 4, 4);
    }

private:
    double m_fraction;
};

QWidget* bioStat(const QString& label, const QString& value, const QColor& color, QWidget* parent) {
    auto* tile = new StatTile(parent);
    tile->set(label, value, color);
    return tile;
}

} // namespace

QString biodiversityBand(const AppLocalizations& t, int score) {
    if (score >= 75)
        return t.biodiversityBandThriving();
    if (score >= 55)
        return t.biodiversityBandStrong();
    if (score >= 35)
        return t.biodiversityBandActive();
    if (score >= 15)
        return t.biodiversityBandStarting();
    return t.biodiversityBandJustStarted();
}

QString biodiversitySyncLine(const AppLocalizations& t, const BiodiversityCardData& d) {
    if (d.lastError && !d.lastError->trimmed().isEmpty())
        return t.biodiversitySyncFailedInline(*d.lastError);
    if (!d.lastSyncedAt)
        return t.biodiversityNotSynced();
    const QString when =
        DateFormats::formatWithTime(d.lastSyncedAt->toLocalTime(), DateFormats::Skeleton::MMMd);
    if (d.observationCount >= 1)
        return t.biodiversitySyncedObservations(
            when, d.observationCount,
            d.countyName && !d.countyName->isEmpty() ? t.biodiversityCountySuffix(*d.countyName) : QString());
    return t.biodiversityZeroObservations(when);
}

BiodiversityCard::BiodiversityCard(ProviderContainer* container, QWidget* parent)
    : DashboardCard(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("biodiversityCard"));
    const auto& t = bioTexts(parent);
    const auto& c = activeColorScheme();
    auto* header = new QHBoxLayout();
    auto* title = typeLabel(t.biodiversityTitle().toUpper(), TypeRole::labelMedium, c.primary, this, true);
    spaceLetters(title, 1.0);
    header->addWidget(title, 1);
    auto* info = iconButton(QStringLiteral("info"), t.biodiversityInfoTooltip(),
                            QStringLiteral("biodiversityInfo"), this);
    connect(info, &QToolButton::clicked, this, [this] {
        const auto& texts = bioTexts(this);
        showMessageDialog(this, texts.biodiversityAboutTitle(), texts.biodiversityAboutText(),
                          texts.biodiversityGotIt());
    });
    header->addWidget(info);
    content()->addLayout(header);
    m_subtitle = typeLabel(QString(), TypeRole::bodySmall, c.outline, this);
    m_subtitle->hide();
    content()->addWidget(m_subtitle);
    m_body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(spacing::m);
    content()->addWidget(m_body);
    const auto again = [this] {
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    };
    m_ref.listen(biodiversityProvider, [again](const AsyncValue<BiodiversityCardData>&) { again(); });
    m_ref.listen(insightsScopeIsAllProvider, [again](const bool&) { again(); });
    m_ref.listen(activePropertiesProvider, [again](const AsyncValue<std::vector<Property>>&) { again(); });
    rebuild();
}

QString BiodiversityCard::text() const {
    QStringList texts;
    for (const QLabel* l : findChildren<QLabel*>())
        if (!l->text().isEmpty() && l->isVisibleTo(this))
            texts << l->text();
    return texts.join(u'\n');
}

QPushButton* BiodiversityCard::syncButton() const {
    return m_body->findChild<QPushButton*>(QStringLiteral("biodiversitySync"));
}

void BiodiversityCard::rebuild() {
    clearInsightsLayout(m_body);
    auto* layout = static_cast<QVBoxLayout*>(m_body->layout());
    if (!m_ref.hasContainer())
        return;
    const auto& t = bioTexts(this);
    const auto& c = activeColorScheme();

    // With every place in scope, say which one the score is of.
    m_subtitle->hide();
    if (m_ref.read(insightsScopeIsAllProvider)) {
        const auto placesValue = m_ref.readAsync(activePropertiesProvider);
        const auto places = placesValue.hasValue() ? placesValue.value() : std::vector<Property>{};
        const auto activeValue = m_ref.readAsync(activePropertyIdProvider);
        const std::optional<QString> active = activeValue.hasValue() ? activeValue.value() : std::nullopt;
        const Property* shown = places.empty() ? nullptr : &places.front();
        for (const auto& p : places)
            if (active && p.id == *active)
                shown = &p;
        if (shown) {
            m_subtitle->setText(t.biodiversityScopeSubtitle(propertyDisplayName(*shown, places)));
            m_subtitle->show();
        }
    }

    const auto value = m_ref.readAsync(biodiversityProvider);
    if (value.hasError() && !value.isLoading())
        return layout->addWidget(insightsFailureText(value.errorPtr(), m_body));
    if (!value.hasValue())
        return layout->addWidget(insightsThinProgress(m_body));
    const BiodiversityCardData& d = value.value();
    const auto syncButton = [&](bool outlined) {
        QPushButton* b = outlined ? outlinedButton(t.biodiversitySyncNow(), m_body, QStringLiteral("refresh"))
                                  : textButton(t.biodiversitySyncNow(), m_body, QStringLiteral("refresh"));
        b->setObjectName(QStringLiteral("biodiversitySync"));
        b->setEnabled(!m_syncing);
        connect(b, &QPushButton::clicked, this, [this] { sync(); });
        return b;
    };
    if (!d.hasUsername) {
        layout->addWidget(insightsMutedText(t.biodiversityNoUsername(), m_body));
        return;
    }
    if (!d.score) {
        layout->addWidget(insightsMutedText(
            d.lastError ? t.biodiversityLastSyncFailed(*d.lastError) : t.biodiversityFirstSync(), m_body));
        layout->addWidget(syncButton(true), 0, startAlignment());
        return;
    }
    const BiodiversityScore& s = *d.score;
    auto* stats = new QWidget(m_body);
    auto* flow = new FlowLayout(stats, spacing::xl, spacing::s);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(bioStat(t.biodiversityRawSpecies(), QString::number(s.speciesCount), {}, stats));
    flow->addWidget(bioStat(t.biodiversityNative(), QString::number(s.nativeCount), {}, stats));
    flow->addWidget(bioStat(t.biodiversityTrophicLevels(),
                            t.biodiversityTrophicValue(static_cast<int>(s.bucketsPresent.size())), {},
                            stats));
    auto* invasives = bioStat(t.biodiversityInvasives(), QString::number(s.invasiveCount),
                              s.invasiveCount >= 1 ? c.error : QColor(), stats);
    invasives->setObjectName(QStringLiteral("biodiversityInvasives"));
    flow->addWidget(invasives);
    layout->addWidget(stats);

    auto* scoreRow = new QHBoxLayout();
    scoreRow->setSpacing(spacing::l);
    auto* scoreColumn = new QVBoxLayout();
    auto* score = typeLabel(QString::number(s.score), TypeRole::displaySmall, c.onSurface, m_body, true);
    score->setObjectName(QStringLiteral("biodiversityScore"));
    QFont sf = score->font();
    sf.setWeight(QFont::DemiBold);
    score->setFont(sf);
    scoreColumn->addWidget(score);
    scoreColumn->addWidget(
        typeLabel(t.biodiversityYardScore(), TypeRole::bodySmall, c.outline, m_body, true));
    scoreRow->addLayout(scoreColumn);
    auto* bandColumn = new QVBoxLayout();
    bandColumn->setSpacing(4);
    auto* band = typeLabel(biodiversityBand(t, s.score), TypeRole::bodyMedium, c.primary, m_body);
    band->setObjectName(QStringLiteral("biodiversityBand"));
    bandColumn->addWidget(band);
    bandColumn->addWidget(new BiodiversityScoreBar(s.score / 100.0, m_body));
    auto* ends = new QHBoxLayout();
    ends->addWidget(typeLabel(t.biodiversityScaleLow(), TypeRole::labelSmall, c.outline, m_body, true));
    ends->addStretch(1);
    ends->addWidget(typeLabel(t.biodiversityScaleHigh(), TypeRole::labelSmall, c.outline, m_body, true));
    bandColumn->addLayout(ends);
    scoreRow->addLayout(bandColumn, 1);
    layout->addLayout(scoreRow);

    // The sync status line.
    const bool failed = d.lastError && !d.lastError->trimmed().isEmpty();
    auto* statusRow = new QHBoxLayout();
    statusRow->setSpacing(spacing::s);
    const QString icon = failed                    ? QStringLiteral("error")
                         : !d.lastSyncedAt         ? QStringLiteral("cloud_off")
                         : d.observationCount >= 1 ? QStringLiteral("cloud_done")
                                                   : QStringLiteral("search_off");
    const QColor statusColor = failed ? c.error : c.outline;
    statusRow->addWidget(Icons::label(icon, 14, statusColor, m_body), 0, Qt::AlignTop);
    auto* status = typeLabel(biodiversitySyncLine(t, d), TypeRole::bodySmall, statusColor, m_body);
    status->setObjectName(QStringLiteral("biodiversitySyncLine"));
    if (failed) {
        QFont f = status->font();
        f.setItalic(true);
        status->setFont(f);
    }
    statusRow->addWidget(status, 1);
    layout->addLayout(statusRow);

    auto* actions = new QHBoxLayout();
    actions->addWidget(syncButton(false));
    actions->addStretch(1);
    auto* details =
        textButton(t.biodiversityDetails(), m_body,
                   isRightToLeft() ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"));
    details->setObjectName(QStringLiteral("biodiversityDetails"));
    connect(details, &QPushButton::clicked, this,
            [this] { HomeTabPages::pushFrom(this, new BiodiversityDetailScreen(m_ref.containerOrNull())); });
    actions->addWidget(details);
    layout->addLayout(actions);
    if (HomeTabPages::hasPage(ShellPage::suggestNatives)) {
        auto* natives = outlinedButton(t.biodiversityFindNatives(), m_body, QStringLiteral("local_florist"));
        natives->setObjectName(QStringLiteral("biodiversityFindNatives"));
        connect(natives, &QPushButton::clicked, this, [this] {
            if (Page* page = HomeTabPages::createPage(ShellPage::suggestNatives))
                HomeTabPages::pushFrom(this, page);
        });
        layout->addWidget(natives);
    }
}

QFuture<QString> BiodiversityCard::sync() {
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QFuture<QString> result = promise->future();
    if (!m_ref.hasContainer() || m_syncing) {
        promise->addResult(QString());
        promise->finish();
        return result;
    }
    const auto& t = bioTexts(this);
    SnackBar syncing;
    syncing.text = t.biodiversitySyncing();
    syncing.durationMs = 3000;
    showSnackBarNow(SnackBarMessenger::root(), syncing);
    m_syncing = true;
    if (QPushButton* b = syncButton())
        b->setEnabled(false);
    const auto insights = m_ref.read(faceProvider<InsightsApi>());
    QPointer<BiodiversityCard> self(this);
    const auto finish = [self, promise](const QString& text) {
        if (self) {
            self->m_syncing = false;
            self->m_ref.invalidate(biodiversityProvider);
            showSnackBarNow(SnackBarMessenger::root(), text);
        }
        promise->addResult(text);
        promise->finish();
    };
    whenAnswered(
        this, insights->syncInaturalist(),
        [this, finish](const InatSyncOutcome& outcome) {
            const auto& texts = bioTexts(this);
            if (outcome.succeeded)
                finish(texts.biodiversitySyncComplete());
            else if (outcome.error)
                finish(texts.biodiversitySyncFailedWhy(*outcome.error));
            else
                finish(texts.biodiversitySyncFailedCard());
        },
        [this, finish](const Failure& failure) {
            finish(bioTexts(this).biodiversitySyncFailedWhy(failure.message));
        });
    return result;
}

} // namespace vd
