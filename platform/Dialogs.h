// Modal message boxes, centred on the screen.
#pragma once

#include "Set.h"
#include "Types.h"

namespace vcl {

enum class TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;
enum class TMsgDlgBtn : std::uint8_t { mbYes, mbNo, mbOK, mbCancel };
using enum TMsgDlgBtn;
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

// The kinds of box a front end shows: the plain box has no icon, the others the icon of their kind.
enum class TBoxKind : std::uint8_t { Plain, Information, Warning, Confirmation, Error };

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// The plain box: the application title as caption, no icon, one button "OK".
void ShowMessage(const String& Msg);
// A box of the given kind: mtInformation has the caption "情報" and the information icon.
int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);

} // namespace vcl
