#include "game/UI/common/CommonBayWindowTipsView.h"

#include "engine/ui/GTextField.h"
#include "engine/ui/Transition.h"
#include "game/view/UIManager.h"
#include "game/base/ParamKeys.h"

UITongYongPiaoChuangTiShi* CommonBayWindowTipsView::InitUI() {
    return static_cast<UITongYongPiaoChuangTiShi*>(Own(UITongYongPiaoChuangTiShi::CreateInstance()));
}

void CommonBayWindowTipsView::BeforeData() {
    ui->tipsLab->SetText(*args().tips);
    ui->t0->Play();
    ui->t0->SetHook("closeWindow", [this] { CloseWindow(); });
}

// The tip is the top view as long as nothing was opened above it.
void CommonBayWindowTipsView::CloseWindow() { UIManager::inst().CloseCurrent(); }
