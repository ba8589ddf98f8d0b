// test-labels: gui
// test-app: gui
// TabOrder: the place of a windowed control among its parent's windowed
// children; setting one renumbers the siblings; a control without a parent
// keeps its place until it joins one; Tab and Shift+Tab (real key events)
// follow the order, whether it was set before or after the windows were made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/controls/win_control.h"

namespace tab_order_test {

using namespace platform;

// A parent with children named A, B, C, ... in joining order.
struct Siblings {
    TComponent owner{nullptr};
    TCustomControl* parent = new TCustomControl(&owner);
    std::vector<TCustomControl*> children;

    explicit Siblings(int Count)
    {
        parent->SetBounds(0, 0, 100 * Count, 60);
        for (int i = 0; i < Count; ++i) {
            auto* child = new TCustomControl(&owner);
            child->SetName(std::string(1, static_cast<char>('A' + i)));
            child->SetBounds(10 + 100 * i, 10, 80, 40);
            child->SetTabStop(true);
            child->SetParent(parent);
            children.push_back(child);
        }
    }
    TCustomControl* operator[](char Name) const { return children.at(static_cast<std::size_t>(Name - 'A')); }
    // The parent's Tab list as names.
    std::string Order() const
    {
        std::string order;
        for (TWinControl* c : parent->TabList())
            order += c->Name();
        return order;
    }
};

TEST(TabOrder, SettingOnePlaceRenumbersTheSiblings)
{
    const struct {
        char control;
        int value;
        const char* order;
    } cases[] = {{'C', 0, "CABD"},  {'A', 2, "BCAD"},  {'B', 0, "BACD"},
                 {'D', 1, "ADBC"},  {'A', 99, "BCDA"}, // past the end: last
                 {'C', -4, "CABD"},                    // below the start: first
                 {'B', 1, "ABCD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.control) + " to " + std::to_string(c.value));
        Siblings s(4);
        EXPECT_EQ(s.Order(), "ABCD") << "joining order";
        s[c.control]->SetTabOrder(c.value);
        EXPECT_EQ(s.Order(), c.order);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s[c.order[i]]->TabOrder(), i) << c.order[i];
    }
}

TEST(TabOrder, APlaceGivenWithoutAParentIsTakenOnJoining)
{
    Siblings s(3);
    TComponent owner(nullptr);
    auto* late = new TCustomControl(&owner);
    late->SetName("D");
    EXPECT_EQ(late->TabOrder(), -1) << "no parent, no place";
    late->SetTabOrder(1);
    EXPECT_EQ(late->TabOrder(), 1) << "kept (and stored) without a parent";
    late->SetParent(s.parent);
    EXPECT_EQ(s.Order(), "ADBC");
    EXPECT_EQ(s['C']->TabOrder(), 3);

    // Leaving or being freed closes the gap.
    s['A']->SetParent(nullptr);
    EXPECT_EQ(s.Order(), "DBC");
    EXPECT_EQ(s['A']->TabOrder(), -1);
    delete late;
    EXPECT_EQ(s.Order(), "BC");
    EXPECT_EQ(s['C']->TabOrder(), 1);
}

// The same children on a shown, active window; the focus moved by Tab and
// Shift+Tab key presses as the keyboard sends them.
struct Window {
    QWidget window;
    Siblings s{3};
    Window() { window.resize(320, 80); }
    void Show()
    {
        s.parent->SetParentWindow(&window);
        ASSERT_TRUE(s.parent->HandleNeeded());
        window.show();
        QApplication::setActiveWindow(&window);
    }
    std::string Focused() const
    {
        for (TCustomControl* c : s.children)
            if (c->Focused()) return c->Name();
        return "-";
    }
    // The names focused after each of Count presses.
    std::string Press(bool Backwards, int Count)
    {
        std::string visited;
        for (int i = 0; i < Count; ++i) {
            QKeyEvent key(QEvent::KeyPress, Backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                          Backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* focused = QApplication::focusWidget();
            if (!focused) return visited + "(no focus)";
            QApplication::sendEvent(focused, &key);
            visited += Focused();
        }
        return visited;
    }
};

TEST(TabOrder, TabAndShiftTabFollowTheOrderAfterARenumbering)
{
    for (bool windowsFirst : {false, true}) {
        SCOPED_TRACE(windowsFirst ? "renumbered on the screen" : "renumbered before the windows were made");
        Window w;
        if (windowsFirst) w.Show();
        w.s['C']->SetTabOrder(1);
        if (!windowsFirst) w.Show();
        w.s['A']->SetFocus();
        ASSERT_EQ(w.Focused(), "A");
        EXPECT_EQ(w.Press(false, 3), "CBA");
        EXPECT_EQ(w.Press(true, 3), "BCA");
        // A control that is no Tab stop is passed over.
        w.s['C']->SetTabStop(false);
        EXPECT_EQ(w.Press(false, 2), "BA");
    }
}

} // namespace tab_order_test
