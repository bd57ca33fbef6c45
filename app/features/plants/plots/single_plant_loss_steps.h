#pragma once

#include "features/plants/plots/plot_presenter.h"

namespace vd {

// Where the single-plant loss sheet stands: how many (only above one plant), what happened, why.
class SinglePlantLossSteps {
public:
    enum class Step { quantity, category, reason };

    SinglePlantLossSteps(std::int64_t count, std::optional<std::vector<ArchivedReason>> preset);

    Step step() const { return m_step; }
    std::int64_t count() const { return m_count; }
    std::int64_t partial() const { return m_partial; }
    bool partialMode() const { return m_partialMode; }
    const std::vector<ArchivedReason>& reasons() const { return m_reasons; }
    // "Cause of death" for the death list itself, else "Why archive this plant?".
    QString reasonTitle() const;
    bool hasBackOnCategory() const { return m_count > 1; }
    bool hasBackOnReason() const { return m_count > 1 || !m_preset; }

    void all();
    void startPartial() { m_partialMode = true; }
    void stepPartial(int delta);
    void confirmPartial();
    // "Plant died" / "Archive (removed / sold / gave away)".
    void showDeathCauses();
    void showArchiveReasons();
    void back();
    // The answer for a picked reason (harvested and make-room pick theirs straight away).
    LossAnswer pick(ArchivedReason reason) const;

private:
    void moveOn();

    std::int64_t m_count;
    std::optional<std::vector<ArchivedReason>> m_preset;
    Step m_step;
    std::optional<std::int64_t> m_chosen;
    bool m_partialMode = false;
    std::int64_t m_partial;
    std::vector<ArchivedReason> m_reasons;
};

} // namespace vd
