// Controls that only record what the handlers tell them: the tests' window without a
// toolkit, laid out as the real one.

#pragma once

#include "frontend/controls.h"
#include "frontend/layout.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class RecordedControls : public frontend::Controls {
  public:
    // In order: "picture", "pause", "describe: …", "announce: …", "message: …".
    std::vector<std::string> calls;
    std::string number = frontend::windowLayout()["Edit1"].text;
    std::string moves, description, error;
    view::Image picture; // the last one shown
    int messages = 0;
    bool timer = false;
    std::function<void(view::Image&)> onPicture; // sees every picture as it is shown

    std::string numberText() const override { return number; }
    void setNumberText(const std::string& text) override { number = text; }
    void setCountCaption(const std::string&) override {}
    void setMoveCaption(const std::string& text) override { moves = text; }
    int boardWidth() const override { return frontend::windowLayout()["pb1"].rect.width; }
    int boardHeight() const override { return frontend::windowLayout()["pb1"].rect.height; }
    void showPicture(view::Image p) override {
        picture = std::move(p);
        calls.push_back("picture");
        if (onPicture)
            onPicture(picture);
    }
    void describeBoard(const std::string& d) override {
        description = d;
        calls.push_back("describe: " + d);
    }
    void announce(const std::string& text) override { calls.push_back("announce: " + text); }
    void setDemoShown(bool) override {}
    void setDemoCaption(const std::string&) override {}
    void selectNumber() override {}
    void runTimer(int) override { timer = true; }
    void haltTimer() override { timer = false; }
    bool timerRuns() const override { return timer; }
    void showMessage(const std::string& text) override {
        ++messages;
        calls.push_back("message: " + text);
    }
    void showError(const std::string& text) override { error = text; }
    void pauseFor(int) override { calls.push_back("pause"); }
};
