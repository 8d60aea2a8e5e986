// Modal message boxes: their captions, buttons and results, and the box itself, a window of the layer's own
// controls, so that every front end shows the same layout and keys; tests answer them through the message
// hook.
#include "Dialogs.h"
#include "Forms.h"
#include "hooks.h"
#include "measure.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace detail {

namespace {

// The box's layout in logical pixels: margins, the room between icon, text and buttons, and between the
// buttons, all kMargin.
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kIconSide = 32;

// The lines of the text: one, until it would pass `most` pixels; then broken where it passes.
std::vector<String> BreakLines(const TFont& font, const String& text, int most) {
    std::vector<String> lines;
    String line;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        const String c = text.substr(i, n);
        i += n;
        if (c == "\n") {
            lines.push_back(line);
            line.clear();
            continue;
        }
        if (!line.empty() && TextExtent(font, line + c).width > most) {
            lines.push_back(line);
            line.clear();
        }
        line += c;
    }
    lines.push_back(line);
    return lines;
}

// What assistive technology reads for the icon.
String IconName(TBoxKind kind) {
    switch (kind) {
    case TBoxKind::Information: return "情報";
    case TBoxKind::Warning: return "警告";
    case TBoxKind::Confirmation: return "確認";
    case TBoxKind::Error: return "エラー";
    case TBoxKind::Plain: break;
    }
    return {};
}

// The layer's own icon, for a platform without one: a disc (a triangle for a warning) in the kind's colour
// with its mark, 32 pixels square.
native::GlyphImage OwnIcon(TBoxKind kind) {
    const int scale = PixelScale(), side = kIconSide * scale;
    native::GlyphImage icon{side, scale, std::vector<std::uint32_t>(std::size_t(side) * std::size_t(side), 0)};
    const std::uint32_t fill = kind == TBoxKind::Error     ? 0xFFFF0000u
                               : kind == TBoxKind::Warning ? 0xFFFFFF00u
                               : kind == TBoxKind::Confirmation ? 0xFFFFFFFFu
                                                                : 0xFF0000FFu;
    const std::uint32_t mark = kind == TBoxKind::Warning ? 0xFF000000u : kind == TBoxKind::Confirmation ? 0xFF0000FFu : 0xFFFFFFFFu;
    const auto at = [&](int x, int y) -> std::uint32_t& { return icon.argb[std::size_t(y) * std::size_t(side) + std::size_t(x)]; };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // In logical units, from the centre.
            const double u = (x + 0.5) / scale - 16, v = (y + 0.5) / scale - 16;
            const bool inside = kind == TBoxKind::Warning ? v > -15 && v < 14 && std::abs(u) < (v + 15) / 29 * 15
                                                          : u * u + v * v < 15 * 15;
            const bool edge = kind != TBoxKind::Warning && inside && u * u + v * v > 14 * 14;
            if (!inside) continue;
            at(x, y) = edge ? 0xFF000000u : fill;
            bool marked = false;
            switch (kind) {
            case TBoxKind::Information: marked = std::abs(u) < 2 && ((v > -10 && v < -6) || (v > -3 && v < 10)); break;
            case TBoxKind::Warning: marked = std::abs(u) < 2 && ((v > -7 && v < 5) || (v > 7 && v < 11)); break;
            case TBoxKind::Error: marked = (std::abs(u - v) < 2.5 || std::abs(u + v) < 2.5) && std::abs(u) < 8 && std::abs(v) < 8; break;
            case TBoxKind::Confirmation:
                marked = (std::abs(std::hypot(u, v + 4) - 5) < 1.8 && !(u < 0 && v > -4)) || (std::abs(u) < 1.8 && v > 1 && v < 5) ||
                         (std::abs(u) < 1.8 && v > 7 && v < 10);
                break;
            case TBoxKind::Plain: break;
            }
            if (marked) at(x, y) = mark;
        }
    return icon;
}

// The kind's icon as the platform draws it (or the layer's own), on the box's colour; none for the plain
// box.
void DrawIcon(TBoxKind kind, TBitmap& into) {
    if (kind == TBoxKind::Plain) return;
    native::GlyphImage icon = native::Platform().BoxIcon(kind);
    if (icon.side <= 0 || icon.argb.size() != std::size_t(icon.side) * std::size_t(icon.side)) icon = OwnIcon(kind);
    const raster::Pixel face = raster::ToPixel(clBtnFace);
    std::vector<raster::Pixel> pixels(icon.argb.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = icon.argb[i], a = p >> 24;
        std::uint32_t mixed = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t s = p >> shift & 0xFFu, d = face >> shift & 0xFFu;
            mixed |= ((s * a + d * (255 - a) + 127) / 255) << shift;
        }
        pixels[i] = mixed;
    }
    into.SurfaceRef().Assign(icon.side / icon.scale, icon.side / icon.scale, std::move(pixels), icon.scale);
}

