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

// Reads the game's further help commands from a pipe, one "COMMAND DATA" a line; each brings the window
// to the front at its contents topic, as the game sends nothing but the contents command. The pipe's end
// (the game ended, however it ended) runs `closed`.
class CommandPipe {
  public:
    CommandPipe(int fd, HelpWindow* window, std::function<void()> closed);
    ~CommandPipe();
    CommandPipe(const CommandPipe&) = delete;
    CommandPipe& operator=(const CommandPipe&) = delete;

  private:
    void readAvailable();

    int fd_;
    HelpWindow* window_;
    std::function<void()> closed_;
    QSocketNotifier* notifier_;
    QByteArray pending_;
};

} // namespace hc::help
