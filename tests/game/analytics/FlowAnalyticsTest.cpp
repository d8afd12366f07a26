// What the episode flow, the taps-finished path, the hint offer and the toys report to the
// analytics client, with the numbering each of them uses.
#include <map>
#include <set>

#include "game/support/CoreFixture.h"
#include "runtime/Http.h"
#include "screens/ClickText.h"
#include "screens/GenericPopup.h"
#include "support/LoopbackServer.h"

namespace core_test {
namespace {

using Form = std::map<std::string, std::string>;

Form parse(const std::string& body) {
    auto decode = [](const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') out += ' ';
            else if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else out += s[i];
        }
        return out;
    };
    Form f;
    size_t pos = 0;
    while (pos <= body.size()) {
        size_t amp = body.find('&', pos);
        std::string pair = body.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        size_t eq = pair.find('=');
        if (eq != std::string::npos) f[decode(pair.substr(0, eq))] = decode(pair.substr(eq + 1));
        if (amp == std::string::npos) break;
        pos = amp + 1;
    }
    return f;
}

class FlowAnalyticsTest : public CoreTest {
protected:
    testsupport::LoopbackServer server;
    void SetUp() override {
        CoreTest::SetUp();
        runtime->settings().set("analytics_base_url", server.baseUrl());
        startApp();
        useEpisodes({1, 3, 2}, true, 12);
        runtime->random().script(std::vector<double>(40, 0.999));  // keep the listed order
    }
    // The events of that name once `count` of them have reached the server (or 3 s went by).
    std::vector<Form> events(const std::string& name, size_t count = 1) {
        std::vector<Form> out;
        for (int round = 0; round < 300; ++round) {
            out.clear();
            for (auto& r : server.requests()) {
                Form f = parse(r.body);
                if (f["event_name"] == name) out.push_back(f);
            }
            if (out.size() >= count) break;
            server.waitForRequests(server.requestCount() + 1, 10);
        }
        runtime->scheduler().settle();
        return out;
    }
    static std::vector<std::string> params(const Form& f, std::initializer_list<int> which) {
        std::vector<std::string> v;
        for (int i : which) v.push_back(f.at("param" + std::to_string(i)));
        return v;
    }
};

TEST_F(FlowAnalyticsTest, EpisodeLevelAndFindEventsCarryOneBasedNumbers) {
    game().startFromEpisode(1);
    advance(20);
    auto start = events("Episode_start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(params(start[0], {1, 4}), (std::vector<std::string>{"2", "12"}));
    auto levels = events("Level_Start");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(params(levels[0], {1, 2, 4}), (std::vector<std::string>{"2", "1", "12"}));

    tapCat();
    auto done = events("Level_Complete");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(params(done[0], {1, 2, 4, 13, 15}), (std::vector<std::string>{"2", "1", "12", "true", "1"}));

    advance(1600);
    for (int i = 0; i < 2; ++i) {
        advance(20);
        tapCat();
        advance(1600);
    }
    auto complete = events("Episode_Complete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(params(complete[0], {1, 4}), (std::vector<std::string>{"2", "9"}));
    // Requests run in parallel and may arrive out of order; the episode's end sends the last
    // level's start once more.
    std::set<std::string> started;
    for (const auto& f : events("Level_Start", 4)) started.insert(f.at("param1") + "/" + f.at("param2"));
    EXPECT_EQ(started, (std::set<std::string>{"2/1", "2/2", "2/3"}));
}

TEST_F(FlowAnalyticsTest, LostLevelHintsAndToysUseTheIndexAsTheySay) {
    game().startFromEpisode(2);
    advance(20);
    // The hint offer: the episode index and the level's position + 1.
    tapOn(game().textField->hint_btn);
    tapPath("hint_available_popup/yes_btn");
    auto hints = events("Hints");
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(params(hints[0], {1, 2, 3, 5, 14, 15}), (std::vector<std::string>{"Spend", "2", "2", "Hints", "1", "0"}));

    game().toyFound();
    auto toy = events("Toy_Found");
    ASSERT_EQ(toy.size(), 1u);
    EXPECT_EQ(params(toy[0], {1, 2, 3}), (std::vector<std::string>{"2", "1", "toy_dice"}));

    // Taps out away from the cat: the level-lost event with the episode index.
    GenericPopup::hide();
    game().gameBegin();
    advance(20);
    game().clickCount = 1;
    miss();
    auto lost = events("Level_Complete");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(params(lost[0], {1, 2, 4, 13, 15}), (std::vector<std::string>{"2", "1", "0", "false", "0"}));
}

}  // namespace
}  // namespace core_test
