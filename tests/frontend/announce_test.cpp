// When the handlers describe the board and announce a tilt, seen through controls that
// only record what they are told.

#include "frontend/description.h"
#include "frontend/handlers.h"
#include "tests/support/recorded_controls.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class Announcing : public ::testing::Test {
  protected:
    void SetUp() override {
        handlers.FormCreate();
        controls.calls.clear();
    }
    std::vector<std::string> described() const {
        std::vector<std::string> texts;
        for (const std::string& c : controls.calls)
            if (c.starts_with("describe: "))
                texts.push_back(c.substr(10));
        return texts;
    }
    RecordedControls controls;
    frontend::Handlers handlers{controls};
};

TEST_F(Announcing, EachTiltIsAnnouncedOnceAfterItsLastPicture) {
    // Puzzle 1: right rolls the ball two cells, up then moves nothing.
    handlers.r1Click();
    handlers.l1Click();
    ASSERT_EQ(described().size(), 2u);
    EXPECT_EQ(controls.calls,
              (std::vector<std::string>{
                  "picture",
                  "describe: " + described()[0],
                  "pause",
                  "picture",
                  "describe: " + described()[1],
                  "pause",
                  "announce: Nach rechts gekippt: Kugel in Spalte 3, Zeile 1. Züge 1.",
                  "announce: Nach oben gekippt: Kugel in Spalte 3, Zeile 1. Züge 2.",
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
                  "announce: " + frontend::tiltAnnouncement(s, game::Direction::Down)}));
}

TEST_F(Announcing, TheSolvedMessageComesBeforeTheAnnouncementOfItsTilt) {
    for (void (frontend::Handlers::*tilt)() :
         {&frontend::Handlers::r1Click, &frontend::Handlers::d1Click, &frontend::Handlers::r1Click,
          &frontend::Handlers::l1Click, &frontend::Handlers::l2Click, &frontend::Handlers::d1Click})
        (handlers.*tilt)();
    controls.calls.clear();
    handlers.r1Click();
    // The last cell of the roll: its picture and description, the message within that
    // refresh, the roll's pause, and only then the tilt's announcement.
    ASSERT_GE(controls.calls.size(), 5u);
    const std::vector<std::string> end(controls.calls.end() - 5, controls.calls.end());
    EXPECT_EQ(end, (std::vector<std::string>{
                       "picture", "describe: " + described().back(),
                       "message: Gratulation! Sie haben die Aufgabe gelöst", "pause",
                       "announce: Nach rechts gekippt: Kugel in Spalte 5, Zeile 5. Züge 7."}));
    EXPECT_TRUE(described().back().ends_with(" Züge 7. Gelöst."));
    // The number field names the next puzzle, but the board still shows the solved one.
    EXPECT_EQ(controls.number, "2");
    handlers.showBoard();
    EXPECT_TRUE(described().back().starts_with("Aufgabe 1, ")) << described().back();
}

} // namespace
