#include "platform/widgets/edit.h"

#include <algorithm>
#include <charconv>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/widgets/form.h"

namespace platform {

// Typed characters, Backspace, Enter and Escape take the class library's key
// step instead of Qt's own. The editing keys (Ctrl+A/C/X/V/Z, the arrows
// with or without Shift, Home, End, Delete) and Tab stay Qt's (but for Up
// and Down in an edit tied to an up-down, which step the up-down): they type
// nothing, and what they change in the text (a paste, a cut, an undo) still
// reaches OnChange, where an edit's own rules clean it.
class TEdit::KeyFilter : public QObject {
public:
    explicit KeyFilter(TEdit* Edit) : FEdit(Edit) {}

    bool eventFilter(QObject* Object, QEvent* Event) override
    {
        if (Event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(Event);
            if (key->key() == Qt::Key_Delete && FEdit->OnKeyDown) {
                std::uint16_t code = 46;
                FEdit->OnKeyDown(FEdit, code);
                if (code == 0) return true;
            }
            if (const char typed = Typed(key)) {
                FEdit->SendKey(typed);
                return true;
            }
        }
        return QObject::eventFilter(Object, Event);
    }

private:
    // The character a key types into the edit's key step; 0 for the keys Qt
    // handles itself.
    static char Typed(const QKeyEvent* Key)
    {
        if (Key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return 0;
        const QString text = Key->text();
        if (text.size() != 1) return 0;
        const char16_t c = text[0].unicode();
        if (c >= 32 && c < 127) return static_cast<char>(c);
        return c == '\b' || c == '\r' || c == 27 ? static_cast<char>(c) : 0;
    }

    TEdit* FEdit;
};

const TClassInfo& TEdit::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TEdit>("TEdit").Build();
    return info;
}

TEdit::TEdit(TComponent* AOwner) : TWidgetControl(AOwner, new QLineEdit)
{
    auto* filter = new KeyFilter(this);
    filter->setParent(Line());
    Line()->installEventFilter(filter);
    QObject::connect(Line(), &QLineEdit::textChanged, Line(), [this] {
        if (OnChange) OnChange(this);
    });
}

QLineEdit* TEdit::Line() const { return static_cast<QLineEdit*>(Widget()); }

std::string TEdit::Text() const { return Line()->text().toStdString(); }

void TEdit::SetText(const std::string& Value) { Line()->setText(QString::fromStdString(Value)); }

void TEdit::SelectAll() { Line()->selectAll(); }

std::string TEdit::SelText() const { return Line()->selectedText().toStdString(); }

void TEdit::SetSelText(const std::string& Value) { Line()->insert(QString::fromStdString(Value)); }

int TEdit::SelStart() const { return Line()->hasSelectedText() ? Line()->selectionStart() : Line()->cursorPosition(); }

void TEdit::SetSelStart(int Value)
{
    Line()->deselect();
    Line()->setCursorPosition(Value);
}

void TEdit::SendKey(char Key)
{
    if (TForm* form = TForm::ParentForm(this); form && form->DialogKey(Key)) return;
    if (OnKeyPress) OnKeyPress(this, Key);
    if (Key == '\b')
        Line()->backspace();
    else if (static_cast<unsigned char>(Key) >= 32)
        Line()->insert(QString(QChar(Key)));
}

const TClassInfo& TUpDown::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TUpDown>("TUpDown").Build();
    return info;
}

// Up and Down pressed in the associated edit: one step of the up-down, as a
// click on its arrow, and nothing for the edit. With Shift, Ctrl or Alt held
// the keys stay the edit's.
class TUpDown::ArrowKeys : public QObject {
public:
    explicit ArrowKeys(TUpDown* UpDown) : FUpDown(UpDown) {}
    ~ArrowKeys() override { Watch(nullptr); }

    void Watch(QWidget* Edit)
    {
        if (FEdit) FEdit->removeEventFilter(this);
        FEdit = Edit;
        if (FEdit) FEdit->installEventFilter(this);
    }

    bool eventFilter(QObject* Object, QEvent* Event) override
    {
        if (Event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(Event);
            const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
            if (arrow && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                FUpDown->Click(key->key() == Qt::Key_Up);
                return true;
            }
        }
        return QObject::eventFilter(Object, Event);
    }

private:
    TUpDown* FUpDown;
    QPointer<QWidget> FEdit;
};

TUpDown::TUpDown(TComponent* AOwner) : TWidgetControl(AOwner), FArrowKeys(new ArrowKeys(this))
{
    auto* layout = new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (bool up : {true, false}) {
        auto* arrow = new QToolButton;
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // A click steps the number and leaves the focus where it was.
        arrow->setFocusPolicy(Qt::NoFocus);
        QObject::connect(arrow, &QToolButton::clicked, Widget(), [this, up] { Click(up); });
        layout->addWidget(arrow);
    }
}

TUpDown::~TUpDown() { delete FArrowKeys; }

void TUpDown::SetAssociate(TEdit* Value)
{
    FAssociate = Value;
    FArrowKeys->Watch(Value ? Value->Widget() : nullptr);
    SetPosition(FPosition);
}

void TUpDown::SetPosition(int Value)
{
    FPosition = std::clamp(Value, FMin, std::max(FMin, FMax));
    if (FAssociate) FAssociate->SetText(std::to_string(FPosition));
}

void TUpDown::Click(bool Up)
{
    int current = FPosition;
    if (FAssociate) {
        const std::string text = FAssociate->Text();
        int parsed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (error == std::errc{} && end == text.data() + text.size()) current = parsed;
    }
    SetPosition(Up ? (current >= FMax ? FMax : current + 1) : (current <= FMin ? FMin : current - 1));
}

} // namespace platform
