// The help viewer's window: the help file in a text browser, or the reason it cannot be shown.
#pragma once

#include "helpfile.h"

#include <QByteArray>
#include <QWidget>

#include <functional>

class QLabel;
class QSocketNotifier;
class QStackedWidget;
class QTextBrowser;
class QTimer;

namespace hc::help {

class HelpWindow : public QWidget {
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Looks the name up in the folders and shows the file at its contents topic; when that fails,
    // the window shows a message naming the file instead.
    LoadStatus open(const QString& name, const QStringList& folders);

    // Brings the contents topic to the top of the view.
    void showContents();

    // Shows the window in front of the others, restored if it was minimised, at its contents topic: the
    // answer to a further help command for the same file.
    void bringToFront();

    QTextBrowser* browser() const { return browser_; }

    // The message shown in place of the help text; empty while the text is shown.
    QString message() const;

  private:
    void showMessage(const QString& text);

    QStackedWidget* pages_;
    QTextBrowser* browser_;
    QWidget* messagePage_;
    QLabel* messageText_;
};

// Reads the game's further help commands from a pipe, one "COMMAND DATA" line each (two decimal numbers);
// a batch of them brings the window to the front once, at its contents topic, as the game sends nothing but
// the contents command. Anything else is not the game's and is ignored, a line longer than kMaxCommandLine
// with it. After a read that fills the buffer the pipe rests for `pause`, so an input that never ends
// (/dev/zero, `yes`) costs next to nothing. The pipe's end (the game ended, however it ended) runs `closed`.
class CommandPipe {
  public:
    static constexpr int kMaxCommandLine = 32;
    static constexpr int kDefaultPauseMs = 50;

    CommandPipe(int fd, std::function<void()> command, std::function<void()> closed,
                int pauseMs = kDefaultPauseMs);
    ~CommandPipe();
    CommandPipe(const CommandPipe&) = delete;
    CommandPipe& operator=(const CommandPipe&) = delete;

    // How many times the pipe has been read.
    int reads() const { return reads_; }

  private:
    void readAvailable();

    int fd_;
    std::function<void()> command_;
    std::function<void()> closed_;
    QSocketNotifier* notifier_;
    QTimer* rest_;
    QByteArray line_;
    bool overlong_ = false; // the line under way is past the length of any command
    int reads_ = 0;
};

} // namespace hc::help
