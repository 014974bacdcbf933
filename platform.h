// The platform around the toolkit's start: the environment the game repairs before the
// toolkit reads it, and the one German line the player reads when it cannot start.

#pragma once

namespace platform {

// Lives across the construction of the QApplication. Until `succeeded` the toolkit's
// messages are held back; when the toolkit gives up, the player reads one German line and
// the game ends with status 1.
class ToolkitStart {
  public:
    ToolkitStart(int argc, char* argv[]);
    ~ToolkitStart();
    ToolkitStart(const ToolkitStart&) = delete;
    ToolkitStart& operator=(const ToolkitStart&) = delete;

    // The toolkit runs: the player's environment is restored and the held messages that
    // concern the player are passed on.
    void succeeded();

  private:
    bool running_ = false;
};

} // namespace platform
