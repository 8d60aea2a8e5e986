// Modal message boxes: their captions, buttons and results; tests answer them through the message hook.
#include "Dialogs.h"
#include "Forms.h"
#include "hooks.h"

namespace vcl {

namespace detail {

int ShowBox(TBoxKind kind, const String& caption, const String& text, const std::vector<String>& buttons,
            const std::vector<int>& results) {
    if (const auto& hook = MessageHook()) {
        const int answer = hook(seams::MessageRecord{kind, caption, text, buttons});
        return answer != 0 ? answer : results.front();
    }
    const ModalScope modal;
    const int chosen = native::Platform().ShowBox(kind, caption, text, buttons);
    return chosen >= 0 && std::size_t(chosen) < results.size() ? results[std::size_t(chosen)] : results.front();
}

} // namespace detail

void ShowMessage(const String& Msg) {
    detail::ShowBox(TBoxKind::Plain, Application ? String(Application->Title) : String(), Msg, {"OK"},
                    {mrOk});
}

int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
    TBoxKind kind = TBoxKind::Plain;
    String caption = Application ? String(Application->Title) : String();
    switch (DlgType) {
    case mtInformation: kind = TBoxKind::Information, caption = "情報"; break;
    case mtWarning: kind = TBoxKind::Warning, caption = "警告"; break;
    case mtError: kind = TBoxKind::Error, caption = "エラー"; break;
    case mtConfirmation: kind = TBoxKind::Confirmation, caption = "確認"; break;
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
