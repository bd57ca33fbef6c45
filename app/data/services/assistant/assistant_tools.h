#pragma once

// The local tools the assistant's model may call instead of guessing about the user's records:
// ten read-only look-ups over every place's plantings, reminders, birds, hives and livestock and
// over the app's own catalogues. Each answers one compact JSON text the model reads next.
//
//   AssistantTools tools(db);
//   LlmChatOptions options{.tools = AssistantTools::definitions(),
//                          .toolExecutor = [&](auto& name, auto& args, auto& cancel) {
//                              return tools.execute(name, args, cancel); }};
//
// Nothing here writes or calls out. Values reach SQL bound; texts are matched in C++ after Unicode
// case folding, so "%" and "_" are plain characters. Long reads go in batches and stop once
// `cancel` is set. Database failures are thrown (the chat service turns them into error texts).

#include "data/services/assistant/public/llm_tool.h"

#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
class HttpCancelToken;
struct RecResult;

class AssistantTools {
public:
    // Runs one of the recommenders with a limit; the tools use the app's own unless a test gives one.
    using Recommender =
        std::function<std::vector<RecResult>(GardenDatabase&, const QString& kind, int limit)>;

    explicit AssistantTools(GardenDatabase& db);

    // The ten tools, in the order every request offers them.
    static const std::vector<LlmTool>& definitions();

    // The tool's answer; "error: unknown tool '<name>'" for any other name.
    QString execute(const QString& name, const nlohmann::ordered_json& arguments,
                    const HttpCancelToken& cancel);

    // Replaces the plant recommender (tests).
    void setPlantRecommender(Recommender recommender) { m_plantRecommender = std::move(recommender); }

    // The first 200 characters and "…"; shorter texts as they are, none as the empty text.
    static QString clampNote(const std::optional<QString>& text);

private:
    using Json = nlohmann::ordered_json;

    Json searchPlantings(const QString& query, const HttpCancelToken& cancel);
    Json listPlantingsSummary();
    Json getCropInfo(const QString& name, const HttpCancelToken& cancel);
    Json searchReminders(const QString& query, bool upcomingOnly, const HttpCancelToken& cancel);
    Json listFlockSummary();
    Json listHiveSummary();
    Json listLivestockSummary();
    Json searchBreedCatalog(const QString& query, const QString& kind, const HttpCancelToken& cancel);
    QString getRecommendations(const QString& domain, const std::optional<QString>& kind);
    Json getRecommendationsInner(const QString& domain, const std::optional<QString>& kind);
    Json getHarvestUses(const QString& name);

    GardenDatabase& m_db;
    Recommender m_plantRecommender;
};

} // namespace vd
