#pragma once
// A single-line text input. A tap focuses it; the root then hands it the typed text
// (SDL text input) and the editing keys. onChanged fires on every edit, onSubmit on Enter.
#include "engine/core/Input.h"
#include "engine/ui/GTextField.h"

namespace engine::ui {

class GTextInput : public GTextField {
public:
    GTextInput();
    ObjectKind Kind() const override { return ObjectKind::Input; }

    void SetText(std::string_view text) override;
    const std::string& Prompt() const { return prompt_; }
    void SetPrompt(std::string prompt);
    void SetMaxLength(int n) { maxLength_ = n; }
    void SetPassword(bool p);
    void SetEditable(bool e) { editable_ = e; }
    bool Editable() const { return editable_; }

    bool Focused() const { return focused_; }
    int Caret() const { return caret_; }
    void InsertText(std::string_view utf8);
    void HandleKey(Key k);

    Signal onSubmit;

    // Root: focus comes and goes with taps.
    void SetFocused(bool f);
    void Update(float dt) override;
    void Setup(const Json& e, const BuildContext& ctx) override;

protected:
    void BuildRuns(const std::string& shown, std::vector<TextRun>& out) const override;
    void Draw(DrawList& dl, const Affine& world, float alpha) override;

private:
    void Edited();
    float CaretX();
    std::u32string chars_;
    std::string prompt_;
    TextLayout promptLayout_;
    Color promptColor_{0.6f, 0.55f, 0.5f, 1};
    int caret_ = 0;
    int maxLength_ = 0;
    bool password_ = false;
    bool editable_ = true;
    bool focused_ = false;
    float blink_ = 0;
    float scrollX_ = 0;
};

}  // namespace engine::ui
