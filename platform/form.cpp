// What every window does whatever the front end: its outer and client sizes, border, menu, canvas and the
// rules of showing, closing and creating it.
#include "Forms.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace vcl {

int TForm::GetWidth() const { return clientWidth_ + 2 * NonClientMetrics::Frame(borderStyle_); }

void TForm::SetWidth(int v) { SetClientWidth(v - 2 * NonClientMetrics::Frame(borderStyle_)); }

int TForm::GetHeight() const {
    return clientHeight_ + NonClientMetrics::Caption(borderStyle_) + 2 * NonClientMetrics::Frame(borderStyle_) +
           MenuHeight();
}

void TForm::SetHeight(int v) {
    SetClientHeight(v - NonClientMetrics::Caption(borderStyle_) - 2 * NonClientMetrics::Frame(borderStyle_) -
                    MenuHeight());
}

void TForm::SetClientWidth(int v) {
    clientWidth_ = std::max(v, 0);
    ApplyGeometry();
}

void TForm::SetClientHeight(int v) {
    clientHeight_ = std::max(v, 0);
    ApplyGeometry();
}

TCanvas* TForm::GetCanvas() const {
    // The client surface is made the first time something draws on the window.
    auto& self = const_cast<TForm&>(*this);
    if (self.surface_.Width() == 0) self.surface_.Resize(clientWidth_, clientHeight_, color_);
    return &self.canvas_;
}

void TForm::SetBorderStyle(TFormBorderStyle v) {
    const int w = GetWidth(), h = GetHeight();
    borderStyle_ = v;
    ApplyWindowFlags();
    // The outer size stays; the client area takes what the new border leaves.
    SetWidth(w);
    SetHeight(h);
}

void TForm::SetBorderIcons(TBorderIcons v) {
    borderIcons_ = v;
    ApplyWindowFlags();
}

void TForm::SetMenu(TMainMenu* v) {
    menu_ = v;
    if (menu_) menu_->Items->OnItemsChanged = [this] { RebuildMenuBar(); };
    RebuildMenuBar();
}

void TForm::SetVisible(bool v) {
    if (v) Show();
    else Hide();
}

void TForm::Shown() {
    if (OnShow) OnShow(this);
}

void TForm::Close() {
    if (Application && Application->MainForm() == this) Application->Terminate();
    Hide();
}

void TForm::CloseRequested() { Close(); }

void TForm::DoCreate() {
    try {
        if (OnCreate) OnCreate(this);
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
}

void TForm::ResetRetainedDrawing() {
    // A window that was hidden and is shown again starts from its colour, as a freshly shown window does:
    // what was drawn on it while hidden must not flash up before its owner draws again. Drawing only
    // covered by another window stays, and so does drawing made before the very first show.
    if (shownBefore_ && surface_.Width() > 0) {
        const int w = surface_.Width(), h = surface_.Height();
        std::vector<raster::Pixel> blank(std::size_t(w) * std::size_t(h), raster::ToPixel(color_));
        surface_.Assign(w, h, std::move(blank));
    }
    shownBefore_ = true;
}

std::vector<TControl*> TForm::TabOrdered() const {
    std::vector<TControl*> ordered;
    std::function<void(const TWinControl*)> walk = [&](const TWinControl* parent) {
        std::vector<TControl*> children = parent->Controls();
        std::stable_sort(children.begin(), children.end(), [](TControl* a, TControl* b) {
            const int ta = a->TabOrder, tb = b->TabOrder;
            return (ta < 0 ? INT32_MAX : ta) < (tb < 0 ? INT32_MAX : tb);
        });
        for (TControl* c : children) {
            ordered.push_back(c);
            if (auto* w = dynamic_cast<TWinControl*>(c)) walk(w);
        }
    };
    walk(this);
    return ordered;
}

void TForm::PrepareShow() {
    if (!placed_) {
        placed_ = true;
        ApplyTabOrder();
    }
    // Centred at every show, not only the first: a window dragged aside and closed comes back centred.
    if (Position == poScreenCenter) {
        Left = (Screen->Width - GetWidth()) / 2;
        Top = (Screen->Height - GetHeight()) / 2;
    }
    ResetRetainedDrawing();
}

} // namespace vcl
