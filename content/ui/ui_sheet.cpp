// Draws the shared components of the package "common" as a finished screen would show them,
// through the real toolkit and GL renderer, and writes the frame to a PNG.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Textures.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GList.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/Root.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UIPackage.h"

using namespace engine;
using namespace engine::ui;

namespace {
// The window, the viewport and the projection share this size, so one layout unit in Build is one
// pixel of the PNG.
constexpr int kW = 720, kH = 1280;

// Returns a borrowed pointer, since the root takes ownership, or null when the package yields no
// such item; callers test it before use. A null title leaves the object's own text alone.
GObject* Place(Root& root, const char* item, float x, float y, const char* title = nullptr) {
    auto o = UIPackage::CreateObject("common", item);
    if (!o) return nullptr;
    o->SetPosition(x, y);
    if (title) o->SetText(title);
    return &root.AddChild(std::move(o));
}

void Text(Root& root, const std::string& s, float x, float y, float size, Color c, bool outline = false) {
    auto t = std::make_unique<GTextField>();
    TextFormat f;
    f.size = size;
    f.color = c;
    f.bold = true;
    // The comma joins both assignments into one statement, so the colour too is set only when an
    // outline is wanted.
    if (outline) f.outline = 2, f.outlineColor = Color::Hex(0x1a0e06);
    t->SetFormat(f);
    t->SetText(s);
    t->SetPosition(x, y);
    root.AddChild(std::move(t));
}

// Lays the scene out from back to front: the background goes in first, the dialog and the floating
// tip last. All coordinates are absolute pixels from the top left corner.
void Build(Root& root) {
    auto bg = UIPackage::CreateObject("common", "panel_dark");
    bg->SetSize(kW, kH);
    root.AddChild(std::move(bg));
    Place(root, "全屏标题", 0, 20, "英雄 · Heroes");

    const char* tabs[] = {"全部", "战士", "法师", "射手"};
    for (int i = 0; i < 4; ++i) {
        // Tabs start every 166 pixels, at x = 30, 196, 362 and 528.
        auto* t = static_cast<GButton*>(Place(root, "标签页", 30 + i * 166.0f, 130, tabs[i]));
        if (t && i == 0) t->SetSelected(true);
    }
    auto frame = UIPackage::CreateObject("common", "通用底框");
    frame->SetPosition(20, 194);
    frame->SetSize(680, 560);
    frame->SetText("Größe · Cấp độ · 레벨");
    root.AddChild(std::move(frame));

    const char* stars[] = {"light", "light", "light", "red", "dark"};
    for (int row = 0; row < 3; ++row) {
        // Rows start at y = 300, 440 and 580. Cards are 124 high, which leaves gaps of 16, and the
        // last one ends at 704, inside the frame's lower edge at 754.
        float y = 300 + row * 140.0f;
        auto card = UIPackage::CreateObject("common", "通用小底框");
        card->SetPosition(60, y);
        card->SetSize(600, 124);
        root.AddChild(std::move(card));
        const char* q[] = {"frame_blue", "frame_purple", "frame_orange"};
        auto ib = UIPackage::CreateObject("common", "item_bg");
        ib->SetPosition(78, y + 12);
        ib->SetSize(100, 100);
        root.AddChild(std::move(ib));
        // Same place and size as the item background, but added after it so that the coloured
        // border lies on top.
        auto fr = UIPackage::CreateObject("common", q[row]);
        fr->SetPosition(78, y + 12);
        fr->SetSize(100, 100);
        root.AddChild(std::move(fr));
        const char* names[] = {"铁壁守卫", "Thủy Tinh", "불꽃 궁수"};
        Text(root, names[row], 196, y + 16, 26, Color::Hex(0x3a2616));
        for (int s = 0; s < 5; ++s) {
            auto* st = Place(root, "星星列表项", 196 + s * 36.0f, y + 52);
            // The row number shifts the pattern: row 0 shows light, light, light, red, dark, while
            // row 2 starts at index 2 and shows light, red, dark, light, light.
            if (st) static_cast<GComponent*>(st)->GetController("type")->SetSelectedPage(stars[(s + row) % 5]);
            if (st) st->SetScale(0.8f, 0.8f);
        }
        auto* bar = static_cast<GProgressBar*>(Place(root, row == 1 ? "经验条" : "进度条", 196, y + 86));
        if (bar) {
            bar->SetSize(300, 26);
            // Gives 30, 55 and 80, so the three bars show different fill levels.
            bar->SetValue(30 + row * 25);
        }
        Place(root, row == 2 ? "通用大按钮紫" : "通用尖按钮蓝", 520, y + 26, row == 2 ? "升星" : "升级");
        // Finds the button just placed as the stage's last child, so nothing may be added to the
        // root between these two lines.
        if (auto* b = root.Stage().GetChildAt(root.Stage().NumChildren() - 1)) b->SetSize(124, 70);
    }
    auto* slider = Place(root, "滑动条", 150, 790);
    (void)slider;
    auto* check = static_cast<GButton*>(Place(root, "复选框", 80, 792));
    if (check) check->SetSelected(true);
    Place(root, "通用大按钮黄", 40, 1150, "召唤");
    Place(root, "通用大按钮蓝", 270, 1150, "商店");
    Place(root, "通用大按钮紫", 500, 1150, "背包");

    // A confirmation over a dimmed screen, as the view manager shows it.
    auto* dialog = Place(root, "通用提示", 60, 540);
    if (dialog) {
        auto* tips = static_cast<GRichTextField*>(static_cast<GComponent*>(dialog)->GetChild("tips"));
        tips->SetText("花费 [color=#b8392b]{cost}[/color] 钻石刷新商店？\nRefresh the market?");
        // Fills the {cost} placeholder of the text set above, which then reads 50 inside the
        // coloured span.
        tips->SetVar("cost", "50").FlushVars();
        root.ShowModalBelow(*dialog);
        root.ModalLayer().SetAlpha(0.6f);
    }
    auto* tip = Place(root, "通用飘窗提示", 80, 1000);
    if (tip) {
        tip->SetText("");
        static_cast<GComponent*>(tip)->GetChild("tipsLab")->SetText("头像更换成功 · Avatar changed");
        // The frame is a still, so the transition is started and moved 0.6 seconds forward by hand
        // to catch it under way.
        auto* t0 = static_cast<GComponent*>(tip)->GetTransition("t0");
        t0->Play();
        t0->Update(0.6f);
    }
}
}  // namespace

