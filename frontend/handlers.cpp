// The handlers shared by the desktop and the page.

#include "frontend/handlers.h"

#include "frontend/description.h"
#include "frontend/error_text.h"
#include "frontend/texts.h"
#include "game/builtin.h"
#include "game/collection.h"
#include "game/error.h"
#include "game/integer.h"
#include "view/draw_board.h"

#include <utility>
#include <vector>

namespace frontend {

const std::array<MenuEntry, 5>& Handlers::menu() {
    static const std::array<MenuEntry, 5> entries = {{
        {"l1", "u", Key::Up, "", false, &Handlers::l1Click},
        {"r1", "r", Key::Right, "", false, &Handlers::r1Click},
        {"d1", "d", Key::Down, "", false, &Handlers::d1Click},
        {"l2", "l", Key::Left, "Links", true, &Handlers::l2Click},
        {"x1", "x", Key::Enter, "Enter", true, &Handlers::Button2click},
    }};
    return entries;
}

std::span<const KeyBinding> Handlers::keys() {
    static const std::vector<KeyBinding> bindings = [] {
        std::vector<KeyBinding> all;
        // With Shift, Ctrl or Alt held, PM1's keys go on to the focused control.
        for (const MenuEntry& e : menu())
            all.push_back({e.key, kBare, e.handler});
        all.push_back({Key::S, kAlt, &Handlers::Edit1Shortcut});
        // The number field's hint names this key; the help text's lines stay as they are.
        all.push_back({Key::B, kAlt, &Handlers::sayBoard});
        return all;
    }();
    return bindings;
}

const KeyBinding* Handlers::bindingFor(Key key, unsigned held) {
    for (const KeyBinding& b : keys())
        if (b.key == key && b.held == held)
            return &b;
    return nullptr;
}

void Handlers::FormCreate() {
    const auto lines = game::builtInPuzzleLines();
    state_.puzzleLines.assign(lines.begin(), lines.end());
    Button2click();
}

void Handlers::FormDestroy() {
    haltTimer();
    std::vector<std::string>().swap(state_.puzzleLines);
}

void Handlers::Button2click() {
    try {
        int32_t number;
        const std::string typed = controls_.numberText();
        try {
            number = game::toInteger(typed);
        } catch (const game::GameError&) {
            // The message names a readable copy of whatever was typed.
            game::throwNotAnInteger(shownCopy(typed));
        }
        // Nothing changes before the number has converted, so a typo leaves the puzzle in
        // play alone, two balls and all.
        state_.gameNumber = number < 1 ? 1 : number;
        const int32_t count = game::puzzleCount(state_);
        controls_.setCountCaption(std::to_string(count) + " Spiele");
        if (state_.gameNumber > count)
            state_.gameNumber = 1;
        controls_.setDemoShown(game::loadPuzzleAnew(state_, state_.gameNumber));
        puzzleOnBoard_ = state_.gameNumber;
        state_.moveCount = 0;
        pb1Paint();
        controls_.announce(startAnnouncement(state_, puzzleOnBoard_));
    } catch (const game::GameError& e) {
        controls_.showError(errorText(e.message()));
    } catch (const std::exception& e) {
        controls_.showError(errorText(e.what()));
    }
}

void Handlers::showBoard() {
    tiltShown_ = tilting_.has_value();
    controls_.setNumberText(std::to_string(state_.gameNumber));
    controls_.showPicture(view::drawBoard(state_, controls_.boardWidth(), controls_.boardHeight()));
    controls_.setMoveCaption(std::string(kMoveCaption) + std::to_string(state_.moveCount));
    controls_.describeBoard(boardDescription(state_, puzzleOnBoard_));
}

void Handlers::pb1Paint() {
    showBoard();
    if (game::isSolved(state_))
        announceSolved();
}

void Handlers::runTimer() {
    tickDue_ = false; // a tick that fell due belonged to the replay switched over here
    controls_.runTimer(kDemoInterval);
}

void Handlers::haltTimer() {
    tickDue_ = false;
    controls_.haltTimer();
}

void Handlers::timerRang() {
    tickDue_ = controls_.timerRuns();
}

void Handlers::runDueTick() {
    if (std::exchange(tickDue_, false) && controls_.timerRuns())
        Timer2Timer();
}

void Handlers::stopDemonstration() {
    haltTimer();
    controls_.setDemoCaption(std::string(kDemoCaption));
}

void Handlers::announceSolved() {
    const bool replaying = controls_.timerRuns();
    stopDemonstration();
    // The solving tilt is heard before the box that it brings, and with it the end of a
    // replay, whose button now reads "Demonstration" again.
    if (tilting_) {
        const game::Direction d = *std::exchange(tilting_, std::nullopt);
        std::string text = tiltAnnouncement(state_, d, true);
        if (replaying)
            text += " " + std::string(kDemoCaption) + ".";
        controls_.announce(text);
    }
    controls_.showMessage(std::string(kSolvedMessage));
    ++state_.gameNumber;
    controls_.setNumberText(std::to_string(state_.gameNumber));
}

void Handlers::tiltBoard(game::Direction d) {
    tilting_ = d;
    tiltShown_ = false;
    game::tilt(state_, d, {[this] { pb1Paint(); }, [this] { controls_.pauseFor(15); }});
    // Unless the solved handling has announced it already.
    if (tilting_)
        controls_.announce(
            tiltAnnouncement(state_, *std::exchange(tilting_, std::nullopt), tiltShown_));
}

void Handlers::sayBoard() {
    controls_.announce(boardDescription(state_, puzzleOnBoard_));
}

void Handlers::l1Click() {
    tiltBoard(game::Direction::Up);
}
void Handlers::r1Click() {
    tiltBoard(game::Direction::Right);
}
void Handlers::d1Click() {
    tiltBoard(game::Direction::Down);
}
void Handlers::l2Click() {
    tiltBoard(game::Direction::Left);
}

void Handlers::d3Click() {
    if (state_.demoMoves.empty())
        return;
    state_.demoStep = 1;
    if (controls_.timerRuns()) {
        stopDemonstration();
        controls_.announce(std::string(kDemoCaption));
        return;
    }
    runTimer();
    game::ballsToStart(state_);
    state_.moveCount = 0;
    pb1Paint();
    controls_.pauseFor(10);
    controls_.setDemoCaption(std::string(kAbortCaption));
    // A screen reader speaks a changed caption only of the focused button, and some not
    // even then.
    controls_.announce(std::string(kAbortCaption));
}

void Handlers::Timer2Timer() {
    const std::string& moves = state_.demoMoves;
    // Only a tilt or a new puzzle during the replay can leave it without a next move;
    // it then ends as an abort does.
    if (state_.demoStep < 1 || static_cast<size_t>(state_.demoStep) > moves.size()) {
        stopDemonstration();
        controls_.announce(std::string(kDemoCaption));
        return;
    }
    const char letter = moves[static_cast<size_t>(state_.demoStep) - 1];
    // The same tilt the letter's arrow key makes, with its animation and refreshes.
    if (const auto d = game::directionOf(letter))
        tiltBoard(*d);
    ++state_.demoStep;
}

void Handlers::Edit1Shortcut() {
    controls_.selectNumber();
}

} // namespace frontend
