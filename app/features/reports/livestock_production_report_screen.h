#pragma once

#include "data/services/reports/public/livestock_production.h"
#include "data/services/reports/public/reports_api.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace vd {

class AfterFirstPaint;
class ReportSectionCard;
class ReportStateView;
class ReportYearStepper;
class SegmentedButton;

// One calendar year of the insights scope's livestock records, read again when the year or the
// scope changes (not on every write): the read's two answers, then the whole of them.
extern const Family<Provider<ReportsApi::LivestockReportAnswers>, int> livestockReportAnswersProvider;
extern const Family<FutureProvider<std::shared_ptr<const LivestockProductionData>>, int>
    livestockProductionReportProvider;

// Weight, milk, fiber, body condition, the reproductive timeline and the health counts of a year,
// narrowed to a kind and an animal by chips.
class LivestockProductionReportScreen : public Page {
    Q_OBJECT
public:
    explicit LivestockProductionReportScreen(ProviderContainer* container = nullptr,
                                             QWidget* parent = nullptr);
    ~LivestockProductionReportScreen() override;

    int shownYear() const { return m_year; }
    void setShownYear(int year);
    void chooseKind(std::optional<LivestockKind> kind);
    void chooseAnimal(std::optional<QString> animalId);
    std::optional<LivestockKind> chosenKind() const { return m_kind; }
    std::optional<QString> chosenAnimal() const { return m_animal; }

    // What is shown (tests); the rows that wait for the first paint are built first.
    QString state() const;
    QStringList sectionTitles() const;
    ReportSectionCard* section(const QString& title) const;
    QStringList texts(const QString& sectionTitle) const;
    // The chip rows' labels; empty when a row is not shown.
    QStringList kindChips() const;
    QStringList animalChips() const;
    QString emptyText() const;
    ReportYearStepper* yearStepper() const { return m_stepper; }

private:
    using Herd = std::shared_ptr<const std::vector<LivestockData>>;
    void listen();
    void showHerd(const AsyncValue<Herd>& value);
    void show(const AsyncValue<std::shared_ptr<const LivestockProductionData>>& value);
    void rebuild();
    // The width inside the column's margins at the widest the column can be.
    int widestColumn() const;
    // A new body for the page; its column.
    QVBoxLayout* startBody();
    // The chip rows of `animals` atop the column; the height of the first page they take. `keep`
    // holds what `animals` is part of for the rows made after the first paint.
    int addChipRows(QVBoxLayout* column, const std::vector<LivestockData>& animals,
                    std::shared_ptr<const void> keep);

    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_herdSub;
    std::unique_ptr<ProviderSubscription> m_sub;
    std::unique_ptr<ProviderSubscription> m_scopeSub;
    int m_year;
    std::optional<LivestockKind> m_kind;
    std::optional<QString> m_animal;
    std::shared_ptr<const LivestockProductionData> m_data;
    // The answer or the wait given while the page was still being put together.
    std::optional<AsyncValue<std::shared_ptr<const LivestockProductionData>>> m_early;
    ReportStateView* m_states = nullptr;
    ReportYearStepper* m_stepper = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    SegmentedButton* m_kindRow = nullptr;
    SegmentedButton* m_animalRow = nullptr;
    // The herd whose chip rows the body holds, made while the rest of the year was read; none once
    // the whole year is shown.
    Herd m_chipsHerd;
    int m_chipsTaken = 0;
    // The animal chips past the first page's row, then the list rows and the health tiles that
    // cannot be on the first page, in order: built once it is painted.
    AfterFirstPaint* m_later = nullptr;
};

} // namespace vd
