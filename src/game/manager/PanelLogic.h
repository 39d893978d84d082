#pragma once
// A panel driver: makes its root view when the panel first becomes active, drives it every
// frame and ticks it about once a second.
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/view/IView.h"

class PanelLogic : public engine::Component {
public:
    void Start() override;
    void Update(float dt) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    IView* root() const { return _ui.get(); }
    float timePass() const { return _timePass; }

protected:
    // Makes, initialises and shows the root view.
    virtual void OpenRoot() = 0;
    void MakeRoot(const std::string& className);

    std::unique_ptr<IView> _ui;
    float _timePass = 0;
};

// The account panel: its root is the account screen.
class HomeUILogic : public PanelLogic {
protected:
    void OpenRoot() override;
};

// The main panel: its root is the main frame with its five tabs.
class UILogic : public PanelLogic {
protected:
    void OpenRoot() override;
};
