/*
 * Runs a form as a Qt dialog and turns Enter and Escape into button clicks. A control character
 * that reaches the window goes to DialogKey, which passes it to the outermost form; there
 * OnShortCut comes first, then a search of the control tree for a button. FModalResult carries the
 * outcome of a modal run: ShowModal clears it, SetModalResult or the close box fills it.
 */
#include "platform/widgets/form.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

#include "platform/widgets/buttons.h"

namespace platform {

// The window: keys that reach it go through the form's dialog keys, and the
// close box ends a modal run with mrCancel.
class TForm::Window : public QDialog {
public:
    explicit Window(TForm* Form) : FForm(Form) {}

protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        const QString text = Event->text();
        if (text.size() == 1 && text[0].unicode() < 32) {
            char key = static_cast<char>(text[0].unicode());
            FForm->DialogKey(key);
            // Ends here even when nothing took the key, so QDialog's own Enter and Escape handling
            // does not run.
            return;
        }
        QDialog::keyPressEvent(Event);
    }
    void closeEvent(QCloseEvent* Event) override
    {
        // A result already set is kept: mrOk followed by a close stays mrOk.
        if (FForm->FModalResult == mrNone) FForm->FModalResult = mrCancel;
        QDialog::closeEvent(Event);
    }

private:
    TForm* FForm;
};

const TClassInfo& TForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TForm>("TForm").Build();
    return info;
}

TForm::TForm(TComponent* AOwner) : TWidgetControl(AOwner, new Window(this)) { SetParentFont(false); }

void TForm::SetCaption(const std::string& Value)
{
    FCaption = Value;
    Widget()->setWindowTitle(QString::fromStdString(Value));
}

int TForm::ShowModal()
{
    FModalResult = mrNone;
    auto* window = static_cast<QDialog*>(Widget());
    window->exec();
    // Hiding the window also ends exec, without passing closeEvent, so there may be no result yet.
    if (FModalResult == mrNone) FModalResult = mrCancel;
    return FModalResult;
}

void TForm::SetModalResult(int Value)
{
    FModalResult = Value;
    auto* window = static_cast<QDialog*>(Widget());
    if (Value != mrNone && window->isVisible()) window->done(Value);
}

void TForm::Close() { Widget()->close(); }

TForm* TForm::ParentForm(TWidgetControl* Control)
{
    TForm* form = nullptr;
    // Goes on past the first form found, so a form used as a page yields the one around it; a top
    // form yields itself.
    for (TWidgetControl* c = Control; c; c = c->Parent())
        if (auto* f = dynamic_cast<TForm*>(c)) form = f;
    return form;
}

namespace {

TButton* FindIn(const TWidgetControl* Control, bool Default)
{
    // Depth first: a child's own controls are searched before its next sibling, and the first
    // match wins.
    for (int i = 0; i < Control->ControlCount(); ++i) {
        TWidgetControl* child = Control->Controls(i);
        if (!child) continue;
        if (auto* button = dynamic_cast<TButton*>(child))
            if ((Default ? button->Default() : button->Cancel()) && button->Enabled() && button->Visible())
                return button;
        if (TButton* found = FindIn(child, Default)) return found;
    }
    return nullptr;
}

} // namespace

TButton* TForm::FindButton(bool Default) const { return FindIn(this, Default); }

bool TForm::DialogKey(char& Key)
{
    if (TForm* outer = ParentForm(this); outer && outer != this) return outer->DialogKey(Key);
    bool handled = false;
    // The cast to an unsigned byte keeps high codes positive: a char of -1 arrives as 255, not
    // 65535.
    if (OnShortCut) OnShortCut(static_cast<std::uint8_t>(Key), handled);
    if (!handled && (Key == '\r' || Key == 27)) {
        if (TButton* button = FindButton(Key == '\r')) {
            button->Click();
            handled = true;
        }
    }
    if (handled) Key = 0;
    return handled;
}

} // namespace platform
