// The help viewer's window: the help file in a text browser, or the reason it cannot be shown.
#pragma once

#include "helpfile.h"

#include <QWidget>

class QLabel;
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

} // namespace hc::help
