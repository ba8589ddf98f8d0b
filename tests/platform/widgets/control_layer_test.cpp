// test-labels: gui
// test-app: gui
// The form controls as window controls: an AutoSize label fits its caption
// in the font it ends up drawn in, however that font reaches it, and a
// control's bounds and its children's alignment follow its widget when the
// windowing system resizes it.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "platform/widgets/form.h"
#include "platform/widgets/widget_control.h"

using namespace platform;

namespace control_layer_test {

TEST(ControlLayer, AnAutoSizeLabelFitsItsCaptionInTheFontItIsDrawnIn)
{
    const std::string caption = "Now processing WAV file !";
    struct Case {
        const char* Name;
        // Brings the label's final font; Host is a window with a 19-pixel font.
        std::function<void(TLabel*, QWidget* Host, TForm* Form)> Step;
    };
    const Case cases[] = {
        {"its own font, given after the caption", [](TLabel* L, QWidget*, TForm*) { L->Font()->SetHeight(-19); }},
        {"a window's font, taken when placed in it",
         [](TLabel* L, QWidget* Host, TForm*) { L->SetParentWindow(Host); }},
        {"its form's font, changed after it was placed",
         [](TLabel* L, QWidget*, TForm* Form) {
             L->SetParent(Form);
             Form->Font()->SetHeight(-19);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget host;
        TFont big;
        big.SetHeight(-19);
        host.setFont(big.ToQFont());
        std::unique_ptr<TForm> form(new TForm(nullptr));
        auto* label = new TLabel(form.get());
        label->SetCaption(caption);
        c.Step(label, &host, form.get());
        const QFontMetrics metrics(label->Widget()->font());
        ASSERT_EQ(metrics.height(), QFontMetrics(big.ToQFont()).height())
            << "the label is not drawn in the 19-pixel font";
        EXPECT_GE(label->Width(), metrics.horizontalAdvance(QString::fromStdString(caption)));
        EXPECT_GE(label->Height(), metrics.height());
        EXPECT_EQ(label->Widget()->width(), label->Width());
        // The widget's own size delivered with its font, the label took it.
        EXPECT_EQ(label->Width(), label->Widget()->sizeHint().width());
    }
}

TEST(ControlLayer, BoundsAndAlignmentFollowTheWidgetWhenTheWindowingSystemResizesIt)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 200, 100);
    auto* client = new TPanel(form.get());
    client->SetParent(form.get());
    client->SetAlign(alClient);
    auto* bottom = new TPanel(form.get());
    bottom->SetParent(form.get());
    bottom->SetBounds(0, 0, 10, 20);
    bottom->SetAlign(alBottom);
    form->Widget()->show();
    form->Widget()->resize(300, 150);
    EXPECT_EQ(form->Width(), 300);
    EXPECT_EQ(form->Height(), 150);
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 130, 300, 150}));
    EXPECT_EQ(client->BoundsRect(), (TRect{0, 0, 300, 130}));
    EXPECT_EQ(client->Widget()->geometry(), QRect(0, 0, 300, 130));
    form->Widget()->hide();
}

} // namespace control_layer_test
