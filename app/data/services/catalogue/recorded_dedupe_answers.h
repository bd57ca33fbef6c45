#pragma once

#include "data/services/catalogue/public/dedupe_presenter.h"

#include <optional>

namespace vd {

// For a dedupe run on the data thread, where no dialog may open: notes the variety it would ask
// about and answers every question with `answer` (none: as if dismissed). The question is then
// asked on the UI thread, and a second run replays the user's answer.
class RecordedDedupeAnswers : public DedupePresenter {
public:
    explicit RecordedDedupeAnswers(std::optional<bool> answer = std::nullopt)
        : m_answer(answer) {}
    bool mounted() const override { return true; }
    std::optional<bool> askCrop(const QString&, const Crop&) override { return m_answer; }
    std::optional<bool> askVariety(const QString&, const Variety& existing) override {
        m_askedVariety = existing;
        return m_answer;
    }
    const std::optional<Variety>& askedVariety() const { return m_askedVariety; }

private:
    std::optional<bool> m_answer;
    std::optional<Variety> m_askedVariety;
};

} // namespace vd
