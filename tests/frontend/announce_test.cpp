// When the handlers describe the board and announce a tilt, seen through controls that
// only record what they are told.

#include "frontend/description.h"
#include "frontend/handlers.h"
#include "tests/support/recorded_controls.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

class Announcing : public ::testing::Test {
  protected:
    void SetUp() override {
        handlers.FormCreate();
        controls.calls.clear();
    }
    // The texts of the recorded calls that begin with `prefix`, in their order.
    std::vector<std::string> calls(std::string_view prefix) const {
        std::vector<std::string> texts;
        for (const std::string& c : controls.calls)
            if (c.starts_with(prefix))
                texts.push_back(c.substr(prefix.size()));
        return texts;
    }
    std::vector<std::string> announced() const { return calls("announce: "); }
    std::vector<std::string> described() const { return calls("describe: "); }
    RecordedControls controls;
    frontend::Handlers handlers{controls};
};

TEST_F(Announcing, EachTiltIsAnnouncedOnceAfterItsLastPicture) {
    // Puzzle 1: right rolls the ball two cells, up then moves nothing.
    handlers.r1Click();
    handlers.l1Click();
    ASSERT_EQ(described().size(), 2u);
    EXPECT_EQ(controls.calls, (std::vector<std::string>{
                                  "picture",
                                  "describe: " + described()[0],
                                  "pause",
                                  "picture",
                                  "describe: " + described()[1],
                                  "pause",
                                  "announce: Rechts: Spalte 3, Zeile 1. Züge 1.",
                                  // The label still reads "Züge 1", and so does the description.
                                  "announce: Oben: keine Bewegung.",
                              }));
    EXPECT_NE(described()[0].find("Kugel in Spalte 2, Zeile 1, Ziel"), std::string::npos)
        << "the description follows every cell of the roll";
    // The tilt that moved nothing drew nothing, so the description keeps the count that
    // the move label shows.
    EXPECT_NE(described()[1].find("Kugel in Spalte 3, Zeile 1, Ziel"), std::string::npos);
    EXPECT_TRUE(described()[1].ends_with(" Züge 1. Nicht gelöst."));
}

TEST_F(Announcing, TwoBallsAreDescribedAndAnnouncedOncePerTilt) {
    controls.number = "15";
    handlers.Button2click();
    controls.calls.clear();
    handlers.d1Click();
    const game::GameState& s = handlers.state();
    EXPECT_EQ(controls.calls,
              (std::vector<std::string>{
                  "picture", "describe: " + frontend::boardDescription(s, 15), "pause",
                  "announce: " + frontend::tiltAnnouncement(s, game::Direction::Down, true)}));
}

TEST_F(Announcing, TheSolvingTiltIsAnnouncedBeforeTheSolvedMessage) {
    for (void (frontend::Handlers::*tilt)() :
         {&frontend::Handlers::r1Click, &frontend::Handlers::d1Click, &frontend::Handlers::r1Click,
          &frontend::Handlers::l1Click, &frontend::Handlers::l2Click, &frontend::Handlers::d1Click})
        (handlers.*tilt)();
    controls.calls.clear();
    handlers.r1Click();
    // The last cell of the roll: its picture and description, then within that refresh the
    // tilt's announcement and the message, then the roll's pause; nothing is said after.
    ASSERT_GE(controls.calls.size(), 5u);
    const std::vector<std::string> end(controls.calls.end() - 5, controls.calls.end());
    EXPECT_EQ(end, (std::vector<std::string>{"picture", "describe: " + described().back(),
                                             "announce: Rechts: Spalte 5, Zeile 5. Züge 7.",
                                             "message: Gratulation! Sie haben die Aufgabe gelöst",
                                             "pause"}));
    EXPECT_EQ(announced().size(), 1u);
    EXPECT_TRUE(described().back().ends_with(" Züge 7. Gelöst."));
    // The number field names the next puzzle, but the board still shows the solved one.
    EXPECT_EQ(controls.number, "2");
    handlers.showBoard();
    EXPECT_TRUE(described().back().starts_with("Aufgabe 1, ")) << described().back();
}

TEST_F(Announcing, AStartNamesThePuzzleAndItsBalls) {
    for (const auto& [typed, expected] : std::vector<std::pair<std::string, std::string>>{
             {"1", "Aufgabe 1, eine Kugel in Spalte 1, Zeile 1."},
             {"15", frontend::startAnnouncement(handlers.state(), 15)},
             {"abc", ""}}) {
        controls.number = typed;
        controls.calls.clear();
        handlers.Button2click();
        if (expected.empty()) {
            EXPECT_TRUE(announced().empty()) << "a failed start announces nothing";
            continue;
        }
        ASSERT_EQ(announced().size(), 1u) << typed;
        EXPECT_TRUE(announced()[0].starts_with("Aufgabe " + typed + ", ")) << announced()[0];
        EXPECT_EQ(announced()[0], frontend::startAnnouncement(handlers.state(), std::stoi(typed)));
    }
    EXPECT_NE(frontend::startAnnouncement(handlers.state(), 15).find("zwei Kugeln"),
              std::string::npos);
}

TEST_F(Announcing, ADemonstrationSaysItsStartItsAbortAndItsEnd) {
    handlers.d3Click();
    EXPECT_EQ(announced(), (std::vector<std::string>{"Abbruch"}));
    handlers.d3Click();
    EXPECT_EQ(announced(), (std::vector<std::string>{"Abbruch", "Demonstration"}));

    // Replayed to its end: one announcement per tilt, the last one with the replay's end.
    handlers.d3Click();
    controls.calls.clear();
    for (int tick = 0; tick < 7; ++tick)
        handlers.Timer2Timer();
    const std::vector<std::string> said = announced();
    ASSERT_EQ(said.size(), 7u);
    for (size_t i = 0; i < said.size(); ++i)
        EXPECT_TRUE(said[i].find(" Züge " + std::to_string(i + 1) + ".") != std::string::npos)
            << said[i];
    EXPECT_EQ(said.back(), "Rechts: Spalte 5, Zeile 5. Züge 7. Demonstration.");
    EXPECT_FALSE(controls.timer);
}

TEST_F(Announcing, TheBoardIsDescribedOnRequest) {
    handlers.r1Click();
    controls.calls.clear();
    handlers.sayBoard();
    EXPECT_EQ(controls.calls, (std::vector<std::string>{
                                  "announce: " + frontend::boardDescription(handlers.state(), 1)}));
    EXPECT_TRUE(announced()[0].ends_with(" Züge 1. Nicht gelöst."));
}

} // namespace
