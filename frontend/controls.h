// What the handlers need of the window: its controls, its timer, its boxes and its pause.
// The desktop implements it with Qt widgets, the page with its elements; the handlers
// themselves know no toolkit.

#pragma once

#include "view/image.h"

#include <string>

namespace frontend {

// Texts are UTF-8.
class Controls {
  public:
    virtual ~Controls() = default;

    // Edit1, the number field.
    virtual std::string numberText() const = 0;
    virtual void setNumberText(const std::string& text) = 0;
    // L4, the puzzle-count label, and L7, the move label.
    virtual void setCountCaption(const std::string& text) = 0;
    virtual void setMoveCaption(const std::string& text) = 0;
    // pb1, the board area: its size, and the picture, which must be on the screen before
    // this returns (a roll pauses between its pictures and handles no events meanwhile).
    virtual int boardWidth() const = 0;
    virtual int boardHeight() const = 0;
    virtual void showPicture(view::Image picture) = 0;
    // What assistive technology reads for the board, brought up to date by every refresh.
    virtual void describeBoard(const std::string& description) = 0;
    // Says `text` to assistive technology at once, cutting short the announcement before
    // it (a demonstration tilts faster than a sentence is spoken): after each tilt, at a
    // puzzle's start, when a demonstration starts or ends, and on request.
    virtual void announce(const std::string& text) = 0;
    // d3, the demonstration button.
    virtual void setDemoShown(bool shown) = 0;
    virtual void setDemoCaption(const std::string& text) = 0;
    // Edit1 takes the focus with all its text selected.
    virtual void selectNumber() = 0;
    // Timer2: rings every `intervalMs`, never early, by calling Handlers::timerRang, and
    // then runs the input queued before the ring and Handlers::runDueTick. A ring missed
    // while the thread was held comes once; its on/off state is the handlers' to ask.
    virtual void runTimer(int intervalMs) = 0;
    virtual void haltTimer() = 0;
    virtual bool timerRuns() const = 0;
    // Modal boxes captioned with the program's title, returning once the player closed
    // them: the solved message without an icon, the error box with the error sign.
    virtual void showMessage(const std::string& text) = 0;
    virtual void showError(const std::string& text) = 0;
    // Blocks the thread, or what stands for it, for `ms` milliseconds.
    virtual void pauseFor(int ms) = 0;
};

} // namespace frontend
