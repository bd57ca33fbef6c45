#pragma once

#include "data/services/reports/public/reports_api.h"
#include "data/services/reports/public/season_in_review_data.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vd {

class AfterFirstPaint;
class ReportPdfAction;
class ReportStateView;
class ReportYearStepper;
class SeasonDomainCard;

// A year's one read as its two answers (ReportsApi::seasonReview): the first page, then the whole.
extern const Family<Provider<ReportsApi::SeasonReviewAnswers>, int> seasonReviewAnswersProvider;

// One calendar year of every location, read once per year shown: a year is fetched again when
// it is shown again after being left, not on every write.
extern const Family<FutureProvider<SeasonInReviewData>, int> seasonInReviewProvider;

// The year-end look back: a card per domain with records (garden, bees, flock, livestock), the
// weather, the journal and the year's counts. The app bar steps the year and shares the PDF. The
// domain cards open their reports.
class SeasonInReviewScreen : public Page {
    Q_OBJECT
public:
    // Without a year: the current one of the computer's calendar.
    explicit SeasonInReviewScreen(std::optional<int> year = std::nullopt,
                                  ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~SeasonInReviewScreen() override;

    int shownYear() const { return m_year; }
    void setShownYear(int year);

    // What is shown (tests): "loading", "error" or "content"; the cards by title in order.
    QString state() const;
    QString errorText() const;
    QList<SeasonDomainCard*> cards() const;
    SeasonDomainCard* card(const QString& title) const;
    // The texts a card shows, in order (pills as "value label").
    QStringList texts(const QString& title) const;
    ReportPdfAction* pdfAction() const { return m_pdf; }
    ReportYearStepper* yearStepper() const { return m_stepper; }

private:
    void listen();
    // The first page: shown once its cards fill the view, else kept for the whole answer to go on.
    void showFirstPage(const AsyncValue<SeasonInReviewData>& value);
    void show(const AsyncValue<SeasonInReviewData>& value);
    void showYear(const SeasonInReviewData& data);
    void startSections();
    // Adds the cards of `data` up to section `end` (in their order: garden, bees, flock, livestock,
    // weather, journal, the counts): built while the view is not yet filled, the rest after the
    // first paint. Whether the cards built fill the view.
    bool addSections(const std::shared_ptr<const SeasonInReviewData>& data, std::size_t end);

    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_firstSub;
    std::unique_ptr<ProviderSubscription> m_sub;
    int m_year;
    // The cards below the first page, built once it is painted (or when a test asks).
    AfterFirstPaint* m_later = nullptr;
    // The sections built or waiting, and the height of those built.
    std::size_t m_built = 0;
    int m_above = 0;
    bool m_deferring = false;
    // The first page's cards are in (shown, or waiting for the rest to fill the view); painted.
    bool m_firstBuilt = false;
    bool m_firstShown = false;
    bool m_firstPainted = false;
    bool m_wholeIn = false;
    QVBoxLayout* m_sectionsColumn = nullptr;
    ReportStateView* m_states = nullptr;
    ReportPdfAction* m_pdf = nullptr;
    ReportYearStepper* m_stepper = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_sections = nullptr;
};

} // namespace vd
