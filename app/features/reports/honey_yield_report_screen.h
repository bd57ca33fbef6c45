#pragma once

#include "data/services/apiary/public/honey_yield_report_data.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace vd {

class AfterFirstPaint;
class HoneyBarList;
class ReportPdfAction;
class ReportSectionCard;
class ReportStateView;
class ReportYearStepper;
class SegmentedButton;

enum class HoneyHarvestSort { dateDesc, amountDesc };

// The year's harvest rows in the log's order: newest first as the report holds them, or the
// heaviest first, compared in pounds whatever unit each was logged in.
std::vector<HarvestRow> honeyHarvestRowsInOrder(const std::vector<HarvestRow>& rows, HoneyHarvestSort sort);

// "Honey Yield & Quality": one year of honey in the insights scope, stepped by year: the total
// against the year before and the lifetime, the yield by hive, Brix and moisture over all years,
// colour grades, floral sources and the harvest log. It follows the harvests while open; the app bar's PDF
// action shares the year.
class HoneyYieldReportScreen : public Page {
    Q_OBJECT
public:
    explicit HoneyYieldReportScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~HoneyYieldReportScreen() override;

    int shownYear() const { return m_year; }
    void setShownYear(int year);
    void setSort(HoneyHarvestSort sort);

    // What is shown (tests).
    QString state() const;
    ReportSectionCard* section(const QString& title) const;
    QStringList sectionTitles() const;
    QStringList texts(const QString& sectionTitle) const;
    ReportYearStepper* yearStepper() const { return m_stepper; }
    ReportPdfAction* pdfAction() const { return m_pdf; }
    // The harvest log's rows built so far; the rest come as the page scrolls to the log's end.
    int logRowsBuilt() const;

    // The log stands at the page's foot: its first rows are built only to give it a length.
    static constexpr int kFirstLogRows = 10;
    static constexpr int kLogWindowRows = 40;

    // "0" below 0.1, else one decimal.
    static QString totalText(double amount);
    // "+0% vs 2024 (12.0 lb)", "−13% vs 2024 (…)"; none without a prior year of weight.
    static std::optional<QString> versusText(const HoneyYieldReportData& report);

private:
    void listenToYear();
    void listenWhole();
    void showFirstPage(const AsyncValue<std::shared_ptr<const HoneyYieldReportData>>& value);
    void show(const AsyncValue<std::shared_ptr<const HoneyYieldReportData>>& value);
    void rebuild();
    QVBoxLayout* startBody();
    // Whether the sections built so far fill the view, so the rest can wait for its first paint.
    bool topFillsPage(QVBoxLayout* body) const;
    void addRest(QVBoxLayout* body);
    void addTotal(QVBoxLayout* body);
    void addPerHive(QVBoxLayout* body);
    void finishPerHive();
    void addTrends(QVBoxLayout* body);
    void addColors(QVBoxLayout* body);
    void addFloral(QVBoxLayout* body);
    void addVarietalMix(QVBoxLayout* body);
    void addLog(QVBoxLayout* body);
    bool buildLogRows(int count);
    void addLogRow(ReportSectionCard* card, const HarvestRow& row);
    // The row opens the harvest form on its harvest.
    void makeHarvestOpener(QPushButton* button, QHBoxLayout* line, const HarvestRow& row);

    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_sub;
    std::unique_ptr<ProviderSubscription> m_firstSub;
    // The figures of a first page shown while the whole answer is read, until it comes.
    std::shared_ptr<const HoneyYieldReportData> m_first;
    bool m_wholeAsked = false;
    int m_year;
    HoneyHarvestSort m_sort = HoneyHarvestSort::dateDesc;
    // As the stream hands it on, shared with the PDF writer: a year of two thousand harvests.
    std::shared_ptr<const HoneyYieldReportData> m_report;
    ReportStateView* m_states = nullptr;
    ReportPdfAction* m_pdf = nullptr;
    ReportYearStepper* m_stepper = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QPointer<ReportSectionCard> m_logCard;
    // The yield by hive, whose first page builds only the rows the view shows.
    QPointer<HoneyBarList> m_bars;
    std::vector<const HarvestRow*> m_logRows; // into m_report, in the chosen order
    std::size_t m_logBuilt = 0;
    // The sections below a first page filled by the yield by hive.
    AfterFirstPaint* m_later = nullptr;
};

} // namespace vd
