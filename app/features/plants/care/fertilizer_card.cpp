#include "features/plants/care/fertilizer_card.h"
#include "l10n/app_localizations.h"

#include "data/helpers/friendly_error.h"
#include "data/services/soil/public/soil_api.h"
#include "data/services/soil/public/soil_test_interpreter.h"
#include "features/plants/care/applied_this_season_panel.h"
#include "features/plants/care/care_providers.h"
#include "features/plants/care/care_style.h"
#include "features/plants/care/expansion_tile.h"
#include "features/plants/care/feeding_timeline_panel.h"
#include "features/plants/care/fertigation_panel.h"
#include "features/plants/care/fertilizer_rec_body.h"
#include "shared/providers/app_providers.h"
#include "shared/theme.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vd {

namespace {

QWidget* taggedTestsPanel(const std::vector<SoilTest>& tests, QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    QVBoxLayout* column = nullptr;
    auto* box = careBox(parent, column, s.secondaryContainer, {}, QStringLiteral("taggedTestsPanel"));
    column->addWidget(
        careCaption(FertilizerCard::taggedTestsHeading(tests.size()), box, s.onSecondaryContainer));
    for (const auto& test : tests) {
        column->addWidget(careText(test.sampleLabel, TypeRole::labelLarge, box, s.onSecondaryContainer));
        const auto reading = SoilTestInterpreter::interpret(test);
        if (reading.flags.isEmpty())
            column->addWidget(
                careText(t.plantsCareNoUrgentFlagsSee(), TypeRole::bodySmall, box, s.onSecondaryContainer));
        for (const auto& flag : reading.flags)
            column->addWidget(
                careText(QStringLiteral("• ") + flag, TypeRole::bodySmall, box, s.onSecondaryContainer));
    }
    return box;
}

} // namespace

QString FertilizerCard::taggedTestsHeading(std::size_t count) {
    const auto& t = AppLocalizations::ofOrTemplate();
    return count == 1 ? t.plantsCareBasedSoilTest() : t.plantsCareBasedSoilTests();
}

FertilizerCard::FertilizerCard(QString plantingId, ProviderContainer* container, QWidget* parent)
    : QFrame(parent)
    , m_plantingId(std::move(plantingId))
    , m_ref(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("fertilizerCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_tile = new ExpansionTile(QStringLiteral("eco"), t.plantsCareFertilizerGuidance(),
                               t.plantsCareClickExpand(), this);
    outer->addWidget(m_tile);
    auto* content = m_tile->content();
    QWidget* body = m_tile->body();
    content->addWidget(new AppliedThisSeasonPanel(m_plantingId, m_ref.containerOrNull(), body));
    content->addWidget(new FertigationPanel(m_plantingId, m_ref.containerOrNull(), body));
    m_testsHost = new QVBoxLayout;
    m_testsHost->setContentsMargins(0, 0, 0, 0);
    content->addLayout(m_testsHost);
    content->addWidget(new FeedingTimelinePanel(m_plantingId, m_ref.containerOrNull(), body));
    m_recLoading = new QProgressBar(body);
    m_recLoading->setObjectName(QStringLiteral("recLoading"));
    m_recLoading->setRange(0, 0);
    m_recLoading->setMaximumHeight(4);
    m_recLoading->setTextVisible(false);
    content->addWidget(m_recLoading);
    m_recMessage = careText({}, TypeRole::bodyMedium, body, {}, false, QStringLiteral("recMessage"));
    content->addWidget(m_recMessage);
    m_recHost = new QVBoxLayout;
    m_recHost->setContentsMargins(0, 0, 0, 0);
    content->addLayout(m_recHost);
    if (!m_ref.hasContainer())
        return;
    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
        const Units units = profile.hasValue() && profile.value() ? profile.value()->units : Units::imperial;
        if (units == m_units)
            return;
        m_units = units;
        showRecommendation();
    });
    m_ref.listen(taggedSoilTestsProvider(m_plantingId),
                 [this](const AsyncValue<std::vector<SoilTest>>& tests) { showTaggedTests(tests); });
    m_ref.listen(fertilizerRecProvider(m_plantingId),
                 [this](const AsyncValue<std::optional<FertilizerRecommendation>>& rec) {
                     m_rec = rec;
                     showRecommendation();
                 });
}

void FertilizerCard::showTaggedTests(const AsyncValue<std::vector<SoilTest>>& tests) {
    while (QLayoutItem* item = m_testsHost->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (tests.isLoading() || tests.hasError() || !tests.hasValue() || tests.value().empty())
        return;
    m_testsHost->addWidget(taggedTestsPanel(tests.value(), m_tile->body()));
}

void FertilizerCard::showRecommendation() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
        m_body = nullptr;
    }
    m_recLoading->setVisible(m_rec.isLoading());
    m_recMessage->hide();
    if (m_rec.isLoading())
        return;
    if (m_rec.hasError()) {
        m_recMessage->setText(friendlyError(m_rec.errorPtr()));
        m_recMessage->show();
        return;
    }
    if (!m_rec.hasValue() || !m_rec.value()) {
        m_recMessage->setText(t.plantsCareNoGuidanceAvailableCrop());
        m_recMessage->show();
        return;
    }
    m_body = new FertilizerRecBody(*m_rec.value(), m_units, m_tile->body());
    m_recHost->addWidget(m_body);
}

} // namespace vd
