// Seams through which tests stand in for the player: message boxes, the help viewer, the random seed
// and the screen size.
#pragma once

#include "Dialogs.h"
#include "Types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vcl::seams {

struct MessageRecord {
    TBoxKind kind;
    String caption;
    String text;
    std::vector<String> buttons;
};

// Answers a box at once instead of showing it; returns the modal result (0: the default button's).
using MessageHook = std::function<int(const MessageRecord&)>;
void SetMessageHook(MessageHook hook);

struct HelpRecord {
    String file;
    int command;
    int data;
};
// Receives the help command instead of starting the viewer.
void SetHelpHook(std::function<void(const HelpRecord&)> hook);

// Randomize takes its seed from here instead of the clock.
void SetSeedSource(std::function<std::uint32_t()> source);

// Pretends the screen has this size; 0 x 0 uses the real screen again.
void SetScreenSize(int width, int height);

// Records every box while it lives and answers each at once, as its default button would; the hook it
// replaced comes back when it goes.
class MessageRecorder {
  public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    const std::vector<MessageRecord>& Records() const { return records_; }
    void Clear() { records_.clear(); }

  private:
    std::vector<MessageRecord> records_;
    MessageHook previous_;
};

// Records every help command while it lives.
class HelpRecorder {
  public:
    HelpRecorder();
    ~HelpRecorder();
    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;
    const std::vector<HelpRecord>& Records() const { return records_; }

  private:
    std::vector<HelpRecord> records_;
    std::function<void(const HelpRecord&)> previous_;
};

} // namespace vcl::seams