// A modal window of icon, text and a centred row of buttons, centred on the screen. The first button has
// the focus; Enter or Space presses the focused one, Tab and the arrows move among them, an access key
// presses its button, Escape and the close box answer with the first.
class TMessageBox final : public TForm {
  public:
    TMessageBox(TBoxKind kind, const String& caption, const String& text, const std::vector<String>& buttons)
        : TForm(nullptr) {
        BorderStyle = bsDialog;
        BorderIcons = TBorderIcons{biSystemMenu};
        Position = poScreenCenter;
        Caption = caption;
        // Read out whole by a screen reader as it shows: its caption and its text.
        NativeWindow()->SetMessageBox(true);
        AccessibleDescription = text;

        int iconRoom = 0, iconHeight = 0;
        auto* icon = new TImage(this);
        DrawIcon(kind, *icon->Picture);
        if (!icon->Picture->Empty()) {
            icon->Parent = this;
            icon->AccessibleName = IconName(kind);
            icon->SetBounds(kMargin, kMargin, kIconSide, kIconSide);
            iconRoom = kIconSide + kMargin;
            iconHeight = kIconSide;
        }

        const int most = int(Screen->Width) * 3 / 4 - iconRoom - 2 * kMargin;
        const std::vector<String> lines = BreakLines(font_, text, most);
        const int lineHeight = TextExtent(font_, "Ag").height;
        int textWidth = 0;
        for (const String& line : lines)
            textWidth = std::max(textWidth, TextExtent(font_, line).width);
        const int textHeight = lineHeight * int(lines.size());
        const int bodyHeight = std::max(textHeight, iconHeight);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto* label = new TLabel(this);
            label->Parent = this;
            label->Caption = lines[i];
            label->Left = kMargin + iconRoom;
            label->Top = kMargin + (bodyHeight - textHeight) / 2 + lineHeight * int(i);
        }

        std::vector<int> widths;
        int rowWidth = 0;
        for (const String& b : buttons) {
            widths.push_back(std::max(kButtonWidth, TextExtent(font_, b).width + kMargin));
            rowWidth += widths.back() + (widths.size() > 1 ? kMargin : 0);
        }
        // At least as wide as the caption needs, with room for the title bar's icon and buttons: a caption
        // height each for them, and three for the padding around the caption and the frame.
        const int captionWidth = native::Platform().CaptionExtent(caption).width + 7 * NonClientMetrics::kCaption;
        ClientWidth = std::max({iconRoom + textWidth + 2 * kMargin, rowWidth + 2 * kMargin, captionWidth});
        ClientHeight = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;

        int x = (int(ClientWidth) - rowWidth) / 2;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            auto* button = new TBitBtn(this);
            button->Parent = this;
            button->TabOrder = int(i);
            button->Caption = buttons[i];
            button->SetBounds(x, kMargin + bodyHeight + kMargin, widths[i], kButtonHeight);
            button->OnClick = [this, i](TObject*) { Answer(int(i)); };
            buttons_.push_back(button);
            x += widths[i] + kMargin;
        }
        KeyPreview = true;
        OnKeyDown = [this](TObject*, Word& key, TShiftStates shift) { BoxKey(key, shift); };
    }

    // The index of the button chosen.
    int Run() {
        ShowModal();
        return answer_;
    }

  private:
    void Answer(int index) {
        answer_ = index;
        Hide();
    }

    void BoxKey(Word& key, TShiftStates shift) {
        if (!shift.Empty()) return;
        if (key == VK_ESCAPE) {
            key = 0;
            Answer(0);
            return;
        }
        const int step = key == VK_RIGHT || key == VK_DOWN ? 1 : key == VK_LEFT || key == VK_UP ? -1 : 0;
        if (step == 0) return;
        key = 0;
        const auto at = std::find(buttons_.begin(), buttons_.end(), ActiveControl());
        const int n = int(buttons_.size()), from = at == buttons_.end() ? 0 : int(at - buttons_.begin());
        FocusControl(buttons_[std::size_t(((from + step) % n + n) % n)]);
    }

    void NativeCloseRequested() override { Answer(0); }

    std::vector<TBitBtn*> buttons_;
    int answer_ = 0;
};

} // namespace

int ShowBox(TBoxKind kind, const String& caption, const String& text, const std::vector<String>& buttons,
            const std::vector<int>& results) {
    if (const auto& hook = MessageHook()) {
        const int answer = hook(seams::MessageRecord{kind, caption, text, buttons});
        return answer != 0 ? answer : results.front();
    }
    const ModalScope modal;
    TMessageBox box(kind, caption, text, buttons);
    const int chosen = box.Run();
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
