// The Windows help viewer's window: the help file in a RichEdit control confined to the file's own topics,
// or the reason it cannot be shown.
#pragma once

#include "helpdoc.h"
#include "helprtf.h"
#include "winbridge.h"

#include <optional>
#include <string>
#include <vector>

namespace hc::help {

// The folders a bare help file name is looked up in, in order: the current directory (the game's folder)
// and the viewer's own folder, where the game is installed with its files.
std::vector<std::wstring> helpSearchFolders();

// A name with a folder part is a path from the current directory; a bare name is searched in the folders.
// Only regular files count. Returns the file's full path.
std::optional<std::wstring> locateHelpFile(const std::wstring& name, const std::vector<std::wstring>& folders);

struct HelpText {
    LoadStatus status = LoadStatus::NotFound;
    std::string text; // UTF-8, when status is Ok
};

// Reads a located file read-only: at most kMaxHelpBytes, UTF-8 text without NUL bytes.
HelpText loadHelpFile(const std::wstring& path);

class HelpWindow {
  public:
    // `face` is the family of every text of the window.
    explicit HelpWindow(std::wstring face);
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    // Looks the name up and shows the file at its contents topic; when that fails, the window shows a
    // message naming the file instead.
    LoadStatus open(const std::wstring& name, const std::vector<std::wstring>& folders);
    void showContents();
    // The answer to a further help command: in front, restored if minimised, at the contents.
    void bringToFront();
    // Follows a link of the document: only "#topic" links move, to bring their topic to the top.
    void follow(const std::string& href);
    // What the window takes of a key before the control with the focus does: Esc closes it.
    bool preTranslate(const MSG& msg);

    HWND handle() const { return window_; }
    HWND edit() const { return edit_; }
    std::wstring message() const;
    struct Range {
        LONG start = 0, end = 0;
        std::string href;
    };
    // The links as marked in the control, and where each anchor lies in its text.
    const std::vector<Range>& links() const { return links_; }
    std::optional<LONG> anchor(const std::string& name) const;

    // The message the command reader posts for each further help command.
    static constexpr UINT kCommandMessage = WM_APP + 1;

  private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    void layout();
    void centre();
    void showMessage(const std::string& text);
    void markLinks(const RtfDocument& doc);
    int scaled(int pixels) const;
    RtfOptions rtfOptions() const;

    std::wstring face_;
    HWND window_ = nullptr, edit_ = nullptr, icon_ = nullptr, text_ = nullptr, close_ = nullptr;
    HFONT font_ = nullptr;
    bool showingMessage_ = false;
    std::vector<Range> links_;
    std::vector<std::pair<std::string, LONG>> anchors_;
};

} // namespace hc::help
