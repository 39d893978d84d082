#pragma once
// The start-up object: picks the language, sets up the view manager, owns the idle and battle
// scenes, swaps the account panel for the main panel, drives the views every frame and sends
// the visit log.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

class Params;

class GameSystem : public engine::Component {
public:
    engine::Template hangSceneTemplate;
    engine::Template warSceneTemplate;
    engine::GameObject* uiPanel = nullptr;
    engine::GameObject* homeUIPanel = nullptr;

    // The visit-log endpoint: plain HTTP, port 8088, path "/visit"; empty when no host is set.
    std::string LOG_URL;

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    engine::GameObject* hangScene() const { return _hangScene; }
    engine::GameObject* warScene() const { return _warScene; }

    // The language code: the "select_language" preference, else "Setting/language_setting".
    static std::string ChooseLanguage();
    // One of the six language codes for a system locale ("de_DE", "zh_Hant_TW"), or empty.
    static std::string LanguageOfLocale(const std::string& locale);
    // "http://HOST:8088/visit" for a well-formed host name or address; empty otherwise.
    static std::string MakeLogUrl(const std::string& host);

private:
    void _setLanguage(const std::string& code);
    void StartGame(const Params* p);
    void SendLog(const Params* p);
    void ShowWarScene(const Params* p);
    void HideWarScene(const Params* p);
    void ShowHangScene(const Params* p);
    void HideHangScene(const Params* p);
    void RemoveObservers();

    engine::GameObject* _hangScene = nullptr;
    engine::GameObject* _warScene = nullptr;
};
