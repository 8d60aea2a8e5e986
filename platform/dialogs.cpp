// Modal message boxes, centred on the screen; tests answer them through the message hook.
#include "Dialogs.h"
#include "Forms.h"
#include "hooks.h"
#include "qtbridge.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace vcl {

namespace detail {

int ShowBox(testing::BoxKind kind, const String& caption, const String& text, const std::vector<String>& buttons,
            const std::vector<int>& results) {
    if (const auto& hook = MessageHook()) {
        const int answer = hook(testing::MessageRecord{kind, caption, text, buttons});
        return answer != 0 ? answer : results.front();
    }
    QMessageBox box;
    box.setWindowTitle(qt::Q(caption));
    box.setText(qt::Q(text));
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
    case testing::BoxKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    case testing::BoxKind::Information: box.setIcon(QMessageBox::Information); break;
    case testing::BoxKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case testing::BoxKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    case testing::BoxKind::Error: box.setIcon(QMessageBox::Critical); break;
    }
    std::vector<QPushButton*> made;
    for (const String& b : buttons) made.push_back(box.addButton(qt::Q(b), QMessageBox::AcceptRole));
    box.setDefaultButton(made.front());
    box.setEscapeButton(made.front());
    box.adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->geometry();
        box.move(area.x() + (area.width() - box.width()) / 2, area.y() + (area.height() - box.height()) / 2);
    }
    box.exec();
    for (std::size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return results[i];
    return results.front();
}

} // namespace detail

void ShowMessage(const String& Msg) {
    detail::ShowBox(testing::BoxKind::Plain, Application ? String(Application->Title) : String(), Msg, {"OK"},
                    {mrOk});
}

int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
    using testing::BoxKind;
    BoxKind kind = BoxKind::Plain;
    String caption = Application ? String(Application->Title) : String();
    switch (DlgType) {
    case mtInformation: kind = BoxKind::Information, caption = "情報"; break;
    case mtWarning: kind = BoxKind::Warning, caption = "警告"; break;
    case mtError: kind = BoxKind::Error, caption = "エラー"; break;
    case mtConfirmation: kind = BoxKind::Confirmation, caption = "確認"; break;
    case mtCustom: break;
    }
    std::vector<String> labels;
    std::vector<int> results;
    const std::pair<TMsgDlgBtn, std::pair<const char*, int>> all[] = {
        {mbYes, {"はい(&Y)", mrYes}}, {mbNo, {"いいえ(&N)", mrNo}}, {mbOK, {"OK", mrOk}}, {mbCancel, {"キャンセル", mrCancel}}};
    for (const auto& [button, labelAndResult] : all)
        if (Buttons.Contains(button)) labels.push_back(labelAndResult.first), results.push_back(labelAndResult.second);
    if (labels.empty()) labels.push_back("OK"), results.push_back(mrOk);
    return detail::ShowBox(kind, caption, Msg, labels, results);
}

} // namespace vcl
