// Pin names by the walk over published properties, and the lists of pins a
// pin may link to that link editors and link-by-name use.

#include <gtest/gtest.h>

#include <set>

#include "framework/links/pin_names.h"
#include "tests/framework/link_doubles.h"

using namespace links_test;
using platform::Free;

namespace {

// Looks up pins by walking the published properties of components on one form: a player, an
// equalizer, a spectrum with two output pins and a scope. The tests collect names from one
// component, find the path to a given pin, and list the sinks a source pin may link to across the
// form. The form owns the components, so freeing it ends them all.
class PinNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterLinkTestClasses();
        form_ = platform::Create<TLinkTestForm>(nullptr);
        form_->SetName("Form1");
        player_ = Make<TLinkTestPlayer>("KRWavePlayer1");
        equalizer_ = Make<TLinkTestEqualizer>("KRGraphicEqualizer1");
        spectrum_ = Make<TLinkTestSpectrum>("KRSpectrum1");
        // Without this call the output list would lack the two pins whose names and paths the
        // tests expect.
        spectrum_->MakeOutputPins();
        Make<TLinkTestScope>("NZScope1");
    }
    void TearDown() override { Free(form_); }
    template <class T>
    T* Make(const char* AName)
    {
        auto* c = new T(form_);
        c->SetName(AName);
        return c;
    }
    // Used where the order in which components are visited is not part of the check.
    static std::set<std::string> AsSet(const std::vector<std::string>& AList) { return {AList.begin(), AList.end()}; }

    TComponent* form_;
    TLinkTestPlayer* player_;
    TLinkTestEqualizer* equalizer_;
    TLinkTestSpectrum* spectrum_;
};

} // namespace

TEST_F(PinNamesTest, CollectedNamesFollowThePropertiesAndTheListPositions)
{
    std::vector<std::string> idents, displays;
    // The last argument picks identifier names when true and display names when false.
    EXPECT_TRUE(CollectPinNames(spectrum_, "TGKPin", idents, true));
    EXPECT_TRUE(CollectPinNames(spectrum_, "TGKPin", displays, false));
    EXPECT_EQ(idents, (std::vector<std::string>{"InputPin", "OutputPins._Pin0", "OutputPins._Pin1"}));
    EXPECT_EQ(displays, (std::vector<std::string>{"InputPin", "OutputPins.Pin [0]", "OutputPins.Pin [1]"}));
    std::vector<std::string> sources;
    // The class name filters the walk, so the equalizer's InputPin is left out.
    EXPECT_TRUE(CollectPinNames(equalizer_, "TGKSourcePin", sources, true));
    EXPECT_EQ(sources, (std::vector<std::string>{"OutputPin"}));
}

TEST_F(PinNamesTest, APropertyPathIsEmptyForAnObjectOutOfReach)
{
    EXPECT_EQ(FindPropertyPath(equalizer_, "TGKPin", equalizer_->FOutputPin), "OutputPin");
    // The player's pin cannot be reached from the equalizer, and that gives an empty path, not an
    // error.
    EXPECT_EQ(FindPropertyPath(equalizer_, "TGKPin", player_->FOutputPin), "");
    EXPECT_EQ(FindPropertyPath(spectrum_, "TGKPin", spectrum_->FOutputPins->GetPin(1)), "OutputPins.Pin [1]");
    // A pin of a list is found only as a pin of the class asked for.
    EXPECT_EQ(FindPropertyPath(spectrum_, "TGKSinkPin", spectrum_->FOutputPins->GetPin(1)), "");
}

TEST_F(PinNamesTest, ConnectablePinsAreTheCompatibleSinksOfTheRootsComponents)
{
    std::vector<std::string> names;
    EXPECT_TRUE(ListConnectablePins(names, player_->FOutputPin, ".", 0));
    EXPECT_EQ(AsSet(names), (std::set<std::string>{"KRGraphicEqualizer1.InputPin", "KRSpectrum1.InputPin",
                                                   "NZScope1.InputPins.Channel0"}));
    // Emptied so that names from the first call cannot take part in the second comparison.
    names.clear();
    // With lcpIdentNames the scope's Channel0 is listed as _Pin0, and the given root name is put
    // in front of each entry.
    EXPECT_TRUE(ListConnectablePins(names, form_, player_->FOutputPin, lcpCompatible | lcpIdentNames, "Form1", "."));
    EXPECT_EQ(AsSet(names), (std::set<std::string>{"Form1.KRGraphicEqualizer1.InputPin", "Form1.KRSpectrum1.InputPin",
                                                   "Form1.NZScope1.InputPins._Pin0"}));
}