// Returns 2 for missing arguments, 1 when setup or output fails and 0 once the PNG is written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: ui_sheet <resources> <out.png>\n";
        return 2;
    }
    // Must come before SDL_Init, which reads the variable. A driver chosen by the user or an
    // available display takes precedence.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    MainResources().SetRoots({argv[1]});
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "ui_sheet: no video: " << SDL_GetError() << " (try SDL_VIDEODRIVER=offscreen)\n";
        return 1;
    }
    // SDL applies these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* win = SDL_CreateWindow("ui_sheet", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // A failed window also leaves the context null, so the one test below covers both.
    SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
    if (!ctx) {
        std::cerr << "ui_sheet: no OpenGL 3.3 context: " << SDL_GetError() << '\n';
        return 1;
    }
    int rc = 0;
    {
        // The inner block makes the root and then the renderer go away while the GL context still
        // exists; rc stands outside to outlive them.
        GLRenderer gl;
        if (!gl.Ok()) {
            std::cerr << "ui_sheet: " << gl.Error() << '\n';
            return 1;
        }
        if (!UIPackage::AddPackage("UI/common")) return 1;
        Root root;
        Root::SetMain(&root);
        Build(root);
        root.Update(0.016f);
        gl.BeginFrame(kW, kH, Color::Hex(0x120c08));
        gl.SetViewport(0, 0, kW, kH);
        // Bottom is kH and top is 0, so y grows downwards as the layout expects.
        gl.SetProjection(0, kW, kH, 0);
        root.Draw(gl);
        gl.EndFrame();
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        // WritePng runs only after the pixels were read. Failure sets rc rather than returning, so
        // the teardown below still happens.
        if (!gl.ReadPixels(px, w, h) || !WritePng(argv[2], px, w, h)) {
            std::cerr << "ui_sheet: cannot write " << argv[2] << '\n';
            rc = 1;
        } else {
            std::cout << "ui_sheet: " << argv[2] << " (" << gl.FrameDrawCalls() << " draw calls)\n";
        }
        // Clears the global pointer before the local root it refers to is destroyed.
        Root::SetMain(nullptr);
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return rc;
}
