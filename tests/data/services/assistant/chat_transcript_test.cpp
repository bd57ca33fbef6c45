/*
 * Takes a chat through its stored JSON and back, and pins down the JSON that describes a tool to a
 * model. Encoding is compared with the messages that went in, decoding is fed damaged documents
 * from a table, and the tool is compared as dumped text, so the order of members counts too.
 */
#include "data/services/assistant/chat_transcript.h"
#include "data/services/assistant/public/llm_tool.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;

TEST(ChatTranscriptTest, KeepsTheLastFortyMessagesAsRoleAndContent) {
    std::vector<ChatMessage> messages;
    // Message 0 is the one too many. Even numbers come from the user, so the stored list opens
    // with the assistant's "1" and ends with the user's "40".
    for (int i = 0; i < 41; ++i)
        messages.push_back({i % 2 ? ChatRole::assistant : ChatRole::user, QString::number(i)});
    const Json stored = encodeTranscript(messages);
    ASSERT_EQ(stored.size(), 40u);
    EXPECT_EQ(stored.front(), (Json{{"role", "assistant"}, {"content", "1"}}));
    EXPECT_EQ(stored.back(), (Json{{"role", "user"}, {"content", "40"}}));
    const auto back = decodeTranscript(stored);
    EXPECT_EQ(back, std::vector<ChatMessage>(messages.begin() + 1, messages.end()));
    EXPECT_EQ(encodeTranscript({}), Json::array());
}

TEST(ChatTranscriptTest, ReadsWhateverWasStoredWithoutFailing) {
    struct Case {
        const char* name;
        Json stored;
        std::vector<ChatMessage> messages;
    };
    // An unknown or absent role falls back to user. An entry without non-empty text content is
    // skipped and decoding goes on, as the "ok" after 1, "a" and [] shows.
    const std::vector<Case> cases{
        {"not an array", Json{{"role", "user"}, {"content", "x"}}, {}},
        {"null", nullptr, {}},
        {"a system role", Json::parse(R"([{"role":"system","content":"x"}])"), {{ChatRole::user, "x"}}},
        {"no role", Json::parse(R"([{"content":"x"}])"), {{ChatRole::user, "x"}}},
        {"empty, missing or non-text content",
         Json::parse(
             R"([{"role":"assistant","content":""},{"role":"assistant"},{"role":"user","content":5}])"),
         {}},
        {"entries that are not objects",
         Json::parse(R"([1,"a",[],{"role":"assistant","content":"ok"}])"),
         {{ChatRole::assistant, "ok"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeTranscript(c.stored), c.messages);
    }
}

TEST(LlmToolTest, DescribesItselfAsAFunction) {
    const LlmTool tool{
        QStringLiteral("get_crop_info"), QStringLiteral("Facts about one crop."),
        Json::parse(R"({"type":"object","properties":{"name":{"type":"string"}},"required":["name"]})")};
    EXPECT_EQ(
        tool.toJson().dump(),
        R"({"type":"function","function":{"name":"get_crop_info","description":"Facts about one crop.",)"
        R"("parameters":{"type":"object","properties":{"name":{"type":"string"}},"required":["name"]}}})");
    EXPECT_TRUE(tool.takesText("name"));
    EXPECT_FALSE(tool.takesText("other"));
    // With nothing set there is no property to look up, and the answer has to be false rather than
    // an exception.
    EXPECT_FALSE(LlmTool{}.takesText("name"));
}

} // namespace
} // namespace vd
